// Day counts and rates typed on the screens and the command line, and the days printed on a leave form:
// read exactly in their forms, written with one rounding.
#include "services/definitions/rates.h"
#include "services/personnel/leave.h"
#include "services/personnel/leave_pay.h"
#include "services/personnel/worker_grid.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using core::Money;

// parseLeaveDays stores days at 10000 units per day, so "2,5" is 25000. Comma or dot can mark the
// decimals and spaces around the number are trimmed. Accepted values run from 0,5 to 366 with at
// most two decimals. A thousands separator, a sign, or a missing digit on either side of the
// separator is refused.
TEST(LeaveDays, HundredthsOfHalfADayUpToAYear)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        { "2,5", 25'000 }, { "2.25", 22'500 }, { " 366 ", 3'660'000 }, { "0,5", 5'000 }, { "0,49", std::nullopt },
        { "366,01", std::nullopt }, { "1000", std::nullopt }, { "2,255", std::nullopt }, { "1.234,5", std::nullopt },
        { "-2", std::nullopt }, { "2,", std::nullopt }, { ",5", std::nullopt }, { "", std::nullopt },
    };
    for (const auto& c : cases) {
        Money days;
        const bool read = services::parseLeaveDays(QString::fromLatin1(c.text), days);
        EXPECT_EQ(read ? std::optional(days.units()) : std::nullopt, c.units) << c.text;
    }
}

// daysText writes a whole count without decimals and anything else with one decimal, rounding a
// half up: 2.25 gives "2,3" and 2.04 gives "2,0".
TEST(LeaveDays, PrintedWholeOrWithOneDecimalRoundedExactly)
{
    EXPECT_EQ(services::daysText(3), QStringLiteral("3"));
    EXPECT_EQ(services::daysText(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(services::daysText(2.25), QStringLiteral("2,3"));
    // 2,15 is stored as 2.1499999...: the stored hundredths round up as written, not down as the double.
    EXPECT_EQ(services::daysText(2.15), QStringLiteral("2,2"));
    EXPECT_EQ(services::daysText(2.04), QStringLiteral("2,0"));
}

// Tax rates are stored at 1000000 Rate units per percent, from 0 to 100 with at most four
// decimals; a dot is a decimal point, so "1.000" is 1. Raise rates are stored at 10000 Money units
// per percent, may be negative down to -100, and accept a minus sign with an optional space but no
// plus.
TEST(TypedRates, TaxAndRaiseRatesInTheirRanges)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> units; // engine::Rate units
    } taxes[] = { { "15", 15'000'000 }, { "27,5", 27'500'000 }, { "100", 100'000'000 }, { "100,0001", std::nullopt },
        { "-1", std::nullopt }, { "1.000", 1'000'000 }, { "1.000,5", std::nullopt }, { "15,12345", std::nullopt } };
    for (const auto& c : taxes) {
        engine::Rate rate;
        const bool read = services::parseTaxRate(QString::fromLatin1(c.text), rate);
        EXPECT_EQ(read ? std::optional(rate.units()) : std::nullopt, c.units) << c.text;
    }
    const struct {
        const char* text;
        std::optional<std::int64_t> units; // Money units
    } raises[] = { { "12,5", 125'000 }, { "-12.5", -125'000 }, { "- 5", -50'000 }, { "-100", -1'000'000 },
        { "-100,01", std::nullopt }, { "--5", std::nullopt }, { "-", std::nullopt }, { "+5", std::nullopt }, { "1.234,5", std::nullopt } };
    for (const auto& c : raises) {
        Money rate;
        // An empty message from parseRaiseRate means the text was read.
        const bool read = services::parseRaiseRate(QString::fromLatin1(c.text), rate).isEmpty();
        EXPECT_EQ(read ? std::optional(rate.units()) : std::nullopt, c.units) << c.text;
    }
}

TEST(TypedRates, StoredNumbersWrittenToTheirSixPlacesWithoutBinaryNoise)
{
    // rateValueText rounds to six decimals, drops trailing zeros and uses the given separator, so
    // 0.1 + 0.2 prints as "0,3" and -2.5e-7 prints as "0" with no minus sign.
    EXPECT_EQ(services::rateValueText(QVariant(0.906347), u'.'), QStringLiteral("0.906347"));
    EXPECT_EQ(services::rateValueText(QVariant(33030.0), u'.'), QStringLiteral("33030"));
    EXPECT_EQ(services::rateValueText(QVariant(0.1 + 0.2), u','), QStringLiteral("0,3"));
    EXPECT_EQ(services::rateValueText(QVariant(-2.5e-7), u'.'), QStringLiteral("0"));
}

} // namespace
