// The worker screen TFRMPER and the unit grids on a demo database: list and passive workers, the rights,
// "Yeni Kayıt" / "Değiş" / "Kayıt" / "İptal" / "Sil" with their messages, the garnishment shown without
// writing, the marital rule; "Artış Yap" and "Aktar" pending until "Kayıt" and dropped by "İptal"; the
// payroll record detail's "Kesilen" by the record's year.
#include "services/shell/database_service.h"
#include "support/sample_units.h"
#include "support/test_database.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/personnel/payroll_info_screen.h"
#include "ui/personnel/slot_transfer_screen.h"
#include "ui/personnel/worker_grid_screen.h"
#include "ui/personnel/worker_screen.h"
#include "ui/special/special_entry_screens.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Members are built in the order m_db, session, messages. While messages exists it is the
// program's message interface, so every dialog text is recorded and answered from its queues.
class WorkerScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        session.calyil = QStringLiteral("2026");
        session.ay = 3;
        session.ibkod = 1;
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("AYŞE");
        // Slot 1 variable, slot 2 fixed for normal staff.
        exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='D', ADI='PRİM' WHERE HNO=5 AND PTUR='N'"));
        exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='S', ADI='ÖDÜL' WHERE HNO=6 AND PTUR='N'"));
    }
    // An ASSERT in this helper returns from the helper only; the calling test records the failure
    // and carries on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(m_db.database());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    // This is also used for MIN and MAX queries, which read as whole numbers.
    int count(const QString& sql, const QVariantList& values = {}) { return scalar(m_db.database(), sql, values).toInt(); }
    // Returns a new screen that the caller owns; the tests wrap it in unique_ptr. presetUnit(1)
    // comes before activate so the first list is already unit 1's.
    ui::TFRMPER* open()
    {
        auto* s = new ui::TFRMPER(services::Workspace(m_db.database(), session));
        // The registry list picks the person of "Yeni Kayıt"; here the test types the record number.
        s->setPersonPicker([](QWidget* parent) {
            QString typed;
            // This pops the next entry of messages.typed. An empty queue counts as a cancelled box
            // and gives 0.
            return ui::messages().input(parent, QStringLiteral("SİCİL"), QStringLiteral("Sicil No"), {}, typed) ? typed.toInt() : 0;
        });
        s->presetUnit(1);
        s->activate();
        return s;
    }
    // The static_cast assumes the named column is edited through a QLineEdit.
    QLineEdit* edit(ui::TFRMPER* s, const char* column) { return static_cast<QLineEdit*>(s->parameters()->field(QString::fromLatin1(column))); }

    testing_support::TestDatabase m_db { 24 };
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(WorkerScreen, ListsTheUnitsActiveWorkersAndThePassiveOnesWhenAsked)
{
    // The unit's highest PKAYNO is made passive, so the passive box should add exactly one row.
    const int pkayno = count(QStringLiteral("SELECT MAX(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE BKOD=1 AND PKAYNO=?"), { pkayno });
    std::unique_ptr<ui::TFRMPER> s(open());
    const int active = count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E'"));
    EXPECT_EQ(s->list()->model()->rowCount(), active);
    EXPECT_NE(s->currentWorker(), 0);
    EXPECT_FALSE(s->parameters()->editable()); // browse: the pages are grey
    s->passiveBox()->setChecked(true);
    EXPECT_EQ(s->list()->model()->rowCount(), active + 1);
    // The search box moves to the first name that begins with the text, in Turkish capitals.
    const QString name = scalar(m_db.database(), QStringLiteral("SELECT ADI FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString();
    // The search text is lower-cased in the Turkish locale, so matching must map letters such as i
    // to İ when comparing against the stored capitals.
    s->searchEdit()->setText(QLocale(QLocale::Turkish).toLower(name.left(3)));
    EXPECT_EQ(s->list()->model()->index(s->list()->currentIndex().row(), 1).data().toString().left(3), name.left(3));
    EXPECT_EQ(session.ibkod, 1);
    // The fixture's session sees the new ibkod, so the screen writes through to the same session
    // object it was given.
    s->changeUnit(2);
    EXPECT_EQ(session.ibkod, 2); // the program's active unit follows
    EXPECT_EQ(s->list()->model()->rowCount(), count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=2 AND MDUR='E'")));
}

TEST_F(WorkerScreen, RightsEnableTheButtons)
{
    // Each case maps a rights list to the expected button states. An empty list enables all of
    // them; the code "1" row turns off writing; codes "3" and "4" turn off deductions and bases;
    // code "5" turns off attendance.
    struct Case {
        std::vector<services::RightRow> rights;
        bool write, deductions, bases, attendance;
    };
    const Case cases[] = {
        { {}, true, true, true, true },
        { { { "1", "E", "H" } }, false, true, true, true },
        { { { "3", "H", "E" }, { "4", "H", "E" } }, true, false, false, true },
        { { { "5", "H", "H" } }, true, true, true, false },
    };
    for (const Case& c : cases) {
        session.rights = c.rights;
        std::unique_ptr<ui::TFRMPER> s(open());
        // The worker's own screens are wired; screens still to come are disabled until wired, then follow
        // the rights.
        EXPECT_TRUE(s->childrenButton()->isEnabled());
        EXPECT_TRUE(s->payrollButton()->isEnabled());
        EXPECT_TRUE(s->registryEditAction()->isEnabled());
        EXPECT_TRUE(s->quickEntryButton()->isEnabled());
        // "Matrahlar" and "Bordro Puantaj" are wired: only the rights decide.
        EXPECT_EQ(s->basesButton()->isEnabled(), c.bases);
        EXPECT_EQ(s->attendanceButton()->isEnabled(), c.attendance);
        EXPECT_EQ(s->newButton()->isEnabled(), c.write);
        EXPECT_EQ(s->changeButton()->isEnabled(), c.write);
        EXPECT_EQ(s->deleteButton()->isEnabled(), c.write);
        EXPECT_EQ(s->deductionsButton()->isEnabled(), c.deductions);
        EXPECT_EQ(s->basesButton()->isEnabled(), c.bases);
        EXPECT_EQ(s->attendanceButton()->isEnabled(), c.attendance);
    }
}

TEST_F(WorkerScreen, NewRecordNeedsACodeAndRefusesADuplicate)
{
    std::unique_ptr<ui::TFRMPER> s(open());
    const int inUnit = s->currentWorker();
    // This types the number of a worker already in unit 1, which gives the duplicate message and
    // keeps the screen in Browse.
    messages.typed = { QString::number(inUnit) };
    s->newButton()->click();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT!  Mükerrer Kayıt..."));
    EXPECT_EQ(s->state(), ui::TFRMPER::State::Browse);

    // This is the lowest registry person not yet in unit 1, so the new record cannot be a
    // duplicate.
    const int pkayno = count(QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL WHERE PKAYNO NOT IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1)"));
    messages.typed = { QString::number(pkayno) };
    s->newButton()->click();
    ASSERT_EQ(s->state(), ui::TFRMPER::State::New);
    EXPECT_TRUE(s->parameters()->editable());
    EXPECT_FALSE(s->list()->isEnabled());
    EXPECT_EQ(s->newButton()->text(), QStringLiteral("Kayıt"));
    // In New state the new button reads "Kayıt", so this click tries to save, and it is refused
    // while PKOD is empty.
    s->newButton()->click(); // "Kayıt" without a code
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT!  Personel Kodunu Giriniz.."));
    EXPECT_EQ(s->state(), ui::TFRMPER::State::New);
    edit(s.get(), "PKOD")->setText(QStringLiteral("55"));
    // The decimal comma in "1234,5" must be stored as 1234.5.
    edit(s.get(), "YEVMIYE")->setText(QStringLiteral("1234,5"));
    s->newButton()->click();
    EXPECT_EQ(s->state(), ui::TFRMPER::State::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=? AND PKOD='55' AND MDUR='E' AND YEVMIYE=1234.5"), { pkayno }), 1)
        << testing_support::rowsText(m_db.database(), QStringLiteral("SELECT PKOD, MDUR, YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=%1").arg(pkayno)).toStdString();
    // Exactly one log row in IZLEM, with TUR 'Y', records the insert.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL' AND TUR='Y'")), 1);
    EXPECT_EQ(s->currentWorker(), pkayno);
}

TEST_F(WorkerScreen, ChangeCancelAndDelete)
{
    std::unique_ptr<ui::TFRMPER> s(open());
    const int pkayno = s->currentWorker();
    const QVariant wage = scalar(m_db.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno });
    s->changeButton()->click();
    ASSERT_EQ(s->state(), ui::TFRMPER::State::Change);
    edit(s.get(), "YEVMIYE")->setText(QStringLiteral("4321"));
    // Cancel writes nothing and puts the stored wage back into the field, formatted as
    // editableAmountText shows it.
    s->cancelButton()->click();
    EXPECT_EQ(s->state(), ui::TFRMPER::State::Browse);
    EXPECT_EQ(scalar(m_db.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }), wage);
    EXPECT_EQ(edit(s.get(), "YEVMIYE")->text(), ui::editableAmountText(core::Money::fromDouble(wage.toDouble())));

    s->changeButton()->click();
    edit(s.get(), "YEVMIYE")->setText(QStringLiteral("4321"));
    // In Change state the new button saves. The log row carries the value in display form,
    // 4.321,00.
    s->newButton()->click();
    EXPECT_EQ(scalar(m_db.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }).toDouble(), 4321.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE TUR='D' AND ACIK CONTAINING 'YEVMIYE:4.321,00'")), 1);

    // With false queued, ask() declines and the row stays; with true, the row is deleted and the
    // current worker moves away from it.
    messages.answers = { false };
    s->deleteButton()->click();
    EXPECT_EQ(messages.texts.last(), QStringLiteral("BU KAYIT SİLİNECEK Mİ"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }), 1);
    messages.answers = { true };
    s->deleteButton()->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }), 0);
    EXPECT_NE(s->currentWorker(), pkayno);
}

