#pragma once
// The stored month as the payroll printouts of the registry read it.
#include "reports/payroll/payroll_print.h"

namespace reports {

// The stored salary month of the selection with its captions, rates and totals. A month never stored, or
// one without its rates, is refused (`refused` set) rather than printed empty or with zero rates.
PayrollPrint storedMonthPrint(const QSqlDatabase& database, const services::Selection& selection, QString* error, bool* refused,
    bool inChunks = false);

} // namespace reports
