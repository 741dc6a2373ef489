/*
 * Tests decimal text in both directions. readDecimal and its wrappers (readMoney, readFactor,
 * readDays) turn text into integer units under a DecimalSyntax and refuse anything outside the
 * form. writeDecimal turns units back into text under a DecimalLayout, rounding once. A round-trip
 * test ties the two directions together. Units count the last decimal place: four places for
 * money, six for factors.
 */
#include "core/decimal_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using core::DecimalForm;
using core::DecimalLayout;
using core::DecimalSyntax;

// Only form, places and the minus flag are set; every other field keeps its default, and the
// option test widens or narrows them one at a time.
DecimalSyntax syntaxOf(DecimalForm form, int places = 4, bool minus = false)
{
    DecimalSyntax s;
    s.form = form;
    s.places = places;
    s.minus = minus;
    return s;
}

// turkish and dot accept a leading minus; plain, either and six do not, which the refusal of -5
// under plain relies on.
const DecimalSyntax turkish = syntaxOf(DecimalForm::Turkish, 4, true);
const DecimalSyntax dot = syntaxOf(DecimalForm::Dot, 4, true);
const DecimalSyntax plain = syntaxOf(DecimalForm::Plain);
const DecimalSyntax either = syntaxOf(DecimalForm::TurkishOrDot);
const DecimalSyntax six = syntaxOf(DecimalForm::Plain, 6);