TEST_F(WorkerScreen, GarnishmentIsShownWithoutWritingAndWrittenByKayit)
{
    // With ikesdur 'S', the ICRA field shows the 150 KESTUT of the open ICRA row instead of the
    // stored 33.
    session.ikesdur = QStringLiteral("S");
    const int pkayno = count(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    exec(QStringLiteral("UPDATE ISCBORBIL SET ICRA=33 WHERE PKAYNO=?"), { pkayno });
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 1, 1000, 150, 'D')"), { pkayno });
    std::unique_ptr<ui::TFRMPER> s(open());
    ASSERT_TRUE(s->moveTo(pkayno));
    EXPECT_EQ(edit(s.get(), "ICRA")->text(), QStringLiteral("150,00"));
    // Querying shows the amount without writing it; only saving from Change state writes 150 into
    // ISCBORBIL.
    s->SORGULA();
    EXPECT_EQ(scalar(m_db.database(), QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }).toDouble(), 33.0);
    s->changeButton()->click();
    s->newButton()->click();
    EXPECT_EQ(scalar(m_db.database(), QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { pkayno }).toDouble(), 150.0);
}

TEST_F(WorkerScreen, MaritalStatusRules)
{
    std::unique_ptr<ui::TFRMPER> s(open());
    s->changeButton()->click();
    auto* mhali = static_cast<QComboBox*>(s->parameters()->field(QStringLiteral("MHALI")));
    auto* esi = static_cast<QComboBox*>(s->parameters()->field(QStringLiteral("ESI")));
    QLineEdit* coc1 = edit(s.get(), "COC1");
    struct Case {
        const char* choice;
        bool spouse, children;
        const char* esiText;
    };
    const Case cases[] = { { "Bekar", false, false, "" }, { "Dul", false, true, "" }, { "Evli", true, true, "Hayır" } };
    for (const Case& c : cases) {
        // COC1 is set to 2 before each choice, so the reset to "0" is seen for every status.
        coc1->setText(QStringLiteral("2"));
        const int index = mhali->findText(QString::fromUtf8(c.choice));
        mhali->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only on user action, so the
        // signal is raised by hand to run the screen's rule.
        emit mhali->activated(index);
        EXPECT_EQ(esi->isEnabled(), c.spouse) << c.choice;
        EXPECT_EQ(coc1->isEnabled(), c.children) << c.choice;
        EXPECT_EQ(coc1->text(), QStringLiteral("0")) << c.choice;
        EXPECT_EQ(esi->currentText(), QString::fromUtf8(c.esiText)) << c.choice;
    }
}

