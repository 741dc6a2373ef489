// The archive, history, tax-base, yearly-deduction and insured-staff screens over a demo database:
// their choices, the deletion question answered "No" and "Yes", payment dialogs, printing through the
// preview, and the worker screen's buttons that open them.
#include "support/test_database.h"
#include "ui/personnel/worker_screen.h"
#include "ui/printouts/archive_screen.h"
#include "ui/printouts/deduction_summary_screen.h"
#include "ui/printouts/history_screen.h"
#include "ui/printouts/insured_screen.h"
#include "ui/printouts/tax_base_screen.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Fixture over a demo database built as TestDatabase{12, 2024, 5}. SetUp empties ISCMAAS and
// writes six known payroll rows, so every count and total below can be traced back to them.
class ArchiveScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed database build stops the test here, before any SQL runs.
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // Starting from an empty ISCMAAS makes the counts exact: the six rows below are the only
        // ones any screen can list.
        exec(QStringLiteral("DELETE FROM ISCMAAS"));
        // The lowest and highest worker numbers of unit 1 are two distinct workers only when the
        // demo unit holds at least two. The tests that compare them rely on that.
        m_worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        m_second = value(QStringLiteral("SELECT MAX(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        // Four unit-1 rows for 2024: April with GELTOP 1004 and May with GELTOP 1005, for each
        // worker. GVMAT is the integer half of GELTOP, so it is 502 in both months.
        for (int month : { 4, 5 })
            for (int w : { m_worker, m_second })
                row(1, w, "1", month, 1000 + month);
        // One May row for the first worker of unit 2, with GELTOP 2000 and so GVMAT 1000. This row
        // is what the "all units" choice adds and what the navigator shows for the other unit.
        row(2, value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=2")).toInt(), "1", 5, 2000);
        // A 2023 row carrying only GELTOP, for the history screen's year choice. It has no ODE,
        // NET or GVMAT.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP) VALUES (1, ?, '1', '2023', 12, 700)"), { m_worker });
        // The session points at May 2024 in unit 1: the month the archive opens on and the month
        // "Sil" may delete.
        m_session.calyil = QStringLiteral("2024");
        m_session.ay = 5;
        m_session.ibkod = 1;
        m_session.izl = m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
        m_session.kurum = QStringLiteral("DEMO BELEDİYESİ");
    }
    // Inserts one 2024 row for the given unit, worker, kind and month. KESTOP is fixed at 100, NET
    // is GELTOP minus 100, ODE is '2' and GVMAT is GELTOP/2 in integer division, so 1005 gives
    // 502.
    void row(int bkod, int pkayno, const char* kind, int month, int geltop)
    {
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, GELTOP, KESTOP, NET, ODE, GVMAT) "
                            "VALUES (?,?,?,'2024',?,?,?,100,?,'2',?)"),
            { bkod, pkayno, QString::fromLatin1(kind), month, QString::number(pkayno), geltop, geltop - 100, geltop / 2 });
    }
    // Binds the values by position in order, and fails the test with the driver's error and the
    // statement if prepare or exec fails. Because an ASSERT inside a void helper only returns from
    // the helper, the caller carries on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    // The condition is appended as raw text after WHERE, so it must be a complete SQL expression.
    int rows(const QString& where = QStringLiteral("1=1")) { return value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE ") + where).toInt(); }
    QSqlDatabase d() const { return m_db.database(); }

    testing_support::TestDatabase m_db { 12, 2024, 5 };
    services::Session m_session;
    int m_worker = 0, m_second = 0;
};

