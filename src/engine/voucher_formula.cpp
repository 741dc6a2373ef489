/*
 * Holds the computations' variable-name tables, two formula evaluators and a code splitter.
 * DORTISLEM reads a totals formula in a single pass, cutting it at each '+' or '-' and adding or
 * subtracting each term's table value. A per-worker formula goes through Reader, a
 * recursive-descent parser that builds an immutable tree of shared Nodes and records each column
 * named in the formula's m_columns. evaluate walks that tree with value(), takes column values
 * from the caller, and turns a std::domain_error or std::overflow_error into a message.
 */
#include "engine/voucher_formula.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

    // numbered("KAZ", 3) gives KAZ1, KAZ2, KAZ3; a count of zero or less gives an empty list.
    std::vector<std::string> numbered(const char* stem, int count)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i)
            names.push_back(stem + std::to_string(i));
        return names;
    }

    // Parts are appended in the order given, which fixes the order of the resulting table.
    std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // Character (code point) count of the first `bytes` bytes of UTF-8 text: positions the user sees.
    int characterPosition(std::string_view text, std::size_t bytes)
    {
        // Every byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, so a
        // multi-byte letter counts once. The +1 makes the result 1-based: bytes 0 gives 1, and
        // "Aİ" with bytes 3 gives 3.
        int chars = 0;
        // A byte count past the end of the text is limited to the text.
        for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
                ++chars;
        return chars + 1;
    }

} // namespace

const std::vector<std::string>& voucherVariableNames(VoucherComputation computation)
{
    // The static tables are built on the first call, so the references returned stay valid for the
    // rest of the program.
    static const std::vector<std::string> salary = joined({
        { "YEVMIYE", "KIDEM", "YEVTUT", "KIDTUT", "YEMEK", "AILEYRD", "COCYRD", "EKTAZ", "ISSIZI", "ISSIZD", "SIGHI",
            "SIGHD", "SSKMATRAH", "GELTOP", "NET", "KANEK" },
        numbered("KAZ", 10),
        { "FAZMES", "IKRAM", "FARK", "OZIN", "HIZBOR", "ICRA", "KIRA", "VIADE", "GVMAT", "GELVER", "DAMVER", "SEN1", "SEN2",
            "SEN3", "OZELKES", "KESTOP" },
        numbered("KES", 5),
        { "BES" },
    });
    static const std::vector<std::string> difference = joined({
        { "YEVMIYE", "YEVTUT", "YEMEK", "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP", "NET" },
        numbered("KAZ", 10),
        { "GVMAT", "GELVER", "DAMVER", "OZELKES", "KESTOP", "BES" },
    });
    static const std::vector<std::string> bonus { "YEVMIYE", "YEVTUT", "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH",
        "GELTOP", "NET", "GVMAT", "GELVER", "DAMVER", "OZELKES", "KESTOP" };
    static const std::vector<std::string> overtime { "YEVTUT", "ISSIZI", "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP",
        "NET", "GVMAT", "GELVER", "DAMVER", "KESTOP" };
    // Overtime breaks out of the switch so every path returns. A value outside the enumerators
    // also gets the overtime list.
    switch (computation) {
    case VoucherComputation::Salary: return salary;
    case VoucherComputation::Difference: return difference;
    case VoucherComputation::Bonus: return bonus;
    case VoucherComputation::Overtime: break;
    }
    return overtime;
}

