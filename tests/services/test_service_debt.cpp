// The service-debt items of a worker: what is listed and totalled, and the automatic deduction of the
// monthly run that stops at the debt also across New Year.
#include "services/payroll/monthly_run.h"
#include "services/personnel/notification.h"
#include "services/personnel/service_debt.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::Record;
using testing_support::scalar;

// Each test works on one worker of unit 1, with HIZBOR and ISCMAAS emptied so that totals and
// per-month deductions see only the rows the test itself adds.
class ServiceDebt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // MIN makes the choice repeatable: the lowest PKAYNO that is active ('E') in unit 1.
        m_pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1 AND MDUR='E'")).toInt();
        exec(QStringLiteral("DELETE FROM HIZBOR"));
        exec(QStringLiteral("DELETE FROM ISCMAAS"));
    }
    // Binds the values by position in list order. ASSERT_TRUE in this helper only returns from the
    // helper, so after a failed statement the calling test carries on with a recorded failure.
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
    // Saves one new debt item the way an edit would: a blank record filled with total, monthly
    // deduction, start date and DUR, passed as the only added row. DUR defaults to "D", and the
    // result is whatever save reports.
    db::Error add(double total, double monthly, const QString& start, const QString& dur = QStringLiteral("D"))
    {
        services::ServiceDebtSource source(d(), m_session, m_pk);
        Record r = source.blank();
        r.setValue(QStringLiteral("TUTAR"), services::moneyValue(Money::fromDouble(total)));
        r.setValue(QStringLiteral("KESTUT"), services::moneyValue(Money::fromDouble(monthly)));
        r.setValue(QStringLiteral("BASTAR"), start);
        r.setValue(QStringLiteral("DUR"), dur);
        services::RecordChanges c;
        c.added.push_back(r);
        return source.save(c);
    }
    // Runs the monthly payroll of unit 1 for the given year and month, replacing any payroll
    // already written for it. The audit hook writes nothing and reports an empty message.
    services::RunOutcome run(const QString& year, int month)
    {
        services::Selection s;
        s.year = year;
        s.month = month;
        s.unit = 1;
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        EXPECT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        o.unitText = QStringLiteral("Tümü");
        o.audit = [](QSqlDatabase&, const QString&, const QString&) { return QString(); };
        return services::YAZHAZIRLA(d(), in, o);
    }
    // Reads the HIZBOR column of the worker's TUR '1' row for that month, that is, what the run
    // deducted.
    double deducted(const QString& year, int month)
    {
        return value(QStringLiteral("SELECT HIZBOR FROM ISCMAAS WHERE PKAYNO=? AND YIL=? AND AY=? AND TUR='1'"), { m_pk, year, month })
            .toDouble();
    }

    testing_support::TestDatabase m_db { 12, 2026, 3 };
    services::Session m_session;
    int m_pk = 0;
};

