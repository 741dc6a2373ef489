// The stored monthly payroll: what a run writes, what it refuses, and that it is all or nothing.
#include "services/payroll/monthly_run.h"
#include "support/test_database.h"

#include "db/connection.h"
#include "db/query.h"

#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using services::RunOutcome;
using services::Selection;
using services::StaffFilter;
using testing_support::scalar;

class MonthlyRun : public ::testing::Test {
protected:
    // The database must have been built without error, or every test would fail for a reason
    // unrelated to the run.
    void SetUp() override { ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString(); }

    // Runs the 2026 payroll of a month over one unit (0 means all units) with the given staff
    // filter. `yes` is the answer to the question asked when the month already holds rows.
    RunOutcome run(int month, int unit = 0, StaffFilter filter = StaffFilter::All, bool yes = true)
    {
        Selection s;
        s.year = QStringLiteral("2026");
        s.month = month;
        s.unit = unit;
        s.filter = filter;
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        EXPECT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = yes;
        o.unitText = QStringLiteral("Tümü");
        // Records each audit kind, in order, for the tests to compare, and inserts the row into
        // IZLEM. It returns the driver's error text, so a failed audit insert reaches the run.
        o.audit = [this](QSqlDatabase& database, const QString& kind, const QString& description) {
            m_auditKinds << kind;
            QSqlQuery q(database);
            q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG, TUR, ACIK) VALUES ('2', ?, ?)"));
            q.bindValue(0, kind);
            q.bindValue(1, description);
            return q.exec() ? QString() : q.lastError().text();
        };
        // The progress object is the fixture's own, so a test can install report and stop before
        // it calls run().
        o.progress = m_progress;
        return services::YAZHAZIRLA(d(), in, o);
    }
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    // Every stored column of the month's rows of a unit (0: all), in key order.
    QString fingerprint(int month, int unit = 0)
    {
        // COALESCE keeps one NULL column from turning the whole row's string into NULL through ||.
        // The unit is bound twice so that 0 matches every unit. Only TUR '1' rows of 2026 are
        // included.
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||YEVTUT||'/'||GELTOP||'/'||"
                                    "KESTOP||'/'||NET||'/'||GVMAT||'/'||TOPMAT||'/'||SIGHI||'/'||COALESCE(ICRA,0)||'/'||"
                                    "COALESCE(KAZA1,'')||'/'||COALESCE(KESA1,'')||'/'||YEMEK R FROM ISCMAAS "
                                    "WHERE TUR='1' AND YIL='2026' AND AY=? AND (BKOD=? OR ?=0) ORDER BY BKOD, PKAYNO)"),
            { month, unit, unit })
            .toString();
    }
    QSqlDatabase d() const { return m_db.database(); }
    // Position 1 pays a net contract wage of 20,000.00; `pkayno` of unit 1 is paid by it (BRUTNET "E").
    void payByNetContractWage(int pkayno)
    {
        exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'"));
        exec(QStringLiteral("UPDATE POZISYON SET SOZUCRT=20000 WHERE PKOD=1"));
        // Only this one worker is switched to BRUTNET 'E', so a correct BRUTNET over unit 1
        // reports a count of 1.
        exec(QStringLiteral("UPDATE ISCBORBIL SET BRUTNET='E', UKOD=1, CG=30 WHERE PKAYNO=?"), { pkayno });
    }
    // BRUTNET over unit 1 in March 2026.
    int netToGrossOfUnitOne(QString& error)
    {
        Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        s.unit = 1;
        // Returns the number of workers whose daily wage was rewritten; the tests expect 1. The
        // error text is written into `error`.
        return services::BRUTNET(d(), s, &error);
    }

    // 60 workers: the first test expects 59 rows once one worker is deactivated, and the stop test
    // reports 60/60.
    testing_support::TestDatabase m_db { 60, 2026, 3 };
    QStringList m_auditKinds;
    services::Progress m_progress;
};