TotalsFormulaResult DORTISLEM(std::string_view formula, const VoucherVariables& variables)
{
    TotalsFormulaResult r;
    // The first term is taken with '+', so the result is 0 plus that term.
    char op = '+';
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        // Only '+' and '-' cut the text. Any other character, such as '*' or a blank, stays inside
        // the term and makes that term unknown.
        const std::size_t end = formula.find_first_of("+-", start);
        const std::string_view term = formula.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Money value;
        // An empty term keeps value at zero. "-NET" starts with an empty term followed by '-',
        // gives 0 − NET and no warning; "A+" ends with an empty term that is counted.
        if (term.empty()) {
            // A leading "-" subtracts from 0; any other empty term is worth a warning.
            if (!(first && end != std::string_view::npos && formula[end] == '-'))
                ++r.emptyTerms;
        } else if (const auto it = variables.find(term); it != variables.end()) {
            value = it->second;
        } else {
            // An unknown term still goes through the pending operator with a value of zero.
            r.unknown.emplace_back(term);
        }
        // Only '+' and '-' exist, so strict left-to-right folding needs no precedence.
        r.value = op == '+' ? r.value + value : r.value - value;
        if (end == std::string_view::npos)
            break;
        op = formula[end];
        start = end + 1;
        first = false;
    }
    return r;
}

const std::vector<std::string>& workerFormulaColumns()
{
    // A name's position is the index that parsed formulas and the caller's column(i) use.
    // Inserting or reordering names shifts those indexes.
    static const std::vector<std::string> columns = joined({
        { "CG", "YG", "IG", "RG", "SG", "EGUN", "SAKOR", "KIDEM", "YEVMIYE", "YEVTUT", "KIDTUT", "YEMEK", "YEMTUT", "AILEYRD",
            "COCYRD", "COCYRD1", "ACOCYRD", "EKTAZ" },
        numbered("KAZ", 10),
        { "FAZMES", "FMHI", "FMCT", "FMPZ", "FMBY", "FARK", "KANEK", "IKRAM", "GELTOP", "SSKMATRAH", "SIGHI", "SIGHD", "SIGHD1",
            "ISSIZI", "ISSIZD", "GVMAT", "TOPMAT", "GVOR", "GELVER", "GVMAT1", "TOPMAT1", "GVOR1", "GELVER1", "GELVERKES",
            "DVMAT", "DAMVER", "DVMAT1", "DAMVER1", "DAMVERKES", "VIADE", "SAKTUT", "SENDIKA", "ICRA", "KIRA", "HIZBOR",
            "OZIN" },
        numbered("KES", 5),
        { "OZELKES", "BES", "KESTOP", "NET" },
    });
    return columns;
}

// kind decides which fields mean something: number for Number, column for Column, left for Negate,
// and left and right for the four binary kinds. Because children are shared const pointers,
// copying a WorkerFormula shares the tree.
struct WorkerFormula::Node {
    enum Kind { Number, Column, Negate, Add, Subtract, Multiply, Divide } kind = Number;
    Money number;
    int column = -1;
    std::shared_ptr<const Node> left, right;
};

namespace {

    using NodePtr = std::shared_ptr<const WorkerFormula::Node>;

    class Reader {
    public:
        // The reader appends to the caller's vector by reference, so that vector must outlive the
        // reader.
        Reader(std::string_view text, std::vector<int>& columns)
            : m_text(text)
            , m_columns(columns)
        {
        }

        NodePtr formula()
        {
            NodePtr root = expr();
            // After a full expression, any character left except a blank is an error, and a stray
            // ')' gets its own message. The comma operator skips blanks before the position is
            // tested.
            if (root && (skipBlanks(), m_pos < m_text.size()))
                return fail(m_text[m_pos] == ')' ? "Fazla \")\"" : "Beklenmeyen karakter");
            return root;
        }

        // Holds the first failure only, because fail never overwrites a message.
        FormulaError error;

    private:
        NodePtr expr()
        {
            NodePtr left = prod();
            // Each pass folds into left, so a-b-c parses as (a-b)-c; prod does the same for '*'
            // and '/'.
            while (left) {
                skipBlanks();
                if (m_pos >= m_text.size() || (m_text[m_pos] != '+' && m_text[m_pos] != '-'))
                    break;
                const char op = m_text[m_pos++];
                NodePtr right = prod();
                // A failed operand returns null all the way up; its error is already recorded.
                if (!right)
                    return nullptr;
                left = binary(op == '+' ? WorkerFormula::Node::Add : WorkerFormula::Node::Subtract, left, right);
            }
            return left;
        }

