// TFRMABILDIRGE over a stored month: the opening presets, the choices that rebuild the list (and the
// unit that becomes the active one), "Gün" refused before anything is written, and "Dosya Oluşturma"
// under SGKYOL with its message and audit row.
#include "db/query.h"
#include "services/payroll/monthly_run.h"
#include "support/test_database.h"
#include "ui/files/declaration_screen.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Both tests share one database and its stored March payroll, so writes persist between tests and
// audit counts are taken relative to a value read at the start of each test.
class DeclarationScreen : public ::testing::Test {
protected:
    // Builds the database once and runs the March 2026 payroll into it, replacing any stored
    // month. The audit hook does nothing with the database and returns an empty string.
    static void SetUpTestSuite()
    {
        s_db = new testing_support::TestDatabase(24, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        services::Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        const services::PayrollInputs in = services::PayrollInputs::load(s_db->database(), s);
        ASSERT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        o.audit = [](QSqlDatabase&, const QString&, const QString&) { return QString(); };
        ASSERT_EQ(services::YAZHAZIRLA(s_db->database(), in, o).status, services::RunOutcome::Status::Written);
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    // Every test starts from the same session: March 2026, no active unit (ibkod 0), trail and
    // sign-in on, and the declarations folder in a fresh temporary directory.
    void SetUp() override
    {
        m_session.calyil = QStringLiteral("2026");
        m_session.ay = 3;
        m_session.ibkod = 0;
        m_session.izl = QStringLiteral("E");
        m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
        m_session.sgkyol = m_out.path();
    }
    static QSqlDatabase d() { return s_db->database(); }
    // Reads the single value of a query as an int.
    static int count(const QString& sql) { return scalar(d(), sql).toInt(); }

    static inline testing_support::TestDatabase* s_db = nullptr;
    services::Session m_session;
    QTemporaryDir m_out;
    ui_testing::RecordedMessages m_messages;
};

TEST_F(DeclarationScreen, OpeningPresetsAndTheChoicesRebuildTheList)
{
    ui::TFRMABILDIRGE screen(services::Workspace(d(), m_session));
    screen.activate();
    EXPECT_EQ(screen.monthBox()->currentText(), QStringLiteral("Mart"));
    EXPECT_EQ(screen.unitBox()->itemText(0), QStringLiteral("Tümü"));
    // The unit box holds one "Tümü" entry followed by each active unit of type "I".
    EXPECT_EQ(screen.unitBox()->count(), 1 + count(QStringLiteral("SELECT COUNT(*) FROM BIRIM WHERE TUR='I' AND AKTIF='A'")));
    EXPECT_TRUE(screen.staffButton(0)->isChecked());
    EXPECT_EQ(screen.lawEdit()->text(), scalar(d(), QStringLiteral("SELECT KANUN FROM PTANIM")).toString().trimmed());
    EXPECT_EQ(screen.subEmployerEdit()->text(), QStringLiteral("000"));
    EXPECT_EQ(screen.reasonEdit()->text(), QStringLiteral("A"));
    EXPECT_EQ(screen.daysEdit()->text(), QStringLiteral("30"));
    // The file name is the year plus the Turkish month name. Staff choice 0 adds no suffix, choice
    // 2 adds "-S" and choice 1 adds "-N".
    EXPECT_EQ(screen.pathLabel()->text(), m_out.path() + QStringLiteral("/2026Mart.xlsx"));
    // Counts the rows the list should show: TUR "1", March, and a positive SSK base.
    const int all = count(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='1' AND AY=3 AND SSKMATRAH>0"));
    EXPECT_EQ(screen.table()->model()->rowCount(), all);
    // The base total is the stored bases of the listed rows, each to the kuruş.
    EXPECT_EQ(screen.totalLabel(0)->text(),
        ui_testing::turkishAmount(db::moneyOf(scalar(d(),
            QStringLiteral("SELECT SUM(ROUND(GVMAT, 2)) FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 AND SSKMATRAH>0")))));

    // A unit becomes the program's active unit; "Tümü" leaves it.
    screen.unitBox()->setCurrentIndex(1);
    // Choosing a unit writes its code into the session, and every listed row then belongs to that
    // unit.
    const int unit = m_session.ibkod;
    EXPECT_NE(unit, 0);
    ASSERT_FALSE(screen.list().rows.empty());
    for (const auto& r : screen.list().rows)
        EXPECT_EQ(r.bkod, unit);
    screen.unitBox()->setCurrentIndex(0);
    // Going back to "Tümü" restores the full list but leaves the session's unit unchanged.
    EXPECT_EQ(m_session.ibkod, unit);
    EXPECT_EQ(screen.table()->model()->rowCount(), all);

    screen.staffButton(2)->setChecked(true);
    EXPECT_EQ(screen.pathLabel()->text(), m_out.path() + QStringLiteral("/2026Mart-S.xlsx"));
    ASSERT_FALSE(screen.list().rows.empty());
    for (const auto& r : screen.list().rows)
        EXPECT_EQ(r.mtur, QStringLiteral("S"));
    screen.monthBox()->setCurrentIndex(0);
    EXPECT_EQ(screen.pathLabel()->text(), m_out.path() + QStringLiteral("/2026Ocak-S.xlsx"));
    // January lists nothing, while the file name still follows the chosen month and staff type.
    EXPECT_EQ(screen.table()->model()->rowCount(), 0);
    // The bonus and education boxes set separate flags in the list request, and ticking one does
    // not set the other.
    screen.bonusBox()->setChecked(true);
    EXPECT_TRUE(screen.list().request.addBonus);
    EXPECT_FALSE(screen.list().request.addEducation);
    screen.educationBox()->setChecked(true);
    EXPECT_TRUE(screen.list().request.addEducation);
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'|').toStdString();
}

TEST_F(DeclarationScreen, DosyaOlusturmaChecksGunThenWritesTheFileAndItsAuditRow)
{
    ui::TFRMABILDIRGE screen(services::Workspace(d(), m_session));
    screen.activate();
    screen.staffButton(1)->setChecked(true);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'"));
    // 32 is past the upper bound, "abc" is not a number and the empty text is neither. Each is
    // refused with the same message, and createFile returns false.
    for (const char* bad : { "32", "abc", "" }) {
        m_messages.texts.clear();
        screen.daysEdit()->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(screen.createFile()) << bad;
        EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("DİKKAT! Gün 1 ile 31 arasında bir tam sayı olmalı...") });
    }
    // The refusals left the output folder empty.
    EXPECT_TRUE(QDir(m_out.path()).isEmpty());

