// A worker's children counts, garnishment orders and amounts, special deductions of a unit, and the
// single-worker payroll view against what the monthly run stores.
#include "services/payroll/monthly_run.h"
#include "services/personnel/children.h"
#include "services/personnel/garnishment.h"
#include "services/personnel/special_deduction.h"
#include "services/personnel/worker_payroll.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::Record;
using testing_support::scalar;

// Tests a worker's personnel details on a test database: children's ages and the child counts
// written to each of the worker's unit rows, garnishment order checks and totals, the garnishment
// amount under each IKESDUR mode, the single-worker payroll view against what YAZHAZIRLA stores,
// the net-to-gross daily wage, and a unit's special deductions. The fixture builds a fresh
// TestDatabase from the fixed arguments shown, with a session whose izl and udur are "E" and whose
// user is TEST. exec, value and unitOf wrap that connection. audits counts the İSC-BORBİL audit
// rows. add and order save new rows through a source's blank and save, as the screens do.
class PersonnelDetail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A database that could not be prepared stops the test before its body runs, and the
        // failure prints the error text.
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // The audit-count checks below expect rows written through this session, so auditing is
        // switched on here.
        m_session.izl = m_session.udur = QStringLiteral("E");
        m_session.usr = QStringLiteral("TEST");
    }
    // Binds the values by position in the order given. A prepare or exec failure is fatal and
    // prints the driver's error and the SQL.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    QSqlDatabase d() const { return m_db.database(); }
    // The lowest BKOD among the worker's ISCBORBIL rows, so a worker with several unit rows still
    // maps to one unit. MIN over no rows is NULL, which toInt reads as 0.
    int unitOf(int pkayno) { return value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toInt(); }
    // Only rows of the İSC-BORBİL section are counted. Tests compare the count before and after a
    // call to see that the call wrote exactly one such row.
    int audits() { return value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL'")).toInt(); }

    // Saves one new row of a source through the same path as the grid's "Kayıt".
    db::Error add(services::RecordSource& source, const std::function<void(Record&)>& fill)
    {
        // The change set holds only this added row. The returned error is left for the caller to
        // check, not asserted here.
        services::RecordChanges c;
        Record r = source.blank();
        fill(r);
        c.added.push_back(r);
        return source.save(c);
    }
    // Stores a monthly payroll row of TUR '1' for the worker's unit, carrying an ICRA amount
    // against order icrano. The garnishment totals and amounts below count these rows as deducted.
    void storeDeduction(int pkayno, const QString& year, int month, double icra, int icrano)
    {
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, ICRA, ICRANO) VALUES (?,?,'1',?,?,?,?)"),
            { unitOf(pkayno), pkayno, year, month, icra, icrano });
    }
    // An order of `tutar` with instalment `kestut`; returns its number.
    int order(int pkayno, double tutar, double kestut, const QString& dur = QStringLiteral("D"))
    {
        // The order's number is read back from the record left in c.added after save, so save must
        // fill HARNO there. The result is 0 only when the change set comes back empty.
        services::GarnishmentSource source(d(), m_session, pkayno);
        services::RecordChanges c;
        Record r = source.blank();
        r.setValue(QStringLiteral("TUTAR"), services::moneyValue(Money::fromDouble(tutar)));
        r.setValue(QStringLiteral("KESTUT"), services::moneyValue(Money::fromDouble(kestut)));
        r.setValue(QStringLiteral("DUR"), dur);
        // Every order starts on 1 November 2025, before the March 2026 period computed below, so
        // deductions from late 2025 count against it.
        r.setValue(QStringLiteral("BASTAR"), QDate(2025, 11, 1));
        c.added.push_back(r);
        const db::Error e = source.save(c);
        EXPECT_TRUE(e.ok()) << e.text().toStdString();
        return c.added.empty() ? 0 : c.added.front().value(QStringLiteral("HARNO")).toInt();
    }

    // gtest creates a new fixture per test, so each test gets its own database.
    testing_support::TestDatabase m_db { 30, 2026, 3 };
    services::Session m_session;
};

