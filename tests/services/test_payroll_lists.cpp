// The payroll lists over a small month: which units each staff kind keeps, the companion amounts of the bank
// list, the deduction summary, the detail lists' date range, bad choices, and a constant number of statements.
#include "services/printouts/lists.h"
#include "services/printouts/pension_list.h"
#include "db/query.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <set>

namespace {

using services::ListKind;
using services::StaffFilter;

// Converts a plain amount into core::Money through core::Money::fromDouble, so expected values can
// be written as lira(1360) or lira(30.36) next to what the lists return.
core::Money lira(double v) { return core::Money::fromDouble(v); }

class PayrollLists : public ::testing::Test {
protected:
    // Every test starts from month 3 of 2024 with three workers, each in his own unit and each
    // with one kind "1" row of NET 1000, so the lists see exactly one row per unit before a test
    // adds its own.
    void SetUp() override
    {
        // The helpers all go through m_db.database(), so a database that failed to open stops the
        // test here with its error text rather than failing on every later statement.
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        // Units 1 "N", 2 "S", 3 "D"; worker n works in unit n.
        for (const auto& [bkod, mtur] : { std::pair { 1, "N" }, std::pair { 2, "S" }, std::pair { 3, "D" } })
            exec(QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF, TAS, TUN) VALUES (?, 'I', ?, ?, 'A', 'Ali Veli', 'Memur')"),
                { bkod, QStringLiteral("BİRİM %1").arg(bkod), QString::fromLatin1(mtur) });
        // The two unions share one name and differ only in SENKOD; union 1 carries the address
        // that the detail test reads back, and union 2 lets NamesakeUnionsAreListedApart pick by
        // code.
        exec(QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ADRES, BHNO) VALUES (1, 'I', 'GENEL-İŞ', 'ANKARA', 'TR01')"));
        exec(QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA) VALUES (2, 'I', 'GENEL-İŞ')"));
        for (int p = 1; p <= 3; ++p) {
            worker(p);
            exec(QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR, YEVMIYE) VALUES (?, ?, ?, 'E', 1000)"), { p, p, QString::number(p) });
            row(p, p, QStringLiteral("1"), 3, 1000);
        }
    }

    // Prepares the statement and binds the values by position in list order. A failing ASSERT here
    // only leaves this helper, so the calling test goes on and reports its own mismatches as well.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(m_db.database());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // TCKNO is 10000000000 + p, so worker 3 gets "10000000003". The name defaults to "İşçi<p>";
    // NamesakeMembersAreSeparateChoices passes "İşçi1" to give worker 4 the same name as worker 1.
    void worker(int p, const QString& name = {})
    {
        exec(QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI, SSN, BHN, DTAR) VALUES (?, 'I', ?, ?, 'Deneme', ?, ?, '01.01.1980')"),
            { p, QString::number(10000000000LL + p), name.isEmpty() ? QStringLiteral("İşçi%1").arg(p) : name, QStringLiteral("SSN%1").arg(p),
                QStringLiteral("BHN%1").arg(p) });
    }
    // A stored row whose every listed amount is above 0.
    void row(int p, int bkod, const QString& tur, int month, double net, const QString& year = QStringLiteral("2024"))
    {
        // The fixed amounts carry the arithmetic of the tests: SG 30, SSKMATRAH 2000, SIGHI +
        // SIGHD = 680, ISSIZI + ISSIZD = 60, GELVER 255, DAMVER 15.18, SENDIKA 25, BES 30, KES3 9
        // and KESTOP 900, so two rows summed give 1360, 120, 510 and 30.36.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, SG, CG, SSKMATRAH, SIGHI, SIGHD, ISSIZI, ISSIZD, "
                            "GVMAT, GVOR, GELVER, DVMAT, DAMVER, SENDIKA, SENKOD, ICRA, KIRA, BES, KES1, KES2, KES3, KESTOP, VIADE, HIZBOR) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, 30, 30, 2000, 280, 400, 20, 40, 1700, 15, 255, 2000, 15.18, 25, 1, 10, 5, 30, 7, 8, 9, 900, 0, 0)"),
            { bkod, p, tur, year, month, QString::number(p), net });
    }
    // Asks for a list of year 2024, month 3 by default. The expectations of the first test show
    // that unit 0 lists every unit.
    services::PayrollList list(ListKind kind, StaffFilter staff = StaffFilter::All, int unit = 0, int month = 3)
    {
        services::ListRequest r;
        r.kind = kind;
        r.year = QStringLiteral("2024");
        r.month = month;
        r.unit = unit;
        r.staff = staff;
        return services::readPayrollList(m_db.database(), r);
    }
    // Collects the BKOD of every row into a set, so it shows which units a list keeps, not how
    // many rows it has.
    static std::set<int> units(const services::PayrollList& l)
    {
        std::set<int> u;
        const auto c = l.rows.columns.indexOf(QStringLiteral("BKOD"));
        for (const auto& r : l.rows.rows)
            u.insert(r[c].toInt());
        return u;
    }
    // Finds the column by its name in the list's header, then reads the cell of the given row as
    // money.
    static core::Money cell(const services::PayrollList& l, int row, const char* column)
    {
        return db::moneyOf(l.rows.rows.at(row).at(l.rows.columns.indexOf(QString::fromLatin1(column))));
    }
    // Returns the amount of the first summary line with this caption. A missing caption is
    // recorded as a non-fatal failure and gives an empty Money, which then also fails the caller's
    // comparison.
    static core::Money summaryLine(const services::PayrollList& l, const QString& caption)
    {
        for (const services::SummaryLine& s : l.summary)
            if (s.caption == caption)
                return s.amount;
        ADD_FAILURE() << caption.toStdString();
        return {};
    }

    testing_support::TestDatabase m_db;
};

