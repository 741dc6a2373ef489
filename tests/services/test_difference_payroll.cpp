// The difference payroll over a demo database: "Aktar" from two salary months, the amounts, the payroll
// computed and written under each row's unit, the voucher lock and all-or-nothing writes; the
// minimum-living-allowance list.
#include "services/special/allowance_list.h"
#include "services/special/difference_entries.h"
#include "support/test_database.h"

#include "db/query.h"
#include "db/rate_rows.h"
#include "engine/allowance.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::SpecialOutcome;
using Status = services::SpecialOutcome::Status;
using testing_support::scalar;
using namespace core::money_literals;

// The year of every salary row and request in these tests.
const QString kYear = QStringLiteral("2026");

class DifferencePayroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // m_unit is the lowest BKOD that has an MDUR 'E' worker, and m_other is the lowest BKOD
        // different from it.
        m_unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        m_other = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E' AND BKOD<>?"), { m_unit }).toInt();
        const QVariantList workers = column(QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE MDUR='E' AND BKOD=? ORDER BY PKAYNO"), { m_unit });
        // m_unit needs three such workers, taken in PKAYNO order. The first gets salaries for both
        // months, the second for month 2 only and the third for month 1 only.
        ASSERT_GE(workers.size(), 3);
        m_both = workers[0].toInt();
        m_only2 = workers[1].toInt();
        m_only1 = workers[2].toInt();
        // A worker of m_other, used wherever a worker outside m_unit is needed.
        m_otherWorker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { m_other }).toInt();
        // Applies to every ISCBORBIL row, not just to the chosen workers.
        exec(QStringLiteral("UPDATE ISCBORBIL SET ISSIG='E', KISZAMAN='H'"));
        // The month-1 and month-2 salaries: slot 1 rose, slot 2 fell.
        salary(m_unit, m_both, 1, 1'000_tl, 40_tl, 800_tl, 100_tl, 50_tl);
        // For m_both: YEVMIYE goes from 1000 to 1100, YEMEK from 40 to 45, YEMTUT from 800 to 900,
        // KAZ1 from 100 to 150 and KAZ2 from 50 to 20.
        salary(m_unit, m_both, 2, 1'100_tl, 45_tl, 900_tl, 150_tl, 20_tl);
        salary(m_unit, m_only2, 2, 1'200_tl, 45_tl, 900_tl, 150_tl, 20_tl);
        salary(m_unit, m_only1, 1, 1'000_tl, 40_tl, 800_tl, 100_tl, 50_tl);
    }

    // Binds the values by position, in order; an ASSERT here ends only this helper.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(d(), sql, values); }
    // Reports no errors itself: a failed prepare or exec leaves the list empty, which the
    // ASSERT_GE in SetUp catches for the worker list.
    QVariantList column(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        q.exec();
        QVariantList out;
        while (q.next())
            out << q.value(0);
        return out;
    }
    QSqlDatabase d() const { return m_db.database(); }

    // Inserts one ISCMAAS row for 2026, with PKOD looked up from the worker's ISCBORBIL row, fixed
    // KAZA1 and KAZA2 labels, MHALI 'E', ESI 'H', DIGCOC 2 and GVMAT 0. bkod and pkayno are bound
    // twice, once for the columns and once for the lookup. Money amounts are bound as doubles, and
    // tur "3" is used for a bonus row.
    void salary(int bkod, int pkayno, int month, Money yevmiye, Money yemek, Money yemtut, Money kaz1, Money kaz2, Money viade = {},
        const char* tur = "1")
    {
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVMIYE, YEMEK, YEMTUT, KAZ1, KAZ2, KAZA1, KAZA2, "
                            "VIADE, MHALI, ESI, DIGCOC, GVMAT) "
                            "VALUES (?, ?, ?, '2026', ?, (SELECT PKOD FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?), ?, ?, ?, ?, ?, "
                            "'Ek Ödeme', 'Prim', ?, 'E', 'H', 2, 0)"),
            { bkod, pkayno, QString::fromLatin1(tur), month, bkod, pkayno, yevmiye.toDouble(), yemek.toDouble(), yemtut.toDouble(),
                kaz1.toDouble(), kaz2.toDouble(), viade.toDouble() });
    }
    // Unconfirmed by default; the audit hook records every text into m_auditTexts.
    services::EntryOptions entry(bool confirmed = false)
    {
        services::EntryOptions o;
        o.audit = m_audit;
        o.unitText = QStringLiteral("BİRİM");
        o.confirmed = confirmed;
        return o;
    }
    // Asks for month 3 from salary months 1 and 2, with 30 days and 20 meal days, which appear as
    // CG 30 and YG 20. A bkod of 0 means m_unit, and an afterRow that returns a non-empty text for
    // a row makes the transfer fail there.
    services::DifferenceCreateOutcome create(int bkod = 0, bool confirmed = false, std::function<QString(int)> afterRow = {})
    {
        services::DifferenceCreateRequest r;
        r.bkod = bkod ? bkod : m_unit;
        r.year = kYear;
        r.month = 3;
        r.month1 = 1;
        r.month2 = 2;
        r.days = 30;
        r.mealDays = 20;
        return services::createDifferenceMonth(d(), r, entry(confirmed), afterRow);
    }
    // Unit 0 computes every unit, since the tests below check rows of both units after one such
    // call. Union dues are off by default.
    services::SpecialPayroll compute(int unit, engine::DifferenceUnion dues = engine::DifferenceUnion::Off)
    {
        services::SpecialRequest r;
        r.kind = services::SpecialKind::Difference;
        r.year = kYear;
        r.month = 3;
        r.unit = unit;
        r.unionDues = dues;
        return services::computeSpecial(d(), r);
    }
    SpecialOutcome write(const services::SpecialPayroll& p)
    {
        services::SpecialWriteOptions o;
        o.audit = m_audit;
        o.unitText = QStringLiteral("TÜMÜ");
        return services::writeSpecial(d(), p, o);
    }
    // Covers every TUR '2' row of every unit, in BKOD, PKAYNO order. NULLs become -1 (YEVNO
    // becomes 0), so a NULL turning into a value still changes the string.
    QString fingerprint()
    {
        return value(QStringLiteral("SELECT LIST(R, '|') FROM (SELECT BKOD||'/'||PKAYNO||'/'||COALESCE(YEVMIYE,-1)||'/'||COALESCE(KAZ1,-1)||'/'||"
                                    "COALESCE(NET,-1)||'/'||COALESCE(CG,-1)||'/'||COALESCE(YEVNO,0) R "
                                    "FROM ISCMAAS WHERE TUR='2' ORDER BY BKOD, PKAYNO)"))
            .toString();
    }
    // The column name is formatted into the SQL because a column cannot be bound. A bkod of 0
    // means m_unit, and the row read is the month-3 TUR '2' one.
    double stored(const char* column, int pkayno, int bkod = 0)
    {
        return value(QStringLiteral("SELECT %1 FROM ISCMAAS WHERE TUR='2' AND YIL='2026' AND AY=3 AND BKOD=? AND PKAYNO=?")
                         .arg(QLatin1String(column)),
            { bkod ? bkod : m_unit, pkayno })
            .toDouble();
    }
    // Reads the same row as stored, but through db::moneyOf so amounts compare exactly.
    core::Money money(const char* column, int pkayno, int bkod = 0)
    {
        return db::moneyOf(value(QStringLiteral("SELECT %1 FROM ISCMAAS WHERE TUR='2' AND YIL='2026' AND AY=3 AND BKOD=? AND PKAYNO=?")
                                     .arg(QLatin1String(column)),
            { bkod ? bkod : m_unit, pkayno }));
    }

    // Built like the demo test's database: a count of 30, year 2026, month 3.
    testing_support::TestDatabase m_db { 30, 2026, 3 };
    int m_unit = 0, m_other = 0, m_both = 0, m_only2 = 0, m_only1 = 0, m_otherWorker = 0;
    QStringList m_auditTexts;
    // Records the kind followed by the text, then writes an IZLEM row through the database handed
    // in. Returns an empty string on success, or the driver's error text otherwise.
    services::SpecialAuditHook m_audit = [this](QSqlDatabase& database, const QString& kind, const QString& text) {
        m_auditTexts << kind + text;
        QSqlQuery q(database);
        q.prepare(QStringLiteral("INSERT INTO IZLEM (PRG, TUR, ACIK, BOLUM) VALUES ('2', ?, ?, 'TEST')"));
        q.bindValue(0, kind);
        q.bindValue(1, text);
        return q.exec() ? QString() : q.lastError().text();
    };
};

