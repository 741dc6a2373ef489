// The monthly declaration over a stored month: the rows and days as stored, the bonus added once, the
// totals of the listed rows, the workbook read back by openpyxl cell by cell, the all-or-nothing write
// and its audit row, and the printed list.
#include "fixture.h"
#include "reports/files/declaration_list.h"
#include "reports/files/declaration_workbook.h"
#include "services/files/declaration.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using core::Money;
using services::DeclarationList;
using services::DeclarationRequest;

// Each row of the first sheet as 36 cells: [value, "s" or "n", number format], or null when empty.
QJsonArray workbookCells(const QString& path)
{
    const QString script = QStringLiteral(
        "import json,sys,openpyxl\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "rows=[]\n"
        "for r in range(1, ws.max_row+1):\n"
        "    rows.append([None if ws.cell(r,c).value is None else [ws.cell(r,c).value, ws.cell(r,c).data_type, "
        "ws.cell(r,c).number_format] for c in range(1,37)])\n"
        "print(json.dumps(rows))\n");
    return QJsonDocument::fromJson(
        report_tests::runTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path }).toUtf8())
        .array();
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double lira(Money m) { return core::YUVARLA1(m).toDouble(); }

class DeclarationMonth : public report_tests::StoredMonth {
protected:
    static void SetUpTestSuite()
    {
        StoredMonth::SetUpTestSuite();
        // Worker A: unit 1's first row, stored with 28 insured days and reason "01"; his current
        // parameters already hold another month (12 days, reason "05", another position).
        s_a = value(QStringLiteral("SELECT FIRST 1 PKAYNO FROM ISCMAAS WHERE BKOD=1 AND TUR='1' ORDER BY PKAYNO")).toInt();
        // Code "10" is chosen so that the ordering test can tell numeric order from text order. As
        // text, "10" would sort between "1" and "2". As a number it comes after "9", which is
        // worker B's code.
        exec(QStringLiteral("UPDATE ISCMAAS SET SG=28, CG=28, EGUNNDN='01', PKOD='10' WHERE BKOD=1 AND PKAYNO=?"), { s_a });
        // The parameter table gets values that differ on purpose: 12 days, reason "05" and the
        // highest position code. Any of them showing up in the list would mean the declaration
        // read the current parameters instead of the stored month row.
        exec(QStringLiteral("UPDATE ISCBORBIL SET SG=12, CG=12, EGUNNDN='05', UKOD=(SELECT MAX(PKOD) FROM POZISYON) "
                            "WHERE BKOD=1 AND PKAYNO=?"),
            { s_a });
        // Worker B: unit 1's second row, code "9", without income tax although his base is not zero.
        s_b = value(QStringLiteral("SELECT FIRST 1 SKIP 1 PKAYNO FROM ISCMAAS WHERE BKOD=1 AND TUR='1' ORDER BY PKAYNO")).toInt();
        // Income tax is zeroed while the base stays non-zero. The workbook test then sees column
        // 30 written as the text "0.00" for this row.
        exec(QStringLiteral("UPDATE ISCMAAS SET PKOD='9', GELVER=0, GELVERKES=0 WHERE BKOD=1 AND PKAYNO=?"), { s_b });
        // Worker C: salary rows in units 2 and 3; bonus rows in unit 3 (his row there) and unit 4 (none).
        s_c = value(QStringLiteral("SELECT FIRST 1 PKAYNO FROM ISCMAAS WHERE BKOD=2 AND TUR='1' ORDER BY PKAYNO")).toInt();
        // Code "50" makes C's unit-3 row sort after his unit-2 row. The bonus test relies on that
        // order to find his first listed row.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,PKOD,SG,CG,SSKMATRAH,GVMAT,GELVER,GELVERKES,DAMVER,"
                            "DAMVER1,DAMVERKES) VALUES (3,?,'1','2026',3,'50',5,5,1000,850,127.5,0,7.59,7.59,0)"),
            { s_c });
        // This bonus's unit has a salary row for C, so it lands on that same row.
        bonus(3, s_c, 2000, 1700, 255, 15.18);
        // C has no salary row in unit 4. This bonus must move to his first listed row, so the
        // unit-2 row's bonus base becomes 100.
        bonus(4, s_c, 100, 85, 12.75, 0.76);
        // A's bonus in his own unit; a bonus of a worker with no salary row this month is declared nowhere.
        bonus(1, s_a, 3000.005, 2550.125, 382.515, 22.77);
        // Worker 30000 has no salary row this month. His 999 amounts must appear in no row and in
        // no total.
        bonus(5, 30000, 999, 999, 999, 999);
        // Education aid (kind "5"): A's in his own unit, C's in unit 4 where he has no row.
        bonus(1, s_a, 400, 340, 51, 3.04, "5");
        bonus(4, s_c, 250, 212.5, 31.88, 1.9, "5");
    }
    // Inserts a March 2026 row whose TUR is the given kind, with code "1" and no day counts. The
    // default kind "3" is the bonus kind.
    static void bonus(int bkod, int pkayno, double base, double gvmat, double gelver, double damver, const char* kind = "3")
    {
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,PKOD,SSKMATRAH,GVMAT,GELVER,DAMVER) "
                            "VALUES (?,?,?,'2026',3,'1',?,?,?,?)"),
            { bkod, pkayno, QString::fromLatin1(kind), base, gvmat, gelver, damver });
    }

    // Unit 0 means every unit: the ordering test compares list() with a count over all units. The
    // EXPECT fails the calling test whenever the query returns an error text, yet the list is
    // still returned.
    static DeclarationList list(int unit = 0, db::StaffKind staff = db::StaffKind::All, bool addBonus = true, bool addEducation = false)
    {
        DeclarationRequest r { QStringLiteral("2026"), 3, unit, staff, addBonus, addEducation };
        DeclarationList l = services::SORGULA(d(), r);
        EXPECT_EQ(l.error, QString());
        return l;
    }
    // Linear search by unit and worker. It returns a pointer into l.rows, so the pointer is only
    // valid while l lives, and callers turn it into a row index by subtracting l.rows.data(). It
    // returns nullptr when the worker has no row in that unit.
    static const services::DeclarationRow* row(const DeclarationList& l, int bkod, int pkayno)
    {
        for (const auto& r : l.rows)
            if (r.bkod == bkod && r.pkayno == pkayno)
                return &r;
        return nullptr;
    }

    // These keys are filled once in SetUpTestSuite and shared by every test of the suite.
    static inline int s_a = 0, s_b = 0, s_c = 0;
};

