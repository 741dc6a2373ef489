// print: a stored month's payroll printout to a PDF (and its rows to a workbook) without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "reports/output.h"
#include "reports/personnel/payroll_info_print.h"
#include "reports/registry.h"
#include "services/shell/database_service.h"


namespace cli {

int runPrint(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"),
            QStringLiteral("staff"), QStringLiteral("form"), QStringLiteral("pdf"), QStringLiteral("xlsx"),
            QStringLiteral("title"), QStringLiteral("worker"), QStringLiteral("kind"), QStringLiteral("pkayno") },
        { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    const services::Selection selection = o.period();
    const reports::Printout* printout = nullptr;
    if (o.require(QStringLiteral("form")) && !(printout = reports::findPrintout(o.value(QStringLiteral("form")))))
        o.fail(QStringLiteral("--form %1: %2 olmalı").arg(o.value(QStringLiteral("form")), reports::printoutNames()));
    o.require(QStringLiteral("pdf"));
    const int worker = o.integer(QStringLiteral("worker"), 1, 32767, 0, QStringLiteral("PKAYNO"));
    const int kind = o.integer(QStringLiteral("kind"), 1, 4, 0, QStringLiteral("bordro türü"));
    // One stored record of a worker (the record detail's "Detay Yaz" / "Kısa Yaz").
    const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO"));
    if (pkayno != 0 && printout && printout->name != QLatin1String("detail") && printout->name != QLatin1String("short"))
        o.fail(QStringLiteral("--pkayno: yalnızca --form detail ya da short ile verilir"));
    const QString dbPath = o.value(QStringLiteral("db"));
    const QString pdf = o.value(QStringLiteral("pdf"));
    const QString xlsx = o.value(QStringLiteral("xlsx"));
    if (!o.ok())
        return usageError(QStringLiteral("print"), o.error());
    if (const int refused = guardOutputs(QStringLiteral("print"), o, { pdf, xlsx }))
        return refused;

    const std::optional<services::Workspace> workspace = openWorkspace(dbPath, false);
    if (!workspace)
        return Failed;
    reports::PrintFailure failure;
    std::unique_ptr<reports::Report> report;
    if (pkayno != 0) {
        reports::PayrollPrint record = reports::storedRecordPrint(*workspace, selection.year,
            selection.month, kind == 0 ? 1 : kind, pkayno, &failure.message, &failure.refused);
        if (failure.message.isEmpty())
            report = reports::layoutPrint(printout->name, std::move(record));
    } else {
        report = printout->make({ *workspace, selection, o.value(QStringLiteral("title")), worker, kind }, failure);
    }
    if (!report) {
        err(failure.message);
        return failure.refused ? Refused : Failed;
    }
    const QString error = reports::writeReportFiles(*report, pdf, xlsx);
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    out(QStringLiteral("PDF\t%1").arg(pdf));
    if (!xlsx.isEmpty())
        out(QStringLiteral("XLSX\t%1").arg(xlsx));
    return Ok;
}

} // namespace cli