// The units are typed N, S and D in SetUp. The expected sets show the rules: a Permanent filter
// keeps unit 1 only, except for the union list, which keeps 1 and 3; a Contract filter keeps unit
// 2; the All filter keeps every unit.
TEST_F(PayrollLists, EachStaffKindKeepsTheUnitsOfItsRule)
{
    // The bonus list reads kind "3" rows, the education aid's list kind "5": give every unit one of each.
    for (int p = 1; p <= 3; ++p) {
        row(p, p, QStringLiteral("3"), 3, 100);
        row(p, p, QStringLiteral("5"), 3, 250);
    }
    const std::set<int> all { 1, 2, 3 }, permanent { 1 }, notContract { 1, 3 }, contract { 2 };
    struct Case {
        ListKind kind;
        std::set<int> permanentUnits; // "Sürekli İşçi"
    };
    const Case cases[] = {
        { ListKind::Bank, permanent }, { ListKind::Staff, permanent }, { ListKind::Insurance, permanent },
        { ListKind::Unemployment, permanent }, { ListKind::Union, notContract }, { ListKind::Special, permanent },
        { ListKind::Garnishment, permanent }, { ListKind::Rent, permanent }, { ListKind::Tax, permanent },
        { ListKind::Bonus, permanent }, { ListKind::Pension, permanent }, { ListKind::Base, permanent },
        { ListKind::Education, permanent },
    };
    for (const Case& c : cases) {
        const QString name = services::listKindInfo(c.kind).name;
        // Each kind is read three times: unfiltered, Permanent and Contract.
        const services::PayrollList a = list(c.kind), n = list(c.kind, StaffFilter::Permanent), s = list(c.kind, StaffFilter::Contract);
        ASSERT_TRUE(a.ok() && n.ok() && s.ok()) << name.toStdString() << a.error.toStdString();
        EXPECT_EQ(units(a), all) << name.toStdString();
        EXPECT_EQ(units(n), c.permanentUnits) << name.toStdString();
        EXPECT_EQ(units(s), contract) << name.toStdString();
        // Choosing unit 2 with no staff filter must give the same unit as the Contract filter.
        EXPECT_EQ(units(list(c.kind, StaffFilter::All, 2)), contract) << name.toStdString();
    }
    // Each of the two lists pays its own kind's rows only.
    for (const auto& [kind, net] : { std::pair { ListKind::Bonus, 100 }, std::pair { ListKind::Education, 250 } }) {
        const services::PayrollList l = list(kind);
        // Three rows, not six, shows that the kind "1" salary rows stay off these lists; the
        // totals are 3 × 100 = 300 for the bonus and 3 × 250 = 750 for the education aid.
        EXPECT_EQ(l.rows.rows.size(), 3);
        EXPECT_EQ(l.total(QStringLiteral("NET")), lira(3 * net));
    }
    // The summary sums the same units: dues of 25 per salary row.
    EXPECT_EQ(summaryLine(list(ListKind::Summary), QStringLiteral("Sendika Aidatı")), lira(75));
    EXPECT_EQ(summaryLine(list(ListKind::Summary, StaffFilter::Permanent), QStringLiteral("Sendika Aidatı")), lira(50));
    EXPECT_EQ(summaryLine(list(ListKind::Summary, StaffFilter::Contract), QStringLiteral("Sendika Aidatı")), lira(25));
}

