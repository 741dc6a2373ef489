// The declaration's cells, path and checks from a list made by hand: what each column holds for a month,
// a staff kind, the bonus and the exemption switches.
#include "services/files/declaration.h"

#include <gtest/gtest.h>

namespace {

using core::Money;
using services::DeclarationList;
using services::DeclarationRow;

// Builds a one-row list in which only the month, the bonus switch, gelver and ikgver vary. The
// other fields are fixed so each cell checked below traces back to them: isyerisira 42 becomes
// "042" in column 6, sakder 1 becomes "1" in column 29, and sakor 7.5 becomes "7,5" in column 31.
DeclarationList oneRow(int month, bool bonus, Money gelver, Money ikgver = {})
{
    DeclarationList l;
    // The year string set here is what column 28 echoes back; the bonus switch is the request's
    // last field.
    l.request = { QStringLiteral("2024"), month, 0, db::StaffKind::All, bonus };
    DeclarationRow r;
    r.mtur = QStringLiteral("S");
    r.sg = 30;
    r.isyerisira = 42;
    r.gvmat = Money::fromDouble(1000);
    r.gelver = gelver;
    r.ikgver = ikgver;
    r.sakder = 1;
    r.sakor = Money::fromDouble(7.5);
    l.rows.push_back(r);
    // Totals come from ALTTOPLAM over these same rows, so the sheet's totals line reflects this
    // one row.
    l.totals = services::ALTTOPLAM(l.rows);
    return l;
}

// Columns are numbered from 1 as the tests name them, so 1 is subtracted for the vector index;
// only the first row is read, and the sheet must have at least one.
QVariant cell(const services::DeclarationSheet& s, int column) { return s.rows.front()[size_t(column - 1)]; }

// Column 27 holds the month before the requested one as two digits, with January wrapping to "12".
// Column 28 keeps the request year even then: month 1 gives "12" and "2024".
TEST(DeclarationSheet, PreviousMonthColumnAndWorkingYear)
{
    const struct {
        int month;
        const char* previous;
    } cases[] = { { 1, "12" }, { 2, "01" }, { 10, "09" }, { 12, "11" } };
    for (const auto& c : cases) {
        const auto s = services::declarationSheet(oneRow(c.month, false, {}), {});
        EXPECT_EQ(cell(s, 27).toString(), QString::fromLatin1(c.previous)) << c.month;
        EXPECT_EQ(cell(s, 28).toString(), QStringLiteral("2024"));
    }
}

TEST(DeclarationSheet, ColumnsThatDependOnTheRowAndTheSwitches)
{
    services::DeclarationFields f;
    // Province 6 comes out zero-padded as "06" in column 7.
    f.province = 6;
    // No income tax: "0.00" in column 30 although the base is not zero; tax from the bonus declares the base.
    EXPECT_EQ(cell(services::declarationSheet(oneRow(3, false, {}), f), 30).toString(), QStringLiteral("0.00"));
    // With the bonus switch on and ikgver 10, column 30 holds the base 1000 as a Money value
    // rather than as text.
    EXPECT_EQ(cell(services::declarationSheet(oneRow(3, true, {}, Money::fromDouble(10)), f), 30).value<Money>(), Money::fromDouble(1000));

    const auto plain = services::declarationSheet(oneRow(3, false, Money::fromDouble(150)), f);
    EXPECT_EQ(cell(plain, 2).toString(), QStringLiteral("13"));
    EXPECT_EQ(cell(plain, 6).toString(), QStringLiteral("042"));
    EXPECT_EQ(cell(plain, 7).toString(), QStringLiteral("06"));
    // Without the bonus switch, column 16 is empty and column 17 holds "0"; the bonus case below
    // swaps the two.
    EXPECT_FALSE(cell(plain, 16).isValid());
    EXPECT_EQ(cell(plain, 17).toString(), QStringLiteral("0"));
    EXPECT_EQ(cell(plain, 29).toString(), QStringLiteral("1"));
    // Amounts use a decimal comma: sakor 7.5 keeps one decimal as "7,5", while column 33 shows two
    // decimals as "0,00".
    EXPECT_EQ(cell(plain, 31).toString(), QStringLiteral("7,5"));
    EXPECT_EQ(cell(plain, 33).toString(), QStringLiteral("0,00"));
    // The totals line is indexed from 0, so totals[32] is column 33 and totals[27] is column 28,
    // which carries the label instead of the year.
    EXPECT_EQ(plain.totals[32].toString(), QStringLiteral("0,00"));
    EXPECT_EQ(plain.totals[27].toString(), QStringLiteral("TOPLAMLAR"));

    // A bonus asked for but none placed on the row: "0" in column 16, column 17 empty.
    const auto bonus = services::declarationSheet(oneRow(3, true, Money::fromDouble(150)), f);
    EXPECT_EQ(cell(bonus, 16).toString(), QStringLiteral("0"));
    EXPECT_FALSE(cell(bonus, 17).isValid());
}

// A trailing slash on the folder is not doubled. The file name is the year, the month's name and a
// suffix by staff kind: none for All, "-N" for Permanent and "-S" for Contract.
TEST(DeclarationSheet, PathDaysAndFieldChecks)
{
    const struct {
        const char* folder;
        int month;
        db::StaffKind staff;
        const char* path;
    } paths[] = { { "/sgk", 1, db::StaffKind::All, "/sgk/2024Ocak.xlsx" },
        { "/sgk/", 2, db::StaffKind::Permanent, "/sgk/2024Şubat-N.xlsx" },
        { "/sgk", 12, db::StaffKind::Contract, "/sgk/2024Aralık-S.xlsx" } };
    for (const auto& p : paths)
        EXPECT_EQ(services::declarationPath(QString::fromUtf8(p.folder), QStringLiteral("2024"), p.month, p.staff), QString::fromUtf8(p.path));

    // Accepted days run from 1 to 31 after surrounding spaces are trimmed; zero, 32, negatives,
    // decimals, letters and empty text are refused.
    const struct {
        const char* text;
        int days; // 0: refused
    } days[] = { { "30", 30 }, { " 31 ", 31 }, { "1", 1 }, { "0", 0 }, { "32", 0 }, { "-3", 0 }, { "3.5", 0 }, { "x", 0 }, { "", 0 } };
    for (const auto& d : days) {
        // Starts at -1 so that an accepted case proves the value was actually written.
        int value = -1;
        const QString error = services::checkDeclarationDays(QString::fromLatin1(d.text), &value);
        EXPECT_EQ(error.isEmpty(), d.days != 0) << d.text;
        if (d.days != 0) {
            EXPECT_EQ(value, d.days);
        }
    }
    EXPECT_TRUE(services::checkDeclarationText(QStringLiteral("Kanun"), QStringLiteral("05510")).isEmpty());
    // A carriage return inside the text is refused, while the same digits without it pass.
    EXPECT_FALSE(services::checkDeclarationText(QStringLiteral("Kanun"), QStringLiteral("05\r510")).isEmpty());
}

// The audit record gets section "XML", kind "Y" and a description with a leading space, built from
// the unit, the year, the month name and the staff kind.
TEST(DeclarationSheet, AuditRecordOfAWrittenFile)
{
    services::Session s;
    services::fillDeclarationAudit(s, QStringLiteral("MERKEZ"), QStringLiteral("2024"), 1, db::StaffKind::Contract);
    EXPECT_EQ(s.audit.bolum, QStringLiteral("XML"));
    EXPECT_EQ(s.audit.tur, QStringLiteral("Y"));
    EXPECT_EQ(s.audit.acik, QStringLiteral(" BİRİMİ:MERKEZ YIL:2024 AY:Ocak TÜRÜ:Sözleşmeli Personel"));
}

} // namespace
