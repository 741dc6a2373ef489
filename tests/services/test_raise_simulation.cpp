// The raise tried on a month: the new daily wage as "Artış Yap" rounds it, the choice of workers, the
// totals, that a simulation writes nothing and that the applied raise is what the month then stores.
#include "services/payroll/raise_simulation.h"
#include "services/payroll/monthly_run.h"
#include "services/personnel/worker_grid.h"
#include "services/shell/workspace.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using testing_support::scalar;

// Tests the daily-wage raise end to end: reading the raise terms and rounding each new wage,
// choosing workers by unit or position, checking that the totals agree, and confirming that a
// simulation leaves the database untouched. They also check that an applied raise matches what the
// monthly run then stores, and that a refused or stale raise is not applied. The fixture snapshots
// wages, payroll rows and audit rows with state() so that before and after can be compared as
// single strings. kurus(k) turns a count of kuruş into Money, whose units are ten-thousandths of a
// lira, so kurus(160035) is 1600,35.
Money kurus(std::int64_t k) { return Money::fromUnits(k * 100); }

// Each test gets its own TestDatabase, and SetUp stops the test at once if that database reported
// an error while being built.
class RaiseSimulation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString(); }
    QSqlDatabase d() const { return m_db.database(); }
    // Runs a single-value query, binding values by position, against the test database.
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    // Runs a statement whose result is not needed, binding values in order to its positional
    // placeholders and asserting that both prepare and exec succeed.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The payroll period every test works on: year as text, month 3.
    static services::Selection march()
    {
        services::Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        return s;
    }
    // Everything a simulation could touch: the wages, the stored payroll, the audit trail.
    QString state()
    {
        // The three parts are joined with '#', so a change to any wage, any added or removed
        // payroll row, or a new audit row makes the string differ.
        return value(QStringLiteral("SELECT LIST(PKAYNO||'/'||BKOD||'/'||YEVMIYE, '|') FROM ISCBORBIL")).toString() + QLatin1Char('#')
            + value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toString() + QLatin1Char('#')
            + value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toString();
    }
    // Terms with only a percent rate set; amount and floor keep their defaults.
    static services::RaiseTerms rate(Money r)
    {
        services::RaiseTerms t;
        t.rate = r;
        return t;
    }

    testing_support::TestDatabase m_db { 12 };
};

TEST(RaiseTerms, NewWageRoundsAsTheRaiseOfTheGridAndKeepsTheFloor)
{
    struct Case {
        const char* rate;
        const char* amount;
        const char* floor;
        Money old, expected;
    };
    // Worked cases: 1600,35 × 1,075 = 1720,37625 rounds to 1720,38. A cut of 5 % on 1000,10 gives
    // 950,095, which rounds away from zero to 950,10. An amount alone adds to the old wage (1000 +
    // 12,5). With both, 1000 × 1,10 = 1100 plus 20 gives 1120. A floor of 1500 lifts 1010 to 1500
    // but leaves 2020 alone.
    const Case cases[] = {
        { "7,5", "", "", kurus(160035), kurus(172038) }, // 1720,37625
        { "5", "", "", kurus(100010), kurus(105011) }, // 1050,105: half away from zero
        { "-5", "", "", kurus(100010), kurus(95010) }, // 950,095
        { "", "12,5", "", kurus(100000), kurus(101250) },
        { "10", "20", "", kurus(100000), kurus(112000) }, // the percent first, then the amount
        { "1", "", "1500", kurus(100000), kurus(150000) }, // the floor lifts a low wage
        { "1", "", "1500", kurus(200000), kurus(202000) },
        { "", "0", "", Money::fromUnits(10000050), kurus(100001) }, // a wage of more decimals to the kuruş
        { "10", "50", "1500", Money(), Money() }, // no daily wage: not paid by the day
    };
    for (const Case& c : cases) {
        services::RaiseTerms t;
        // readRaiseTerms takes the three fields as entered text with comma decimals, fills t, and
        // returns an empty string when it accepts them.
        ASSERT_EQ(services::readRaiseTerms(QString::fromUtf8(c.rate), QString::fromUtf8(c.amount), QString::fromUtf8(c.floor), t), QString())
            << c.rate << " " << c.amount;
        EXPECT_EQ(t.newWage(c.old), c.expected) << c.rate << "/" << c.amount << "/" << c.floor;
        // For a rate-only raise on a paid wage, newWage must agree with the free function raised,
        // so both paths round the same way.
        if (*c.amount == 0 && *c.floor == 0 && c.old != Money()) {
            EXPECT_EQ(t.newWage(c.old), services::raised(c.old, *t.rate));
        }
    }
}

