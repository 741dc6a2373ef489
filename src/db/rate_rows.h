#pragma once
// ISCKANOR and VEROR, the legal and tax rates of a year and half-year, as the engine reads them:
// percentages as exact rates, amounts as money.
#include "db/error.h"
#include "db/query.h"
#include "engine/rate_set.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {

enum class RateTable { Legal, Tax }; // ISCKANOR, VEROR

// What a column holds: its unit decides the checks above this layer and how it is read here.
enum class RateUnit {
    Percent, // 0 to 100
    PerMille, // DVER, 0 to 1000
    Amount, // lira, not negative
    Factor, // a multiplier or coefficient, not negative
    Code, // FMDUR: one letter
    Switch, // SMALLINT 0 or 1
};

struct RateColumn {
    QString name;
    RateUnit unit;
};

// The value columns of a table (the key YIL and DNM/DON left out), in the table's order. The only
// place their names come from: statements are built from this list, never from text.
const std::vector<RateColumn>& rateColumns(RateTable table);
const RateColumn* findRateColumn(RateTable table, const QString& name);
QString rateTableName(RateTable table);
QString halfYearColumn(RateTable table); // DNM or DON

// The values of one period's row by column: numbers as exact core::Money (four decimals), factors as
// core::Factor (six), codes as
// text, switches as int; null for a column that holds nothing. A map given for writing names only the
// columns to write.
using RateValues = QMap<QString, QVariant>;

class RateRows {
public:
    explicit RateRows(QSqlDatabase database);

    // The row of the year and half-year ("1" or "2"); none when it was never entered.
    std::optional<engine::LegalRates> legal(const QString& year, const QString& halfYear, Error& error) const;
    std::optional<engine::TaxRates> tax(const QString& year, const QString& halfYear, Error& error) const;

    // KIDTAV, the yearly severance ceiling in force in the half-year; none when it is not entered (or 0).
    std::optional<core::Money> severanceCeiling(const QString& year, const QString& halfYear, Error& error) const;

    // Every stored row of both tables (of one year when `year` is set), by year and half-year, all columns.
    Error periods(const QString& year, Table& legal, Table& tax) const;

    // One period's row, every value column; `found` false (and `values` empty) when it is not stored.
    Error readPeriod(RateTable table, const QString& year, const QString& halfYear, RateValues& values, bool& found) const;
    // Writes the given columns of the period in place and leaves every other column as it is; adds the
    // row (the other columns null) when it is not there. Inside the caller's unit of work.
    Error writePeriod(RateTable table, const QString& year, const QString& halfYear, const RateValues& values, bool& inserted);

private:
    QSqlDatabase m_db;
};

} // namespace db