TEST_F(DeclarationMonth, DaysReasonAndPositionAreThoseStoredWithTheRow)
{
    const DeclarationList l = list(1);
    const auto* a = row(l, 1, s_a);
    ASSERT_NE(a, nullptr);
    // These are the 28 days stored on the month row, not the 12 held in the parameters.
    EXPECT_EQ(a->sg, 28);
    EXPECT_EQ(a->cg, 28);
    EXPECT_EQ(a->egunndn, QStringLiteral("01"));
    // The expected position is looked up through the stored row's UKOD, not through the parameter
    // table's UKOD.
    const QString storedPosition = value(QStringLiteral("SELECT P.EPKOD FROM ISCMAAS M JOIN POZISYON P ON P.PKOD=M.UKOD "
                                                        "WHERE M.BKOD=1 AND M.PKAYNO=? AND M.TUR='1'"),
        { s_a })
                                       .toString()
                                       .trimmed();
    EXPECT_EQ(a->epkod, storedPosition);
    // Missing days follow "Gün" and never go below 0.
    const struct {
        int days, missing;
    } cases[] = { { 30, 2 }, { 31, 3 }, { 28, 0 }, { 20, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(a->egun(c.days), c.missing) << c.days;
}

TEST_F(DeclarationMonth, RowsAreOrderedByTheirCodeAsANumberAndFilteredByUnitAndStaffKind)
{
    const DeclarationList one = list(1);
    std::vector<int> codes;
    // Filtering by unit 1 must leave no row from another unit.
    for (const auto& r : one.rows) {
        EXPECT_EQ(r.bkod, 1);
        codes.push_back(r.pkod.toInt());
    }
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codes.back(), 10); // "10" after "9", not between "1" and "2"

    // Only salary rows (TUR '1') with a non-zero base are counted. The bonus rows of kinds "3" and
    // "5" must not add rows of their own.
    const int stored = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 AND SSKMATRAH>0")).toInt();
    EXPECT_EQ(int(list().rows.size()), stored);
    // Each staff kind is paired with the BIRIM.MTUR letter of the units it keeps.
    for (const auto& [staff, kind] : { std::pair(db::StaffKind::Permanent, "N"), std::pair(db::StaffKind::Contract, "S") }) {
        const DeclarationList l = list(0, staff);
        const int expected = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' "
                                                  "WHERE M.TUR='1' AND M.YIL='2026' AND M.AY=3 AND M.SSKMATRAH>0 AND B.MTUR=?"),
            { QString::fromLatin1(kind) })
                                 .toInt();
        // If no unit has this kind, the count comparison would pass with nothing to check, so the
        // test stops here instead.
        ASSERT_GT(expected, 0);
        EXPECT_EQ(int(l.rows.size()), expected) << kind;
        for (const auto& r : l.rows)
            EXPECT_EQ(r.mtur, QString::fromLatin1(kind));
    }
}