// Ages are whole years on the given day. 14 May 2020 is 6 on 14 May 2026, 14 May 2019 turns 7 that
// day, 15 May 2019 is still 6, and a missing date counts as 0. The tally splits at 7, giving three
// under and one over. The update writes COC1=3, COC2=1 and DIGCOC=4 to both unit rows, with a
// single audit row.
TEST_F(PersonnelDetail, ChildrenAreCountedByCalendarAgeAndCountsWrittenToEveryUnitRow)
{
    const int pk = 3;
    const QDate today(2026, 5, 14);
    exec(QStringLiteral("DELETE FROM COCUK WHERE PKAYNO IN (3, 4)")); // the demo's own children
    services::ChildSource source(d(), m_session, pk, today);
    const struct {
        const char* name;
        QDate birth;
    } children[] = {
        { "ALTI YAŞINDA", QDate(2020, 5, 14) }, // exactly 6 today: under
        { "YEDİNCİ DOĞUM GÜNÜ", QDate(2019, 5, 14) }, // 7 today: over
        { "YARIN YEDİ", QDate(2019, 5, 15) }, // still 6
        { "TARİHSİZ", QDate() }, // age 0
    };
    // Each child is saved in its own change set, so each save draws the next number separately.
    for (const auto& c : children)
        ASSERT_TRUE(add(source, [&](Record& r) {
            r.setValue(QStringLiteral("ADSOY"), QString::fromUtf8(c.name));
            r.setValue(QStringLiteral("DTAR"), c.birth);
            r.setValue(QStringLiteral("ODUR"), QStringLiteral("İ"));
            r.setValue(QStringLiteral("CINS"), QStringLiteral("E"));
        }).ok());
    // A second worker's child takes the next number of the whole table.
    services::ChildSource other(d(), m_session, 4, today);
    ASSERT_TRUE(add(other, [](Record& r) { r.setValue(QStringLiteral("ADSOY"), QStringLiteral("BAŞKA")); }).ok());
    EXPECT_EQ(value(QStringLiteral("SELECT HNO FROM COCUK WHERE PKAYNO=4")).toInt(),
        value(QStringLiteral("SELECT MAX(HNO) FROM COCUK WHERE PKAYNO<>4")).toInt() + 1);

    std::vector<Record> rows;
    // The index checks assume rows come back in the order they were added. The child who is 6 by
    // one day is left to the tally checks.
    ASSERT_TRUE(source.load(rows).ok());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value(QStringLiteral("YAS")).toInt(), 6);
    EXPECT_EQ(rows[1].value(QStringLiteral("YAS")).toInt(), 7);
    EXPECT_EQ(rows[3].value(QStringLiteral("YAS")).toInt(), 0);

    // A second unit row of the worker, so that "Güncelle" must reach both.
    exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR, COC1, COC2) "
                        "SELECT PKAYNO, (SELECT MAX(BKOD) FROM BIRIM WHERE BKOD<>?), '999', 'E', 1, 0 FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"),
        { unitOf(pk), pk, unitOf(pk) });
    // Both unit rows get a stale count of one under and none over, so the summary must see a
    // mismatch against the real 3 and 1.
    exec(QStringLiteral("UPDATE ISCBORBIL SET COC1=1, COC2=0 WHERE PKAYNO=?"), { pk });
    // The summary only reads: it returns the tally, whether the stored counts differ, and how many
    // unit rows the worker has.
    services::ChildSummary s = services::childSummary(d(), pk, 0, today);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_EQ(s.tally.under, 3);
    EXPECT_EQ(s.tally.over, 1);
    EXPECT_TRUE(s.mismatch);
    EXPECT_EQ(s.unitRows, 2);

    const int before = audits();
    ASSERT_TRUE(services::updateChildCounts(d(), m_session, pk, today).isEmpty());
    // Counting matching rows makes both unit rows, not just one, carry 3 under, 1 over and 4 in
    // all.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=? AND COC1=3 AND COC2=1 AND DIGCOC=4"), { pk }).toInt(), 2);
    // One audit row covers the update of both unit rows.
    EXPECT_EQ(audits(), before + 1);
    EXPECT_FALSE(services::childSummary(d(), pk, 0, today).mismatch);
    // A day later the child born on 15 May 2019 turns 7 as well.
    EXPECT_EQ(services::childSummary(d(), pk, 0, today.addDays(1)).tally.over, 2);
}

