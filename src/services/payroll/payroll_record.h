#pragma once
// A computed worker as the ISCMAAS row the monthly run stores: each value beside its column's name, the
// same row for the write and for every printout of the computed list.
#include "db/payroll_rows.h"
#include "services/payroll/payroll_inputs.h"

namespace services {

// The salary row of a computed worker; amounts as DOUBLE PRECISION, days and hours whole.
db::RowValues payrollRecord(const PayrollInputs& inputs, const WorkerEntry& worker, const engine::PayrollLine& line);

} // namespace services