TEST_F(DeclarationMonth, BonusIsAddedOnceAndTotalsAreThoseOfTheListedRows)
{
    const DeclarationList l = list();
    // C's unit-3 bonus goes on his unit-3 row; his unit-4 bonus (no row there) on his first listed row,
    // the unit-2 one (code "1" before "50").
    const auto* c2 = row(l, 2, s_c);
    const auto* c3 = row(l, 3, s_c);
    ASSERT_TRUE(c2 && c3);
    // Pointer differences give list positions: C's unit-2 row must come before his unit-3 row.
    EXPECT_LT(c2 - l.rows.data(), c3 - l.rows.data());
    EXPECT_EQ(c3->ikmatrah, Money::fromDouble(2000));
    EXPECT_EQ(c3->ikgver, Money::fromDouble(255));
    EXPECT_EQ(c2->ikmatrah, Money::fromDouble(100));
    EXPECT_TRUE(c2->hasBonus && c3->hasBonus);
    Money placed;
    for (const auto& r : l.rows)
        placed += r.ikgvmat;
    // Only the three placed bonuses are summed: 1700 + 85 + 2550.125 = 4335.125. Worker 30000's
    // 999 is absent, and education aid (340, 212.5) is absent because it was not asked for.
    EXPECT_EQ(placed, Money::fromDouble(1700 + 85 + 2550.125)); // the unlisted worker's bonus is not declared

    // Without "İkramiye Ekle" no bonus is read.
    const DeclarationList plain = list(0, db::StaffKind::All, false);
    ASSERT_FALSE(plain.rows.empty());
    for (const auto& r : plain.rows)
        EXPECT_TRUE(r.ikmatrah.isZero() && !r.hasBonus);

    // The totals are rebuilt row by row, rounding each row's sum before adding it. So they must
    // equal the sum of the rounded amounts, not the rounded sum. Both withheld totals take the
    // row's full bonus tax.
    services::DeclarationTotals sum;
    for (const auto& r : l.rows) {
        sum.base += core::YUVARLA1(r.gvmat + r.ikgvmat);
        sum.incomeTax += core::YUVARLA1(r.gelver + r.ikgver);
        sum.incomeTaxWithheld += core::YUVARLA1(r.gelverkes + r.ikgver);
        sum.stampTax += core::YUVARLA1(r.damver + r.ikdver);
        sum.stampTaxWithheld += core::YUVARLA1(r.damverkes + r.ikdver);
    }
    EXPECT_EQ(l.totals.base, sum.base);
    EXPECT_EQ(l.totals.incomeTax, sum.incomeTax);
    EXPECT_EQ(l.totals.incomeTaxWithheld, sum.incomeTaxWithheld);
    EXPECT_EQ(l.totals.stampTax, sum.stampTax);
    EXPECT_EQ(l.totals.stampTaxWithheld, sum.stampTaxWithheld);
}