// A zero or negative TUTAR and a negative KESTUT are each refused with their own message, and none
// of the three rows reaches ICRA.
TEST_F(PersonnelDetail, OrdersWithoutAPositiveTotalAreNamedAndNothingIsWritten)
{
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=5")); // the demo's own orders
    services::GarnishmentSource source(d(), m_session, 5);
    const struct {
        double tutar, kestut;
        QString message;
    } refused[] = {
        { 0, 100, services::kOrderAmountMissing },
        { -10, 100, services::kOrderAmountMissing },
        { 1000, -1, services::kOrderInstalmentNegative },
    };
    // Each refused row is saved alone, so the message returned belongs to that row.
    for (const auto& c : refused) {
        const db::Error e = add(source, [&](Record& r) {
            r.setValue(QStringLiteral("TUTAR"), services::moneyValue(Money::fromDouble(c.tutar)));
            r.setValue(QStringLiteral("KESTUT"), services::moneyValue(Money::fromDouble(c.kestut)));
        });
        EXPECT_EQ(e.text(), c.message) << c.tutar << " " << c.kestut;
    }
    // Checked after all three attempts, so any of them writing a row fails here.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ICRA WHERE PKAYNO=5")).toInt(), 0);
    // A new order starts as "Devam Ediyor".
    EXPECT_EQ(source.blank().value(QStringLiteral("DUR")).toString(), QStringLiteral("D"));
}