TEST(RaiseTerms, RefusesWhatIsNoRaise)
{
    // Each row must be rejected with a non-empty message. A rate of -101 is refused although -5 is
    // accepted above, and a floor that is not a number refuses the whole set of terms.
    const char* const refused[][3] = {
        { "", "", "" }, // neither a rate nor an amount
        { "abc", "", "" },
        { "-101", "", "" },
        { "", "-5", "" }, // an amount is not a cut
        { "", "1,005", "" }, // beyond the kuruş
        { "5", "", "x" },
    };
    for (const auto& r : refused) {
        services::RaiseTerms t;
        EXPECT_FALSE(services::readRaiseTerms(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), t).isEmpty())
            << r[0] << "|" << r[1] << "|" << r[2];
    }
}

TEST_F(RaiseSimulation, ChoosesUnitsAndPositionsAndSumsWhatItShows)
{
    // The smallest unit code and the smallest non-zero position code in the grid give one filter
    // of each kind that is known to match workers.
    const int unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL")).toInt();
    const int position = value(QStringLiteral("SELECT MIN(UKOD) FROM ISCBORBIL WHERE UKOD > 0")).toInt();
    struct Case {
        std::vector<int> units, positions;
        QString count;
    };
    // With no filter, the expected count is every grid row whose unit exists in BIRIM. A unit
    // filter counts the rows of that BKOD, and a position filter counts the rows of that UKOD.
    const Case cases[] = {
        { {}, {}, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL B JOIN BIRIM U ON U.BKOD=B.BKOD") },
        { { unit }, {}, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=%1").arg(unit) },
        { {}, { position }, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE UKOD=%1").arg(position) },
    };
    for (const Case& c : cases) {
        // A rate of 10, which is Money::lira(10), means 10 %, just as Money::fromUnits(75000)
        // means 7,5 % further down.
        services::RaiseTerms t = rate(Money::lira(10));
        t.units = c.units;
        t.positions = c.positions;
        const services::RaiseSimulation s = services::simulateRaise(d(), march(), t);
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        ASSERT_FALSE(s.workers.empty());
        EXPECT_EQ(static_cast<int>(s.workers.size()), value(c.count).toInt()) << c.count.toStdString();
        services::WageFigures before, after;
        int listed = 0;
        // Per worker: the filter must cover them, their new wage is the plain 10 % raise, the cost
        // rises, and the cost is never below the gross pay.
        for (const services::SimulatedWorker& w : s.workers) {
            EXPECT_TRUE(t.covers(w.bkod, w.ukod));
            EXPECT_EQ(w.newWage, services::raised(w.oldWage, Money::lira(10)));
            EXPECT_GT(w.after.maliyet, w.before.maliyet);
            EXPECT_GE(w.before.maliyet, w.before.geltop);
            // Summing the per-worker figures lets the simulation's own totals be checked against
            // what it lists.
            before += w.before;
            after += w.after;
        }
        Money unitsMonthly;
        // The per-unit worker counts must add up to the number of workers, and the per-unit
        // monthly costs to the overall monthly cost.
        for (const services::SimulatedUnit& u : s.units) {
            listed += u.workers;
            unitsMonthly += u.monthly();
        }
        EXPECT_EQ(listed, static_cast<int>(s.workers.size()));
        EXPECT_EQ(before.maliyet, s.before.maliyet);
        EXPECT_EQ(after.maliyet, s.after.maliyet);
        EXPECT_EQ(after.net, s.after.net);
        EXPECT_EQ(before.geltop, s.before.geltop);
        EXPECT_EQ(unitsMonthly, s.monthly());
        // The monthly cost of the raise is the cost after minus the cost before, and the yearly
        // cost is twelve times that.
        EXPECT_EQ(s.monthly(), s.after.maliyet - s.before.maliyet);
        EXPECT_EQ(s.yearly(), s.monthly() * 12);
    }
}

TEST_F(RaiseSimulation, WritesNothing)
{
    const QString before = state();
    services::RaiseTerms t = rate(Money::lira(25));
    t.floor = Money::lira(5000);
    // A high rate together with a floor changes every wage in the simulation, yet nothing may be
    // written.
    const services::RaiseSimulation s = services::simulateRaise(d(), march(), t);
    ASSERT_TRUE(s.ok()) << s.error.toStdString();
    EXPECT_EQ(state(), before);
}

TEST_F(RaiseSimulation, AppliedRaiseIsWhatTheMonthThenStores)
{
    // Rate, amount and floor together, so the stored payroll is checked against all three parts of
    // the wage rule.
    services::RaiseTerms t = rate(Money::fromUnits(75000)); // 7.5 %
    t.amount = kurus(333);
    t.floor = Money::lira(1300);
    services::Workspace workspace(d());
    // With both session flags set to "E" the test expects one audit row under 'İSC-BORBİL' for
    // each changed worker.
    workspace.session().izl = workspace.session().udur = QStringLiteral("E");
    workspace.session().usr = QStringLiteral("TEST");
    const int auditsBefore = value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL'")).toInt();
    const services::RaiseApplied applied = services::applyRaise(d(), workspace.session(), march(), t);
    ASSERT_TRUE(applied.error.isEmpty()) << applied.error.toStdString();
    ASSERT_FALSE(applied.simulation.workers.empty());
    // Every worker the applied simulation lists must have been changed.
    EXPECT_EQ(applied.changed, static_cast<int>(applied.simulation.workers.size()));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='İSC-BORBİL'")).toInt() - auditsBefore, applied.changed);

    // The month is then computed again from the new wages. replaceExisting lets the run overwrite
    // a payroll already stored for the month, and the run must report Written.
    const services::PayrollInputs inputs = services::PayrollInputs::load(d(), march());
    ASSERT_TRUE(inputs.error().isEmpty()) << inputs.error().toStdString();
    services::RunOptions options;
    options.replaceExisting = true;
    options.audit = services::monthlyRunAudit(workspace.session());
    const services::RunOutcome run = services::YAZHAZIRLA(d(), inputs, options);
    ASSERT_EQ(run.status, services::RunOutcome::Status::Written) << run.message.toStdString();

    for (const services::SimulatedWorker& w : applied.simulation.workers) {
        const QVariantList key { w.pkayno, w.bkod };
        // The stored daily wage is read as a double and converted back to Money before it is
        // compared with the simulated new wage.
        EXPECT_EQ(Money::fromDouble(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), key).toDouble()), w.newWage);
        const QString row = QStringLiteral(" FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 AND PKAYNO=? AND BKOD=?");
        EXPECT_EQ(Money::fromDouble(value(QStringLiteral("SELECT GELTOP") + row, key).toDouble()), w.after.geltop) << w.pkayno;
        EXPECT_EQ(Money::fromDouble(value(QStringLiteral("SELECT NET") + row, key).toDouble()), w.after.net) << w.pkayno;
        // The simulated cost equals the stored gross plus SIGHD and ISSIZD of the same payroll
        // row.
        EXPECT_EQ(Money::fromDouble(value(QStringLiteral("SELECT GELTOP+SIGHD+ISSIZD") + row, key).toDouble()), w.after.maliyet) << w.pkayno;
    }
}

TEST_F(RaiseSimulation, RefusedWageLeavesEveryUnitAsItWas)
{
    // A raise that takes one wage beyond what the rules allow must not write the others.
    const QString before = state();
    services::Workspace workspace(d());
    // A rate this large pushes at least one wage past what the rules allow. The whole apply fails,
    // nothing is counted as changed and the snapshot is unchanged.
    const services::RaiseApplied applied = services::applyRaise(d(), workspace.session(), march(), rate(Money::lira(100000000)));
    EXPECT_FALSE(applied.error.isEmpty());
    EXPECT_EQ(applied.changed, 0);
    EXPECT_EQ(state(), before);
}

TEST_F(RaiseSimulation, WagesChangedSinceTheShownResultsAreNotApplied)
{
    const services::RaiseTerms t = rate(Money::lira(10));
    const services::RaiseSimulation shown = services::simulateRaise(d(), march(), t);
    ASSERT_TRUE(shown.ok()) << shown.error.toStdString();
    ASSERT_FALSE(shown.workers.empty());
    // One shown worker's wage is raised by 1 behind the simulation's back, so the figures shown no
    // longer match the database.
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=YEVMIYE+1 WHERE PKAYNO=? AND BKOD=?"), { shown.workers.back().pkayno, shown.workers.back().bkod });
    const QString before = state();
    services::Workspace workspace(d());
    // Passing the shown simulation makes applyRaise compare it with the current wages. The
    // mismatch sets refused, gives a message and writes nothing.
    const services::RaiseApplied applied = services::applyRaise(d(), workspace.session(), march(), t, &shown);
    EXPECT_TRUE(applied.refused);
    EXPECT_FALSE(applied.error.isEmpty());
    EXPECT_EQ(state(), before);
    // Shown afresh, the same raise goes through.
    const services::RaiseSimulation again = services::simulateRaise(d(), march(), t);
    // A fresh simulation taken after the change matches the database, so the same terms now apply
    // and the snapshot moves.
    EXPECT_TRUE(services::applyRaise(d(), workspace.session(), march(), t, &again).error.isEmpty());
    EXPECT_NE(state(), before);
}

} // namespace