TEST_F(MonthlyRun, WritesEveryActiveWorkerAndKeepsTheRowInvariants)
{
    // Worker 7 becomes inactive, so the run writes 59 rows and none for him.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=7"));
    const RunOutcome r = run(3);
    ASSERT_EQ(r.status, RunOutcome::Status::Written) << r.message.toStdString();
    EXPECT_EQ(r.rows, 59);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE PKAYNO=7")).toInt(), 0);

    // Each query counts the rows that break a rule. NET is checked to half a kuruş and the other
    // sums to four decimals. A fresh row is unpaid (ODE '2'), carries no voucher and is a TUR '1'
    // row.
    const char* invariants[] = {
        "SELECT COUNT(*) FROM ISCMAAS WHERE ABS(NET - (GELTOP - KESTOP + VIADE)) > 0.005",
        "SELECT COUNT(*) FROM ISCMAAS WHERE ABS(ACOCYRD - (AILEYRD + COCYRD + COCYRD1)) > 0.00005",
        "SELECT COUNT(*) FROM ISCMAAS WHERE ABS(GELTOP - (YEVTUT + KIDTUT + ACOCYRD + EKTAZ + YEMTUT + ISSIZD + SIGHD + "
        "KANEK + KAZ1 + KAZ2 + KAZ3 + KAZ4 + KAZ5 + KAZ6 + KAZ7 + KAZ8 + KAZ9 + KAZ10 + FARK + FAZMES)) > 0.00005",
        "SELECT COUNT(*) FROM ISCMAAS WHERE ABS(GELVERKES - MAXVALUE(0, GELVER - GELVER1)) > 0.00005 OR "
        "ABS(DAMVERKES - MAXVALUE(0, DAMVER - DAMVER1)) > 0.00005",
        "SELECT COUNT(*) FROM ISCMAAS WHERE ODE <> '2' OR YEVNO IS NOT NULL OR TUR <> '1'",
        // Personnel code stored as the number's text.
        "SELECT COUNT(*) FROM ISCMAAS M JOIN ISCBORBIL B ON B.PKAYNO=M.PKAYNO AND B.BKOD=M.BKOD "
        "WHERE M.PKOD <> CAST(CAST(B.PKOD AS INTEGER) AS VARCHAR(10))",
        // A non-member pays no dues and carries no union name.
        "SELECT COUNT(*) FROM ISCMAAS M JOIN ISCBORBIL B ON B.PKAYNO=M.PKAYNO AND B.BKOD=M.BKOD "
        "WHERE B.SENDIKA<>'E' AND (M.SENDIKA<>0 OR COALESCE(M.SENADI,'')<>'')",
    };
    // Each count must be 0, and the failing SQL is printed when it is not.
    for (const char* sql : invariants)
        EXPECT_EQ(value(QString::fromLatin1(sql)).toInt(), 0) << sql;
    // Contract units' rows carry the contract meal rate, the others the normal one; members carry the name.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD "
                                   "WHERE B.MTUR='S' AND M.YEMEK<>120")).toInt(), 0);
    // Rows of normal units (MTUR 'N') carry a meal rate of 160.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD "
                                   "WHERE B.MTUR='N' AND M.YEMEK<>160")).toInt(), 0);
    EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE SENADI LIKE '%SENDİKASI'")).toInt(), 0);
    // Every row carries the same deduction name, the one taken from ISCKES.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT KESA1) FROM ISCMAAS")).toString(), QStringLiteral("1"));
    // The stored name keeps what its 15-character column holds.
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(KESA1) FROM ISCMAAS")).toString(),
        value(QStringLiteral("SELECT KESADI FROM ISCKES WHERE HARNO=1")).toString().left(15));
    // A length of exactly 15, together with the equality above, shows that the longer name was cut
    // rather than padded.
    EXPECT_EQ(value(QStringLiteral("SELECT CHAR_LENGTH(MAX(KESA1)) FROM ISCMAAS")).toInt(), 15);

    // The totals are the sums of the stored rows.
    EXPECT_EQ(r.totals.rows, 59);
    // The NET total must equal the sum read back from the stored rows.
    EXPECT_EQ(r.totals.value(QStringLiteral("NET")), db::moneyOf(value(QStringLiteral("SELECT SUM(NET) FROM ISCMAAS"))));
    // The HBORC total is checked against the HIZBOR column; the total's key and the column's name
    // differ.
    EXPECT_EQ(r.totals.value(QStringLiteral("HBORC")), db::moneyOf(value(QStringLiteral("SELECT SUM(HIZBOR) FROM ISCMAAS"))));
    EXPECT_GT(r.totals.value(QStringLiteral("NET")), core::Money {});
}

TEST_F(MonthlyRun, RerunAsksFirstThenReplacesWithIdenticalRowsAndAuditsYThenD)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString first = fingerprint(3);
    // With `yes` false, the run stops at NeedsConfirmation and writes and audits nothing; the
    // three audit kinds below come from the three written runs only.
    const RunOutcome ask = run(3, 0, StaffFilter::All, false);
    EXPECT_EQ(ask.status, RunOutcome::Status::NeedsConfirmation);
    EXPECT_EQ(ask.message, QStringLiteral("D İ K K A T MART AYI MAASLARI YAPILMIŞTIR.\nESKİ BİLGİLER SİLİNECEKTİR"));
    // A replaced row is a new row: what other screens wrote on the old one is gone, and a worker taken
    // out of the payroll loses his row.
    exec(QStringLiteral("UPDATE ISCMAAS SET ODENO=5, ODETAR='2026-03-31', IKRAM=100, SIGHD1=7, NET=0 WHERE PKAYNO=3"));
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=9"));
    // Replacing deletes the rows and inserts new ones rather than updating them, so no value set
    // above can remain.
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE ODENO IS NOT NULL OR ODETAR IS NOT NULL OR "
                                   "IKRAM IS NOT NULL OR SIGHD1 IS NOT NULL OR NET=0")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE PKAYNO=9")).toInt(), 0);
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='E' WHERE PKAYNO=9"));
    // With the worker active again, the same inputs must give the first fingerprint exactly.
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    EXPECT_EQ(fingerprint(3), first);
    // The first write of a month audits "Y" and each replacement audits "D"; the run that only
    // asked adds nothing.
    EXPECT_EQ(m_auditKinds, (QStringList { QStringLiteral("Y"), QStringLiteral("D"), QStringLiteral("D") }));
    // The audit description carries the year, the month and the unitText passed in RunOptions.
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(ACIK) FROM IZLEM")).toString(), QStringLiteral("YIL:2026 AY:3 Birimi: Tümü"));
}