        NodePtr prod()
        {
            NodePtr left = factor();
            while (left) {
                skipBlanks();
                if (m_pos >= m_text.size() || (m_text[m_pos] != '*' && m_text[m_pos] != '/'))
                    break;
                const char op = m_text[m_pos++];
                NodePtr right = factor();
                if (!right)
                    return nullptr;
                left = binary(op == '*' ? WorkerFormula::Node::Multiply : WorkerFormula::Node::Divide, left, right);
            }
            return left;
        }

        NodePtr factor()
        {
            skipBlanks();
            if (m_pos >= m_text.size())
                return fail("İfade eksik");
            const char c = m_text[m_pos];
            // A second '-' right after the first, even after blanks, is rejected, so "--A" fails
            // while "-(-A)" is accepted.
            if (c == '-') {
                ++m_pos;
                skipBlanks();
                if (m_pos < m_text.size() && m_text[m_pos] == '-')
                    return fail("Beklenmeyen karakter");
                NodePtr inner = factor();
                if (!inner)
                    return nullptr;
                auto n = std::make_shared<WorkerFormula::Node>();
                n->kind = WorkerFormula::Node::Negate;
                n->left = inner;
                return n;
            }
            if (c == '(') {
                const std::size_t open = m_pos++;
                NodePtr inner = expr();
                if (!inner)
                    return nullptr;
                skipBlanks();
                if (m_pos >= m_text.size() || m_text[m_pos] != ')') {
                    // At the end of the text, the position reported is the opening parenthesis;
                    // otherwise it is the character found instead of ')'.
                    if (m_pos >= m_text.size())
                        m_pos = open;
                    return fail("\")\" eksik");
                }
                ++m_pos;
                return inner;
            }
            // A leading separator is allowed, so ".5" reads as 0.5.
            if ((c >= '0' && c <= '9') || c == '.' || c == ',')
                return number();
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
                return column();
            return fail("Beklenmeyen karakter");
        }

        NodePtr number()
        {
            const std::size_t start = m_pos;
            // Digits are gathered as one integer and padded to four decimals afterwards: "12,5"
            // reads 125 with one decimal and becomes 125000 units.
            std::int64_t units = 0;
            int decimals = -1;
            bool digits = false;
            for (; m_pos < m_text.size(); ++m_pos) {
                const char c = m_text[m_pos];
                // Either '.' or ',' marks decimals. A second separator ends the number, so in
                // "1.2.3" the number is 1.2 and formula() then fails at the second '.'.
                if (c == '.' || c == ',') {
                    if (decimals >= 0)
                        break;
                    decimals = 0;
                    continue;
                }
                if (c < '0' || c > '9')
                    break;
                digits = true;
                // A fifth decimal digit fails, with the position reset to the start of the number.
                if (decimals >= 4) {
                    m_pos = start;
                    return fail("En çok dört ondalık basamak");
                }
                // The bound is checked before the digit is appended, so a number that is too long
                // fails at its start instead of wrapping.
                if (units > (INT64_MAX - 9) / 10 / Money::scale) {
                    m_pos = start;
                    return fail("Sayı çok büyük");
                }
                units = units * 10 + (c - '0');
                if (decimals >= 0)
                    ++decimals;
            }
            // A lone "." or "," has no digits.
            if (!digits) {
                m_pos = start;
                return fail("Sayı hatalı");
            }
            // Without a separator (-1) or with nothing after it ("5.", 0), four factors of ten are
            // applied.
            for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
                units *= 10;
            auto n = std::make_shared<WorkerFormula::Node>();
            n->number = Money::fromUnits(units);
            return n;
        }