TEST_F(DifferencePayroll, TransferMakesOneRowPerWorkerFromTheTwoMonths)
{
    const services::DifferenceCreateOutcome o = create();
    ASSERT_EQ(o.status, Status::Done) << o.message.toStdString();
    // There is one row for every worker of m_unit whose MDUR is not 'H', whether or not he has a
    // salary in the two months.
    EXPECT_EQ(o.rows, value(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=? AND MDUR<>'H'"), { m_unit }).toInt());
    struct Case {
        const char* name;
        int pkayno;
        double yevmiye, yemek, yemtut, kaz1, kaz2;
    };
    // Traced from SetUp: YEVMIYE 1100 - 1000 = 100, YEMEK 45 - 40 = 5, YEMTUT 900 - 800 = 100 and
    // KAZ1 150 - 100 = 50, while KAZ2 20 - 50 = -30 is stored as 0. Wage and meal go below zero
    // for a worker with month 1 only; the slots do not.
    const Case cases[] = {
        { "both months: the rise; a fallen slot gives 0", m_both, 100, 5, 100, 50, 0 },
        { "month 2 only: its amounts whole", m_only2, 1200, 45, 900, 150, 20 },
        { "month 1 only: negative wage and meal, slots 0", m_only1, -1000, -40, -800, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(stored("YEVMIYE", c.pkayno), c.yevmiye);
        EXPECT_DOUBLE_EQ(stored("YEMEK", c.pkayno), c.yemek);
        EXPECT_DOUBLE_EQ(stored("YEMTUT", c.pkayno), c.yemtut);
        EXPECT_DOUBLE_EQ(stored("KAZ1", c.pkayno), c.kaz1);
        EXPECT_DOUBLE_EQ(stored("KAZ2", c.pkayno), c.kaz2);
        EXPECT_DOUBLE_EQ(stored("CG", c.pkayno), 30);
        EXPECT_DOUBLE_EQ(stored("YG", c.pkayno), 20);
    }
    // Slot labels are carried over from the salary rows.
    EXPECT_EQ(value(QStringLiteral("SELECT KAZA1 FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_both }).toString(), QStringLiteral("Ek Ödeme"));
    // The workers with a month missing are named, each under the month he lacks.
    const QString pkod2 = value(QStringLiteral("SELECT PKOD FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?"), { m_unit, m_only2 }).toString().trimmed();
    const QString pkod1 = value(QStringLiteral("SELECT PKOD FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?"), { m_unit, m_only1 }).toString().trimmed();
    // The lists hold lines that start with the worker's PKOD followed by a space.
    auto named = [](const QStringList& names, const QString& pkod) {
        return std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.startsWith(pkod + QLatin1Char(' ')); });
    };
    EXPECT_TRUE(named(o.missingMonth1, pkod2));
    EXPECT_FALSE(named(o.missingMonth2, pkod2));
    EXPECT_TRUE(named(o.missingMonth2, pkod1));
    EXPECT_FALSE(named(o.missingMonth1 + o.missingMonth2,
        value(QStringLiteral("SELECT PKOD FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?"), { m_unit, m_both }).toString().trimmed()));
    EXPECT_FALSE(services::missingMonthLines(o, 1, 2).isEmpty());
    // There is exactly one audit text: kind "Y" for a first transfer, with the unit text from
    // entry() and the month name in capitals.
    ASSERT_EQ(m_auditTexts.size(), 1);
    EXPECT_EQ(m_auditTexts[0], QStringLiteral("Y BİRİMİ:BİRİM YIL:2026 AY:MART TÜRÜ:FARK BORDRO BİLGİLERİ"));
}

TEST_F(DifferencePayroll, ReplacementIsAskedAndAllOrNothing)
{
    ASSERT_EQ(create().status, Status::Done);
    std::vector<db::DifferenceAmounts> edit(1);
    edit[0].pkayno = m_both;
    edit[0].cg = 15_tl;
    edit[0].yevmiye = 7_tl;
    // This edit makes the month differ from a fresh transfer, so a replacement would show in the
    // fingerprint.
    ASSERT_EQ(services::saveDifferenceAmounts(d(), m_unit, kYear, 3, edit, entry()).status, Status::Done);
    const QString before = fingerprint();

    // Declined (not confirmed): the question, nothing changes.
    const services::DifferenceCreateOutcome asked = create();
    EXPECT_EQ(asked.status, Status::NeedsConfirmation);
    EXPECT_EQ(asked.message, services::differenceReplaceQuestion());
    EXPECT_EQ(fingerprint(), before);
    // A failure in the middle of the rows: the month as it was.
    const services::DifferenceCreateOutcome failed
        = create(0, true, [](int row) { return row == 1 ? QStringLiteral("yazılamadı") : QString(); });
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_EQ(fingerprint(), before);
    // Confirmed: replaced, audited as a change.
    ASSERT_EQ(create(0, true).status, Status::Done);
    // The value is 100 again rather than the edited 7, so the confirmed run replaced the edit.
    EXPECT_DOUBLE_EQ(stored("YEVMIYE", m_both), 100);
    // A replacement is audited with kind "D", against "Y" for the first transfer.
    EXPECT_TRUE(m_auditTexts.last().startsWith(QStringLiteral("D BİRİMİ:")));
}

TEST_F(DifferencePayroll, AmountsAndAddedWorker)
{
    ASSERT_EQ(create().status, Status::Done);
    // A worker without a row is refused and nothing of the batch is written.
    const QString before = fingerprint();
    std::vector<db::DifferenceAmounts> edit(2);
    edit[0].pkayno = m_both;
    edit[0].yevmiye = 1_tl;
    edit[1].pkayno = m_otherWorker;
    // m_otherWorker has no row in m_unit, so the whole batch fails and m_both's edit to 1 is not
    // kept either.
    EXPECT_EQ(services::saveDifferenceAmounts(d(), m_unit, kYear, 3, edit, entry()).status, Status::Failed);
    EXPECT_EQ(fingerprint(), before);

    // "Ekle": only a worker of the unit who has no row.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='2' AND PKAYNO=?"), { m_only1 });
    QString error;
    const auto candidates = services::differenceCandidates(d(), m_unit, kYear, 3, &error);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].pkayno, m_only1);
    // A worker of another unit cannot be added. The one candidate can be added once, and he starts
    // with zero amounts.
    EXPECT_EQ(services::addDifferenceWorker(d(), m_unit, kYear, 3, m_otherWorker, entry()).status, Status::Refused);
    ASSERT_EQ(services::addDifferenceWorker(d(), m_unit, kYear, 3, m_only1, entry()).status, Status::Done);
    EXPECT_DOUBLE_EQ(stored("YEVMIYE", m_only1), 0);
    // Adding him a second time is refused, since he now has a row.
    EXPECT_EQ(services::addDifferenceWorker(d(), m_unit, kYear, 3, m_only1, entry()).status, Status::Refused);
}

TEST_F(DifferencePayroll, ComputedUnderEachUnitWithTheMendedTaxes)
{
    salary(m_other, m_otherWorker, 1, 500_tl, 0_tl, 0_tl, 0_tl, 0_tl);
    salary(m_other, m_otherWorker, 2, 510_tl, 0_tl, 0_tl, 0_tl, 0_tl);
    ASSERT_EQ(create().status, Status::Done);
    // Both units get a transfer, so one compute over all units covers rows of two units.
    ASSERT_EQ(create(m_other).status, Status::Done);
    // 29 days of a 10.00 rise for the union: 9.67, never a fraction of a kuruş in NET.
    exec(QStringLiteral("UPDATE ISCMAAS SET CG=29 WHERE TUR='2' AND BKOD=? AND PKAYNO=?"), { m_other, m_otherWorker });
    // ByDays dues, with unit 0 computing both units in one call.
    const services::SpecialPayroll p = compute(0, engine::DifferenceUnion::ByDays);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const SpecialOutcome w = write(p);
    ASSERT_EQ(w.status, Status::Done) << w.message.toStdString();

    EXPECT_EQ(money("SENDIKA", m_otherWorker, m_other), core::Money::fromUnits(96700));
    // 29 days times the 10.00 rise of the other worker's YEVMIYE (500 to 510) give YEVTUT 290.
    EXPECT_EQ(money("YEVTUT", m_otherWorker, m_other), core::Money::lira(290));
    // Gross is YEVTUT + YEMTUT + KAZ1 + KAZ2. GVMAT must be gross less SIGHI and ISSIZI, and DVMAT
    // must be gross itself; SIGHI must be positive so the subtraction is actually exercised.
    const core::Money gross = money("YEVTUT", m_both) + money("YEMTUT", m_both) + money("KAZ1", m_both) + money("KAZ2", m_both);
    EXPECT_EQ(money("GVMAT", m_both), gross - money("SIGHI", m_both) - money("ISSIZI", m_both));
    EXPECT_EQ(money("DVMAT", m_both), gross);
    EXPECT_GT(money("SIGHI", m_both), core::Money {});
    EXPECT_EQ(money("GVOR", m_both), core::Money::lira(15)); // percent, as every payroll stores it
    // NET times 100 must lie within 0.0001 of a whole number in every row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2' AND ABS(NET*100-ROUND(NET*100))>0.0001")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2' AND NET IS NULL")).toInt(), 0);
    // The audit text from writeSpecial ends with the payroll kind.
    EXPECT_TRUE(m_auditTexts.last().endsWith(QStringLiteral("TÜRÜ:FARK BORDROSU")));
}

TEST_F(DifferencePayroll, VoucherLockRefusesEveryUnitOfTheList)
{
    salary(m_other, m_otherWorker, 2, 510_tl, 0_tl, 0_tl, 0_tl, 0_tl);
    ASSERT_EQ(create().status, Status::Done);
    ASSERT_EQ(create(m_other).status, Status::Done);
    // A YEVNO on m_other's rows marks them booked under that voucher number.
    exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=4711 WHERE TUR='2' AND BKOD=?"), { m_other });
    const QString before = fingerprint();

    // One booked unit refuses the whole all-units write and names the voucher; m_unit's rows are
    // left unwritten too.
    const SpecialOutcome all = write(compute(0));
    EXPECT_EQ(all.status, Status::Refused);
    EXPECT_TRUE(all.message.contains(QStringLiteral("4711"))) << all.message.toStdString();
    EXPECT_EQ(fingerprint(), before);
    // "Aktar" over a booked month neither.
    const services::DifferenceCreateOutcome again = create(m_other, true);
    EXPECT_EQ(again.status, Status::Refused);
    EXPECT_EQ(fingerprint(), before);
    // The unlocked unit alone may still be computed.
    EXPECT_EQ(write(compute(m_unit)).status, Status::Done);
}

TEST(DifferenceInput, ChecksOfTheAnswers)
{
    struct Case {
        const char* first;
        const char* second;
        bool ok;
    };
    // Months must be whole numbers from 1 to 12 and must differ; their order is free, as "12" then
    // "3" passes.
    for (const Case& c : { Case { "1", "2", true }, Case { "12", "3", true }, Case { "0", "2", false }, Case { "13", "2", false },
             Case { "1,5", "2", false }, Case { "", "2", false }, Case { "4", "4", false }, Case { "x", "2", false } }) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        // Both outputs are nullptr, so only the error text is checked.
        EXPECT_EQ(services::checkSalaryMonths(QString::fromLatin1(c.first), QString::fromLatin1(c.second), nullptr, nullptr).isEmpty(), c.ok);
    }
    struct Day {
        const char* text;
        int days; // -1: refused
    };
    // Empty text reads as 0 and is accepted; otherwise the answer must be a whole number from 0 to
    // 31 after trimming.
    for (const Day& c : { Day { "", 0 }, Day { "30", 30 }, Day { " 31 ", 31 }, Day { "32", -1 }, Day { "-1", -1 }, Day { "2,5", -1 }, Day { "a", -1 } }) {
        SCOPED_TRACE(c.text);
        // Starts at 99 so that an accepted case proves the value was written.
        int days = 99;
        const QString bad = services::checkDayAnswer(QStringLiteral("Çalışma Günü"), QString::fromLatin1(c.text), &days);
        EXPECT_EQ(bad.isEmpty(), c.days >= 0);
        if (c.days >= 0) {
            EXPECT_EQ(days, c.days);
        }
    }
    struct Amount {
        const char* text;
        Money value;
        bool ok;
    };
    // Amounts are read with points grouping thousands and a comma for decimals. With no comma, a
    // single point is the decimal point, so "1.234" is 1.234, not 1234. Empty reads as zero and a
    // sign may stand apart from the digits, while "1,23456" and a twelve-digit number are refused.
    for (const Amount& c : { Amount { "1.234,56", 1'234.56_tl, true }, Amount { "-12,5", -12.5_tl, true }, Amount { "10.25", 10.25_tl, true },
             Amount { "", {}, true }, Amount { "1,23456", {}, false }, Amount { "abc", {}, false }, Amount { "1-2", {}, false },
             Amount { "- 12,5", -12.5_tl, true }, Amount { "+7", 7_tl, true }, Amount { "12,", 12_tl, true }, Amount { "1.234", 1.234_tl, true },
             Amount { "123456789012", {}, false },
             // Points only between groups of three when a comma is there: this was read as 123,4.
             Amount { "1.2.3,4", {}, false }, Amount { "1.2.3", {}, false } }) {
        SCOPED_TRACE(c.text);
        Money v;
        EXPECT_EQ(services::checkDifferenceAmount(QString::fromUtf8(c.text), &v).isEmpty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
}

TEST_F(DifferencePayroll, AllowanceListReadsTheWorkersOwnSalaryRows)
{
    // VIADE is zeroed on every TUR '1' row, so only the values set below count.
    exec(QStringLiteral("UPDATE ISCMAAS SET VIADE=0 WHERE TUR='1'"));
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR='1' AND PKAYNO=?"), { m_both });
    // m_both's own rows: VIADE 100 in month 1, a TUR "3" row in month 2, and VIADE 120 in month 3.
    salary(m_unit, m_both, 1, 1_tl, 0_tl, 0_tl, 0_tl, 0_tl, 100_tl);
    salary(m_unit, m_both, 2, 1_tl, 0_tl, 0_tl, 0_tl, 0_tl, 0_tl, "3"); // a bonus row: not an allowance
    salary(m_unit, m_both, 3, 1_tl, 0_tl, 0_tl, 0_tl, 0_tl, 120_tl);
    // A former holder of the same code, in January: not his allowance.
    exec(QStringLiteral("UPDATE ISCMAAS SET VIADE=77, PKOD=(SELECT PKOD FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?) WHERE TUR='1' AND AY=1 AND PKAYNO=?"),
        { m_unit, m_both, m_only1 });
    // Sets the 2026 VEROR percentages that the row's rate is built from.
    exec(QStringLiteral("UPDATE VEROR SET BEKOR=50, EV1OR=50, EV2OR=10, COC1OR=7.5, COC2OR=7.5 WHERE YIL='2026'"));

    const services::AllowanceList list = services::allowanceList(d(), kYear, 3, m_unit);
    ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    ASSERT_EQ(list.rows.size(), 1u);
    const services::AllowanceRow& r = list.rows[0];
    EXPECT_EQ(r.pkayno, m_both);
    // months[0] is January. The month-2 bonus row gives 0, and months[3], after the requested
    // month, is also 0.
    EXPECT_EQ(r.months[0], 100_tl);
    EXPECT_EQ(r.months[1], 0_tl);
    EXPECT_EQ(r.months[2], 120_tl);
    EXPECT_EQ(r.months[3], 0_tl);
    // paid() sums the months: 100 + 120 = 220.
    EXPECT_EQ(r.paid(), 220_tl);
    EXPECT_EQ(r.yearlyAllowance, 1'440_tl);
    // Married, spouse not working, two children: 50 + 10 + 2 x 7.5 = 75 %, the monthly rule's base.
    EXPECT_EQ(r.rate, engine::Rate::percent(75));
    // A worker with the status the salary helper stores (MHALI 'E', ESI 'H', DIGCOC 2), so
    // ASGINDMAT on the 2026 rates gives the base the list must show.
    engine::Worker w;
    w.mhali = 'E';
    w.esi = 'H';
    w.digcoc = 2;
    db::Error e;
    const std::optional<engine::TaxRates> tax = db::RateRows(d()).tax(kYear, QStringLiteral("1"), e);
    ASSERT_TRUE(tax.has_value());
    EXPECT_EQ(r.monthlyBase, engine::ASGINDMAT(w, *tax));
    // The yearly base is twelve times the monthly base.
    EXPECT_EQ(r.yearlyBase, r.monthlyBase * 12);
    // One unit is read with four queries.
    EXPECT_EQ(list.queries, 4);
    // "Tümü" reads with the same number of queries.
    EXPECT_EQ(services::allowanceList(d(), kYear, 3, 0).queries, 4);
}

} // namespace