// The monthly screen hands the lines it computed for its list: they are stored as the run computes them,
// to the kuruş, and its totals line is the sum the stored month gives; a wage the rules refuse is refused
// the same way, and lines that are not the list's are computed again.
TEST_F(MonthlyRun, TheListsComputedLinesAreStoredAsTheRunComputesThem)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString computed = fingerprint(3);
    // The month is emptied before each handed run so that the run writes afresh; the later steps
    // empty it again in the same way.
    exec(QStringLiteral("DELETE FROM ISCMAAS"));

    Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    // Loads the inputs of the whole month, passes the lines that `lines` returns to YAZHAZIRLA,
    // and pairs the outcome with listTotals over the same lines.
    auto handed = [&](const std::function<std::vector<engine::PayrollLine>(const services::PayrollInputs&)>& lines) {
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        services::RunOptions o;
        o.replaceExisting = true;
        const std::vector<engine::PayrollLine> l = lines(in);
        return std::pair { services::YAZHAZIRLA(d(), in, l, o), services::listTotals(l) };
    };
    // Computes one line per listed worker, as the monthly screen would for its list.
    auto listed = [](const services::PayrollInputs& in) {
        std::vector<engine::PayrollLine> lines;
        for (const services::WorkerEntry& w : in.workers())
            lines.push_back(in.compute(w));
        return lines;
    };
    const auto [stored, totals] = handed(listed);
    ASSERT_EQ(stored.status, RunOutcome::Status::Written) << stored.message.toStdString();
    EXPECT_EQ(fingerprint(3), computed);
    // The screen's totals line must equal the totals of the stored rows: count, income, deductions
    // and net.
    EXPECT_EQ(totals.count, stored.totals.rows);
    EXPECT_EQ(totals.geltop, stored.totals.value(QStringLiteral("GELTOP")));
    EXPECT_EQ(totals.kestop, stored.totals.value(QStringLiteral("KESTOP")));
    EXPECT_EQ(totals.net, stored.totals.value(QStringLiteral("NET")));

    // No lines, or those of a shorter list: the run's own.
    exec(QStringLiteral("DELETE FROM ISCMAAS"));
    EXPECT_EQ(handed([](const services::PayrollInputs&) { return std::vector<engine::PayrollLine> {}; }).first.status,
        RunOutcome::Status::Written);
    EXPECT_EQ(fingerprint(3), computed);

    // A stored daily wage the rules refuse: the worker is named and nothing is written.
    exec(QStringLiteral("DELETE FROM ISCMAAS"));
    const int worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    // A negative daily wage for the lowest active worker makes that worker's payroll impossible to
    // compute.
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=-5 WHERE PKAYNO=?"), { worker });
    const RunOutcome refused = handed(listed).first;
    EXPECT_EQ(refused.status, RunOutcome::Status::Refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("(PKAYNO %1): bordrosu hesaplanamıyor").arg(worker))) << refused.message.toStdString();
    // A plain run refuses with the same message, so the handed lines pass through the same check.
    EXPECT_EQ(run(3).message, refused.message);
    // Nothing is written at all, even though every other worker's line is valid.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt(), 0);
}

TEST_F(MonthlyRun, OneUnitOrOneStaffKindRewritesOnlyItsOwnRows)
{
    // Every unit is written once so that it has a fingerprint to compare with.
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString unit1 = fingerprint(3, 1), unit2 = fingerprint(3, 2), unit5 = fingerprint(3, 5);
    // Every wage goes up by 100, so any row that is rewritten gets a different fingerprint.
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE = YEVMIYE + 100"));

    // A run of unit 2 changes only unit 2's rows.
    ASSERT_EQ(run(3, 2).status, RunOutcome::Status::Written);
    EXPECT_NE(fingerprint(3, 2), unit2);
    EXPECT_EQ(fingerprint(3, 1), unit1);
    EXPECT_EQ(fingerprint(3, 5), unit5);

    // Units 5 and 6 are the contract units.
    ASSERT_EQ(run(3, 0, StaffFilter::Contract).status, RunOutcome::Status::Written);
    EXPECT_NE(fingerprint(3, 5), unit5);
    EXPECT_EQ(fingerprint(3, 1), unit1);

    // "Sürekli İşçi" leaves the rows of units of other kinds ("G") alone.
    exec(QStringLiteral("UPDATE BIRIM SET MTUR='G' WHERE BKOD=4"));
    const QString unit4 = fingerprint(3, 4);
    ASSERT_EQ(run(3, 0, StaffFilter::Permanent).status, RunOutcome::Status::Written);
    EXPECT_EQ(fingerprint(3, 4), unit4);
    EXPECT_NE(fingerprint(3, 1), unit1);
    // Unit 4's rows were neither rewritten nor deleted; all 10 of them are still there.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=4")).toInt(), 10);

    // A run over all units keeps the rows of an inactive unit.
    exec(QStringLiteral("UPDATE BIRIM SET AKTIF='P' WHERE BKOD=3"));
    const QString unit3 = fingerprint(3, 3);
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    EXPECT_EQ(fingerprint(3, 3), unit3);
    // The fingerprint is non-empty, so the equality above compared real rows and not two empty
    // strings.
    EXPECT_FALSE(unit3.isEmpty());
}

