#pragma once
// A demonstration institution for newcomers, tests and benchmarks: units, positions, unions, pension
// companies and N workers with everything a payroll month reads. Deterministic from a fixed seed.
#include "db/demo_rows.h"

#include <QSqlDatabase>
#include <QString>

namespace services {

using DemoOptions = db::DemoOptions;
inline constexpr int kMaxDemoWorkers = db::kMaxDemoWorkers;

// Adds the demo rows in one transaction; returns an empty string on success.
QString addDemoData(QSqlDatabase& database, const DemoOptions& options);

} // namespace services