// The grid tests share WorkerScreen's fixture, with its database, session and recorded messages.
class WorkerGrids : public WorkerScreen { };

TEST_F(WorkerGrids, RaiseStaysPendingUntilKayitAndIptalDropsIt)
{
    const QString wages = QStringLiteral("SELECT LIST(YEVMIYE, ';') FROM (SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND MDUR<>'H' ORDER BY PKAYNO)");
    const QString before = scalar(m_db.database(), wages).toString();
    {
        // This grid lives only in the block, so nothing of it is left when the database is
        // compared again.
        ui::TFRMPERGIR1 grid(services::Workspace(m_db.database(), session), 1);
        const int column = grid.columnOf(QStringLiteral("YEVMIYE"));
        messages.typed = { QStringLiteral("10") };
        // With "10" typed, a wage of 100.05 would grow by ten percent.
        grid.raiseColumn(column, 2);
        EXPECT_TRUE(grid.model()->hasChanges());
        EXPECT_EQ(grid.model()->rowState(0), ui::EditableGridModel::RowState::Changed); // the wage from the first row
        // cancel() drops the pending raise: the stored wages and the IZLEM log stay as they were.
        grid.cancel();
    }
    EXPECT_EQ(scalar(m_db.database(), wages).toString(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM")), 0);

    // An earning column from the current row on; a fixed one is refused.
    exec(QStringLiteral("UPDATE ISCBORBIL SET KAZD1=100.05 WHERE BKOD=1"));
    ui::TFRMPERGIR1 grid(services::Workspace(m_db.database(), session), 1);
    ASSERT_GE(grid.model()->rowCount(), 3);
    messages.typed = { QStringLiteral("10") };
    // 100.05 raised by ten percent is 110.055, which shows as 110.06 in the database. Row 0 keeps
    // 100.05, so rowCount()-1 rows are raised.
    grid.raiseColumn(grid.columnOf(QStringLiteral("KAZD1")), 1);
    // KAZS2 belongs to the fixed ÖDÜL slot, so this raise is refused with the message checked
    // below.
    grid.raiseColumn(grid.columnOf(QStringLiteral("KAZS2")), 1);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Sadece Değişken Kazançlar İçin Artış Yapabilirsiniz.\nSabit Kazançlar İçin Hesap Tanımlarını Kullanınız"));
    EXPECT_EQ(grid.model()->rowState(0), ui::EditableGridModel::RowState::Unchanged);
    EXPECT_TRUE(grid.save());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND MDUR<>'H' AND KAZD1=110.06")), grid.model()->rowCount() - 1);
    // This counts without an MDUR filter: the one row left at 100.05 is row 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND KAZD1=100.05")), 1);
}

TEST_F(WorkerGrids, TransferLinesFollowTheStaffKindAndStayPending)
{
    // HNO 7 is set for PTUR 'S', a staff kind other than the one the grid's lines use, so it gets
    // no transfer line.
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='D', ADI='SÖZLEŞMELİ' WHERE HNO=7 AND PTUR='S'"));
    ui::TFRMPERGIR1 grid(services::Workspace(m_db.database(), session), 1);
    ui::TFRMPAKTAR1 transfer(services::Workspace(m_db.database(), session), grid.slotTypes(), grid);
    ASSERT_EQ(transfer.lines().size(), 2u); // PRİM and ÖDÜL; the contract staff's line is not offered
    transfer.lines()[0].amount->setText(QStringLiteral("75,5"));
    transfer.lines()[1].choice->setCurrentIndex(1); // "Evet"
    transfer.transfer();
    EXPECT_TRUE(grid.model()->hasChanges());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND KAZS2='E'")), 0);
    EXPECT_TRUE(grid.save());
    const int rows = grid.model()->rowCount();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND KAZS2='E' AND KAZD1=75.5")), rows);
}

TEST_F(WorkerGrids, QuickEntryShowsTheActiveDeductionColumns)
{
    // Only the three ISCKES rows below remain. The inactive HARNO 5 stays hidden, and each shown
    // KES column takes its KESADI as header.
    exec(QStringLiteral("DELETE FROM ISCKES"));
    exec(QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (2, 'AİDAT', 'E')"));
    exec(QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (4, 'KREDİ', 'E')"));
    exec(QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (5, 'ESKİ', 'H')"));
    ui::TFRMPERGIR grid(services::Workspace(m_db.database(), session), 1);
    QStringList shown;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->column(c).field.startsWith(QLatin1String("KES")) && !grid.grid()->isColumnHidden(c))
            shown << grid.model()->column(c).field + QLatin1Char(':') + grid.model()->column(c).header;
    EXPECT_EQ(shown, (QStringList { QStringLiteral("KES2:AİDAT"), QStringLiteral("KES4:KREDİ") }));
}

TEST_F(WorkerScreen, PayrollRecordShowsWithheldTaxesByTheRecordsYear)
{
    const int pkayno = count(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1"));
    // The same record goes into 2021 and 2022, so any difference on screen comes only from the
    // record's year.
    for (const char* year : { "2021", "2022" })
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, GELVER, GELVERKES, DAMVER, DAMVERKES, KAZ1, KAZA1, NET) "
                            "VALUES (1, ?, '1', ?, 6, '1', 500, 120, 40, 7, 250, 'PRİM', 9000)"),
            { pkayno, QString::fromLatin1(year) });
    session.calyil = QStringLiteral("2026");
    ui::TFRMMAASBIL screen(services::Workspace(m_db.database()));
    ASSERT_TRUE(screen.load(QStringLiteral("2021"), 6, 1, pkayno));
    // For 2021 the withheld income tax line shows GELVER, 500. For 2022 it shows GELVERKES, 120,
    // and GELVER moves to "Hesaplanan".
    EXPECT_EQ(screen.shown(QStringLiteral("Kesilen Gelir V.")), QStringLiteral("500,00"));
    EXPECT_EQ(screen.shown(QStringLiteral("PRİM")), QStringLiteral("250,00"));
    ASSERT_TRUE(screen.load(QStringLiteral("2022"), 6, 1, pkayno));
    EXPECT_EQ(screen.shown(QStringLiteral("Kesilen Gelir V.")), QStringLiteral("120,00"));
    EXPECT_EQ(screen.shown(QStringLiteral("Kesilen Damga V.")), QStringLiteral("7,00"));
    EXPECT_EQ(screen.shown(QStringLiteral("Hesaplanan Gelir V.")), QStringLiteral("500,00"));
    // Month 7 has no record, so load fails and tells the user.
    EXPECT_FALSE(screen.load(QStringLiteral("2022"), 7, 1, pkayno));
    EXPECT_TRUE(messages.texts.last().contains(QStringLiteral("KAYITLI BORDRO BULUNAMADI")));
}

// "Maaş Bilgileri" opens within a 1366×768 screen less its panel and title bar, and can be made as small.
TEST_F(WorkerScreen, FitsASmallScreen)
{
    std::unique_ptr<ui::TFRMPER> s(open());
    s->show();
    QApplication::processEvents();
    // The usable height is 768 minus 40 minus 30, which is 698.
    const QSize usable(1366, 768 - 40 - 30);
    EXPECT_LE(s->width(), usable.width());
    EXPECT_LE(s->height(), usable.height());
    EXPECT_LE(s->minimumSizeHint().height(), usable.height());
    EXPECT_LE(s->minimumSizeHint().width(), usable.width());
}

// The seniority date is shown and typed as every other date of the program: dd.MM.yyyy.
TEST(WorkerParametersDates, TheSeniorityDateReadsAndWritesDayMonthYearWithDots)
{
    ui::WorkerParametersPanel panel(nullptr, ui::WorkerParametersPanel::Layout::Full);
    const struct {
        QDate stored;
        const char* shown;
        const char* typed;
        QDate read;
    } cases[] = { { QDate(1985, 2, 1), "01.02.1985", "15.03.2020", QDate(2020, 3, 15) },
        { QDate(2001, 12, 31), "31.12.2001", "01.01.2002", QDate(2002, 1, 1) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Only KIDEMTAR is given; the other three arguments are empty.
        panel.showWorker({ { QStringLiteral("KIDEMTAR"), c.stored } }, {}, {}, {});
        auto* date = qobject_cast<QLineEdit*>(panel.field(QStringLiteral("KIDEMTAR")));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text(), QString::fromLatin1(c.shown));
        // The date is typed while the panel is editable, and changes() must read it back as a
        // QDate.
        panel.setEditable(true);
        date->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(panel.changes().value(QStringLiteral("KIDEMTAR")).toDate(), c.read);
        panel.setEditable(false);
    }
}

// With overtime merged into the monthly payroll, "Fazla Mesai Puantaj" opens the hours of the screen's unit
// and the session month on the current worker's line; without the entry right it stays off.
TEST_F(WorkerScreen, FazlaMesaiPuantajOpensTheHoursOfTheUnitMonthAndWorker)
{
    // With fmdur 'M', the overtime button is shown on the worker screen.
    session.fmdur = QStringLiteral("M");
    std::unique_ptr<ui::TFRMPER> s(open());
    ASSERT_TRUE(s->overtimeButton()->isVisibleTo(s.get()));
    ASSERT_TRUE(s->overtimeButton()->isEnabled());
    const int pkayno = s->currentWorker();
    // This gives every active worker of unit 1 an ISCFMES row for March 2026, so the hours screen
    // has the current worker's line to select.
    exec(QStringLiteral("INSERT INTO ISCFMES (BKOD, PKAYNO, YIL, AY) SELECT BKOD, PKAYNO, '2026', 3 FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E'"));
    bool opened = false;
    // The watcher is set before the click, because the modal dialog blocks the click until closed.
    // The timer fires inside the dialog's own event loop.
    ui_testing::whenShown<ui::TFRMFMBIL>([&](ui::TFRMFMBIL* hours) {
        opened = true;
        // Index 2 is March, the session's month 3 counted from zero.
        EXPECT_EQ(hours->monthBox()->currentIndex(), 2);
        const int row = hours->grid()->currentIndex().row();
        ASSERT_GE(row, 0);
        EXPECT_EQ(hours->model()->record(row).value(QStringLiteral("PKAYNO")).toInt(), pkayno);
        hours->close();
    });
    s->overtimeButton()->click();
    EXPECT_TRUE(opened);

    // A rights row with code "6" switches the overtime button off on a newly opened screen.
    session.rights = { { "6", "H", "E" } };
    std::unique_ptr<ui::TFRMPER> refused(open());
    EXPECT_FALSE(refused->overtimeButton()->isEnabled());
}

} // namespace