TEST_F(MonthlyRun, GuardsRefuseAndLeaveTheMonthAlone)
{
    // April is written first, so March is refused because a later month exists, for unit 2 and for
    // all units alike.
    ASSERT_EQ(run(4).status, RunOutcome::Status::Written);
    RunOutcome r = run(3, 2);
    EXPECT_EQ(r.status, RunOutcome::Status::Refused);
    EXPECT_EQ(r.message, QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."));
    EXPECT_EQ(run(3).status, RunOutcome::Status::Refused); // also over all units

    // A booked voucher locks its unit's month, also for a run over all units.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=1234, ODE='1' WHERE BKOD=2 AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCMAAS WHERE BKOD=2)"));
    const QString before = fingerprint(4);
    // A run of unit 2 and a run over all units are both refused with the voucher's number.
    for (int unit : { 2, 0 }) {
        r = run(4, unit);
        EXPECT_EQ(r.status, RunOutcome::Status::Refused) << unit;
        EXPECT_EQ(r.message,
            QStringLiteral("DİKKAT.. 1234 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. "));
    }
    // The refused runs left April untouched, and the booked row kept its voucher.
    EXPECT_EQ(fingerprint(4), before);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YEVNO=1234")).toInt(), 1);
    // Other units may still be run.
    EXPECT_EQ(run(4, 1).status, RunOutcome::Status::Written);

    // Every worker of unit 6 becomes inactive, so its run has no one to write and ends as Empty,
    // not Refused.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE BKOD=6"));
    EXPECT_EQ(run(4, 6).status, RunOutcome::Status::Empty);
}

TEST_F(MonthlyRun, AFailureHalfwayLeavesTheStoredMonthAsItWas)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString before = fingerprint(3);
    // A run also writes garnishment amounts to ISCBORBIL and rows to IODEME (see the garnishment
    // test), so these must come back unchanged too.
    const QString icraBefore = value(QStringLiteral("SELECT LIST(PKAYNO||':'||ICRA) FROM ISCBORBIL WHERE ICRA<>0")).toString();
    const int payments = value(QStringLiteral("SELECT COUNT(*) FROM IODEME")).toInt();
    // Wages go up so that a run that did commit anything would change the fingerprint.
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE = YEVMIYE + 100"));
    // The server refuses the row of worker 40, well after the first rows were written.
    exec(QStringLiteral("CREATE EXCEPTION E_TEST 'test failure'"));
    // The trigger raises E_TEST for worker 40, on insert as well as on update, so the failure
    // comes in the middle of the writes.
    exec(QStringLiteral("CREATE TRIGGER T_FAIL FOR ISCMAAS BEFORE INSERT OR UPDATE AS BEGIN IF (NEW.PKAYNO = 40) THEN "
                        "EXCEPTION E_TEST; END"));
    const RunOutcome r = run(3);
    EXPECT_EQ(r.status, RunOutcome::Status::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("test failure"))) << r.message.toStdString();
    // The rows, the garnishments, the payments and the audit rows are all as they were before the
    // run.
    EXPECT_EQ(fingerprint(3), before);
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(PKAYNO||':'||ICRA) FROM ISCBORBIL WHERE ICRA<>0")).toString(), icraBefore);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IODEME")).toInt(), payments);
    // Only the first run's "Y" audit row remains; the failed run's audit row is either rolled back
    // or never written.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), 1);
}

TEST_F(MonthlyRun, StoppedByItsUserItReportsTheRowsAndKeepsNothing)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString before = fingerprint(3);
    exec(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE = YEVMIYE + 100"));
    QStringList reported;
    // Collects every progress report so the exact sequence can be compared below.
    m_progress.report = [&](const QString& what, int done, int total) {
        reported << QStringLiteral("%1 %2/%3").arg(what).arg(done).arg(total);
    };
    // The stop hook asks to stop at every check.
    m_progress.stop = [] { return true; };
    const RunOutcome r = run(3);
    EXPECT_EQ(r.status, RunOutcome::Status::Stopped);
    EXPECT_EQ(r.message, services::stoppedMessage());
    // The only report is 60 of 60, so the stop took effect after every row had been handled, and
    // all of them were discarded.
    EXPECT_EQ(reported, QStringList { QStringLiteral("Bordro kaydediliyor... 60/60") });
    EXPECT_EQ(fingerprint(3), before);
    EXPECT_EQ(m_auditKinds, QStringList { QStringLiteral("Y") }); // a stopped run never reaches its audit row
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toInt(), 1);

    // Not stopped, the same run goes through.
    m_progress.stop = [] { return false; };
    EXPECT_EQ(run(3).status, RunOutcome::Status::Written);
    // With no stop requested, the raised wages are stored.
    EXPECT_NE(fingerprint(3), before);
}

