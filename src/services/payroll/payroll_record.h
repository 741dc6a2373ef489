#pragma once
// A computed worker as the ISCMAAS row the monthly run stores: each value beside its column's name, the
// same row for the write and for every printout of the computed list.
#include "db/payroll_rows.h"
#ifndef Q_MOC_RUN
#include "db/query.h"
#endif
#include "services/payroll/payroll_inputs.h"

namespace services {

// The salary row of a computed worker; amounts as DOUBLE PRECISION, days and hours whole.
db::RowValues payrollRecord(const PayrollInputs& inputs, const WorkerEntry& worker, const engine::PayrollLine& line);

// A row value as it is stored (lira, percent) and a stored amount read back, by the rule of the writes.
using db::storedValue;
inline core::Money storedAmount(const QVariant& stored) { return db::moneyOf(stored); }

} // namespace services