        NodePtr column()
        {
            const std::size_t start = m_pos;
            std::string name;
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                    break;
                // Names are folded to upper case to match the list, so "yevtut" and "YEVTUT" name
                // the same column.
                name.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
                ++m_pos;
            }
            // A name glued to a letter outside ASCII ("KESİ") is one unknown name, not a name and junk.
            if (m_pos < m_text.size() && (static_cast<unsigned char>(m_text[m_pos]) & 0x80)) {
                m_pos = start;
                return fail("Bilinmeyen sütun");
            }
            const auto& all = workerFormulaColumns();
            const auto it = std::find(all.begin(), all.end(), name);
            if (it == all.end()) {
                m_pos = start;
                return fail("Bilinmeyen sütun " + name);
            }
            // The index into workerFormulaColumns() is what the Node and m_columns hold. A column
            // named twice is recorded once, in first-use order.
            const int index = int(it - all.begin());
            if (std::find(m_columns.begin(), m_columns.end(), index) == m_columns.end())
                m_columns.push_back(index);
            auto n = std::make_shared<WorkerFormula::Node>();
            n->kind = WorkerFormula::Node::Column;
            n->column = index;
            return n;
        }

        static NodePtr binary(WorkerFormula::Node::Kind kind, NodePtr left, NodePtr right)
        {
            auto n = std::make_shared<WorkerFormula::Node>();
            n->kind = kind;
            n->left = std::move(left);
            n->right = std::move(right);
            return n;
        }

        // Failures returned while unwinding do not replace the first one. The byte position is
        // turned into a character position for the user.
        NodePtr fail(const std::string& message)
        {
            if (error.message.empty())
                error = { characterPosition(m_text, m_pos), message };
            return nullptr;
        }

        // Only space and tab count as blanks; a newline is an unexpected character.
        void skipBlanks()
        {
            while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
                ++m_pos;
        }

        std::string_view m_text;
        std::size_t m_pos = 0;
        std::vector<int>& m_columns;
    };

    // Evaluates the tree recursively. Any exception from the caller's column function or from core
    // arithmetic passes up to evaluate.
    Money value(const WorkerFormula::Node& n, const std::function<Money(int)>& column)
    {
        switch (n.kind) {
        case WorkerFormula::Node::Number: return n.number;
        case WorkerFormula::Node::Column: return column(n.column);
        case WorkerFormula::Node::Negate: return -value(*n.left, column);
        case WorkerFormula::Node::Add: return value(*n.left, column) + value(*n.right, column);
        case WorkerFormula::Node::Subtract: return value(*n.left, column) - value(*n.right, column);
        case WorkerFormula::Node::Multiply: return core::product(value(*n.left, column), value(*n.right, column));
        // Divide breaks out so the function returns on every path.
        case WorkerFormula::Node::Divide: break;
        }
        return core::quotient(value(*n.left, column), value(*n.right, column));
    }

} // namespace

std::optional<WorkerFormula> WorkerFormula::parse(std::string_view text, FormulaError& error)
{
    WorkerFormula f;
    Reader reader(text, f.m_columns);
    f.m_root = reader.formula();
    // On failure the caller's error receives the reader's; on success it is cleared.
    if (!f.m_root) {
        error = reader.error;
        return std::nullopt;
    }
    error = {};
    return f;
}

std::optional<Money> WorkerFormula::evaluate(const std::function<Money(int)>& column, std::string& error) const
{
    // Only these two exception types become messages; any other exception leaves evaluate.
    try {
        return value(*m_root, column);
    } catch (const std::domain_error&) {
        error = "Sıfıra bölme";
    } catch (const std::overflow_error&) {
        error = "Sonuç çok büyük";
    }
    return std::nullopt;
}

// Each pass cuts at the next dot, up to four passes. "630..1" gives an empty second part, and
// "630.01" leaves the last two parts empty.
std::array<std::string, 4> KODCOZ(std::string_view code)
{
    std::array<std::string, 4> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = code.find('.', start);
        parts[i] = std::string(code.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

} // namespace engine
