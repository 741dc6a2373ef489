#pragma once
// A computed worker as the ISCMAAS row the monthly run stores: the same columns for the insert and for
// every printout of the computed list.
#include "services/payroll_inputs.h"

#include <QVariant>
#include <QVector>

namespace services {

// Column names of the salary row, in insert order.
const QStringList& payrollRecordColumns();

// Values in the order of payrollRecordColumns(); amounts as DOUBLE PRECISION, days and hours whole.
QVector<QVariant> payrollRecord(const PayrollInputs& inputs, const WorkerEntry& worker, const engine::PayrollLine& line);

} // namespace services
