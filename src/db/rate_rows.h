#pragma once
// ISCKANOR and VEROR, the legal and tax rates of a year and half-year, as the engine reads them:
// percentages as exact rates, amounts as money.
#include "db/error.h"
#include "db/query.h"
#include "engine/rate_set.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace db {

class RateRows {
public:
    explicit RateRows(QSqlDatabase database);

    // The row of the year and half-year ("1" or "2"); none when it was never entered.
    std::optional<engine::LegalRates> legal(const QString& year, const QString& halfYear, Error& error) const;
    std::optional<engine::TaxRates> tax(const QString& year, const QString& halfYear, Error& error) const;

    // Every stored row of both tables (of one year when `year` is set), by year and half-year, all columns.
    Error periods(const QString& year, Table& legal, Table& tax) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