// A completed order (DUR 'T') is hidden by the default list and shown after setAll(true), yet
// garnishmentTotals counts it: 1,000.00 + 500.00 = 1,500.00. Paid sums the stored ICRA deductions,
// 100.00 + 100.00 across the new year, which leaves 1,300.00.
TEST_F(PersonnelDetail, TotalsCountCompletedOrdersThatTheListHidesUntilTumu)
{
    const int pk = 6;
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=?"), { pk });
    order(pk, 1000, 100);
    order(pk, 500, 50, QStringLiteral("T"));
    services::GarnishmentSource source(d(), m_session, pk);
    std::vector<Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    EXPECT_EQ(rows.size(), 1u);
    // setAll changes only what the next load returns, and that reload replaces rows.
    source.setAll(true);
    ASSERT_TRUE(source.load(rows).ok());
    EXPECT_EQ(rows.size(), 2u);

    QString error;
    services::GarnishmentTotals t = services::garnishmentTotals(d(), pk, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(t.total, Money::lira(1500));
    EXPECT_EQ(t.paid, Money {}); // no deduction stored yet
    EXPECT_EQ(t.remaining(), t.total);
    // December 2025 and January 2026 both count, so paid is not limited to one year.
    storeDeduction(pk, QStringLiteral("2025"), 12, 100, 1);
    storeDeduction(pk, QStringLiteral("2026"), 1, 100, 1);
    t = services::garnishmentTotals(d(), pk, &error);
    EXPECT_EQ(t.paid, Money::lira(200));
    EXPECT_EQ(t.remaining(), Money::lira(1300));
}

// The first order (1,000.00 at 300.00) started in November 2025; 900.00 of it was deducted before March 2026,
// 300.00 of that in January. A second order asks 50.00 a month.
TEST_F(PersonnelDetail, GarnishmentAmountByModeWithAnOrderSpanningNewYear)
{
    // The first order has 1,000.00 − 900.00 = 100.00 left, which mode O shows. Mode S adds the
    // instalments: 300.00 + 50.00 = 350.00. Mode D shows the hand-set 77. shownGarnishment only
    // reads. recomputeGarnishment writes the computed amount in every mode, D included, and adds
    // one audit row. The view and the run then store the same 100.00.
    const int pk = 7;
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=?"), { pk });
    const int first = order(pk, 1000, 300);
    order(pk, 2000, 50);
    storeDeduction(pk, QStringLiteral("2025"), 11, 300, first);
    storeDeduction(pk, QStringLiteral("2025"), 12, 300, first);
    storeDeduction(pk, QStringLiteral("2026"), 1, 300, first);
    // A hand-set amount that only mode D shows.
    exec(QStringLiteral("UPDATE ISCBORBIL SET ICRA=77 WHERE PKAYNO=?"), { pk });

    const struct {
        const char* mode;
        double shown; // "İcra Kesintisi" on the worker screen
        double afterOrders; // written after "İcra Bilgileri"
    } cases[] = {
        // The run's amount: what remains of the lowest open order over every earlier period (this year's
        // deductions alone would leave 700.00 and give 300.00).
        { "O", 100, 100 },
        { "S", 350, 350 },
        // Kept by hand until the orders are edited.
        { "D", 77, 350 },
    };
    for (const auto& c : cases) {
        // The mode goes both into PTANIM and into the session, whose ikesdur is passed straight to
        // shownGarnishment.
        exec(QStringLiteral("UPDATE PTANIM SET IKESDUR=?"), { QString::fromLatin1(c.mode) });
        // Reset on every pass, because the previous pass's recompute overwrote it.
        exec(QStringLiteral("UPDATE ISCBORBIL SET ICRA=77 WHERE PKAYNO=?"), { pk });
        m_session.ikesdur = QString::fromLatin1(c.mode);
        QString error;
        EXPECT_EQ(services::shownGarnishment(d(), m_session.ikesdur, pk, QStringLiteral("2026"), 3, &error), Money::fromDouble(c.shown)) << c.mode;
        EXPECT_TRUE(error.isEmpty());
        // Showing wrote nothing.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE PKAYNO=?"), { pk }).toDouble(), 77) << c.mode;
        const int before = audits();
        ASSERT_TRUE(services::recomputeGarnishment(d(), m_session, pk, QStringLiteral("2026"), 3).isEmpty());
        // MAX is taken over all of the worker's unit rows.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT MAX(ICRA) FROM ISCBORBIL WHERE PKAYNO=?"), { pk }).toDouble(), c.afterOrders) << c.mode;
        EXPECT_EQ(audits(), before + 1) << c.mode;
    }

    // In mode "O" the amount shown is the amount the run stores, and the single-worker view shows it too.
    exec(QStringLiteral("UPDATE PTANIM SET IKESDUR='O'"));
    const int unit = unitOf(pk);
    // The view and the run read the mode from PTANIM, which is back to 'O'. Both must give the
    // first order's remaining 100.00.
    services::WorkerPayrollView view(d(), QStringLiteral("2026"), 3);
    const services::SingleWorker s = view.compute({ pk, unit });
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    ASSERT_TRUE(s.worker);
    EXPECT_EQ(s.line.garnishment.amount, Money::lira(100));
    services::Selection sel;
    sel.year = QStringLiteral("2026");
    sel.month = 3;
    sel.unit = unit;
    services::RunOptions o;
    // The run works on the whole unit from freshly loaded inputs, and it must report Written
    // before the stored ICRA is checked.
    ASSERT_EQ(services::YAZHAZIRLA(d(), services::PayrollInputs::load(d(), sel), o).status, services::RunOutcome::Status::Written);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ICRA FROM ISCMAAS WHERE PKAYNO=? AND YIL='2026' AND AY=3"), { pk }).toDouble(), 100);
}

// Each worker in worker 1's unit is computed through one view, with the second worker made passive
// (MDUR 'H'). The month is then run. Each stored NET must equal the view's net, while the passive
// worker, whom the view still computes, gets no stored row. The view loads the unit's inputs once
// for all these calls.
TEST_F(PersonnelDetail, TheViewComputesWhatTheRunStoresAndPassiveWorkersToo)
{
    const int unit = unitOf(1);
    std::vector<int> workers;
    QSqlQuery q(d());
    // Workers of the unit in PKAYNO order. At least three are needed so that the middle one can be
    // made passive.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=%1 ORDER BY PKAYNO").arg(unit)));
    while (q.next())
        workers.push_back(q.value(0).toInt());
    ASSERT_GE(workers.size(), 3u);
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=? AND BKOD=?"), { workers[1], unit });

    services::WorkerPayrollView view(d(), QStringLiteral("2026"), 3);
    std::map<int, Money> net;
    for (int pk : workers) {
        const services::SingleWorker s = view.compute({ pk, unit });
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        ASSERT_TRUE(s.worker) << pk; // the passive one too
        net[pk] = s.line.net;
    }
    EXPECT_EQ(view.unitLoads(), 1); // the unit's inputs once per opening
    // A worker without a row in the unit: nothing to show, no failure.
    EXPECT_FALSE(view.compute({ 32000, unit }).worker);

    services::Selection sel;
    sel.year = QStringLiteral("2026");
    sel.month = 3;
    sel.unit = unit;
    services::RunOptions o;
    ASSERT_EQ(services::YAZHAZIRLA(d(), services::PayrollInputs::load(d(), sel), o).status, services::RunOutcome::Status::Written);
    for (int pk : workers) {
        // A missing row reads as an invalid QVariant, which tells the passive worker's absence
        // apart from a net of zero.
        const QVariant stored = value(QStringLiteral("SELECT NET FROM ISCMAAS WHERE PKAYNO=? AND BKOD=? AND YIL='2026' AND AY=3"), { pk, unit });
        if (pk == workers[1])
            EXPECT_FALSE(stored.isValid()); // the run leaves the passive worker out
        else
            EXPECT_EQ(db::moneyOf(stored), net[pk]) << pk;
    }
}

TEST_F(PersonnelDetail, NetToGrossOffersTheDailyWageAndWritesItOnlyWhenConfirmed)
{
    const int pk = 2;
    const int unit = unitOf(pk);
    // Settings are changed before the view is opened, since a view loads the unit's inputs once.
    exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'"));
    exec(QStringLiteral("UPDATE POZISYON SET SOZUCRT=20000 WHERE PKOD=1"));
    services::WorkerPayrollView view(d(), QStringLiteral("2026"), 3);
    // Not paid by a net contract wage.
    EXPECT_EQ(view.netToGross({ pk, unit }).refusal, services::WorkerPayrollView::kNotNetPaid);

    exec(QStringLiteral("UPDATE ISCBORBIL SET BRUTNET='E', UKOD=1, CG=30 WHERE PKAYNO=? AND BKOD=?"), { pk, unit });
    // A new view reads the unit after the BRUTNET, UKOD and CG update.
    services::WorkerPayrollView fresh(d(), QStringLiteral("2026"), 3);
    const auto offer = fresh.netToGross({ pk, unit });
    ASSERT_TRUE(offer.error.isEmpty() && offer.refusal.isEmpty()) << offer.error.toStdString() << offer.refusal.toStdString();
    EXPECT_EQ(offer.yevmiye, Money::fromDouble(921.57)); // 20,000.00 / 0.7234 / 30, to the kuruş
    // Making the offer alone must leave YEVMIYE untouched.
    EXPECT_NE(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, unit }).toDouble(), 921.57);

    const int before = audits();
    ASSERT_TRUE(fresh.setDailyWage(m_session, { pk, unit }, offer.yevmiye).isEmpty());
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, unit }).toDouble(), 921.57);
    EXPECT_EQ(audits(), before + 1);
    // The next computation takes the new wage without reading the unit again.
    EXPECT_EQ(fresh.compute({ pk, unit }).worker->worker.yevmiye, Money::fromDouble(921.57));
    EXPECT_EQ(fresh.unitLoads(), 1);
}

