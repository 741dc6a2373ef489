#pragma once
// TQRMAASFIS: one pay slip per row, three to an A4 page.
#include "reports/payroll/payroll_print.h"

#include <memory>

namespace reports {

std::unique_ptr<Report> makePayslips(PayrollPrint print);

// The slip's stacked places keep the positions of the original form, given in screen pixels (96 per inch).
inline constexpr double slipPixels(double px)
{
    return px * 25.4 / 96.0;
}
inline constexpr int kEarningPlaceTop = 81, kEarningPlaceStep = 18;
inline constexpr int kDeductionPlaceTop = 85, kDeductionPlaceStep = 21;

} // namespace reports
