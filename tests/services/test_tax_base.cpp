// A worker's income-tax bases: base-only rows, corrections of one unit's row, the total as shown and
// what the monthly run makes of them; the yearly deduction list and the insured-staff list.
#include "services/printouts/tax_base.h"
#include "services/printouts/yearly.h"
#include "support/test_database.h"

#include "services/payroll/monthly_run.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using core::Money;
using services::Outcome;
using testing_support::scalar;

// Each test starts with no ISCMAAS rows and works on the lowest-numbered worker of unit 1.
class TaxBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // Clearing the payroll rows means every sum below comes only from what the test writes or
        // runs.
        exec(QStringLiteral("DELETE FROM ISCMAAS"));
        m_worker = scalar(d(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
        ASSERT_GT(m_worker, 0);
    }
    // Values are bound by position; a prepare or exec failure ends the test with the database
    // error and the SQL.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(d());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // Runs the monthly payroll for unit 1 in 2024 for the given month, replacing existing rows,
    // with an audit hook that always returns an empty string; the run must end Written.
    void run(int month)
    {
        services::Selection s;
        s.year = QStringLiteral("2024");
        s.month = month;
        s.unit = 1;
        const services::PayrollInputs in = services::PayrollInputs::load(d(), s);
        ASSERT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        services::RunOptions o;
        o.replaceExisting = true;
        o.unitText = QStringLiteral("1");
        o.audit = [](QSqlDatabase&, const QString&, const QString&) { return QString(); };
        const services::RunOutcome r = services::YAZHAZIRLA(d(), in, o);
        ASSERT_EQ(r.status, services::RunOutcome::Status::Written) << r.message.toStdString();
    }
    // Fields are unit, worker, payroll kind, year "2024" and month.
    db::BaseKey key(int bkod, const char* kind, int month) const { return { bkod, m_worker, QString::fromLatin1(kind), QStringLiteral("2024"), month }; }
    // Reads one value from the query and turns it into Money.
    Money stored(const QString& sql, const QVariantList& values) { return db::moneyOf(scalar(d(), sql, values)); }
    QSqlDatabase d() const { return m_db.database(); }

    testing_support::TestDatabase m_db { 12, 2024, 5 };
    int m_worker = 0;
};

// Months 1 to 3 are computed, then April gets a hand-entered 10,000 base and 2,000 second base;
// the grid, the total and May's cumulative TOPMAT must all count it.
TEST_F(TaxBases, AnAprilBaseOnlyRowCountsInTheGridTheTotalAndTheMayRunsCumulativeBase)
{
    for (int month = 1; month <= 3; ++month)
        run(month);
    const Money computed = stored(QStringLiteral("SELECT SUM(GVMAT) FROM ISCMAAS WHERE PKAYNO=? AND YIL='2024'"), { m_worker });
    const services::TaxBaseResult added = services::addBaseOnly(d(), key(1, "1", 4), Money::lira(10000), Money::lira(2000));
    ASSERT_EQ(added.outcome, Outcome::Done) << added.message.toStdString();
    // Only its key, PKOD and the two bases: no amounts, no payment state.
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=4 AND PKAYNO=? AND GELTOP IS NULL AND NET IS NULL "
                                         "AND ODE IS NULL AND PKOD IS NOT NULL"),
                  { m_worker }).toInt(),
        1);

    const services::TaxBaseView v = services::taxBases(d(), QStringLiteral("2024"), m_worker);
    ASSERT_EQ(v.bases.size(), 4u);
    EXPECT_EQ(v.bases[3].month, 4);
    EXPECT_EQ(v.bases[3].gvmat, Money::lira(10000));
    EXPECT_EQ(v.bases[3].gvmat1, Money::lira(2000));
    EXPECT_EQ(v.total, computed + Money::lira(10000));

    run(5);
    const Money topmat = stored(QStringLiteral("SELECT TOPMAT FROM ISCMAAS WHERE PKAYNO=? AND AY=5 AND TUR='1'"), { m_worker });
    EXPECT_EQ(topmat, computed + Money::lira(10000));
}

