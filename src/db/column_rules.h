#pragma once
// What every column that takes a value from outside the program may hold: its kind, sign and range,
// width, decimals, whether it may stay empty and its codes. The one table every way in reads (the
// screens through their services, the command line, the imports of files and the rate service), so
// that a value one of them refuses is refused by all of them. It lives here, the lowest layer with Qt,
// because the table gateways and the file readers below the services need it as much as they do.
#include "core/money.h"
#include "db/query.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

enum class ValueKind {
    Amount, // money in lira, four decimals: core::Money
    Rate, // a percent or per mille, four decimals: core::Money
    Factor, // a multiplier with six decimals: core::Factor
    Days, // a day or hour count: core::Money (decimals 0 for whole days)
    Integer, // int
    Code, // one of `codes`, or text that matches `pattern`: QString
    Text, // QString of at most `width` characters
    Date, // QDate, written DD.MM.YYYY (YYYY-MM-DD read too)
    Flag, // "E"/"H" or 0/1 as `codes` say: QString or int
};

struct ColumnRule {
    QString table;
    QString column;
    ValueKind kind = ValueKind::Text;
    // Bounds in the kind's own units: ten-thousandths for Amount, Rate and Days, millionths for Factor,
    // whole numbers for Integer and for a Flag held as a number.
    qint64 low = 0;
    qint64 high = 0;
    int width = 0; // characters of text and codes; 0: no limit
    int decimals = 0;
    bool emptyAllowed = true;
    QStringList codes; // the only values of a Code or Flag ("" among them when empty is one)
    QString pattern; // a Code's form when it has no list ("^[0-9]{11}$")
    QString form; // the pattern in words, for the message
};

// The largest amount a money column takes: 99.999.999,99 lira. Any product of the payroll over such
// amounts still fits the money type, so a run never meets a value it cannot hold.
inline constexpr qint64 kAmountLimit = 999'999'999'900;

// The rule of table.column; none for a column no entry path writes.
const ColumnRule* columnRule(const QString& table, const QString& column);
const std::vector<ColumnRule>& columnRules();

// A value from text as a person or a file writes it (numbers with "," or "." and no grouping): the
// value typed by kind, null for empty text. The Turkish message naming `name` (the column unless a
// caption is given) when the column cannot hold it.
QString columnValueOf(const ColumnRule& rule, const QString& text, QVariant& value, const QString& name = {});
// Only the reading of the text by kind (number, decimals, date), no range: for callers whose row rule
// checks the range and names the column its own way.
QString parseColumnText(
    const ColumnRule& rule, const QString& text, QVariant& value, const QString& name = {});
// The rule for a value already typed (Money, Factor, int, text, date; a stored double is read by kind).
QString checkColumnValue(const ColumnRule& rule, const QVariant& value, const QString& name = {});

// A factor column's text with at most its rule's decimals (TAK six, the overtime multipliers four).
bool parseFactorText(
    const ColumnRule& rule, const QString& text, core::Factor& value, bool allowSign = false);
// A factor from a stored DOUBLE PRECISION value or a typed one.
core::Factor factorOf(const QVariant& value);

} // namespace db