TEST_F(MonthlyRun, CumulativeTaxBaseFollowsTheWorkerAcrossUnitsAndKinds)
{
    // The lowest worker of unit 1 gets a February row with a positive tax base.
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    ASSERT_EQ(run(2, 1).status, RunOutcome::Status::Written);
    const core::Money february = db::moneyOf(value(QStringLiteral("SELECT GVMAT FROM ISCMAAS WHERE PKAYNO=? AND AY=2"), { pk }));
    ASSERT_GT(february, core::Money {});

    // Moved to unit 2; a bonus row of March counts, a later salary row in another unit never does.
    exec(QStringLiteral("UPDATE ISCBORBIL SET BKOD=2 WHERE PKAYNO=?"), { pk });
    // A March bonus row (TUR '3') in the old unit, with a tax base of 1000.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GVMAT, GVMAT1) VALUES (1, ?, '3', '2026', 3, 1000, 0)"), { pk });
    // A May salary row in unit 6; it is later than March and must not count. It also does not
    // block the March run of unit 2.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GVMAT, GVMAT1) VALUES (6, ?, '1', '2026', 5, 99999, 0)"), { pk });
    // An April row of kind '2'; it is also later than March and must not count.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GVMAT, GVMAT1) VALUES (6, ?, '2', '2026', 4, 55555, 0)"), { pk });
    ASSERT_EQ(run(3, 2).status, RunOutcome::Status::Written);
    // March's cumulative base is February's base plus the March bonus. The expected sum leaves out
    // the later rows and March's own salary base.
    EXPECT_EQ(db::moneyOf(value(QStringLiteral("SELECT TOPMAT FROM ISCMAAS WHERE PKAYNO=? AND AY=3 AND TUR='1'"), { pk })),
        february + core::Money::lira(1000));
    // The March row is stored under the worker's new unit.
    EXPECT_EQ(value(QStringLiteral("SELECT BKOD FROM ISCMAAS WHERE PKAYNO=? AND AY=3 AND TUR='1'"), { pk }).toInt(), 2);
}

TEST_F(MonthlyRun, RatesAreThoseOfThePayrollMonthsHalfYear)
{
    // Only the second half-year's SHI changes, to 15.
    exec(QStringLiteral("UPDATE ISCKANOR SET SHI=15 WHERE YIL='2026' AND DNM='2'"));
    ASSERT_EQ(run(6, 1).status, RunOutcome::Status::Written);
    ASSERT_EQ(run(7, 1).status, RunOutcome::Status::Written);
    const char* wrongShare = "SELECT COUNT(*) FROM ISCMAAS WHERE AY=? AND ABS(SIGHI - ROUND(SSKMATRAH * ?, 2)) > 0.005";
    // June rows must be computed at 0.14 of SSKMATRAH, rounded to the kuruş.
    EXPECT_EQ(value(QString::fromLatin1(wrongShare), { 6, 0.14 }).toInt(), 0);
    // July rows must be computed at 0.15.
    EXPECT_EQ(value(QString::fromLatin1(wrongShare), { 7, 0.15 }).toInt(), 0);
    // Some July shares are positive, so the 0.15 check is not met merely because every share is
    // zero.
    EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=7 AND SIGHI > 0")).toInt(), 0);
}

TEST_F(MonthlyRun, AutomaticGarnishmentIsStoredWithTheRun)
{
    // Garnishment is set to be deducted by the run.
    exec(QStringLiteral("UPDATE PTANIM SET IKESDUR='O'"));
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=?"), { pk });
    // The worker is left with one garnishment of 2500 to be paid at 1000 a month.
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (?, 700, 2500, 1000, 'D')"), { pk });
    const struct {
        int month;
        double amount;
    } months[] = { { 1, 1000 }, { 2, 1000 }, { 3, 500 }, { 4, 0 } };
    for (const auto& m : months) {
        ASSERT_EQ(run(m.month, 1).status, RunOutcome::Status::Written) << m.month;
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ICRA FROM ISCMAAS WHERE PKAYNO=? AND AY=?"), { pk, m.month }).toDouble(), m.amount);
        // The worker's ICRA field follows the amount of the month that was run last.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE PKAYNO=?"), { pk }).toDouble(), m.amount);
    }
    // The month's row carries the garnishment's number, 700.
    EXPECT_EQ(value(QStringLiteral("SELECT ICRANO FROM ISCMAAS WHERE PKAYNO=? AND AY=1"), { pk }).toInt(), 700);
    // A payment row exists for each month that deducted something, and none for April.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(AY||'='||CAST(TUTAR AS INTEGER), ',') FROM (SELECT AY, TUTAR FROM IODEME WHERE PKAYNO=? ORDER BY AY)"),
                  { pk }).toString(),
        QStringLiteral("1=1000,2=1000,3=500"));
}