TEST_F(PayrollLists, BankListAddsCompanionAmountsByItsRules)
{
    // Worker 1 (unit "N"): difference 150, bonus 200, overtime 300, education aid 400. Worker 3 (unit "D"): the same.
    for (int p : { 1, 3 }) {
        row(p, p, QStringLiteral("2"), 3, 150);
        row(p, p, QStringLiteral("3"), 3, 200);
        row(p, p, QStringLiteral("4"), 3, 300);
        row(p, p, QStringLiteral("5"), 3, 400);
    }
    struct Case {
        const char* what;
        bool bonus, difference, overtime;
        QString fmdur;
        // With every switch on, worker 1 gets 1000 + 150 + 200 + 300 + 400 = 2050, while worker 3
        // in the D unit gets only the difference, 1000 + 150 = 1150.
        double unitN, unitD; // NETTUT of workers 1 and 3
        bool education = false;
    };
    const Case cases[] = {
        { "no switch", false, false, false, QStringLiteral("A"), 1000, 1000 },
        { "difference", false, true, false, QStringLiteral("A"), 1150, 1150 },
        { "bonus: not for a D unit", true, false, false, QStringLiteral("A"), 1200, 1000 },
        { "overtime paid by its own payroll", false, false, true, QStringLiteral("A"), 1300, 1000 },
        { "overtime merged with the salary", false, false, true, QStringLiteral("M"), 1000, 1000 },
        { "all but the education aid", true, true, true, QStringLiteral("A"), 1650, 1150 },
        { "education aid: as the bonus, not for a D unit", false, false, false, QStringLiteral("A"), 1400, 1000, true },
        { "all", true, true, true, QStringLiteral("A"), 2050, 1150, true },
    };
    for (const Case& c : cases) {
        // FMDUR is set on every PTANIM row before each case. With "M" the overtime switch adds
        // nothing, as the "merged" case expects 1000.
        exec(QStringLiteral("UPDATE PTANIM SET FMDUR=?"), { c.fmdur });
        services::ListRequest r;
        r.kind = ListKind::Bank;
        r.year = QStringLiteral("2024");
        r.month = 3;
        r.addBonus = c.bonus;
        r.addDifference = c.difference;
        r.addOvertime = c.overtime;
        r.addEducation = c.education;
        const services::PayrollList l = services::readPayrollList(m_db.database(), r);
        ASSERT_TRUE(l.ok()) << l.error.toStdString();
        // Rows 0 and 2 are read as workers 1 and 3, so the list is expected in unit order.
        ASSERT_EQ(l.rows.rows.size(), 3) << c.what;
        // EGITIM is only filled when addEducation is set, even though the kind "5" row exists in
        // every case.
        EXPECT_EQ(cell(l, 0, "EGITIM"), lira(c.education ? 400 : 0)) << c.what;
        EXPECT_EQ(cell(l, 0, "NETTUT"), lira(c.unitN)) << c.what;
        EXPECT_EQ(cell(l, 2, "NETTUT"), lira(c.unitD)) << c.what;
        // Worker 2 in unit S has no companion rows, so his 1000 is fixed; for the "all" case the
        // total is 2050 + 1000 + 1150 = 4200.
        EXPECT_EQ(l.total(QStringLiteral("NETTUT")), lira(c.unitN + 1000 + c.unitD)) << c.what;
    }
}

