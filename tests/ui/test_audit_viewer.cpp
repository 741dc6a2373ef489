// The audit viewer: filters through its controls, the kind texts, the description memo and the printout.
#include "db/error.h"
#include "support/test_database.h"
#include "ui/shell/audit_viewer.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh test database with the five IZLEM rows that SetUp inserts, plus a
// recorder that collects the message boxes raised during the test.
class AuditViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops before any insert if the test database could not be built, and prints its error.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        QSqlQuery q(t.database());
        // KAYNO1 and KAYNO2 are fixed to 0, and the eight placeholders are bound by position in
        // the order of this column list.
        q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG,TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1,KAYNO2) "
                                 "VALUES (?,?,?,?,?,?,?,?,0,0)"));
        // Four rows belong to program "2" and one to program "1". All fall in March 2026 at 10:00,
        // so the day alone orders them. TUR values "S", "Y" and "X" cover the kind texts,
        // including one that the viewer shows blank.
        struct Row {
            const char* prg;
            int day;
            const char* usr;
            const char* acik;
            const char* bolum;
            const char* tur;
        } rows[] = {
            { "2", 4, "AYŞE", "BİRİMİ:TEMİZLİK YIL:2026 AY:3 TÜRÜ:MAAŞ", "ARŞİV", "S" },
            { "2", 2, "MEHMET", "BİRİMİ:PARK YIL:2026 AY:2 TÜRÜ:FARK", "ARŞİV", "S" },
            { "2", 3, "AYŞE", "KULLANICI TANIMLARI  USER :ALİ", "TANIMLAR", "Y" },
            { "2", 1, "AYŞE", "BİRİMİ:PARK", "ARŞİV", "X" },
            { "1", 1, "MEMUR", "BİRİMİ:PARK MEMUR", "MEMUR", "S" },
        };
        for (const Row& r : rows) {
            const QVariantList v { QString::fromLatin1(r.prg), QDate(2026, 3, r.day), QTime(10, 0), QString::fromUtf8(r.usr),
                QStringLiteral("AD SOYAD"), QString::fromUtf8(r.acik), QString::fromUtf8(r.bolum), QString::fromLatin1(r.tur) };
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v.at(i));
            ASSERT_TRUE(q.exec());
        }
    }

    // Reads column c of the viewer's grid from top to bottom as display strings, so an expectation
    // can compare a whole column at once.
    QStringList column(const ui::TFRMIZLEM& v, int c)
    {
        QStringList out;
        for (int r = 0; r < v.grid()->model()->rowCount(); ++r)
            out << v.grid()->model()->index(r, c).data().toString();
        return out;
    }

    testing_support::TestDatabase t;
    ui_testing::RecordedMessages messages;
};