TEST(MonthlyRunQueries, DoNotGrowWithTheNumberOfWorkers)
{
    // Loading is done for 12 and for 240 workers; the number of queries must be the same, so the
    // loading does not issue a query per worker.
    int counts[2] = {};
    int i = 0;
    for (int workers : { 12, 240 }) {
        testing_support::TestDatabase t(workers, 2026, 3);
        ASSERT_TRUE(t.error().isEmpty());
        Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        const services::PayrollInputs in = services::PayrollInputs::load(t.database(), s);
        EXPECT_EQ(static_cast<int>(in.workers().size()), workers);
        counts[i++] = in.queryCount();
    }
    EXPECT_EQ(counts[0], counts[1]);
}

} // namespace

namespace {

TEST_F(MonthlyRun, NetToGrossRewritesTheDailyWageOfContractWageWorkers)
{
    // Both workers belong to unit 1, but only `pk` is switched to net pay; `other` keeps its
    // stored wage.
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    const int other = value(QStringLiteral("SELECT MAX(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    payByNetContractWage(pk);
    const double otherWage = value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { other }).toDouble();
    QString error;
    // BRUTNET reports that it rewrote exactly one worker.
    EXPECT_EQ(netToGrossOfUnitOne(error), 1) << error.toStdString();
    // 20,000.00 / 0.7234 / 30 = 921.5740... -> 921.57
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { pk }).toDouble(), 921.57);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=?"), { other }).toDouble(), otherWage);
}

TEST_F(MonthlyRun, AMonthWithoutItsRatesIsRefusedAndNothingIsWritten)
{
    // No legal rates, no tax rates, or legal rates whose premiums are all zero: each is a refusal.
    struct Case {
        const char* name;
        const char* change;
        const char* message;
    } cases[] = {
        { "no legal rates", "DELETE FROM ISCKANOR WHERE YIL='2026' AND DNM='1'", "LÜTFEN KANUNİ ORANLARI GİRİNİZ..." },
        { "zero premiums", "UPDATE ISCKANOR SET SHI=0, SHD=0, ISSIZI=0, ISSIZD=0 WHERE YIL='2026' AND DNM='1'",
            "LÜTFEN KANUNİ ORANLARI GİRİNİZ..." },
        { "no tax rates", "DELETE FROM VEROR WHERE YIL='2026' AND DON='1'", "LÜTFEN VERGİ ORANLARINI GİRİNİZ..." },
    };
    for (const Case& c : cases) {
        testing_support::TestDatabase fresh(20, 2026, 3);
        ASSERT_TRUE(fresh.error().isEmpty());
        QSqlQuery q(fresh.database());
        // The changes touch only the first half-year's rows (DNM '1', DON '1'), the half that
        // March falls in.
        ASSERT_TRUE(q.exec(QString::fromUtf8(c.change))) << c.name;
        Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        const services::PayrollInputs in = services::PayrollInputs::load(fresh.database(), s);
        // Loading already marks the inputs as refused, with the message saying which rates are
        // missing.
        EXPECT_TRUE(in.refused()) << c.name;
        EXPECT_TRUE(in.error().startsWith(QString::fromUtf8(c.message))) << c.name << ": " << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        const RunOutcome r = services::YAZHAZIRLA(fresh.database(), in, o);
        // Handed refused inputs, the run refuses as well and writes nothing for March, even with
        // replaceExisting set.
        EXPECT_EQ(r.status, RunOutcome::Status::Refused) << c.name;
        EXPECT_EQ(scalar(fresh.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=3")).toInt(), 0) << c.name;
    }
}

TEST_F(MonthlyRun, AVoucherBookedFromAnotherWorkstationDuringTheRunIsRefusedAndKept)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString before = fingerprint(3);
    const int booked = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE AY=3")).toInt();
    // A second connection stands for another workstation.
    db::Connection other(QStringLiteral("other-workstation"));
    ASSERT_EQ(other.open({ m_db.path(), QStringLiteral("SYSDBA"), QString() }), QString());

    Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
    services::RunOptions o;
    o.replaceExisting = true;
    // After the guards passed, the other workstation books the month's voucher and commits.
    o.afterGuards = [&] {
        QSqlDatabase od = other.database();
        db::UnitOfWork work(od);
        QSqlQuery q(od);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=777, ODE='1' WHERE AY=3 AND PKAYNO=%1").arg(booked)));
        ASSERT_EQ(work.commit(), QString());
    };
    const RunOutcome r = services::YAZHAZIRLA(d(), in, o);
    // The run sees the voucher committed after its guards and refuses with that voucher's number.
    EXPECT_EQ(r.status, RunOutcome::Status::Refused) << r.message.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("DİKKAT.. 777 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. "));
    EXPECT_EQ(value(QStringLiteral("SELECT YEVNO FROM ISCMAAS WHERE AY=3 AND PKAYNO=?"), { booked }).toInt(), 777);
    // Only the voucher columns changed; the run left every row as it was.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL, ODE='2' WHERE AY=3"));
    EXPECT_EQ(fingerprint(3), before);
}

