#pragma once
// The payroll printouts by name, for the command line and the screens.
#include "reports/payroll/payroll_print.h"

#include <memory>

namespace reports {

enum class PayrollForm { Short, Detail, Payslip, Summary };

// "short", "detail", "payslip", "summary"; false when the name is unknown.
bool payrollFormFromName(const QString& name, PayrollForm* form);

// Short form, detailed form or payslips over a prepared print.
std::unique_ptr<Report> makePayrollReport(PayrollForm form, PayrollPrint print);

// The printout of a stored salary month; null with `error` set when there is nothing to print. `refused`
// tells a rule of the program (no stored month, no rates) from a failure.
std::unique_ptr<Report> storedMonthReport(const QSqlDatabase& database, const services::Selection& selection,
    PayrollForm form, QString* error, bool* refused);

// The stored salary month of the selection to a PDF and, when `xlsxPath` is set, to a workbook.
// Returns an empty string on success, else the program's own message.
QString printStoredMonth(const QSqlDatabase& database, const services::Selection& selection, PayrollForm form,
    const QString& pdfPath, const QString& xlsxPath = {});

} // namespace reports
