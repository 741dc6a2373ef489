// print: a stored month's payroll printout to a PDF (and its rows to a workbook) without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "db/connection.h"
#include "reports/printouts.h"
#include "services/database_service.h"

namespace cli {

int runPrint(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"),
            QStringLiteral("form"), QStringLiteral("pdf"), QStringLiteral("xlsx") });
    services::Selection selection;
    const bool periodOk = o.period(selection);
    reports::PayrollForm form = reports::PayrollForm::Short;
    const bool formOk = reports::payrollFormFromName(o.value(QStringLiteral("form")), &form);
    if (!o.ok() || o.value(QStringLiteral("db")).isEmpty() || o.value(QStringLiteral("pdf")).isEmpty()
        || !periodOk || !formOk) {
        err(o.error().isEmpty()
                ? QStringLiteral("Kullanım: bordro-cli print --db PATH --year YYYY --month M [--unit BKOD] "
                                 "--form short|detail|payslip|summary --pdf FILE [--xlsx FILE]")
                : o.error());
        return Usage;
    }
    const services::PayrollOpenResult opened = services::openPayrollDatabase(o.value(QStringLiteral("db")));
    if (!opened.ok) {
        err(opened.message);
        return Failed;
    }
    const QString error = reports::printStoredMonth(db::payrollConnection().database(), selection, form,
        o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")));
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    out(o.value(QStringLiteral("pdf")));
    return Ok;
}

} // namespace cli
