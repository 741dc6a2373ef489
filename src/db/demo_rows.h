#pragma once
// The rows of the demonstration institution: units, positions, unions, pension companies, the settings
// row and the year's allowances, and N workers with their children, orders and overtime hours.
#include <QSqlDatabase>
#include <QString>

namespace db {

struct DemoOptions {
    int workers = 0; // 1 .. kMaxDemoWorkers
    int year = 0; // the month whose day counts are prepared
    int month = 0;
    unsigned seed = 1965;
};

inline constexpr int kMaxDemoWorkers = 30000;

// Inserts the rows inside the caller's transaction; the options are checked by the caller. Returns an
// empty string on success.
QString insertDemoRows(QSqlDatabase& database, const DemoOptions& options);

} // namespace db