TEST_F(AuditViewer, KindAndTextFilterListThisProgramsDeletionsOldestFirst)
{
    ui::TFRMIZLEM v(services::Workspace(t.database()));
    v.refresh();
    // The date edit opens on today, which matches none of the March 2026 rows. Clearing it drops
    // the date condition.
    EXPECT_EQ(v.dateEdit()->date(), QDate::currentDate());
    v.dateEdit()->clearDate(); // no date condition
    // The list is TÜMÜ plus AYŞE, MEHMET and MEMUR. The user list also takes the user of the
    // program "1" row, though the grid does not show that row.
    EXPECT_EQ(v.userBox()->count(), 4); // TÜMÜ and the users of every program
    EXPECT_NE(v.sectionBox()->findText(QStringLiteral("MEMUR")), -1);

    // Kind "Silme" keeps the TUR "S" rows, and "BİRİM" must match the description. The 1 March row
    // contains BİRİMİ but is TUR "X", and the MEMUR row is program "1". So only the 2 and 4 March
    // rows remain, oldest first.
    v.kindBox()->setCurrentText(QStringLiteral("Silme"));
    v.textFilter()->setText(QStringLiteral("BİRİM"));
    EXPECT_EQ(column(v, 0), (QStringList { QStringLiteral("02.03.2026"), QStringLiteral("04.03.2026") }));
    EXPECT_EQ(column(v, 2), (QStringList { QStringLiteral("Silme"), QStringLiteral("Silme") }));
    EXPECT_EQ(column(v, 4), (QStringList { QStringLiteral("MEHMET"), QStringLiteral("AYŞE") }));
    // The memo shows the description of the first listed row, which is MEHMET's entry of 2 March.
    EXPECT_EQ(v.description()->toPlainText(), QStringLiteral("BİRİMİ:PARK YIL:2026 AY:2 TÜRÜ:FARK"));

    v.kindBox()->setCurrentIndex(0);
    v.textFilter()->clear();
    // With no filters, the four program "2" rows appear ordered by day 1 to 4. TUR "X" gives an
    // empty kind text, "S" gives Silme and "Y" gives Yeni Kayıt.
    EXPECT_EQ(column(v, 2), (QStringList { QString(), QStringLiteral("Silme"), QStringLiteral("Yeni Kayıt"), QStringLiteral("Silme") }));

    v.sortButton(services::AuditSort::Kullanici)->setChecked(true);
    // Sorting by user puts AYŞE's three rows before MEHMET's, so he ends the list.
    EXPECT_EQ(column(v, 4).last(), QStringLiteral("MEHMET"));

    v.dateEdit()->setDate(QDate(2026, 3, 3));
    // Pressing Return in the date edit runs the query, and only the 3 March row matches that day.
    emit v.dateEdit()->returnPressed();
    EXPECT_EQ(v.rows().size(), 1u);
    // Ticking this box raises the count to two, which are the rows of 3 and 4 March.
    v.devamBox()->setChecked(true);
    EXPECT_EQ(v.rows().size(), 2u);

    // A double-click empties the date without querying.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.dateEdit(), &dbl);
    // The row count stays at two, so the double-click did not requery, and no message box was
    // raised at any point in the test.
    EXPECT_TRUE(v.dateEdit()->isBlank());
    EXPECT_EQ(v.rows().size(), 2u);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(AuditViewer, PrintsTheFilteredList)
{
    ui::TFRMIZLEM v(services::Workspace(t.database()));
    // A cleared date with the "TEMİZLİK" filter leaves only AYŞE's 4 March row, so the printout
    // can be checked for what it leaves out.
    v.refresh();
    v.dateEdit()->clearDate();
    v.textFilter()->setText(QStringLiteral("TEMİZLİK"));
    ASSERT_EQ(v.rows().size(), 1u);
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/izlem.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    v.print(printer);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    // If pdftotext fails or runs longer than ten seconds, the test is skipped instead of failed.
    if (!text.waitForFinished(10000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("KULLANICI İŞLEM LİSTESİ")));
    EXPECT_TRUE(out.contains(QStringLiteral("TEMİZLİK")));
    // MEHMET appears only in rows the filter removed, so his absence shows that the printout
    // follows the filter.
    EXPECT_FALSE(out.contains(QStringLiteral("MEHMET")));
}

TEST(AuditViewerFailure, AnUnreadableTrailIsSaidOnce)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("DROP TABLE IZLEM")));
    ui_testing::RecordedMessages messages;
    ui::TFRMIZLEM v(services::Workspace(t.database()));
    v.refresh();
    // Without IZLEM the viewer still opens: it has no rows, the user list sits on the all-choice
    // entry, and exactly one message is shown, starting with the headline for the
    // not-a-payroll-database error kind.
    EXPECT_TRUE(v.rows().empty());
    EXPECT_EQ(v.userBox()->currentText(), services::kAllChoice);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(db::headlineFor(db::Error::Kind::NotPayrollDatabase)))
        << messages.texts[0].toStdString();
}

// With sign-in or the trail off nothing new is written: the screen says so and where to turn them on.
TEST_F(AuditViewer, SaysWhyNothingNewIsListedWhileTheTrailIsOff)
{
    // Covers UDUR and IZL in PTANIM. Whenever UDUR is "H", the sign-in notice is shown whatever
    // IZL holds. With UDUR "E" and IZL "H", the trail notice is shown. With both set to "E", the
    // notice is empty.
    const struct {
        const char* udur;
        const char* izl;
        const char* notice;
    } cases[] = {
        { "H", "E", "İşlem izleme kapalı: kullanıcı girişi kapalıyken" },
        { "H", "H", "İşlem izleme kapalı: kullanıcı girişi kapalıyken" },
        { "E", "H", "İşlem izleme kapalı: yapılan işlemler kaydedilmez" },
        { "E", "E", "" },
    };
    for (const auto& c : cases) {
        QSqlQuery q(t.database());
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE PTANIM SET UDUR=?, IZL=?")));
        q.addBindValue(QString::fromLatin1(c.udur));
        q.addBindValue(QString::fromLatin1(c.izl));
        ASSERT_TRUE(q.exec());
        // A new viewer is built after each update so that its notice reflects the settings just
        // written.
        ui::TFRMIZLEM v(services::Workspace(t.database()));
        v.refresh();
        const QString notice = QString::fromUtf8(c.notice);
        // An empty expected notice requires an empty one. Otherwise only the beginning is
        // compared, and the text must also name the menu path where the setting is turned on.
        EXPECT_TRUE(notice.isEmpty() ? v.trailNotice().isEmpty() : v.trailNotice().startsWith(notice))
            << c.udur << c.izl << " " << v.trailNotice().toStdString();
        if (!notice.isEmpty()) {
            EXPECT_TRUE(v.trailNotice().contains(QStringLiteral("TANIMLAR > Genel Tanımlar > Varsayılanlar"))) << c.udur << c.izl;
        }
    }
}

} // namespace
