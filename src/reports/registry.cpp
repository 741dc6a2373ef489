#include "reports/registry.h"

#include "reports/payroll/printouts.h"
#include "reports/shell/audit_list.h"

namespace reports {

namespace {

    template <PayrollForm form>
    std::unique_ptr<Report> storedMonth(const PrintRequest& r, PrintFailure& failure)
    {
        return storedMonthReport(r.database, r.selection, form, &failure.message, &failure.refused);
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
        { QStringLiteral("short"), QStringLiteral("Maaş Bordrosu"), &storedMonth<PayrollForm::Short> },
        { QStringLiteral("detail"), QStringLiteral("Ayrıntılı Maaş Bordrosu"), &storedMonth<PayrollForm::Detail> },
        { QStringLiteral("payslip"), QStringLiteral("Ücret Pusulası"), &storedMonth<PayrollForm::Payslip> },
        { QStringLiteral("summary"), QStringLiteral("Bordro İcmali"), &storedMonth<PayrollForm::Summary> },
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

QString printoutNames()
{
    QStringList names;
    for (const Printout& p : printouts())
        names << p.name;
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" ya da ") + last;
}

} // namespace reports