    screen.daysEdit()->setText(QStringLiteral("31"));
    m_messages.texts.clear();
    // 31 is accepted as the upper bound, and clicking SpeedButton2 writes the "-N" file for staff
    // choice 1.
    screen.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("Dosya oluşturma işlemi tamamlandı...") });
    EXPECT_TRUE(QFile::exists(m_out.path() + QStringLiteral("/2026Mart-N.xlsx")));
    // A successful write adds one IZLEM row with BOLUM "XML", and the session keeps the audit
    // description.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")), before + 1);
    EXPECT_EQ(m_session.audit.acik, QStringLiteral(" BİRİMİ:Tümü YIL:2026 AY:Mart TÜRÜ:Normal Personel"));

    // The month's file is there: replaced only when the clerk says so, and only then audited again.
    const QString written = m_out.path() + QStringLiteral("/2026Mart-N.xlsx");
    const QDateTime stamp = QFileInfo(written).lastModified();
    m_messages.texts.clear();
    // With no answer queued, the overwrite question is declined: createFile returns false, the
    // modification time is unchanged and no audit row is added.
    EXPECT_FALSE(screen.createFile());
    EXPECT_EQ(m_messages.texts, QStringList { QStringLiteral("DİKKAT! %1 DOSYASI ZATEN VAR, ÜZERİNE YAZILACAKTIR.").arg(written) });
    EXPECT_EQ(QFileInfo(written).lastModified(), stamp);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")), before + 1);
    m_messages.answers.push_back(true);
    // After a yes, the file is written again and a second audit row is added.
    EXPECT_TRUE(screen.createFile());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")), before + 2);

    // No folder for the declarations: said so, nothing written.
    m_session.sgkyol.clear();
    m_messages.texts.clear();
    // With SGKYOL empty, the screen refuses with the declarationFolderMissing text and adds no
    // audit row.
    EXPECT_FALSE(screen.createFile());
    EXPECT_EQ(m_messages.texts, QStringList { services::declarationFolderMissing() });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")), before + 2);
}

} // namespace