// A stored education-aid row (kind "5", written as the bonus's rows are) counts as a bonus row does: in
// the grid under its own name, in the total, and in the next monthly run's cumulative base.
TEST_F(TaxBases, AnEducationAidRowCountsAsABonusRowDoes)
{
    for (int month = 1; month <= 3; ++month)
        run(month);
    const Money computed = stored(QStringLiteral("SELECT SUM(GVMAT) FROM ISCMAAS WHERE PKAYNO=? AND YIL='2024'"), { m_worker });
    const struct {
        const char* kind;
        const char* name;
    } cases[] = { { "3", "İKRAMİYE" }, { "5", "EĞİTİM YARDIMI" } };
    // Holds May's cumulative base for each kind, so the two kinds can be compared at the end.
    std::vector<Money> cumulative;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The April row differs between cases only in TUR; GVMAT is 1445 and GVMAT1 is 0.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVTUT, SSKMATRAH, GELTOP, GVMAT, GVMAT1, GELVER, "
                            "DAMVER, KESTOP, NET) VALUES (1, ?, ?, '2024', 4, '1', 1700, 1700, 1700, 1445, 0, 216.75, 12.9, 229.65, 1470.35)"),
            { m_worker, QString::fromLatin1(c.kind) });
        const services::TaxBaseView v = services::taxBases(d(), QStringLiteral("2024"), m_worker);
        ASSERT_EQ(v.bases.size(), 4u);
        EXPECT_EQ(v.bases[3].month, 4);
        EXPECT_EQ(services::baseKindName(v.bases[3].kind), QString::fromUtf8(c.name));
        // The total adds only GVMAT, 1445, and not gross or net amounts such as GELTOP 1700.
        EXPECT_EQ(v.total, computed + Money::fromDouble(1445));
        run(5);
        cumulative.push_back(stored(QStringLiteral("SELECT TOPMAT FROM ISCMAAS WHERE PKAYNO=? AND AY=5 AND TUR='1'"), { m_worker }));
        EXPECT_EQ(cumulative.back(), computed + Money::fromDouble(1445));
        // Removes the April row and May's computed rows, so the next case again starts from months
        // 1 to 3 only.
        exec(QStringLiteral("DELETE FROM ISCMAAS WHERE AY>=4"));
    }
    // Kind "5" gives May the same cumulative base that kind "3" does.
    EXPECT_EQ(cumulative[0], cumulative[1]);
    // Its base can be entered by hand too, under its own caption.
    EXPECT_EQ(services::addBaseOnly(d(), key(1, "5", 4), Money::lira(7), Money()).outcome, Outcome::Done);
    EXPECT_EQ(services::baseEntryCaption(QStringLiteral("5")), QStringLiteral("Eğitim Yardımı Matrah Giriş"));
}