TEST_F(ArchiveScreens, TheArchiveOpensOnTheSessionsUnitMonthAndTheLatestYear)
{
    // Records every message box text, so the last check can prove that opening and re-querying
    // showed none.
    ui_testing::RecordedMessages messages;
    ui::TFRMARSIV screen(services::Workspace(d(), m_session));
    screen.activate();
    EXPECT_EQ(screen.unitBox()->currentData().toInt(), 1);
    EXPECT_EQ(screen.yearBox()->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(screen.yearBox()->itemText(0), QStringLiteral("Seçiniz"));
    EXPECT_EQ(screen.monthBox()->currentText(), QStringLiteral("Mayıs"));
    EXPECT_EQ(screen.kindBox()->currentText(), QStringLiteral("Tümü"));
    // Two rows: both unit-1 workers in May.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 2);
    EXPECT_FALSE(screen.deleteButton()->isHidden());
    // 2010 is the sum of the two May GELTOP values of 1005.
    EXPECT_TRUE(screen.totalsLabel()->text().contains(ui::moneyText(core::Money::lira(2010)))) << screen.totalsLabel()->text().toStdString();

    // Choices re-query; "Sil" only for the latest month; "Seçiniz" lists nothing.
    screen.monthBox()->setCurrentIndex(4);
    EXPECT_EQ(screen.grid()->model()->rowCount(), 2);
    EXPECT_TRUE(screen.deleteButton()->isHidden());
    screen.monthBox()->setCurrentIndex(0);
    // Index 0 of the month box drops the month filter, giving both months of both unit-1 workers:
    // 4 rows.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 4);
    screen.unitBox()->setCurrentIndex(0);
    // Index 0 of the unit box adds the unit-2 May row, giving 5. The 2023 row stays out because of
    // the year.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 5);
    screen.yearBox()->setCurrentIndex(0);
    EXPECT_EQ(screen.grid()->model()->rowCount(), 0);
    // With nothing listed, the totals label is emptied.
    EXPECT_TRUE(screen.totalsLabel()->text().isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST_F(ArchiveScreens, NoToTheDeletionQuestionLeavesEveryRowAndYesDeletesTheMonth)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMARSIV screen(services::Workspace(d(), m_session));
    screen.activate();
    // Recorded answers are used one per question, and false stands for "No".
    messages.answers = { false };
    screen.deleteMonth();
    EXPECT_EQ(messages.texts, QStringList { services::kArchiveDeleteQuestion });
    // A refused deletion leaves all six rows and writes no IZLEM entry.
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), 0);

    messages.answers = { true };
    screen.deleteMonth();
    // "Yes" removes only the two unit-1 May rows. April's two rows, unit 2's May row and the 2023
    // row remain: 4 in all.
    EXPECT_EQ(rows(QStringLiteral("BKOD=1 AND AY=5")), 0);
    EXPECT_EQ(rows(), 4);
    // The deletion is logged in IZLEM under section 'ARŞİV' with TUR 'S'.
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM IZLEM WHERE BOLUM='ARŞİV'")).toString(), QStringLiteral("S"));
    // The grid re-queries on the month that was just emptied.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 0);
    // April is the latest now.
    screen.monthBox()->setCurrentIndex(4);
    // With May gone, April is the latest month, so "Sil" shows on it.
    EXPECT_FALSE(screen.deleteButton()->isHidden());
}