TEST_F(PayrollLists, AWorkersDifferenceIsAddedOnceWhenHeHasRowsInTwoUnits)
{
    // Worker 1 also has a salary row in unit 2; his one difference belongs to unit 1.
    row(1, 2, QStringLiteral("1"), 3, 500);
    // The difference row is stored under unit 1, while worker 1 now has salary rows in units 1 and
    // 2.
    row(1, 1, QStringLiteral("2"), 3, 150);
    services::ListRequest r;
    r.kind = ListKind::Bank;
    r.year = QStringLiteral("2024");
    r.month = 3;
    r.addDifference = true;
    const services::PayrollList l = services::readPayrollList(m_db.database(), r);
    ASSERT_TRUE(l.ok());
    EXPECT_EQ(l.total(QStringLiteral("FARK")), lira(150));
    // 1000 + 500 + 1000 + 1000 + 150 = 3650: both of worker 1's salary rows, the other two
    // workers, and the difference counted once, not once per row of his.
    EXPECT_EQ(l.total(QStringLiteral("NETTUT")), lira(1000 + 500 + 1000 + 1000 + 150));
    // Each unit's own list: the difference with unit 1 only.
    r.unit = 2;
    // Unit 2 holds one of worker 1's salary rows but not his difference, so its FARK total stays
    // zero.
    EXPECT_EQ(services::readPayrollList(m_db.database(), r).total(QStringLiteral("FARK")), core::Money());
    r.unit = 1;
    EXPECT_EQ(services::readPayrollList(m_db.database(), r).total(QStringLiteral("FARK")), lira(150));
}

TEST_F(PayrollLists, InsuranceUnemploymentAndTaxAddTheirCompanionRows)
{
    // With both switches on and unit 1 chosen, each list adds only its own companion, and the
    // single row that results is checked.
    row(1, 1, QStringLiteral("3"), 3, 100); // bonus: its premiums and days
    row(1, 1, QStringLiteral("2"), 3, 100); // difference: its taxes
    services::ListRequest r;
    r.year = QStringLiteral("2024");
    r.month = 3;
    r.unit = 1;
    r.addBonus = r.addDifference = true;
    r.kind = ListKind::Insurance;
    services::PayrollList l = services::readPayrollList(m_db.database(), r);
    ASSERT_EQ(l.rows.rows.size(), 1);
    // SG 60 is 30 for the salary row plus 30 for the bonus. The difference row is not counted
    // here, or SG would be 90.
    EXPECT_EQ(l.rows.rows[0][l.rows.columns.indexOf(QStringLiteral("SG"))].toDouble(), 60.0);
    EXPECT_EQ(cell(l, 0, "TOPLAM"), lira(2 * (280 + 400)));
    r.kind = ListKind::Unemployment;
    // 2 × (20 + 40) = 120: the unemployment premiums of the salary row and of the bonus row.
    EXPECT_EQ(cell(services::readPayrollList(m_db.database(), r), 0, "TOPLAM"), lira(2 * 60));
    r.kind = ListKind::Tax;
    l = services::readPayrollList(m_db.database(), r);
    // 510 = 2 × 255 and 30.36 = 2 × 15.18: the tax list adds the difference row's taxes to the
    // salary row's.
    EXPECT_EQ(cell(l, 0, "GELVER"), lira(510));
    EXPECT_EQ(cell(l, 0, "DAMVER"), lira(30.36));
}