TEST_F(MonthlyRun, ALockHeldByAnotherWorkstationReachesTheClerkInTurkish)
{
    ASSERT_EQ(run(3).status, RunOutcome::Status::Written);
    const QString before = fingerprint(3);
    const QString path = m_db.path();
    // Another workstation holds a row of the month in an open transaction and commits a moment later,
    // while the run waits on it.
    std::atomic<bool> locked { false };
    // The holder thread updates the highest-numbered March row in an open transaction and keeps it
    // open for 4 seconds before it commits.
    std::thread holder([&] {
        db::Connection other(QStringLiteral("holder"));
        if (!other.open({ path, QStringLiteral("SYSDBA"), QString() }).isEmpty())
            return;
        QSqlDatabase od = other.database();
        {
            db::UnitOfWork work(od);
            QSqlQuery q(od);
            q.exec(QStringLiteral("UPDATE ISCMAAS SET ODE='1' WHERE AY=3 AND PKAYNO=(SELECT MAX(PKAYNO) FROM ISCMAAS WHERE AY=3)"));
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4000)); // well past the start of the run
            work.commit();
        }
    });
    // The run starts only after the holder has taken its row lock.
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const RunOutcome r = run(3);
    // The thread is joined before any check, so its connection is closed by the time the asserts
    // run.
    holder.join();
    EXPECT_EQ(r.status, RunOutcome::Status::Refused) << r.message.toStdString();
    // The refusal names the year, the month and the units, and says the payroll is busy on another
    // workstation.
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("DİKKAT! 2026 yılı MART ayının bordrosu (tüm birimler) şu anda başka bir iş istasyonunda")))
        << r.message.toStdString();
    exec(QStringLiteral("UPDATE ISCMAAS SET ODE='2' WHERE AY=3"));
    // The run wrote nothing: the month's rows are as they were before.
    EXPECT_EQ(fingerprint(3), before);
}

TEST_F(MonthlyRun, AnInnerUnitOfWorkJoinsTheOuterOne)
{
    QSqlDatabase database = d();
    {
        db::UnitOfWork outer(database);
        {
            // A unit of work opened while another is open on the same connection is nested, and
            // its commit does not commit anything yet.
            db::UnitOfWork inner(database);
            EXPECT_TRUE(inner.nested());
            exec(QStringLiteral("UPDATE PTANIM SET KURUM='İÇ'"));
            EXPECT_EQ(inner.commit(), QString());
        }
        // Nothing is committed until the outer unit commits.
        db::Connection other(QStringLiteral("reader"));
        ASSERT_EQ(other.open({ m_db.path(), QStringLiteral("SYSDBA"), QString() }), QString());
        // A separate connection must not yet see the inner change.
        EXPECT_NE(scalar(other.database(), QStringLiteral("SELECT KURUM FROM PTANIM")).toString(), QStringLiteral("İÇ"));
        EXPECT_EQ(outer.commit(), QString());
    }
    // The outer commit makes the inner change visible.
    EXPECT_EQ(value(QStringLiteral("SELECT KURUM FROM PTANIM")).toString(), QStringLiteral("İÇ"));

    // An inner unit left uncommitted fails the outer one as a whole.
    {
        db::UnitOfWork outer(database);
        exec(QStringLiteral("UPDATE PTANIM SET KURUM='DIŞ'"));
        {
            // This inner unit is destroyed without a commit.
            db::UnitOfWork inner(database);
            exec(QStringLiteral("UPDATE PTANIM SET TUR='X'"));
        }
        // The outer commit then fails, and its own change is rolled back with it.
        EXPECT_FALSE(outer.commit().isEmpty());
    }
    // KURUM keeps the value committed earlier.
    EXPECT_EQ(value(QStringLiteral("SELECT KURUM FROM PTANIM")).toString(), QStringLiteral("İÇ"));
    // A later unit starts afresh.
    {
        db::UnitOfWork work(database);
        // Once both units are gone, a new unit is not nested.
        EXPECT_FALSE(work.nested());
        EXPECT_EQ(work.commit(), QString());
    }
}

