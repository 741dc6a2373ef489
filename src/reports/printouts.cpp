/*
 * Maps a form name to a PayrollForm, builds the report for a form, and prints one stored month.
 * printStoredMonth sends the summary through computeSummary and makeSummaryReport, and every other
 * form through storedMonth and makePayrollReport. It then writes the PDF and, when a workbook path
 * is given, the workbook. Each step returns its message at once, so a failed read prints nothing.
 */
#include "reports/printouts.h"

#include "reports/output.h"
#include "reports/payroll_detail_form.h"
#include "reports/payroll_short_form.h"
#include "reports/payroll_summary.h"
#include "reports/payslip.h"

namespace reports {

// The match is exact and case-sensitive against the four names. *form is written only on a match,
// so "Short" or an unknown name returns false and leaves it as it was.
bool payrollFormFromName(const QString& name, PayrollForm* form)
{
    static const std::pair<const char*, PayrollForm> names[]
        = { { "short", PayrollForm::Short }, { "detail", PayrollForm::Detail },
              { "payslip", PayrollForm::Payslip }, { "summary", PayrollForm::Summary } };
    for (const auto& [n, f] : names)
        if (name == QLatin1String(n)) {
            *form = f;
            return true;
        }
    return false;
}

std::unique_ptr<Report> makePayrollReport(PayrollForm form, PayrollPrint print)
{
    // Summary falls through to the short form here. printStoredMonth builds the summary report
    // itself and never calls this with Summary.
    switch (form) {
    case PayrollForm::Detail:
        return makePayrollDetailForm(std::move(print));
    case PayrollForm::Payslip:
        return makePayslips(std::move(print));
    case PayrollForm::Short:
    case PayrollForm::Summary:
        break;
    }
    return makePayrollShortForm(std::move(print));
}

QString printStoredMonth(const QSqlDatabase& database, const services::Selection& selection, PayrollForm form,
    const QString& pdfPath, const QString& xlsxPath)
{
    std::unique_ptr<Report> report;
    QString error;
    if (form == PayrollForm::Summary) {
        SummaryRequest request;
        request.mode = 1;
        request.year = selection.year;
        request.month = selection.month;
        request.unit = selection.unit;
        // Contract staff is requested as 'S'; every other filter is requested as 'N'.
        request.staffKind = selection.filter == services::StaffFilter::Contract ? 'S' : 'N';
        request.monthText = periodText(selection.year, selection.month);
        const SummaryFigures figures = computeSummary(database, request, &error);
        // Failure is detected from a non-empty message, not from the returned figures.
        if (!error.isEmpty())
            return error;
        report = makeSummaryReport(figures);
    } else {
        PayrollPrint print = storedMonth(database, selection, &error);
        if (!error.isEmpty())
            return error;
        // A month with no stored rows returns a warning naming the period instead of printing an
        // empty form.
        if (print.rows.isEmpty())
            return QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...")
                .arg(periodText(selection.year, selection.month));
        report = makePayrollReport(form, std::move(print));
    }
    error = writePdf(*report, pdfPath);
    // The workbook is attempted only after the PDF succeeded. The first message wins, and "" means
    // every requested file was written.
    if (error.isEmpty() && !xlsxPath.isEmpty())
        error = writeXlsx(*report, xlsxPath);
    return error;
}

} // namespace reports