// The education aid's premiums and days join the insurance and unemployment lists as the bonus's do,
// each only with its own switch.
TEST_F(PayrollLists, InsuranceAndUnemploymentAddTheEducationAidAsTheBonus)
{
    row(1, 1, QStringLiteral("3"), 3, 100);
    row(1, 1, QStringLiteral("5"), 3, 100);
    const struct {
        bool bonus, education;
        int added; // companion rows added to the salary row
    } cases[] = { { false, false, 0 }, { true, false, 1 }, { false, true, 1 }, { true, true, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " education " << c.education);
        services::ListRequest r;
        r.year = QStringLiteral("2024");
        r.month = 3;
        r.unit = 1;
        r.addBonus = c.bonus;
        r.addEducation = c.education;
        r.kind = ListKind::Insurance;
        const services::PayrollList l = services::readPayrollList(m_db.database(), r);
        ASSERT_EQ(l.rows.rows.size(), 1);
        EXPECT_EQ(l.rows.rows[0][l.rows.columns.indexOf(QStringLiteral("SG"))].toDouble(), 30.0 * (1 + c.added));
        EXPECT_EQ(cell(l, 0, "SSKMATRAH"), lira(2000 * (1 + c.added)));
        EXPECT_EQ(cell(l, 0, "TOPLAM"), lira((280 + 400) * (1 + c.added)));
        r.kind = ListKind::Unemployment;
        EXPECT_EQ(cell(services::readPayrollList(m_db.database(), r), 0, "TOPLAM"), lira(60 * (1 + c.added)));
    }
}

TEST_F(PayrollLists, JanuarySummaryOfOneUnitSumsOnlyItsJanuaryRows)
{
    row(1, 1, QStringLiteral("1"), 1, 1000);
    // GELVER 111 marks the single January row of unit 1, so the summary can only show 111 if it
    // reads that row alone.
    exec(QStringLiteral("UPDATE ISCMAAS SET GELVER=111 WHERE AY=1 AND BKOD=1"));
    // Worker 2's January row lies in unit 2 and must stay out of unit 1's summary, as must every
    // month 3 row.
    row(2, 2, QStringLiteral("1"), 1, 1000);
    const services::PayrollList l = list(ListKind::Summary, StaffFilter::All, 1, 1);
    ASSERT_TRUE(l.ok()) << l.error.toStdString();
    EXPECT_EQ(summaryLine(l, QStringLiteral("Gelir Vergisi Tutarı")), lira(111));
    // 900 is the KESTOP of that one row.
    EXPECT_EQ(summaryLine(l, QStringLiteral("Toplam Kesinti")), lira(900));
}

TEST_F(PayrollLists, AnInactiveStandingDeductionKeepsItsSummaryLineHidden)
{
    // The ISCKES rows with HARNO 2 and 3 are expected to exist already; HARNO 2 is switched off
    // and HARNO 3 switched on under a new name.
    exec(QStringLiteral("UPDATE ISCKES SET AKTIF='H' WHERE HARNO=2"));
    exec(QStringLiteral("UPDATE ISCKES SET AKTIF='E', KESADI='Sosyal Yardım' WHERE HARNO=3"));
    const services::PayrollList l = list(ListKind::Summary);
    std::vector<std::pair<QString, bool>> deductions;
    for (const services::SummaryLine& s : l.summary)
        if (s.caption == QStringLiteral("Yardımlaşma Sandığı") || s.caption == QStringLiteral("Kooperatif") || s.caption == QStringLiteral("Sosyal Yardım"))
            deductions.emplace_back(s.caption, s.shown);
    const std::vector<std::pair<QString, bool>> expected { { QStringLiteral("Yardımlaşma Sandığı"), true },
        { QStringLiteral("Kooperatif"), false }, { QStringLiteral("Sosyal Yardım"), true } };
    // A vector is compared, so the three captions must also appear in this order; the inactive one
    // is still listed, with shown false.
    EXPECT_EQ(deductions, expected);
    // 27 = three salary rows × KES3 of 9, so HARNO 3's amount comes from KES3.
    EXPECT_EQ(summaryLine(l, QStringLiteral("Sosyal Yardım")), lira(27));
}

