#pragma once
// Decimal text <-> exact amounts, rates, factors and day counts. Every screen, command, file reader and
// printout of the program reads and writes its numbers here, so that one grammar and one rounding rule
// (halves away from zero, on the integer itself) hold everywhere and nothing passes through a double.
#include "core/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// How the separators of a number are written.
enum class DecimalForm {
    // "1.234,56": "," before the decimals; "." only between groups of three digits ("1.234.567").
    Turkish,
    // "1234.56": "." before the decimals, no grouping.
    Dot,
    // "1234,56" or "1234.56": either one as the decimal separator, no grouping.
    Plain,
    // Turkish when the text has a ",", otherwise Dot: "1.234,5" and "1234.5" are the same amount.
    TurkishOrDot,
};

// What a reader accepts. Spaces around the text are always dropped; none inside is accepted, except
// after a sign where `spaceAfterSign` says so.
struct DecimalSyntax {
    DecimalForm form = DecimalForm::Turkish;
    int places = 4; // most decimals accepted
    bool minus = false; // a leading "-"
    bool plus = false; // a leading "+"
    bool spaceAfterSign = false; // "- 12,5"
    int wholeDigits = 1000; // most digits written before the decimal separator, groups' separators not counted
    bool bareSeparatorFirst = false; // ",5" is 0,5
    bool bareSeparatorLast = false; // "5," is 5
};

// The value of `text` as a count of 10^-unitPlaces (unitPlaces >= syntax.places); nothing when the text
// does not follow the syntax or the value does not fit in 64 bits. An empty text is no number.
std::optional<std::int64_t> readDecimal(std::string_view text, int unitPlaces, const DecimalSyntax& syntax);
// Amounts, rates and day counts are four-decimal quantities; factors have six.
std::optional<Money> readMoney(std::string_view text, const DecimalSyntax& syntax);
std::optional<Factor> readFactor(std::string_view text, const DecimalSyntax& syntax);

// Which day counts are accepted beyond the syntax: whole days only, whole and half days, or any
// fraction the syntax allows. The range is the caller's rule.
enum class DayStep { Whole, Half, Any };
std::optional<Money> readDays(std::string_view text, const DecimalSyntax& syntax, DayStep step);

// How a number is written out.
struct DecimalLayout {
    char separator = ','; // before the decimals
    bool grouped = false; // "." between groups of three digits (only with separator ',')
    int minPlaces = 2; // decimals always written
    int maxPlaces = 2; // the value is rounded to this many decimals (halves away from zero)
};
// The Turkish "#,0.00": 1.234,56.
inline constexpr DecimalLayout turkishMoney { ',', true, 2, 2 };
// For editing: two decimals, or up to four when the value has them; no grouping (1234,5678; 1234,50).
inline constexpr DecimalLayout editableMoney { ',', false, 2, 4 };

// `units` counts 10^-unitPlaces. A "-" only when the rounded value is not zero; trailing zeros beyond
// minPlaces are dropped, and the separator with them when no decimal is left.
std::string writeDecimal(std::int64_t units, int unitPlaces, const DecimalLayout& layout);
std::string writeMoney(Money m, const DecimalLayout& layout = turkishMoney);
std::string writeFactor(Factor f, const DecimalLayout& layout);

} // namespace core
