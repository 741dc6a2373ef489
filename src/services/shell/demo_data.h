#pragma once
// A demonstration institution for newcomers, tests and benchmarks: units, positions, unions, pension
// companies and N workers with everything a payroll month reads. Deterministic from a fixed seed.
#include <QSqlDatabase>
#include <QString>

namespace services {

struct DemoOptions {
    int workers = 0; // 1 .. 30000
    int year = 0; // the month whose day counts are prepared
    int month = 0;
    unsigned seed = 1965;
};

inline constexpr int kMaxDemoWorkers = 30000;

// Adds the demo rows in one transaction; returns an empty string on success.
QString addDemoData(QSqlDatabase& database, const DemoOptions& options);

} // namespace services