TEST_F(PayrollLists, UnknownChoicesAreRefusedWithTheProgramsMessage)
{
    struct Case {
        int unit, senkod, month;
        const char* message;
    };
    // The union list with an unknown unit, an unknown union code or month 13 is refused with the
    // exact message, and no rows are returned.
    const Case cases[] = {
        { 99, 0, 3, "DİKKAT! 99 KODLU BİRİM BULUNAMADI.." },
        { 0, 99, 3, "DİKKAT! 99 KODLU SENDİKA BULUNAMADI.." },
        { 0, 0, 13, "DİKKAT! AY 1 İLE 12 ARASINDA OLMALIDIR.." },
    };
    for (const Case& c : cases) {
        services::ListRequest r;
        r.kind = ListKind::Union;
        r.year = QStringLiteral("2024");
        r.month = c.month;
        r.unit = c.unit;
        r.senkod = c.senkod;
        const services::PayrollList l = services::readPayrollList(m_db.database(), r);
        EXPECT_TRUE(l.refused);
        EXPECT_EQ(l.error, QString::fromUtf8(c.message));
        EXPECT_TRUE(l.rows.rows.isEmpty());
    }
}

TEST_F(PayrollLists, NamesakeUnionsAreListedApart)
{
    // Only worker 2's row moves to union 2; both unions have the same name, so the list must pick
    // by SENKOD.
    exec(QStringLiteral("UPDATE ISCMAAS SET SENKOD=2 WHERE PKAYNO=2"));
    services::ListRequest r;
    r.kind = ListKind::Union;
    r.year = QStringLiteral("2024");
    r.month = 3;
    r.senkod = 2;
    const services::PayrollList l = services::readPayrollList(m_db.database(), r);
    ASSERT_EQ(l.rows.rows.size(), 1);
    EXPECT_EQ(units(l), std::set<int> { 2 });
    // unionYear is the year's dues of the chosen union; only the month 3 row exists, so it is the
    // one row's 25.
    EXPECT_EQ(l.unionYear, lira(25));
}

TEST_F(PayrollLists, DetailListsShowTheRowsOfTheDateRange)
{
    // Worker 1 now has 2024 rows for months 1 to 4 and a 2023 row for month 3, which no 2024 range
    // may reach.
    for (int m : { 1, 2, 4 })
        row(1, 1, QStringLiteral("1"), m, 1000);
    row(1, 1, QStringLiteral("1"), 3, 1000, QStringLiteral("2023"));
    struct Case {
        const char* from;
        const char* to;
        int rows;
        const char* message;
    };
    // 5 = worker 1's January and February rows plus the three March rows; the 15th alone gives the
    // three March rows; 16 March to 14 April gives 0, as the April row falls on the 15th.
    const Case cases[] = {
        // January to March 2024: the rows dated the 15th of each month, every unit.
        { "01.01.2024", "31.03.2024", 5, "" },
        { "15.03.2024", "15.03.2024", 3, "" },
        { "16.03.2024", "14.04.2024", 0, "" },
        { "", "31.03.2024", 0, "Başlama Tarihini Giriniz" },
        { "01.01.2024", "", 0, "Bitiş Tarihini Giriniz" },
        { "01.01.2024", "31.02.2024", 0, "Dikkat!! Tarih formatı uygun değil.." },
        { "1.1.24", "31.03.2024", 0, "Dikkat!! Tarih formatı uygun değil.." },
    };
    for (const Case& c : cases) {
        services::DetailRequest r;
        r.from = QString::fromLatin1(c.from);
        r.to = QString::fromLatin1(c.to);
        for (bool pension : { false, true }) {
            const services::DetailList l = pension ? services::readPensionDetail(m_db.database(), r) : services::readUnionDetail(m_db.database(), r);
            EXPECT_EQ(l.error, QString::fromUtf8(c.message)) << c.from << c.to;
            EXPECT_EQ(l.rows.rows.size(), c.rows) << c.from << " " << c.to << " " << pension;
            // Each row is worth 30 on the pension list (BES) and 25 on the union list (SENDIKA),
            // so a range of 5 rows totals 150 and 125.
            EXPECT_EQ(l.total, lira((pension ? 30 : 25) * c.rows)) << c.from;
        }
    }
    services::DetailRequest r;
    r.from = QStringLiteral("01.01.2024");
    r.to = QStringLiteral("31.12.2024");
    r.pkayno = 1;
    r.unit = 1;
    r.senkod = 1;
    const services::DetailList one = services::readUnionDetail(m_db.database(), r);
    // Worker 1's four 2024 rows, months 1 to 4; the 2023 row falls outside the range.
    EXPECT_EQ(one.rows.rows.size(), 4);
    EXPECT_EQ(one.unitText, QStringLiteral("BİRİM 1"));
    EXPECT_EQ(one.chosenUnion.address, QStringLiteral("ANKARA"));
    r.pkayno = 77;
    EXPECT_EQ(services::readUnionDetail(m_db.database(), r).error, QStringLiteral("DİKKAT! 77 KAYIT NOLU PERSONEL BULUNAMADI.."));
}