TEST_F(ArchiveScreens, PaymentDialogsMarkTheRowOrEveryListedRowAndRefuseBadNumbers)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMARSIV screen(services::Workspace(d(), m_session));
    screen.activate();
    // The bulk payment dialog is built over the archive's current filter (unit 1, May 2024), so it
    // can touch only those two rows.
    ui::TFRMODEAKT all(services::Workspace(d()), screen.filter(), &screen);
    all.numberEdit()->setText(QStringLiteral("40000"));
    all.dateEdit()->setText(QStringLiteral("15.03.2024"));
    EXPECT_FALSE(all.transfer());
    all.numberEdit()->setText(QStringLiteral("12"));
    // 31 February does not exist, so the date check rejects it with the format message.
    all.dateEdit()->setText(QStringLiteral("31.02.2024"));
    EXPECT_FALSE(all.transfer());
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Dikkat!! Tarih formatı uygun değil.."));
    EXPECT_EQ(rows(QStringLiteral("ODENO IS NOT NULL")), 0);
    all.dateEdit()->setText(QStringLiteral("15.03.2024"));
    all.stateBox()->setCurrentIndex(1); // "Ödenmedi"
    EXPECT_TRUE(all.transfer());
    // Both listed rows get ODE '2', number 12 and the ISO date. The other four rows keep a null
    // ODENO.
    EXPECT_EQ(rows(QStringLiteral("ODE='2' AND ODENO=12 AND ODETAR='2024-03-15'")), 2);
    EXPECT_EQ(rows(QStringLiteral("ODENO IS NULL")), 4);

    // Re-querying loads the marked values before one row is picked.
    screen.SORGULA();
    screen.setCurrentRow(1);
    const db::ArchiveRow current = screen.listing().rows[1];
    // The single-row dialog opens showing that row's stored payment number, 12.
    ui::TFRMODE one(services::Workspace(d()), QStringLiteral("2024"), current, &screen);
    EXPECT_EQ(one.numberEdit()->text(), QStringLiteral("12"));
    one.stateBox()->setCurrentIndex(0); // "1-Ödendi"
    one.numberEdit()->setText(QStringLiteral("9"));
    // Saving writes state 1 and number 9 to that row only; the row is read back by the key of the
    // picked row.
    EXPECT_TRUE(one.save());
    EXPECT_EQ(value(QStringLiteral("SELECT ODE||'/'||ODENO FROM ISCMAAS WHERE BKOD=? AND PKAYNO=? AND AY=5 AND TUR='1'"),
                  { current.bkod, current.pkayno })
                  .toString(),
        QStringLiteral("1/9"));
}

TEST_F(ArchiveScreens, DetailFindAndPrintHandTheRowsKeyAndTheArchivesTitle)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMARSIV screen(services::Workspace(d(), m_session));
    db::ArchiveRow handed;
    QString handedYear;
    // These hooks replace the detail screen, the worker picker and the print preview, so the test
    // sees what would be handed on without opening any window.
    screen.openDetail = [&](const QString& year, const db::ArchiveRow& r) {
        handedYear = year;
        handed = r;
    };
    screen.pickWorker = [this] { return m_second; };
    QString printed;
    int printedRows = 0;
    // The preview only records the report's title. printedRows only shows that the hook was
    // called.
    screen.preview = [&](reports::Report& report) {
        printed = report.title();
        printedRows = 1;
    };
    screen.activate();
    // findWorker takes m_second from the pick hook and moves the current row to his.
    screen.findWorker();
    ASSERT_GE(screen.currentRow(), 0);
    EXPECT_EQ(screen.listing().rows[size_t(screen.currentRow())].pkayno, m_second);
    // The detail hook receives the archive year and the whole row key: unit, worker, month and
    // kind.
    screen.showDetail();
    EXPECT_EQ(handedYear, QStringLiteral("2024"));
    EXPECT_EQ(handed.pkayno, m_second);
    EXPECT_EQ(handed.bkod, 1);
    EXPECT_EQ(handed.month, 5);
    EXPECT_EQ(handed.kind, QStringLiteral("1"));

    screen.kindBox()->setCurrentIndex(1);
    // With kind index 1 chosen, printing hands the preview a report with the salary payroll title.
    screen.printArchive(false);
    EXPECT_EQ(printedRows, 1);
    EXPECT_EQ(printed, QStringLiteral("İŞÇİ MAAŞ BORDROSU"));

    // The education aid is a kind of its own in the choice.
    screen.kindBox()->setCurrentIndex(5);
    EXPECT_EQ(screen.kindBox()->currentText(), QStringLiteral("Eğitim Yardımı"));
    // The filter carries the kind code "5", not the text shown in the box.
    EXPECT_EQ(screen.filter().kind, QStringLiteral("5"));
}