TEST_F(ServiceDebt, RunningItemsAreListedButEveryItemIsTotalled)
{
    // The DUR "T" item is left out of the list, which holds only the 1000 item, yet the totals
    // count both: 1000 + 400 = 1400.
    ASSERT_TRUE(add(1000, 100, QStringLiteral("01.01.2025")).ok());
    ASSERT_TRUE(add(400, 50, QStringLiteral("01.06.2024"), QStringLiteral("T")).ok());
    // The 350 already taken in May 2025 is the paid amount, so the remaining debt is 1400 - 350 =
    // 1050.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, HIZBOR) VALUES (1, ?, '1', '2025', 5, 350)"), { m_pk });
    services::ServiceDebtSource source(d(), m_session, m_pk);
    std::vector<Record> rows;
    ASSERT_TRUE(source.load(rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(services::moneyOf(rows.front().value(QStringLiteral("TUTAR"))), Money::lira(1000));
    QString error;
    const services::ServiceDebtTotals t = services::serviceDebtTotals(d(), m_pk, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(t.total, Money::lira(1400));
    EXPECT_EQ(t.paid, Money::lira(350));
    EXPECT_EQ(t.remaining(), Money::lira(1050));
}

TEST_F(ServiceDebt, AnItemNeedsAPositiveTotalAndAnUntouchedNewItemIsRecognised)
{
    // A zero total is refused with kServiceDebtAmountMissing, and the count on the next line shows
    // that nothing was inserted.
    EXPECT_EQ(add(0, 100, QStringLiteral("01.01.2025")).text(), services::kServiceDebtAmountMissing);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(), 0);
    services::ServiceDebtSource source(d(), m_session, m_pk);
    Record r = source.blank();
    // A blank record counts as untouched. Setting only its ACIK text is enough to make it count as
    // changed.
    EXPECT_TRUE(services::ServiceDebtSource::untouched(r));
    r.setValue(QStringLiteral("ACIK"), QStringLiteral("askerlik"));
    EXPECT_FALSE(services::ServiceDebtSource::untouched(r));
}

TEST_F(ServiceDebt, TheAutomaticDeductionCrossingNewYearStopsAtTheDebt)
{
    // Sets HBORKESDUR to 'O' on every PTANIM row, the setting under which this test expects the
    // run to deduct by itself.
    exec(QStringLiteral("UPDATE PTANIM SET HBORKESDUR='O'"));
    ASSERT_TRUE(add(2500, 1000, QStringLiteral("15.11.2025")).ok());
    // What the last months of 2025 deducted, and a deduction before the item started that is not its own.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, HIZBOR) VALUES (1, ?, '1', '2025', 10, 700)"), { m_pk });
    // October's 700 predates the item's start on 15.11.2025 and is not counted. November and
    // December take 1000 each, leaving 2500 - 2000 = 500 for January.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, HIZBOR) VALUES (1, ?, '1', '2025', 11, 1000)"), { m_pk });
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, HIZBOR) VALUES (1, ?, '1', '2025', 12, 1000)"), { m_pk });
    const struct {
        int month;
        double amount;
    } months[] = { { 1, 500 }, { 1, 500 }, { 2, 0 } }; // a rerun of January does not count January itself
    for (const auto& m : months) {
        ASSERT_EQ(run(QStringLiteral("2026"), m.month).status, services::RunOutcome::Status::Written) << m.month;
        EXPECT_DOUBLE_EQ(deducted(QStringLiteral("2026"), m.month), m.amount) << m.month;
    }
    // Sums the item's own deductions, November and December 2025 plus all of 2026, with October's
    // 700 left out: 1000 + 1000 + 500 + 0 = 2500, the whole debt.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SUM(HIZBOR) FROM ISCMAAS WHERE PKAYNO=? AND (YIL='2026' OR AY>=11)"), { m_pk }).toDouble(), 2500);
}

TEST_F(ServiceDebt, TheNotificationOfJanuaryCountsDecemberOfTheYearBefore)
{
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 1, '1', '2025', 12, 1000, 800)"));
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 2, '1', '2025', 12, 1000, 800)"));
    // previousMonthStaff is expected to be 2, so this TUR '3' row of worker 3 is not counted
    // alongside the two TUR '1' rows of December.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 3, '3', '2025', 12, 1000, 800)"));
    // Money keeps four decimal places, so January's 1234.5 and 987.65 appear below as 12345000 and
    // 9876500 units.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, NET) VALUES (1, 1, '1', '2026', 1, 1234.5, 987.65)"));
    // Every worker gets an old start date and no exit date. Then the chosen worker starts in
    // January and every worker with MDUR 'H' leaves on 31 January, so arrived and left can be
    // counted straight from ISCBORBIL.
    exec(QStringLiteral("UPDATE SICIL SET KGT='2020-01-01', ICTAR=NULL"));
    exec(QStringLiteral("UPDATE SICIL SET KGT='2026-01-20' WHERE PKAYNO=?"), { m_pk });
    exec(QStringLiteral("UPDATE SICIL SET ICTAR='2026-01-31' WHERE PKAYNO IN (SELECT PKAYNO FROM ISCBORBIL WHERE MDUR='H')"));
    QString error;
    const services::StaffNotification n = services::staffNotification(d(), 2026, 1, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(n.previousYear, 2025);
    EXPECT_EQ(n.previousMonth, 12);
    EXPECT_EQ(n.counts.previousMonthStaff, 2);
    // The totals are January's own, not December's.
    EXPECT_EQ(n.counts.accrued, Money::fromUnits(12345000));
    EXPECT_EQ(n.counts.net, Money::fromUnits(9876500));
    EXPECT_EQ(n.counts.arrived, value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE PKAYNO=? AND MDUR='E'"), { m_pk }).toInt());
    EXPECT_EQ(n.counts.left, value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE MDUR='H'")).toInt());
    EXPECT_EQ(n.counts.toBePaid, value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE MDUR='E'")).toInt());
    // For February the previous month is January, where only worker 1 has a row, so the count is
    // 1.
    EXPECT_EQ(services::staffNotification(d(), 2026, 2, &error).counts.previousMonthStaff, 1);
}

} // namespace