TEST_F(PayrollLists, NamesakeMembersAreSeparateChoices)
{
    // Worker 4 gets the same name as worker 1 and a month 3 row in unit 1.
    worker(4, QStringLiteral("İşçi1"));
    row(4, 1, QStringLiteral("1"), 3, 1000);
    const std::vector<services::Member> members = services::unionMembers(m_db.database(), QStringLiteral("2024"), 0, 0, nullptr);
    int namesakes = 0;
    for (const services::Member& m : members)
        namesakes += m.name == QStringLiteral("İşçi1 Deneme");
    EXPECT_EQ(namesakes, 2);
    services::DetailRequest r;
    r.from = QStringLiteral("01.01.2024");
    r.to = QStringLiteral("31.12.2024");
    r.pkayno = 4;
    // Choosing worker 4 by PKAYNO gives only his own row, not worker 1's as well.
    EXPECT_EQ(services::readPensionDetail(m_db.database(), r).rows.rows.size(), 1);
}

TEST_F(PayrollLists, StatementsPerListDoNotGrowWithTheWorkers)
{
    auto statements = [&](ListKind kind) {
        services::ListRequest r;
        r.kind = kind;
        r.year = QStringLiteral("2024");
        r.month = 3;
        // All three switches are on, so the lists also go through the steps that add companion
        // rows.
        r.addBonus = r.addDifference = r.addOvertime = true;
        const services::PayrollList l = services::readPayrollList(m_db.database(), r);
        EXPECT_TRUE(l.ok()) << l.error.toStdString();
        return l.statements;
    };
    // Rows inserted in one transaction with statements prepared once.
    auto addWorkers = [&](int from, int to) {
        QSqlDatabase d = m_db.database();
        db::UnitOfWork work(d);
        db::PreparedStatement sicil(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI) VALUES (?, 'I', ?, ?, 'Deneme')"));
        db::PreparedStatement rows(d, QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, NET, SENDIKA, SENKOD, BES, KES1, ICRA, KIRA) "
                                                     "VALUES (?, ?, ?, '2024', 3, 1000, 25, 1, 30, 7, 10, 5)"));
        for (int p = from; p <= to; ++p) {
            sicil.run({ p, QString::number(10000000000LL + p), QStringLiteral("İşçi%1").arg(p) });
            for (const char* tur : { "1", "2", "3", "4" })
                rows.run({ 1 + p % 3, p, QString::fromLatin1(tur) });
        }
        // Both errors must be empty, so their joined text is compared with an empty string.
        ASSERT_EQ(sicil.error() + rows.error(), QString());
        ASSERT_EQ(work.commit(), QString());
    };
    // The first count is taken with 10 workers, the second with 1000; equal counts show that the
    // number of statements does not depend on the number of rows.
    addWorkers(4, 10);
    std::vector<int> few;
    for (const services::ListKindInfo& k : services::listKinds())
        few.push_back(statements(k.kind));
    addWorkers(11, 1000);
    // few is filled in listKinds() order, so the second pass compares by position and relies on
    // the same order.
    size_t i = 0;
    for (const services::ListKindInfo& k : services::listKinds())
        EXPECT_EQ(statements(k.kind), few[i++]) << k.name.toStdString();
}

} // namespace