TEST_F(ArchiveScreens, Year2023OnTheHistoryLeavesTheWorkingYear)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMESKIBIL screen(services::Workspace(d(), m_session));
    screen.setWorker(1, m_worker);
    EXPECT_EQ(screen.yearBox()->currentText(), QStringLiteral("Tümü"));
    // Three rows for m_worker: April and May 2024, and December 2023.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 3);
    screen.yearBox()->setCurrentIndex(screen.yearBox()->findText(QStringLiteral("2023")));
    // Choosing 2023 lists only the December row.
    EXPECT_EQ(screen.grid()->model()->rowCount(), 1);
    // The screen's year choice does not change the session's year or month.
    EXPECT_EQ(m_session.calyil, QStringLiteral("2024"));
    EXPECT_EQ(m_session.ay, 5);
    screen.monthBox()->setCurrentIndex(12);
    EXPECT_EQ(screen.grid()->model()->rowCount(), 1);
    screen.kindBox()->setCurrentIndex(3);
    // Kind index 3 matches none of this worker's rows, which are all kind "1".
    EXPECT_EQ(screen.grid()->model()->rowCount(), 0);
    QString printed;
    screen.preview = [&](reports::Report& r) { printed = r.title(); };
    screen.print();
    EXPECT_EQ(printed, QStringLiteral("İŞÇİ BORDROSU İCMALİ"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST_F(ArchiveScreens, TheTaxBaseScreenAddsAndCorrectsAndTheOperationRightLocksIt)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMGVEKTAS screen(services::Workspace(d(), m_session));
    screen.setWorker(1, m_second);
    EXPECT_EQ(screen.currentWorker(), m_second);
    // m_second has two bases, April and May.
    EXPECT_EQ(screen.basesGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(screen.basesGrid()->isEnabled());

    screen.startEntry(QStringLiteral("1"));
    EXPECT_EQ(screen.entryGroup()->title(), QStringLiteral("Maaş Matrah Giriş"));
    // The checks run in order: month first, then base, then whether the worker already has a base
    // in that month.
    EXPECT_FALSE(screen.saveEntry());
    EXPECT_EQ(messages.texts.last(), services::kMonthMissing);
    screen.entryMonth()->setCurrentIndex(5);
    // Index 5 hits May, which already exists, so the third check refuses it.
    EXPECT_FALSE(screen.saveEntry());
    EXPECT_EQ(messages.texts.last(), services::kBaseMissing);
    screen.entryBase()->setText(QStringLiteral("1.000,00"));
    EXPECT_FALSE(screen.saveEntry());
    EXPECT_EQ(messages.texts.last(), services::kBaseExists);
    screen.entryMonth()->setCurrentIndex(6);
    // Index 6, June, is free and is saved.
    EXPECT_TRUE(screen.saveEntry());
    EXPECT_EQ(screen.basesGrid()->model()->rowCount(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT GVMAT1 FROM ISCMAAS WHERE AY=6 AND PKAYNO=?"), { m_second }).toDouble(), 0.0);
    // 502 + 502 + 1000 = 2004.
    EXPECT_EQ(screen.totalLabel()->text().trimmed(), QStringLiteral("2.004,00"));

    // "Ekle" offers the education aid (kind "5") with the other kinds; its base is its own row.
    QAction* education = nullptr;
    for (QAction* a : screen.addButton()->menu()->actions())
        if (a->text() == QStringLiteral("Eğitim Yardımı"))
            education = a;
    ASSERT_NE(education, nullptr);
    education->trigger();
    EXPECT_EQ(screen.entryGroup()->title(), QStringLiteral("Eğitim Yardımı Matrah Giriş"));
    screen.entryMonth()->setCurrentIndex(6);
    screen.entryBase()->setText(QStringLiteral("300"));
    EXPECT_TRUE(screen.saveEntry());
    EXPECT_EQ(screen.basesGrid()->model()->rowCount(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT GVMAT FROM ISCMAAS WHERE TUR='5' AND AY=6 AND PKAYNO=?"), { m_second }).toDouble(), 300.0);
    // 2004 plus the education base of 300 gives 2304.
    EXPECT_EQ(screen.totalLabel()->text().trimmed(), QStringLiteral("2.304,00"));

    // Row 0 is April, whose base of 502 (1004/2) is offered for correction.
    screen.basesGrid()->setCurrentIndex(screen.basesGrid()->model()->index(0, 0));
    ASSERT_TRUE(screen.startCorrection());
    EXPECT_EQ(screen.correctionBase()->text(), QStringLiteral("502,00"));
    screen.correctionBase()->setText(QStringLiteral("600"));
    EXPECT_TRUE(screen.saveCorrection());
    // The correction overwrites April's GVMAT with 600.
    EXPECT_EQ(value(QStringLiteral("SELECT GVMAT FROM ISCMAAS WHERE AY=4 AND PKAYNO=?"), { m_second }).toDouble(), 600.0);

    // The rights change is made before a new screen is built. With this right for operation "4",
    // the grid and "Ekle" are disabled.
    m_session.rights = { { QStringLiteral("4"), QStringLiteral("E"), QStringLiteral("H") } };
    ui::TFRMGVEKTAS locked(services::Workspace(d(), m_session));
    locked.setWorker(1, m_second);
    EXPECT_FALSE(locked.basesGrid()->isEnabled());
    EXPECT_FALSE(locked.addButton()->isEnabled());
}

// The navigator moves through the caller's workers, across units, and shows each one's bases; with one
// worker it stays disabled.
TEST_F(ArchiveScreens, TheTaxBaseNavigatorMovesThroughTheCallersWorkers)
{
    ui_testing::RecordedMessages messages;
    const int other = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=2")).toInt();
    ui::TFRMGVEKTAS screen(services::Workspace(d(), m_session));
    // Opens over three workers at position 1, which is m_worker.
    screen.open({ { m_second, 1 }, { m_worker, 1 }, { other, 2 } }, 1);
    for (QPushButton* b : screen.navigator())
        EXPECT_TRUE(b->isEnabled());
    // Each case is one click followed by the expected state; button -1 means no click.
    struct Case {
        int button; // first, previous, next, last
        int position;
        int worker;
        const char* unit;
        int bases;
        const char* total;
    };
    // Totals: 502 + 502 for each unit-1 worker, and 1000 from the unit-2 worker's single May row.
    const Case cases[] = {
        { -1, 1, m_worker, "Birim Kodu: 1", 2, "1.004,00" }, // as opened
        { 2, 2, other, "Birim Kodu: 2", 1, "1.000,00" }, // next: a worker of another unit
        { 2, 2, other, "Birim Kodu: 2", 1, "1.000,00" }, // next at the end stays
        { 0, 0, m_second, "Birim Kodu: 1", 2, "1.004,00" }, // first
        { 1, 0, m_second, "Birim Kodu: 1", 2, "1.004,00" }, // previous at the start stays
        { 3, 2, other, "Birim Kodu: 2", 1, "1.000,00" }, // last
        { 1, 1, m_worker, "Birim Kodu: 1", 2, "1.004,00" }, // previous
    };
    for (const Case& c : cases) {
        // Tags each failure with the expected position, since several cases share the same worker.
        SCOPED_TRACE(c.position);
        if (c.button >= 0)
            screen.navigator()[size_t(c.button)]->click();
        EXPECT_EQ(screen.position(), c.position);
        EXPECT_EQ(screen.currentWorker(), c.worker);
        EXPECT_EQ(screen.unitLabel()->text(), QString::fromUtf8(c.unit));
        EXPECT_EQ(screen.basesGrid()->model()->rowCount(), c.bases);
        EXPECT_EQ(screen.totalLabel()->text().trimmed(), QString::fromUtf8(c.total));
    }

    ui::TFRMGVEKTAS one(services::Workspace(d(), m_session));
    one.open({ { m_worker, 1 } }, 0);
    // A one-worker list opens on that worker and disables every navigation button.
    EXPECT_EQ(one.currentWorker(), m_worker);
    for (QPushButton* b : one.navigator())
        EXPECT_FALSE(b->isEnabled());

    // A worker no longer active in his unit is not in the screen's list: his own bases show, not those of
    // the first listed worker.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=? AND BKOD=1"), { m_second });
    one.open({ { m_second, 1 } }, 0);
    // The inactive worker is still the current worker even though the worker grid has no current
    // row. His own two bases are listed.
    EXPECT_EQ(one.currentWorker(), m_second);
    EXPECT_FALSE(one.workerGrid()->currentIndex().isValid());
    EXPECT_EQ(one.basesGrid()->model()->rowCount(), 2);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

// The worker screen hands its list in its order and opens the bases at its current worker.
TEST_F(ArchiveScreens, TheWorkerScreenOpensTheBasesOverItsListAtItsWorker)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMPER screen(services::Workspace(d(), m_session));
    screen.activate();
    // moveTo must find m_second in the worker list, or the checks below mean nothing.
    ASSERT_TRUE(screen.moveTo(m_second));
    const int row = screen.list()->currentIndex().row();
    const int rows = screen.list()->model()->rowCount();
    ASSERT_GT(rows, 1);
    int opened = 0, position = -1, next = 0;
    // The handler is registered before the click and runs when the bases dialog is shown. It reads
    // its state, clicks "first" and closes the dialog as Accepted.
    ui_testing::whenShown<ui::TFRMGVEKTAS>([&](ui::TFRMGVEKTAS* bases) {
        opened = bases->currentWorker();
        position = bases->position();
        bases->navigator()[0]->click(); // the first of the worker screen's list
        next = bases->currentWorker();
        bases->closeWith(QDialog::Accepted);
    });
    screen.basesButton()->click();
    EXPECT_EQ(opened, m_second);
    // The bases screen's position equals the worker's row in the list, so the list is handed over
    // in the same order.
    EXPECT_EQ(position, row);
    screen.list()->setCurrentIndex(screen.list()->model()->index(0, 0));
    // The first navigator entry is the worker in row 0 of the worker screen's list.
    EXPECT_EQ(next, screen.currentWorker());
}

TEST_F(ArchiveScreens, YearlyDeductionsAndInsuredStaffShowTheirLists)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMKES1 deductions(services::Workspace(d(), m_session));
    deductions.setWorker(1, m_worker);
    // Two deduction rows for m_worker: April and May 2024.
    EXPECT_EQ(deductions.grid()->model()->rowCount(), 2);
    EXPECT_TRUE(deductions.headerText().contains(QStringLiteral("Adı Soyadı:")));

    ui::TFRMSPLST insured(services::Workspace(d(), m_session));
    insured.activate();
    // The count label equals the number of all SICIL rows.
    EXPECT_EQ(insured.countLabel()->text().toInt(), value(QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt());
    EXPECT_EQ(insured.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Sigorta Türü"));
    QString printed;
    insured.preview = [&](reports::Report& r) { printed = r.title(); };
    insured.print();
    EXPECT_EQ(printed, QStringLiteral("SİGORTALI İŞÇİ LİSTESİ"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST_F(ArchiveScreens, TheWorkerScreensButtonsOpenTheirScreens)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMPER screen(services::Workspace(d(), m_session));
    screen.activate();
    ASSERT_TRUE(screen.moveTo(m_worker));
    // All three buttons must be enabled once a worker is current.
    for (QPushButton* b : { screen.basesButton(), screen.deductionSummaryButton(), screen.archiveButton() })
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    struct Case {
        QPushButton* button;
        const char* title;
    } cases[] = {
        { screen.basesButton(), "Gelir Vergisi - Emekli Kesenekleri - Tasarruf Kesintileri" },
        { screen.deductionSummaryButton(), "YILLIK KESİNTİ LİSTESİ" },
        { screen.archiveButton(), "GEÇMİŞ AY BİLGİLERİ" },
    };
    for (const Case& c : cases) {
        QString seen;
        // A fresh handler is set before each click. It closes its dialog as Accepted so the next
        // case can run.
        ui_testing::whenShown<ui::GuardedDialog>([&seen](ui::GuardedDialog* dialog) {
            seen = dialog->windowTitle();
            dialog->closeWith(QDialog::Accepted);
        });
        c.button->click();
        EXPECT_EQ(seen, QString::fromUtf8(c.title));
    }
}

} // namespace