TEST_F(DeclarationMonth, EducationAidIsDeclaredInTheBonusColumnsWhenAskedFor)
{
    // The bonus and education-aid rows are placed by the same rule and added up on the worker's row.
    const struct {
        bool bonus, education;
        double aBase, cFirstBase, taxBase;
    } cases[] = {
        { false, false, 0, 0, 0 },
        { true, false, 3000.005, 100, 1700 + 85 + 2550.125 },
        { false, true, 400, 250, 340 + 212.5 },
        { true, true, 3400.005, 350, 1700 + 85 + 2550.125 + 340 + 212.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << " education " << c.education);
        const DeclarationList l = list(0, db::StaffKind::All, c.bonus, c.education);
        const auto* a = row(l, 1, s_a);
        const auto* c2 = row(l, 2, s_c);
        ASSERT_TRUE(a && c2);
        EXPECT_EQ(a->ikmatrah, Money::fromDouble(c.aBase));
        EXPECT_EQ(c2->ikmatrah, Money::fromDouble(c.cFirstBase));
        // hasBonus is set when either kind was added to the row.
        EXPECT_EQ(a->hasBonus, c.bonus || c.education);
        Money taxBase;
        for (const auto& r : l.rows)
            taxBase += r.ikgvmat;
        EXPECT_EQ(taxBase, Money::fromDouble(c.taxBase));

        // Column 16 carries the added amounts whichever of the two was asked for; column 17 otherwise.
        const services::DeclarationSheet sheet = services::declarationSheet(l, services::DeclarationFields {});
        const services::DeclarationCells& cells = sheet.rows[size_t(a - l.rows.data())];
        EXPECT_EQ(cells[15].isValid(), c.bonus || c.education);
        EXPECT_EQ(cells[16].isValid(), !(c.bonus || c.education));
        if (c.bonus || c.education) {
            // The cell holds the rounded base: 3400.005 becomes 3400.01 when both are added.
            EXPECT_EQ(cells[15].value<Money>(), core::YUVARLA1(Money::fromDouble(c.aBase)));
        }
    }
}