TEST_F(TaxBases, ABaseOnlyRowIsRefusedWithoutWritingAnything)
{
    // Only March is computed, so month 3 has a computed row while April is still free.
    run(3);
    const int other = scalar(d(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=2")).toInt();
    // Each case gives a key, an optional base and the expected text; an empty text means any
    // non-empty refusal is accepted. Kind "7" is outside 1 to 5.
    struct Case {
        const char* name;
        db::BaseKey key;
        std::optional<Money> base;
        QString message;
    } cases[] = {
        { "no month", key(1, "1", 0), Money::lira(5), services::kMonthMissing },
        { "no base", key(1, "1", 4), std::nullopt, services::kBaseMissing },
        { "a month the monthly payroll computed", key(1, "1", 3), Money::lira(5), services::kBaseExists },
        { "no kind of payroll", key(1, "7", 4), Money::lira(5), QStringLiteral("DİKKAT! Bordro türü 1 (Maaş), 2 (Fark), 3 (İkramiye), 4 (Mesai) ya da 5 (Eğitim Yardımı) olmalıdır..") },
        { "no active record in the unit", { 2, m_worker, QStringLiteral("1"), QStringLiteral("2024"), 4 }, Money::lira(5), {} },
    };
    // The row count before the attempts must be the same afterwards, so a refusal writes nothing.
    const int before = scalar(d(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt();
    for (const Case& c : cases) {
        const services::TaxBaseResult r = services::addBaseOnly(d(), c.key, c.base, Money());
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.message, c.message) << c.name;
        } else {
            EXPECT_FALSE(r.message.isEmpty()) << c.name;
        }
    }
    EXPECT_EQ(scalar(d(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt(), before);
    EXPECT_NE(other, m_worker);
    // Added once, the same key again is a duplicate.
    ASSERT_EQ(services::addBaseOnly(d(), key(1, "2", 4), Money::lira(5), Money()).outcome, Outcome::Done);
    // The second add on the same key is refused as existing, even though its amount differs.
    EXPECT_EQ(services::addBaseOnly(d(), key(1, "2", 4), Money::lira(6), Money()).message, services::kBaseExists);
}

TEST_F(TaxBases, ACorrectionWritesTheHandedUnitsOwnRowOnly)
{
    // The worker is paid in two units in April: 3,000 in unit 1 and 1,000 in unit 2.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GVMAT, GVMAT1) VALUES (1, ?, '1', '2024', 4, 3000, 300)"), { m_worker });
    // The worker is paid in two units in April: 3,000 with 300 in unit 1, and 1,000 with 100 in
    // unit 2.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GVMAT, GVMAT1) VALUES (2, ?, '1', '2024', 4, 1000, 100)"), { m_worker });
    const services::TaxBaseView v = services::taxBases(d(), QStringLiteral("2024"), m_worker);
    // The grid has one line per month, summing the units: 3,000 + 1,000 = 4,000.
    ASSERT_EQ(v.bases.size(), 1u);
    EXPECT_EQ(v.bases[0].gvmat, Money::lira(4000));

    // "Düzelt" shows unit 1's own row, not the grid's sum.
    const std::optional<db::StoredBase> own = services::storedBase(d(), key(1, "1", 4), nullptr);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->gvmat, Money::lira(3000));
    EXPECT_EQ(own->gvmat1, Money::lira(300));

    // Only unit 1 changes, to 3,500; unit 2 keeps 1,000, so the total becomes 3,500 + 1,000 =
    // 4,500.
    ASSERT_EQ(services::correctBase(d(), key(1, "1", 4), Money::lira(3500), Money::lira(350)).outcome, Outcome::Done);
    EXPECT_EQ(stored(QStringLiteral("SELECT GVMAT FROM ISCMAAS WHERE BKOD=1 AND PKAYNO=?"), { m_worker }), Money::lira(3500));
    EXPECT_EQ(stored(QStringLiteral("SELECT GVMAT FROM ISCMAAS WHERE BKOD=2 AND PKAYNO=?"), { m_worker }), Money::lira(1000));
    EXPECT_EQ(services::taxBases(d(), QStringLiteral("2024"), m_worker).total, Money::lira(4500));

    // A key without a row says so and changes nothing.
    const services::TaxBaseResult missing = services::correctBase(d(), key(1, "3", 4), Money::lira(1), Money());
    EXPECT_EQ(missing.outcome, Outcome::Refused);
    EXPECT_FALSE(missing.message.isEmpty());
    // Unit 3 has no row for this worker, so nothing is found.
    EXPECT_FALSE(services::storedBase(d(), key(3, "1", 4), nullptr).has_value());
}

// Judging by the cases, fromUnits counts ten-thousandths of a lira. So 12345000 is 1.234,50, and
// 9999950 is 999,995, which rounds up to 1.000,00. Each text is right-aligned to 18 characters,
// with dots between thousands and a decimal comma.
TEST(TaxBaseText, TheTotalIsGroupedRightAlignedWithTwoDecimals)
{
    struct Case {
        Money total;
        const char* text;
    } cases[] = {
        { Money::fromUnits(12345000), "          1.234,50" },
        { Money(), "              0,00" },
        { Money::fromUnits(12345678912), "      1.234.567,89" },
        { Money::fromUnits(9999950), "          1.000,00" },
        { Money::lira(-250), "           -250,00" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::totalBaseText(c.total), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(TaxBases, TheYearlyDeductionListTitlesItsColumnsByHarno)
{
    // Clears the deduction definitions, so only the three inserted below give titles.
    exec(QStringLiteral("DELETE FROM ISCKES"));
    // Stored out of order: column n is still deduction n.
    for (const auto& [harno, name] : { std::pair { 3, "LOJMAN" }, std::pair { 1, "KOOPERATİF" }, std::pair { 2, "AİDAT" } })
        exec(QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, AKTIF) VALUES (?, ?, 'E')"), { harno, QString::fromUtf8(name) });
    // February has KES1 10, KES3 30 and ICRA 5; January has KES1 10.5; the 2023 row of 99 is
    // outside the year asked for.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KES1, KES3, ICRA) VALUES (1, ?, '1', '2024', 2, 10, 30, 5)"), { m_worker });
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KES1, KES3, ICRA) VALUES (1, ?, '1', '2024', 1, 10.5, 0, 0)"), { m_worker });
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KES1) VALUES (1, ?, '1', '2023', 1, 99)"), { m_worker });
    const services::DeductionSummary s = services::deductionSummary(d(), QStringLiteral("2024"), 1, m_worker);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // Titles follow HARNO, not insert order; no HARNO 4 is defined, so the fourth title is empty.
    EXPECT_EQ(s.titles[0], QStringLiteral("KOOPERATİF"));
    EXPECT_EQ(s.titles[1], QStringLiteral("AİDAT"));
    EXPECT_EQ(s.titles[2], QStringLiteral("LOJMAN"));
    EXPECT_TRUE(s.titles[3].isEmpty());
    // Only the two 2024 rows are listed, ordered by month, so January comes first although it was
    // inserted after February.
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].month, 1);
    // 10 + 10.5 = 20.5 lira, which is 205000 units; the 2023 value of 99 is left out.
    EXPECT_EQ(s.totals[0], Money::fromUnits(205000));
    EXPECT_EQ(s.totals[2], Money::lira(30));
    EXPECT_EQ(s.icraTotal, Money::lira(5));
    EXPECT_FALSE(s.header.name.isEmpty());

    // A worker without rows in the year: no rows, totals of 0,00.
    const services::DeductionSummary none = services::deductionSummary(d(), QStringLiteral("2022"), 1, m_worker);
    EXPECT_TRUE(none.error.isEmpty());
    EXPECT_TRUE(none.rows.empty());
    for (const Money& t : none.totals)
        EXPECT_EQ(t, Money());
}

TEST_F(TaxBases, TheInsuredListHasOneLinePerPersonAndWorkersOnlyWhenAsked)
{
    const int persons = scalar(d(), QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt();
    // A second unit row for the worker, and one person who is not a worker.
    exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR, KIDEM) VALUES (?, 6, '99', 'E', 40)"), { m_worker });
    exec(QStringLiteral("UPDATE SICIL SET TUR='M' WHERE PKAYNO=(SELECT MAX(PKAYNO) FROM SICIL)"));
    const services::InsuredList all = services::insuredList(d(), false);
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    // Even with two unit rows for the worker, there is still one line per SICIL person.
    EXPECT_EQ(int(all.people.size()), persons);
    for (const db::InsuredPerson& p : all.people) {
        if (p.pkayno == m_worker) {
            // The worker's line shows 40, the KIDEM of the added unit-6 row.
            EXPECT_EQ(p.seniority, 40);
        }
    }
    // The person marked TUR='M' is dropped when only workers are asked for.
    EXPECT_EQ(int(services::insuredList(d(), true).people.size()), persons - 1);
    EXPECT_EQ(services::insuranceKindText(QStringLiteral("2")), QStringLiteral("Aday,Çırak,Öğrenci"));
}

} // namespace
