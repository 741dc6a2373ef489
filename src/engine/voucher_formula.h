#pragma once
// The formulas of the accounting mapping. Two grammars over one small recursive-descent reader:
//  - DORTISLEM, the totals formula: names of the computation's sums joined by "+" and "-", left to right,
//    a name looked up exactly as written; unknown and empty names count 0 and are reported.
//  - the per-worker formula (KESYAZ): an arithmetic expression over the numeric columns of one stored
//    payroll row, with precedence, parentheses and numbers. Only the fixed column list below is
//    accepted, so the text never reaches SQL.
// KODCOZ splits a dotted code into its four parts.
#include "core/money.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using core::Money;
using VoucherVariables = std::map<std::string, Money, std::less<>>;

// The computation of a voucher, by payroll kind.
enum class VoucherComputation { Salary, Difference, Bonus, Overtime };

// The names a computation gives a value (every other name is 0), in the variable table's order.
const std::vector<std::string>& voucherVariableNames(VoucherComputation computation);

struct TotalsFormulaResult {
    Money value;
    // Terms that counted 0 because the table has no such name, as written ("SEN", "YEVTUT ").
    std::vector<std::string> unknown;
    // Empty terms ("A++B", a trailing operator), counted 0; a leading "-" is not one.
    int emptyTerms = 0;
};

// DORTISLEM: formula = term {("+"|"-") term}, strictly left to right.
TotalsFormulaResult DORTISLEM(std::string_view formula, const VoucherVariables& variables);

// The numeric ISCMAAS columns a per-worker formula may name, upper case.
const std::vector<std::string>& workerFormulaColumns();

struct FormulaError {
    int position = 0; // 1-based character position where reading stopped
    std::string message; // Turkish
};

// A parsed per-worker formula:
//   expr = prod {("+"|"-") prod}; prod = factor {("*"|"/") factor};
//   factor = ["-"] (number | column | "(" expr ")"); blanks anywhere between tokens.
class WorkerFormula {
public:
    struct Node;

    // Parses `text`; on failure `error` names the position and the result is empty.
    static std::optional<WorkerFormula> parse(std::string_view text, FormulaError& error);

    // Indexes into workerFormulaColumns() of the columns named, each once, in first-use order.
    const std::vector<int>& columns() const { return m_columns; }

    // The value for one row; `column(i)` gives column i of workerFormulaColumns(). Each product and
    // quotient is rounded to four decimals. Division by zero (or a result out of range) gives no value
    // and a message in `error`.
    std::optional<Money> evaluate(const std::function<Money(int)>& column, std::string& error) const;

private:
    std::shared_ptr<const Node> m_root;
    std::vector<int> m_columns;
};

// KODCOZ: "630.01.03.01.01" -> "630", "01", "03", "01". Fewer points leave the later parts empty; text
// after a fourth point is dropped.
std::array<std::string, 4> KODCOZ(std::string_view code);

} // namespace engine
