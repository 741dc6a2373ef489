#pragma once
#include <QStringList>

namespace cli {

// "worker children|garnishment|payroll": a worker's children counts, garnishment totals and payroll line.
int runWorkerDetail(const QStringList& args);

} // namespace cli
