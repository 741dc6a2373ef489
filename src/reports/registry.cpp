#include "reports/registry.h"

#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/payroll/payroll_summary.h"
#include "reports/payroll/payslip.h"
#include "reports/payroll/printouts.h"
#include "reports/shell/audit_list.h"

namespace reports {

namespace {

    using Layout = std::unique_ptr<Report> (*)(PayrollPrint);

    // A payroll form over the stored month.
    template <Layout layout>
    std::unique_ptr<Report> storedMonth(const PrintRequest& r, PrintFailure& failure)
    {
        PayrollPrint print = storedMonthPrint(r.database, r.selection, &failure.message, &failure.refused);
        return failure.message.isEmpty() ? layout(std::move(print)) : nullptr;
    }

    // The salary summary of the selection: one unit, or the units of the chosen staff kind.
    std::unique_ptr<Report> summary(const PrintRequest& r, PrintFailure& failure)
    {
        SummaryRequest request;
        request.mode = 1;
        request.year = r.selection.year;
        request.month = r.selection.month;
        request.unit = r.selection.unit;
        request.staffKind = r.selection.filter == services::StaffFilter::Contract ? 'S'
            : r.selection.filter == services::StaffFilter::All                   ? kBothStaffKinds
                                                                                 : 'N';
        request.monthText = periodText(r.selection.year, r.selection.month);
        const SummaryFigures figures = computeSummary(r.database, request, &failure.message);
        failure.refused = failure.message.startsWith(QLatin1String("LÜTFEN"));
        return failure.message.isEmpty() ? makeSummaryReport(figures) : nullptr;
    }

    // The audit rows written in the calendar month of the request.
    std::unique_ptr<Report> auditMonth(const PrintRequest& r, PrintFailure& failure)
    {
        const QDate first(r.selection.year.toInt(), r.selection.month, 1);
        services::AuditFilter filter;
        filter.date = first;
        filter.devam = true;
        std::vector<services::AuditRow> rows = services::auditRows(r.database, filter, &failure.message);
        if (!failure.message.isEmpty())
            return nullptr;
        std::erase_if(rows, [&](const services::AuditRow& a) { return a.tarih > first.addMonths(1).addDays(-1); });
        return makeAuditList(rows, periodText(r.selection.year, r.selection.month));
    }

} // namespace

const std::vector<Printout>& printouts()
{
    static const std::vector<Printout> table {
        { QStringLiteral("short"), QStringLiteral("Maaş Bordrosu"), &storedMonth<&makePayrollShortForm>, &makePayrollShortForm },
        { QStringLiteral("detail"), QStringLiteral("Ayrıntılı Maaş Bordrosu"), &storedMonth<&makePayrollDetailForm>, &makePayrollDetailForm },
        { QStringLiteral("payslip"), QStringLiteral("Ücret Pusulası"), &storedMonth<&makePayslips>, &makePayslips },
        { QStringLiteral("summary"), QStringLiteral("Bordro İcmali"), &summary },
        { QStringLiteral("audit"), QStringLiteral("Kullanıcı İşlem Listesi (ayın işlemleri)"), &auditMonth },
    };
    return table;
}

const Printout* findPrintout(const QString& name)
{
    for (const Printout& p : printouts())
        if (p.name == name)
            return &p;
    return nullptr;
}

std::unique_ptr<Report> layoutPrint(const QString& name, PayrollPrint print)
{
    const Printout* p = findPrintout(name);
    return p && p->layout ? p->layout(std::move(print)) : nullptr;
}

QString printoutNames()
{
    QStringList names;
    for (const Printout& p : printouts())
        names << p.name;
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" ya da ") + last;
}

} // namespace reports