TEST_F(DeclarationMonth, WorkbookReadBackHasTheCellsTypesAndFormatsOfEachColumn)
{
    const DeclarationList l = list(1, db::StaffKind::All, true);
    // Fields start from the database defaults, then the days, sub-employer and unit code are
    // overridden for this workbook.
    services::DeclarationFields f = services::declarationDefaults(d());
    f.days = 30;
    f.subEmployer = QStringLiteral("007");
    f.unitCode = QStringLiteral("02");
    exec(QStringLiteral("UPDATE SICIL SET ISYERISIRA=1234, BMAHIYET='1' WHERE PKAYNO=?"), { s_a });
    // The list is read again after the SICIL update so that column 6 carries the new 1234.
    const DeclarationList withSicil = list(1, db::StaffKind::All, true);
    const QString path = m_out.filePath(QStringLiteral("b.xlsx"));
    ASSERT_EQ(reports::writeDeclarationWorkbook(services::declarationSheet(withSicil, f), path), QString());
    const QJsonArray rows = workbookCells(path);
    // Besides the list rows there are three extra sheet rows: a blank first row, a blank row
    // before the totals and the totals row.
    ASSERT_EQ(rows.size(), int(withSicil.rows.size()) + 3);
    for (int c = 0; c < 36; ++c)
        EXPECT_TRUE(rows[0].toArray()[c].isNull()) << "row 1 stays empty";
    EXPECT_TRUE(rows[rows.size() - 2].toArray()[27].isNull()) << "one empty row before the totals";

    // Sheet row i+1 holds list row i, because sheet row 0 is the blank first row.
    int aRow = 0, bRow = 0;
    for (int i = 0; i < int(withSicil.rows.size()); ++i) {
        if (withSicil.rows[size_t(i)].pkayno == s_a)
            aRow = i + 1;
        if (withSicil.rows[size_t(i)].pkayno == s_b)
            bRow = i + 1;
    }
    const services::DeclarationRow& a = withSicil.rows[size_t(aRow - 1)];
    const QJsonArray cells = rows[aRow].toArray();
    // Columns are 1-based as in the sheet. Each cell is [value, data type, number format].
    auto cell = [&cells](int column) { return cells[column - 1].toArray(); };
    auto isText = [&](int column, const QString& text) {
        EXPECT_EQ(cell(column)[1].toString(), QStringLiteral("s")) << column;
        EXPECT_EQ(cell(column)[0].toString(), text) << column;
    };
    // Without a format argument the cell must carry openpyxl's "General" format.
    auto isNumber = [&](int column, double number, const char* format = "General") {
        EXPECT_EQ(cell(column)[1].toString(), QStringLiteral("n")) << column;
        EXPECT_DOUBLE_EQ(cell(column)[0].toDouble(), number) << column;
        EXPECT_EQ(cell(column)[2].toString(), QString::fromLatin1(format)) << column;
    };
    isNumber(1, 1); // digits only outside the text columns
    isText(2, QStringLiteral("01"));
    isText(3, f.law);
    isText(4, QStringLiteral("02"));
    isNumber(6, 1234, "0000000"); // "01234"
    isNumber(7, 6, "000"); // "06"
    isText(8, QStringLiteral("007"));
    isText(9, a.ssn);
    isText(10, a.tckno);
    isText(11, a.adi);
    isNumber(13, 28);
    isNumber(14, 0, "0.00");
    isNumber(15, lira(a.sskmatrah));
    isNumber(16, 3000.01); // the bonus base, rounded half away from zero
    // Column 17 is empty because A has a bonus, which goes in column 16.
    EXPECT_TRUE(cell(17).isEmpty());
    isText(22, QStringLiteral("2"));
    isText(23, QStringLiteral("01"));
    isText(24, a.epkod);
    isNumber(25, 0);
    isText(26, QStringLiteral("A"));
    isText(27, QStringLiteral("02"));
    isNumber(28, 2026);
    isNumber(29, 2, "0.00");
    // Tax base, income tax and withheld income tax each include the bonus amounts added to the
    // row.
    isNumber(30, lira(a.gvmat + a.ikgvmat), "0.00");
    isNumber(31, 0);
    isNumber(32, lira(a.gelver + a.ikgver), "0.00");
    isNumber(33, lira(a.gelver - a.gelverkes)); // the demo institution applies the exemption
    isNumber(34, lira(a.gelverkes + a.ikgver));
    isNumber(35, lira(a.damver1));
    isNumber(36, lira(a.damverkes + a.ikdver));
    for (int column = 18; column <= 21; ++column)
        EXPECT_TRUE(cell(column).isEmpty()) << column;

    // B has no income tax: "0.00" stays text in column 30.
    const QJsonArray b = rows[bRow].toArray();
    // Index 29 is column 30: a zero income tax stays the text "0.00", not a number.
    EXPECT_EQ(b[29].toArray()[0].toString(), QStringLiteral("0.00"));
    EXPECT_EQ(b[29].toArray()[1].toString(), QStringLiteral("s"));

    // The totals row is the last sheet row, with the label in column 28.
    const QJsonArray totals = rows[rows.size() - 1].toArray();
    EXPECT_EQ(totals[27].toArray()[0].toString(), QStringLiteral("TOPLAMLAR"));
    EXPECT_DOUBLE_EQ(totals[29].toArray()[0].toDouble(), lira(withSicil.totals.base));
    EXPECT_DOUBLE_EQ(totals[31].toArray()[0].toDouble(), lira(withSicil.totals.incomeTax));
    EXPECT_DOUBLE_EQ(totals[32].toArray()[0].toDouble(), lira(withSicil.totals.incomeTax - withSicil.totals.incomeTaxWithheld));
    EXPECT_DOUBLE_EQ(totals[33].toArray()[0].toDouble(), lira(withSicil.totals.incomeTaxWithheld));
    EXPECT_DOUBLE_EQ(totals[35].toArray()[0].toDouble(), lira(withSicil.totals.stampTaxWithheld));
    // Columns 32, 34 and 36 add up to their totals exactly.
    for (int column : { 32, 34, 36 }) {
        core::Money sum;
        for (int r = 1; r <= int(withSicil.rows.size()); ++r)
            sum += core::Money::fromDouble(rows[r].toArray()[column - 1].toArray()[0].toDouble());
        EXPECT_EQ(sum, core::Money::fromDouble(totals[column - 1].toArray()[0].toDouble())) << column;
    }
    // The suite shares one database, so A's workplace number is cleared again for the tests that
    // follow.
    exec(QStringLiteral("UPDATE SICIL SET ISYERISIRA=NULL WHERE PKAYNO=?"), { s_a });
}

