#include "reports/payroll/printouts.h"

#include "reports/output.h"
#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/payroll/payroll_summary.h"
#include "reports/payroll/payslip.h"

namespace reports {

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

std::unique_ptr<Report> storedMonthReport(const QSqlDatabase& database, const services::Selection& selection,
    PayrollForm form, QString* error, bool* refused)
{
    QString e;
    bool refusal = false;
    std::unique_ptr<Report> report;
    if (form == PayrollForm::Summary) {
        SummaryRequest request;
        request.mode = 1;
        request.year = selection.year;
        request.month = selection.month;
        request.unit = selection.unit;
        request.staffKind = selection.filter == services::StaffFilter::Contract ? 'S' : 'N';
        request.monthText = periodText(selection.year, selection.month);
        const SummaryFigures figures = computeSummary(database, request, &e);
        if (e.isEmpty())
            report = makeSummaryReport(figures);
    } else {
        PayrollPrint print = storedMonth(database, selection, &e);
        if (e.isEmpty() && print.rows.isEmpty()) {
            e = QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...").arg(periodText(selection.year, selection.month));
            refusal = true;
        }
        if (e.isEmpty())
            report = makePayrollReport(form, std::move(print));
    }
    // Without the month's rates nothing is printed: the program's rule, not a failure.
    if (e.startsWith(QLatin1String("LÜTFEN")))
        refusal = true;
    if (error)
        *error = e;
    if (refused)
        *refused = refusal;
    return e.isEmpty() ? std::move(report) : nullptr;
}

QString printStoredMonth(const QSqlDatabase& database, const services::Selection& selection, PayrollForm form,
    const QString& pdfPath, const QString& xlsxPath)
{
    QString error;
    const std::unique_ptr<Report> report = storedMonthReport(database, selection, form, &error, nullptr);
    if (!report)
        return error;
    return writeReportFiles(*report, pdfPath, xlsxPath);
}

} // namespace reports