// Only columns whose ISCKES row is active are shown. All are made inactive and HARNO 2 is made
// active as KREŞ, so only the second of five columns shows, titled by its KESADI, while the others
// keep a default title. Totals still include hidden columns: 12.50 + 1,000.00 = 1,012.50.
TEST_F(PersonnelDetail, SpecialDeductionsShowActiveColumnsWithTheirNamesAndTotals)
{
    const int unit = unitOf(1);
    exec(QStringLiteral("UPDATE ISCKES SET AKTIF='H'"));
    // UPDATE OR INSERT ... MATCHING works whether or not row 2 already exists.
    exec(QStringLiteral("UPDATE OR INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (2, 'KREŞ', 'E') MATCHING (HARNO)"));
    // All five columns are zeroed for the unit, so the totals come only from worker 1's two
    // values.
    exec(QStringLiteral("UPDATE ISCBORBIL SET KES1=0, KES2=0, KES3=0, KES4=0, KES5=0 WHERE BKOD=?"), { unit });
    exec(QStringLiteral("UPDATE ISCBORBIL SET KES2=12.5, KES4=1000 WHERE BKOD=? AND PKAYNO=1"), { unit });
    const services::DeductionOverview o = services::unitDeductionOverview(d(), unit);
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.shown, (std::array<bool, 5> { false, true, false, false, false }));
    EXPECT_EQ(o.titles[1], QStringLiteral("KREŞ"));
    EXPECT_EQ(o.titles[0], QStringLiteral("Özel Kes. 1"));
    EXPECT_EQ(o.totals[1], Money::fromDouble(12.5));
    EXPECT_EQ(o.total, Money::fromDouble(1012.5));
    // Turkish format, with a dot for thousands and a comma for decimals, padded on the left to 15
    // characters.
    EXPECT_EQ(services::footerText(o.total), QStringLiteral("       1.012,50"));
    // Every unit row is listed, including those with no deduction.
    EXPECT_EQ(int(o.rows.size()), value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=?"), { unit }).toInt());
}

} // namespace
