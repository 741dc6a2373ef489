/*
 * Tests three parsers of formula and code text. DORTISLEM folds a chain of "+" and "-" over named
 * totals, strictly left to right, and reports unknown names and empty terms instead of failing.
 * WorkerFormula::parse accepts a small grammar with precedence, parentheses, case-insensitive
 * column names and decimal numbers, and reports an error position and message on refusal.
 * Evaluation then reads each column through a callback and can still fail per row. KODCOZ splits a
 * dotted code into four fixed parts.
 */
#include "engine/voucher_formula.h"

#include <gtest/gtest.h>

namespace {

using namespace core::money_literals;
using core::Money;
using engine::DORTISLEM;
using engine::KODCOZ;
using engine::WorkerFormula;

// The named totals that every DORTISLEM case reads; NET carries four decimals and comes back
// unchanged in the "NET" case.
const engine::VoucherVariables sums {
    { "YEVTUT", 1000_tl },
    { "KIDTUT", 50_tl },
    { "GELTOP", 2000_tl },
    { "ISSIZD", 40_tl },
    { "SIGHD", 310_tl },
    { "NET", 1234.5678_tl },
};

TEST(Dortislem, EvaluatesLeftToRightAndCountsUnknownAndEmptyTermsAsZero)
{
    // The expected unknown names are compared as a vector, so their order of appearance counts; an
    // unknown name adds 0 and the sum goes on, as in "SEN+KES+YEVTUT" giving 0 + 0 + 1000.
    const struct {
        const char* formula;
        Money value;
        std::vector<std::string> unknown;
        int empty;
    } cases[] = {
        { "YEVTUT+KIDTUT", 1050_tl, {}, 0 },
        { "GELTOP-ISSIZD-SIGHD", 1650_tl, {}, 0 },
        { "GELTOP-ISSIZD+SIGHD", 2270_tl, {}, 0 },
        { "NET", 1234.5678_tl, {}, 0 },
        // Names are taken as written: blanks and lower case make other names.
        { "YEVTUT + KIDTUT", 0_tl, { "YEVTUT ", " KIDTUT" }, 0 },
        { "yevtut", 0_tl, { "yevtut" }, 0 },
        { "SEN+KES+YEVTUT", 1000_tl, { "SEN", "KES" }, 0 },
        // A leading "-" subtracts from 0; a trailing operator adds an empty term.
        { "-YEVTUT", -(1000_tl), {}, 0 },
        { "-YEVTUT-KIDTUT", -(1050_tl), {}, 0 },
        { "YEVTUT+", 1000_tl, {}, 1 },
        { "YEVTUT-", 1000_tl, {}, 1 },
        { "YEVTUT++KIDTUT", 1050_tl, {}, 1 },
        { "+YEVTUT", 1000_tl, {}, 1 },
        { "", 0_tl, {}, 1 },
        // No numbers, parentheses or precedence: such terms are names too.
        { "2*YEVTUT", 0_tl, { "2*YEVTUT" }, 0 },
    };
    for (const auto& c : cases) {
        // A leading "-" counts no empty term and starts from 0 (0 - 1000 - 50 = -1050), but a
        // leading "+" counts one, and so does the empty formula.
        const engine::TotalsFormulaResult r = DORTISLEM(c.formula, sums);
        EXPECT_EQ(r.value, c.value) << c.formula;
        EXPECT_EQ(r.unknown, c.unknown) << c.formula;
        EXPECT_EQ(r.emptyTerms, c.empty) << c.formula;
    }
}

TEST(Dortislem, EveryComputationNamesItsOwnVariables)
{
    using engine::VoucherComputation;
    // Looks a name up by linear search in the list that voucherVariableNames gives for the
    // computation.
    const auto has = [](VoucherComputation c, const char* name) {
        const auto& names = engine::voucherVariableNames(c);
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(has(VoucherComputation::Salary, "SEN1"));
    EXPECT_TRUE(has(VoucherComputation::Salary, "KAZ10"));
    EXPECT_TRUE(has(VoucherComputation::Difference, "YEMEK"));
    EXPECT_FALSE(has(VoucherComputation::Difference, "KIDTUT"));
    EXPECT_FALSE(has(VoucherComputation::Bonus, "BES"));
    EXPECT_FALSE(has(VoucherComputation::Overtime, "YEVMIYE"));
    // None of these bare names occurs in any of the four computations, while numbered forms such
    // as SEN1 do.
    for (const char* never : { "SEN", "KES", "YEMTUT", "SSIZD", "GVER", "DVER", "SENDIKA" })
        for (auto c : { VoucherComputation::Salary, VoucherComputation::Difference, VoucherComputation::Bonus, VoucherComputation::Overtime })
            EXPECT_FALSE(has(c, never)) << never;
}

// Columns of a worker's row for the per-worker cases: ICRA 100, KES1 30, KES2 12.5, NET 0.
Money column(int index)
{
    // Reads a column by its name through workerFormulaColumns, so the cases work whatever order
    // that list has; at() throws for an index outside it. Every column not named here, NET
    // included, reads 0, which the division test relies on.
    const std::string& name = engine::workerFormulaColumns().at(std::size_t(index));
    if (name == "ICRA")
        return 100_tl;
    if (name == "KES1")
        return 30_tl;
    if (name == "KES2")
        return 12.5_tl;
    return Money();
}

// Traces: "ICRA+KES1*2" is 100 + 60 = 160 and "(ICRA+KES1)*2" is 130 * 2 = 260. "ICRA/3*3" gives
// 99.9999, so the quotient is held at four decimals (33.3333) before the product. "0,5" shows a
// comma taken as the decimal mark, and "ICRA*-1" a minus allowed right after an operator.
TEST(WorkerFormula, FollowsPrecedenceParenthesesAndAnyCase)
{
    const struct {
        const char* text;
        Money value;
    } cases[] = {
        { "ICRA", 100_tl },
        { "icra", 100_tl },
        { "Kes1 + KES2", 42.5_tl },
        { "ICRA-KES1-KES2", 57.5_tl },
        { "ICRA+KES1*2", 160_tl },
        { "(ICRA+KES1)*2", 260_tl },
        { "ICRA/3", 33.3333_tl },
        { "ICRA/3*3", 99.9999_tl },
        { "-KES1+ICRA", 70_tl },
        { "ICRA*-1", -(100_tl) },
        { "ICRA*0,5", 50_tl },
        { " ( ( KES2 ) ) ", 12.5_tl },
        { "1.25", 1.25_tl },
        { "NET", 0_tl },
    };
    for (const auto& c : cases) {
        engine::FormulaError error;
        const std::optional<WorkerFormula> f = WorkerFormula::parse(c.text, error);
        // ASSERT ends the loop at the first case that fails to parse, printing the parser's
        // message and position.
        ASSERT_TRUE(f) << c.text << ": " << error.message << " at " << error.position;
        std::string failure;
        EXPECT_EQ(f->evaluate(column, failure), c.value) << c.text;
        // An empty failure text is how evaluate reports that the row succeeded.
        EXPECT_EQ(failure, "") << c.text;
    }
}

// Positions count characters from 1: in "ICRA;..." the ";" is the fifth. A missing operand points
// one past the end ("ICRA+" gives 6), an unclosed "(" points at that "(", and "(ICRA KES1)" points
// at KES1, where ")" was due. "--ICRA" is refused at 2 even though "*-1" parses, so only one minus
// may open an operand.
TEST(WorkerFormula, RefusesAnythingButItsGrammarWithThePosition)
{
    const struct {
        const char* text;
        int position;
        const char* message;
    } cases[] = {
        { "ICRA;DELETE FROM ISCMAAS", 5, "Beklenmeyen karakter" },
        { "ICRA' OR 1=1", 5, "Beklenmeyen karakter" },
        { "MAAS", 1, "Bilinmeyen sütun MAAS" },
        { "KES1+PKAYNO", 6, "Bilinmeyen sütun PKAYNO" }, // a column, but not an amount
        { "KES1+YEVNO", 6, "Bilinmeyen sütun YEVNO" },
        { "ŞEN", 1, "Beklenmeyen karakter" },
        { "KESİ", 1, "Bilinmeyen sütun" },
        { "", 1, "İfade eksik" },
        { "ICRA+", 6, "İfade eksik" },
        { "ICRA**2", 6, "Beklenmeyen karakter" },
        { "(ICRA+KES1", 1, "\")\" eksik" },
        { "(ICRA KES1)", 7, "\")\" eksik" },
        { "ICRA)", 5, "Fazla \")\"" },
        { "ICRA KES1", 6, "Beklenmeyen karakter" },
        { "--ICRA", 2, "Beklenmeyen karakter" },
        { "1.23456", 1, "En çok dört ondalık basamak" },
        { "1.2.3", 4, "Beklenmeyen karakter" },
        { "Ü+ICRA)", 1, "Beklenmeyen karakter" },
        { "ICRA+Ü", 6, "Beklenmeyen karakter" }, // positions count characters, not bytes
    };
    for (const auto& c : cases) {
        engine::FormulaError error;
        EXPECT_FALSE(WorkerFormula::parse(c.text, error)) << c.text;
        EXPECT_EQ(error.position, c.position) << c.text;
        EXPECT_EQ(error.message, c.message) << c.text;
    }
}

// Dividing by zero passes the parser and fails only at evaluate, which returns an empty result and
// fills failure; "KES1-30" shows that a divisor computed to zero is caught too.
TEST(WorkerFormula, DivisionByZeroIsAnErrorOfTheRow)
{
    engine::FormulaError error;
    const std::optional<WorkerFormula> f = WorkerFormula::parse("ICRA/NET", error);
    ASSERT_TRUE(f);
    std::string failure;
    EXPECT_FALSE(f->evaluate(column, failure));
    EXPECT_EQ(failure, "Sıfıra bölme");
    const std::optional<WorkerFormula> g = WorkerFormula::parse("ICRA/(KES1-30)", error);
    ASSERT_TRUE(g);
    // failure still holds the first message here, so only the empty result is checked.
    EXPECT_FALSE(g->evaluate(column, failure));
}

// columns() lists column indexes in the order of first use, once each, with case folded, so "kes1"
// and "KES1" count as one column.
TEST(WorkerFormula, NamesEachColumnUsedOnce)
{
    engine::FormulaError error;
    const std::optional<WorkerFormula> f = WorkerFormula::parse("kes1+KES2+KES1*ICRA", error);
    ASSERT_TRUE(f);
    std::vector<std::string> names;
    for (int i : f->columns())
        names.push_back(engine::workerFormulaColumns().at(std::size_t(i)));
    EXPECT_EQ(names, (std::vector<std::string> { "KES1", "KES2", "ICRA" }));
}

// The result is always four strings: levels past the fourth are dropped, missing levels stay
// empty, and empty segments keep their place (".01" puts "01" second).
TEST(Kodcoz, SplitsUpToFourParts)
{
    const struct {
        const char* code;
        std::array<std::string, 4> parts;
    } cases[] = {
        { "630.01.03.01.01", { "630", "01", "03", "01" } }, // the fifth level is lost
        { "01.03.01.02", { "01", "03", "01", "02" } },
        { "46.01.32.01", { "46", "01", "32", "01" } },
        { "333.03.01", { "333", "03", "01", "" } },
        { "835", { "835", "", "", "" } },
        { "", { "", "", "", "" } },
        { "103.", { "103", "", "", "" } },
        { ".01", { "", "01", "", "" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KODCOZ(c.code), c.parts) << c.code;
}

} // namespace