// Text in each form to units of four decimals, or a refusal (nullopt).
TEST(DecimalText, ReadsEachFormExactlyAndRefusesTheRest)
{
    // Worked case: 1.234,56 is 1234.56, and times 10,000 gives 12,345,600 units. Under either,
    // 1.234 has no comma, so it is read as Dot and gives 12,340, a thousand times less than
    // Turkish grouping reads it. 922337203685477,5807 is exactly INT64_MAX in units; one unit more
    // is refused, and leading zeros never count against the range.
    const struct {
        const char* text;
        const DecimalSyntax* syntax;
        std::optional<std::int64_t> units;
    } cases[] = {
        // Turkish: "," before the decimals, "." only between groups of three.
        { "1.234,56", &turkish, 12'345'600 },
        { "1234,56", &turkish, 12'345'600 },
        { "1.234.567,8", &turkish, 12'345'678'000 },
        { "1.234", &turkish, 12'340'000 },
        { "-1.234,5678", &turkish, -12'345'678 },
        { "  12,5 \t", &turkish, 125'000 },
        { "-0,0001", &turkish, -1 },
        { "-0", &turkish, 0 },
        { "12.5", &turkish, std::nullopt }, // a point is no decimal separator here: not 125
        { "1.2.3,4", &turkish, std::nullopt },
        { "1234.567,8", &turkish, std::nullopt },
        { ".123,4", &turkish, std::nullopt },
        { "1.234.", &turkish, std::nullopt },
        { "12,34567", &turkish, std::nullopt },
        { "12,5,1", &turkish, std::nullopt },
        { "1 234,5", &turkish, std::nullopt },
        { "- 12", &turkish, std::nullopt },
        { "--12", &turkish, std::nullopt },
        { "+12", &turkish, std::nullopt },
        { "12,", &turkish, std::nullopt },
        { ",5", &turkish, std::nullopt },
        { ",", &turkish, std::nullopt },
        { "", &turkish, std::nullopt },
        { "   ", &turkish, std::nullopt },
        { "-", &turkish, std::nullopt },
        { "1e3", &turkish, std::nullopt },
        { "٣", &turkish, std::nullopt },
        // Dot: "." before the decimals, no grouping.
        { "1234.56", &dot, 12'345'600 },
        { "-0.5", &dot, -5'000 },
        { "1234,56", &dot, std::nullopt },
        { "1,234.56", &dot, std::nullopt },
        // Plain: either separator, no grouping, no sign unless asked.
        { "1850,93", &plain, 18'509'300 },
        { "1850.93", &plain, 18'509'300 },
        { "1.850,93", &plain, std::nullopt },
        { "-5", &plain, std::nullopt },
        // Turkish when a "," is there, else Dot.
        { "1.234,5", &either, 12'345'000 },
        { "1.234", &either, 12'340 },
        { "1234.5", &either, 12'345'000 },
        { "1.2.3,4", &either, std::nullopt },
        { "1.234.5", &either, std::nullopt },
        // The range of 64 bits of units, whatever the number of leading zeros.
        { "922337203685477,5807", &plain, INT64_MAX },
        { "922337203685477,5808", &plain, std::nullopt },
        { "00000000000000000000000001", &plain, 10'000 },
        { "100000000000000000000000", &plain, std::nullopt },
    };
    // Every case reads at four places, so the units are ten-thousandths.
    for (const auto& c : cases)
        EXPECT_EQ(core::readDecimal(c.text, 4, *c.syntax), c.units) << '"' << c.text << '"';
}

// bareSeparatorFirst and bareSeparatorLast admit a separator with no digits on one side, but a
// separator alone stays refused. wholeDigits = 3 caps the digits before the separator, and a
// leading zero counts toward the cap, so 0999 fails.
TEST(DecimalText, SyntaxOptionsWidenOrNarrowWhatIsRead)
{
    DecimalSyntax s = turkish;
    s.bareSeparatorFirst = true;
    s.bareSeparatorLast = true;
    s.wholeDigits = 3;
    EXPECT_EQ(core::readDecimal(",5", 4, s), 5'000);
    EXPECT_EQ(core::readDecimal("-,5", 4, s), -5'000);
    EXPECT_EQ(core::readDecimal("5,", 4, s), 50'000);
    EXPECT_EQ(core::readDecimal(",", 4, s), std::nullopt);
    EXPECT_EQ(core::readDecimal("999", 4, s), 9'990'000);
    EXPECT_EQ(core::readDecimal("1.000", 4, s), std::nullopt); // four digits, the group separator aside
    EXPECT_EQ(core::readDecimal("0999", 4, s), std::nullopt);

    // plus enables a leading +. A space after the sign needs spaceAfterSign, and two signs are
    // refused even with both signs enabled.
    DecimalSyntax signs = plain;
    signs.minus = signs.plus = true;
    EXPECT_EQ(core::readDecimal("+12,5", 4, signs), 125'000);
    EXPECT_EQ(core::readDecimal("- 12,5", 4, signs), std::nullopt);
    signs.spaceAfterSign = true;
    EXPECT_EQ(core::readDecimal("- 12,5", 4, signs), -125'000);
    EXPECT_EQ(core::readDecimal("+-12", 4, signs), std::nullopt);

    // Fewer places than the unit: hundredths of a day read into ten-thousandths.
    EXPECT_EQ(core::readDecimal("2,25", 4, syntaxOf(DecimalForm::Plain, 2)), 22'500);
    // Three decimals exceed the syntax's two places and are refused rather than rounded.
    EXPECT_EQ(core::readDecimal("2,255", 4, syntaxOf(DecimalForm::Plain, 2)), std::nullopt);
}

// readFactor keeps six decimals, so 0,906347 is 906,347 units and a seventh decimal is refused;
// readMoney under plain allows four, so five are refused. For days, Whole refuses any fraction,
// Half allows ,5 even with a trailing zero, and Any allows hundredths: 2,25 is 22,500 units.
TEST(DecimalText, FactorsKeepSixDecimalsAndDaysTheirStep)
{
    EXPECT_EQ(core::readFactor("0,906347", six), core::Factor::fromUnits(906'347));
    EXPECT_EQ(core::readFactor("0,9063471", six), std::nullopt);
    EXPECT_EQ(core::readMoney("0,90634", plain), std::nullopt);

    const struct {
        const char* text;
        core::DayStep step;
        std::optional<std::int64_t> units;
    } days[] = {
        { "30", core::DayStep::Whole, 300'000 },
        { "2,5", core::DayStep::Whole, std::nullopt },
        { "2,5", core::DayStep::Half, 25'000 },
        { "2.50", core::DayStep::Half, 25'000 },
        { "2,25", core::DayStep::Half, std::nullopt },
        { "2,25", core::DayStep::Any, 22'500 },
        { "x", core::DayStep::Any, std::nullopt },
    };
    for (const auto& d : days) {
        const std::optional<core::Money> read = core::readDays(d.text, plain, d.step);
        // The Money is reduced to its unit count, so a refusal and a value compare through one
        // optional.
        EXPECT_EQ(read ? std::optional(read->units()) : std::nullopt, d.units) << d.text;
    }
}

// Units to text, rounded once to the places shown, halves away from zero.
TEST(DecimalText, WritesWithOneRounding)
{
    // As the cases show, a layout is separator, grouping flag, then fewest and most decimal
    // places, with trailing zeros dropped down to the fewest: 51,000 units under {'.', false, 0,
    // 4} is 5.1. Rounding is done once from the units. 149,999 at six places is 0.149999 and
    // becomes 0,1, not 0,15 and then 0,2. A value that rounds to zero, like -49 units, prints with
    // no minus.
    const struct {
        std::int64_t units;
        int unitPlaces;
        DecimalLayout layout;
        const char* text;
    } cases[] = {
        { 12'345'600, 4, core::turkishMoney, "1.234,56" },
        { 12'345'678'950, 4, core::turkishMoney, "1.234.567,90" },
        { 50, 4, core::turkishMoney, "0,01" },
        { -50, 4, core::turkishMoney, "-0,01" },
        { -49, 4, core::turkishMoney, "0,00" },
        { 0, 4, core::turkishMoney, "0,00" },
        { -15'000'000, 4, core::turkishMoney, "-1.500,00" },
        { INT64_MAX, 4, core::turkishMoney, "922.337.203.685.477,58" },
        { INT64_MIN, 4, core::turkishMoney, "-922.337.203.685.477,58" },
        { 12'345'678, 4, core::editableMoney, "1234,5678" },
        { 1'250, 4, core::editableMoney, "0,125" },
        { 12'345'000, 4, core::editableMoney, "1234,50" },
        { -5'000, 4, core::editableMoney, "-0,50" },
        { 1'250, 4, { '.', false, 2, 2 }, "0.13" }, // not 0.12 as a double's printf makes it
        { -1'250, 4, { '.', false, 2, 2 }, "-0.13" },
        { 50'000, 4, { ',', false, 0, 4 }, "5" },
        { 51'000, 4, { '.', false, 0, 4 }, "5.1" },
        { 906'347, 6, { ',', false, 0, 6 }, "0,906347" },
        { 15'000'000, 6, { ',', false, 2, 2 }, "15,00" },
        { 150'000, 6, { ',', false, 1, 1 }, "0,2" },
        { 149'999, 6, { ',', false, 1, 1 }, "0,1" },
        { 15, 0, { ',', false, 2, 2 }, "15,00" },
        { 12'345, 4, { ',', true, 0, 0 }, "1" },
        { 12'345'678'901, 4, { ',', true, 0, 0 }, "1.234.568" },
    };
    // With unitPlaces 0 the units are whole numbers, so 15 prints as 15,00. INT64_MIN ends in
    // ,5808 and rounds to ,58 like INT64_MAX, with the minus kept.
    for (const auto& c : cases)
        EXPECT_EQ(core::writeDecimal(c.units, c.unitPlaces, c.layout), c.text) << c.units;
}

// What is written in a form reads back as the same value.
TEST(DecimalText, WrittenTextReadsBack)
{
    // Each layout keeps four decimals, so nothing is rounded away and the text must read back as
    // the identical Money. The grouped and ungrouped comma forms are both read with turkish, and
    // the point form with dot.
    for (const std::int64_t units : { std::int64_t { 0 }, std::int64_t { 1 }, std::int64_t { -12'345'678 },
             std::int64_t { 9'999'999'999 }, INT64_MAX, INT64_MIN + 1 }) {
        const core::Money m = core::Money::fromUnits(units);
        EXPECT_EQ(core::readMoney(core::writeMoney(m, core::editableMoney), turkish), m) << units;
        EXPECT_EQ(core::readMoney(core::writeMoney(m, { ',', true, 4, 4 }), turkish), m) << units;
        EXPECT_EQ(core::readMoney(core::writeMoney(m, { '.', false, 4, 4 }), dot), m) << units;
    }
}

} // namespace
