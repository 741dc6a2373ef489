#pragma once
// The legal and tax rates of every period side by side, as "rates list" prints them and the definitions
// export writes them: one line per year and half-year, the columns of both tables.
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace services {

struct RatePeriods {
    QStringList columns; // YIL, DNM, then the legal rates' columns, then the tax rates'
    std::vector<QVariantList> rows; // by year and half-year; a value missing from one table is null
};

// Of one year when `year` is set; empty with `error` set when a table cannot be read.
RatePeriods listRatePeriods(const QSqlDatabase& database, const QString& year, QString* error);

} // namespace services
