#pragma once
// TQRMAASBOR1: the detailed payroll form, one band per worker with his identity, attendance, earnings,
// deductions and tax bases, then the totals and the signature block.
#include "reports/payroll/payroll_print.h"

#include <memory>

namespace reports {

std::unique_ptr<Report> makePayrollDetailForm(PayrollPrint print);

// Text of a missing-day reason code: "01" gives "İstirahat".
QString missingDayReason(const QString& code);

} // namespace reports