TEST_F(MonthlyRun, NetToGrossFindsWorkersWithHighRegistryNumbers)
{
    // 21,475 and above overflowed a 32-bit key of worker and unit.
    const int pk = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    // The worker's PKAYNO changes in both SICIL and ISCBORBIL, so the two tables still join on the
    // new number.
    for (const char* table : { "SICIL", "ISCBORBIL" })
        exec(QStringLiteral("UPDATE %1 SET PKAYNO=30000 WHERE PKAYNO=?").arg(QLatin1String(table)), { pk });
    payByNetContractWage(30000);
    QString error;
    EXPECT_EQ(netToGrossOfUnitOne(error), 1) << error.toStdString();
    // He gets the same 921.57 as in the low-numbered case.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=30000")).toDouble(), 921.57);
}

} // namespace

namespace {

// The run lists the workers unit by unit in the Turkish order of the unit names, and inside a unit by the
// chosen order, exactly as the server orders them; a code is ordered as a number (9 before 10).
TEST_F(MonthlyRun, TheWorkerListFollowsTheChosenOrderAsTheServerSortsIt)
{
    // Two units named so that their names and numbers disagree, codes of different lengths, Turkish names.
    exec(QStringLiteral("UPDATE BIRIM SET BIRIM='ZABITA' WHERE BKOD=1 AND TUR='I'"));
    // ZABITA (unit 1) sorts after İTFAİYE (unit 2) in Turkish order, although its number is lower.
    exec(QStringLiteral("UPDATE BIRIM SET BIRIM='İTFAİYE' WHERE BKOD=2 AND TUR='I'"));
    // The first three workers of unit 1, in PKAYNO order.
    const QVariantList unitOne = [&] {
        QVariantList k;
        QSqlQuery q(d());
        q.exec(QStringLiteral("SELECT FIRST 3 PKAYNO FROM ISCBORBIL WHERE BKOD=1 ORDER BY PKAYNO"));
        while (q.next())
            k << q.value(0);
        return k;
    }();
    ASSERT_EQ(unitOne.size(), 3);
    // The codes 10, 9 and 100 sort differently as text than as numbers. The SSNs 2, 10 and 1 do
    // the same. The names begin with Turkish letters.
    const char* codes[] = { "10", "9", "100" };
    const char* names[] = { "ÇAĞRI", "CEM", "İSMAİL" };
    const char* ssns[] = { "2", "10", "1" };
    for (int i = 0; i < 3; ++i) {
        exec(QStringLiteral("UPDATE ISCBORBIL SET PKOD=? WHERE PKAYNO=? AND BKOD=1"), { QString::fromLatin1(codes[i]), unitOne[i] });
        exec(QStringLiteral("UPDATE SICIL SET ADI=?, SSN=? WHERE PKAYNO=?"), { QString::fromUtf8(names[i]), QString::fromLatin1(ssns[i]), unitOne[i] });
    }

    const struct {
        services::SortOrder order;
        const char* serverOrder;
    } cases[] = {
        { services::SortOrder::Code, "BR.BIRIM COLLATE PXW_TURK, B.BKOD, CAST(B.PKOD AS INTEGER), B.PKAYNO" },
        { services::SortOrder::RegistryNo, "BR.BIRIM COLLATE PXW_TURK, B.BKOD, S.SSN, B.PKAYNO" },
        { services::SortOrder::Name, "BR.BIRIM COLLATE PXW_TURK, B.BKOD, (S.ADI||' '||S.SOYADI) COLLATE PXW_TURK, B.PKAYNO" },
    };
    // For each sort order, the run's worker list must match the server's own ordering of active
    // workers in active units, built with that order's ORDER BY.
    for (const auto& c : cases) {
        Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        s.sort = c.order;
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        ASSERT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        QStringList listed;
        for (const services::WorkerEntry& w : in.workers())
            listed << QString::number(w.pkayno);
        const QString expected = value(QStringLiteral("SELECT LIST(PKAYNO, ',') FROM (SELECT B.PKAYNO FROM ISCBORBIL B "
                                                      "JOIN SICIL S ON S.PKAYNO=B.PKAYNO JOIN BIRIM BR ON BR.BKOD=B.BKOD AND "
                                                      "BR.TUR='I' AND BR.AKTIF='A' WHERE B.MDUR<>'H' ORDER BY %1)")
                                           .arg(QLatin1String(c.serverOrder)))
                                     .toString();
        EXPECT_EQ(listed.join(u','), expected) << c.serverOrder;
    }
    // The pinned cases: the code 9 comes before 10 and 100 inside the unit named last.
    Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
    QStringList unitOneCodes;
    for (const services::WorkerEntry& w : in.workers())
        if (unitOne.contains(w.pkayno))
            unitOneCodes << w.pkod;
    EXPECT_EQ(unitOneCodes.join(u','), QStringLiteral("9,10,100"));
    // Returns an iterator to the first worker of a unit, so the positions of two units' first
    // workers can be compared.
    const auto firstOf = [&](int bkod) {
        return std::find_if(in.workers().begin(), in.workers().end(), [&](const services::WorkerEntry& w) { return w.bkod == bkod; });
    };
    EXPECT_LT(firstOf(2), firstOf(1)); // İTFAİYE before ZABITA in Turkish order, though its number is higher
}

} // namespace
