#pragma once
// TQRMAASBOR: the short payroll form, three lines per worker, the totals and the signature block.
#include "reports/payroll/payroll_print.h"

#include <memory>

namespace reports {

std::unique_ptr<Report> makePayrollShortForm(PayrollPrint print);

} // namespace reports
