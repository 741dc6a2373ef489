// One worker's overview: the months' figures against the stored rows, the month limit, a worker with no
// payroll, and the running garnishments, service debts and children.
#include "services/personnel/worker_overview.h"
#include "support/test_database.h"

#include "db/query.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Fixture on a test database: pk is the lowest and other the highest PKAYNO in SICIL, so each test
// has two distinct workers, and rows stored for other must never reach pk's overview.
class WorkerOverview : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        pk = scalar(d(), QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL")).toInt();
        other = scalar(d(), QStringLiteral("SELECT MAX(PKAYNO) FROM SICIL")).toInt();
        // The filtering checks need two workers: with one, pk and other would be the same worker.
        ASSERT_NE(pk, other);
    }
    // Runs a statement with bound values and fails the test on the error text db::run returns. A
    // fatal assertion in a void helper ends only this helper, so the calling test goes on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        const QString e = db::run(q, sql, values);
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    }
    // A stored row with its four figures and the employer's two shares, in lira.
    void store(int pkayno, int bkod, const QString& kind, int year, int month, double geltop, double kestop, double sighd, double issizd)
    {
        // NET is stored as GELTOP - KESTOP and YIL as text, for example 30000.55 - 7000.10 gives
        // 23000.45.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, KESTOP, NET, SIGHD, ISSIZD) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            { bkod, pkayno, kind, QString::number(year), month, geltop, kestop, geltop - kestop, sighd, issizd });
    }
    services::WorkerOverview overview(int months = services::kOverviewMonths)
    {
        // The year 2026 and the date 15 March 2026 are fixed, so the month windows and children's
        // ages below are counted from that day.
        return services::workerOverview(d(), pk, months, 2026, QDate(2026, 3, 15));
    }
    QSqlDatabase d() const { return m_db.database(); }

    testing_support::TestDatabase m_db { 3, 2026, 3 };
    int pk = 0;
    int other = 0;
};

// Money units are ten-thousandths of a lira, so 30000.55 is 300005500. Employer cost is GELTOP +
// SIGHD + ISSIZD: February's salary gives 30000.55 + 4650.09 + 600.01 = 35250.65.
TEST_F(WorkerOverview, MonthsAreTheStoredRowsSummedOverUnits)
{
    store(pk, 1, QStringLiteral("1"), 2026, 2, 30000.55, 7000.10, 4650.09, 600.01);
    store(pk, 1, QStringLiteral("4"), 2026, 2, 1234.56, 300.00, 191.36, 24.69);
    // Moved in March: a row in each unit, one month.
    store(pk, 1, QStringLiteral("1"), 2026, 3, 10000.00, 2000.00, 1550.00, 200.00);
    // March's two units fold into one salary row: GELTOP 10000.00 + 20000.01 = 30000.01, and cost
    // 30000.01 + 1550 + 3100 + 200 + 400 = 35250.01.
    store(pk, 2, QStringLiteral("1"), 2026, 3, 20000.01, 4000.02, 3100.00, 400.00);
    // Another worker's row in the same month and kind; if it leaked in, March's GELTOP would be
    // off by 99999.
    store(other, 1, QStringLiteral("1"), 2026, 3, 99999.00, 1.00, 1.00, 1.00);

    const services::WorkerOverview o = overview();
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    ASSERT_TRUE(o.found);
    EXPECT_FALSE(o.identity.tckno.isEmpty());
    EXPECT_FALSE(o.units.empty());
    const struct {
        const char* year;
        int month;
        const char* kind;
        Money geltop, kestop, net, cost;
    } expected[] = {
        { "2026", 2, "1", Money::fromUnits(300005500), Money::fromUnits(70001000), Money::fromUnits(230004500), Money::fromUnits(352506500) },
        { "2026", 2, "4", Money::fromUnits(12345600), Money::fromUnits(3000000), Money::fromUnits(9345600), Money::fromUnits(14506100) },
        { "2026", 3, "1", Money::fromUnits(300000100), Money::fromUnits(60000200), Money::fromUnits(239999900), Money::fromUnits(352500100) },
    };
    // Three rows in year, month and kind order, because the two units of March make one row, not
    // two.
    ASSERT_EQ(o.months.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const services::OverviewMonth& m = o.months[i];
        EXPECT_EQ(m.year, QLatin1String(expected[i].year));
        EXPECT_EQ(m.month, expected[i].month);
        EXPECT_EQ(m.kind, QLatin1String(expected[i].kind));
        EXPECT_EQ(m.geltop, expected[i].geltop);
        EXPECT_EQ(m.kestop, expected[i].kestop);
        EXPECT_EQ(m.net, expected[i].net);
        EXPECT_EQ(m.employerCost, expected[i].cost);
    }
    // The totals are the database's own sums of the worker's rows.
    const services::OverviewMonth t = o.totals();
    EXPECT_EQ(t.geltop, db::moneyOf(scalar(d(), QStringLiteral("SELECT SUM(GELTOP) FROM ISCMAAS WHERE PKAYNO=?"), { pk })));
    EXPECT_EQ(t.employerCost,
        db::moneyOf(scalar(d(), QStringLiteral("SELECT SUM(GELTOP + SIGHD + ISSIZD) FROM ISCMAAS WHERE PKAYNO=?"), { pk })));
}