TEST_F(DeclarationMonth, WithoutTheExemptionAndBonusTheTaxColumnsAreDeclaredWhole)
{
    const DeclarationList l = list(1, db::StaffKind::All, false);
    // Default-constructed fields are used here, not the database defaults, with the exemption
    // switched off.
    services::DeclarationFields f;
    f.exemption = false;
    const QString path = m_out.filePath(QStringLiteral("h.xlsx"));
    ASSERT_EQ(reports::writeDeclarationWorkbook(services::declarationSheet(l, f), path), QString());
    const QJsonArray rows = workbookCells(path);
    const QJsonArray first = rows[1].toArray();
    const services::DeclarationRow& r = l.rows.front();
    EXPECT_TRUE(first[15].isNull()); // column 16 empty
    EXPECT_EQ(first[16].toArray()[0].toDouble(), 0.0); // column 17 "0" as a number
    // Without the exemption, columns 33 and 35 are the text "0,00" with a decimal comma.
    for (int column : { 33, 35 }) {
        EXPECT_EQ(first[column - 1].toArray()[0].toString(), QStringLiteral("0,00"));
        EXPECT_EQ(first[column - 1].toArray()[1].toString(), QStringLiteral("s"));
    }
    // Column 34 then holds the whole income tax and column 36 the whole stamp tax.
    EXPECT_DOUBLE_EQ(first[33].toArray()[0].toDouble(), lira(r.gelver));
    EXPECT_DOUBLE_EQ(first[35].toArray()[0].toDouble(), lira(r.damver));
    const QJsonArray totals = rows[rows.size() - 1].toArray();
    EXPECT_EQ(totals[32].toArray()[0].toString(), QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(totals[33].toArray()[0].toDouble(), lira(l.totals.incomeTax));
    EXPECT_DOUBLE_EQ(totals[35].toArray()[0].toDouble(), lira(l.totals.stampTax));
}

TEST_F(DeclarationMonth, CreatingTheFileWritesItAndItsAuditRowOrNeither)
{
    services::Session session;
    session.izl = QStringLiteral("E");
    session.udur = QStringLiteral("E");
    session.usr = QStringLiteral("TEST");
    // Permanent staff have the unit kind "N", which appears in the expected file name below.
    const DeclarationList l = list(0, db::StaffKind::Permanent);
    const services::DeclarationFields f = services::declarationDefaults(d());
    const QString folder = m_out.path();
    const QString target = folder + QStringLiteral("/2026Mart-N.xlsx");
    // Each successful file creation adds exactly one IZLEM row in section 'XML'.
    auto audits = [] { return value(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")).toInt(); };
    const int before = audits();

    // The folder is passed with a trailing slash here; the failing call below passes it without
    // one.
    const reports::DeclarationFileOutcome made = reports::createDeclarationFile(d(), session, l, f, folder + QLatin1Char('/'), QStringLiteral("Tümü"));
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    EXPECT_EQ(made.message, QStringLiteral("Dosya oluşturma işlemi tamamlandı..."));
    EXPECT_EQ(made.path, target);
    EXPECT_EQ(audits(), before + 1);
    // The newest audit row for this section must have the type "Y".
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 TUR FROM IZLEM WHERE BOLUM='XML' ORDER BY TARIH DESC, SAAT DESC")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 ACIK FROM IZLEM WHERE BOLUM='XML' ORDER BY TARIH DESC, SAAT DESC")).toString(),
        QStringLiteral(" BİRİMİ:Tümü YIL:2026 AY:Mart TÜRÜ:Normal Personel"));
    // These bytes are kept so the failed write below can be shown to leave the file unchanged.
    const QByteArray previous = bytesOf(target);
    ASSERT_FALSE(previous.isEmpty());

    // A failure while writing: the previous file byte for byte, no temporary file, no audit row.
    const reports::DeclarationFileOutcome failed = reports::createDeclarationFile(
        d(), session, list(), f, folder, QStringLiteral("Tümü"), [] { return QStringLiteral("disk dolu"); });
    // The extra argument of the call above is a hook that returns an error text, so the write
    // fails after it has started.
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı..."));
    EXPECT_EQ(bytesOf(target), previous);
    // Hidden files are listed too, so a leftover temporary file would show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("2026Mart-N.xlsx") });
    EXPECT_EQ(audits(), before + 1);

    // A folder that is not there, or none set: nothing written, said so.
    const struct {
        QString folder, message;
    } refused[] = { { folder + QStringLiteral("/yok"), QStringLiteral("DİKKAT! Hata oluştuğundan işlem yapılamadı...") },
        { QString(), services::declarationFolderMissing() } };
    // A missing folder gives the general error text. An empty folder gives the message for a
    // folder not being set.
    for (const auto& c : refused) {
        const reports::DeclarationFileOutcome o = reports::createDeclarationFile(d(), session, l, f, c.folder, QStringLiteral("Tümü"));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, c.message);
    }
    // Neither refused call may add an audit row.
    EXPECT_EQ(audits(), before + 1);
}

TEST_F(DeclarationMonth, PrintedListShowsTheRowsChoicesAndFooter)
{
    const DeclarationList l = list(0, db::StaffKind::Contract);
    auto report = reports::makeDeclarationList({ &l, 31, QStringLiteral("Tümü") });
    const QString text = report_tests::pdfText(pdf(*report, QStringLiteral("bildirge")));
    for (const char* expected : { "AYLIK BİLDİRGE LİSTESİ", "Sözleşmeli Personel", "Mart 2026", "Eksik Gün", "Prim Günü",
             "SAYFA NO : 1" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The regular expression allows any whitespace, line breaks included, between the two words in
    // the extracted PDF text.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("İta\\s+Amiri"))));
    for (const auto& r : l.rows)
        EXPECT_TRUE(text.contains(r.ssn)) << r.ssn.toStdString();
    // The first row's base must appear formatted as the printed list formats money.
    EXPECT_TRUE(text.contains(reports::moneyText(l.rows.front().sskmatrah)));
}

} // namespace