TEST_F(WorkerOverview, KeepsTheLatestMonthsWithEveryKindOfThem)
{
    // 30 months from October 2023 to March 2026, a bonus in the oldest and in the newest.
    for (int i = 0; i < 30; ++i) {
        // index counts months from year zero: i = 0 gives 24285, year 24285 / 12 = 2023, month
        // 24285 % 12 + 1 = 10; i = 29 gives March 2026.
        const int index = 2023 * 12 + 9 + i;
        store(pk, 1, QStringLiteral("1"), index / 12, index % 12 + 1, 1000 + i, 100, 0, 0);
    }
    // Bonuses (kind 3) in the oldest and newest month show that the limit cuts by month and not by
    // row count.
    store(pk, 1, QStringLiteral("3"), 2023, 10, 500, 0, 0, 0);
    store(pk, 1, QStringLiteral("3"), 2026, 3, 700, 0, 0, 0);

    // With 24 months the window runs from April 2024 to March 2026, so the October 2023 bonus
    // drops out. With 100 months all 32 rows stay, as only 30 months exist, and 0 months give no
    // rows.
    const struct {
        int months;
        size_t rows;
        const char* firstYear;
        int firstMonth;
    } cases[] = {
        { 24, 25, "2024", 4 }, // 24 months and March's bonus
        { 1, 2, "2026", 3 },
        { 30, 32, "2023", 10 },
        { 100, 32, "2023", 10 },
        { 0, 0, "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        const services::WorkerOverview o = overview(c.months);
        ASSERT_TRUE(o.error.isEmpty());
        ASSERT_EQ(o.months.size(), c.rows);
        if (c.rows == 0)
            continue;
        EXPECT_EQ(o.months.front().year, QLatin1String(c.firstYear));
        EXPECT_EQ(o.months.front().month, c.firstMonth);
        EXPECT_EQ(o.months.back().year, QLatin1String("2026"));
        EXPECT_EQ(o.months.back().kind, QLatin1String("3")); // kinds in order within the month
    }
}

// The worker exists in SICIL, but only other has a row, so found stays true with no months and
// zero totals. PKAYNO 9999 is taken to be absent from the fixture, which gives found false and
// still no error.
TEST_F(WorkerOverview, WorkerWithoutPayrollsAndUnknownWorker)
{
    store(other, 1, QStringLiteral("1"), 2026, 3, 1000, 100, 0, 0);
    const services::WorkerOverview o = overview();
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_TRUE(o.found);
    EXPECT_TRUE(o.months.empty());
    EXPECT_EQ(o.totals().geltop, Money {});

    const services::WorkerOverview none = services::workerOverview(d(), 9999, 24, 2026, QDate(2026, 3, 15));
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_FALSE(none.found);
}

TEST_F(WorkerOverview, RunningItemsWithWhatRemainsAndChildrenWithAges)
{
    // Order 1 is running (DUR 'D') with 500 of 5000 deducted. Order 2 is finished ('T') and fully
    // deducted.
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?, 1, '01.01.2026', 'İcra A', 5000, 500, 'D')"), { pk });
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?, 2, '01.01.2025', 'İcra B', 800, 800, 'T')"), { pk });
    exec(QStringLiteral("INSERT INTO HIZBOR (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?, 3, '01.02.2026', 'Borç', 1200, 100, 'D')"), { pk });
    // A payroll row that deducts 500 against order 1 and 100 of service debt.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, ICRA, ICRANO, HIZBOR) VALUES (1, ?, '1', '2026', 2, 500, 1, 100)"), { pk });
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR, CINS) VALUES (?, 1, 'Ali', '16.03.2020', 'E')"), { pk });
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR, CINS) VALUES (?, 2, 'Ayşe', '14.03.2010', 'K')"), { pk });

    const services::WorkerOverview o = overview();
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    ASSERT_EQ(o.garnishments.size(), 1u); // the finished order is not listed
    EXPECT_EQ(o.garnishments[0].harno, 1);
    EXPECT_EQ(o.garnishmentTotals.remaining(), Money::fromUnits(53000000)); // 5000 + 800 - 500
    ASSERT_EQ(o.serviceDebts.size(), 1u);
    // 1200 less 100 leaves 1100 lira, which is 11000000 units.
    EXPECT_EQ(o.serviceDebtTotals.remaining(), Money::fromUnits(11000000));
    ASSERT_EQ(o.children.size(), 2u);
    EXPECT_EQ(o.children[0].age, 5); // a day short of six
    // Born 14 March 2010, she turned 16 the day before the reference date.
    EXPECT_EQ(o.children[1].age, 16);
}

TEST_F(WorkerOverview, FailedReadIsReported)
{
    // With the connection closed every read fails, so the overview must carry the error and report
    // the worker as not found rather than empty.
    m_db.close();
    const services::WorkerOverview o = overview();
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_FALSE(o.found);
}

} // namespace
