// print: any printout of the registry to a PDF (and its rows to a workbook) without a screen: a stored
// month's payroll forms, and the printouts of one worker, record, list or date range with their options.
#include "cli/commands.h"
#include "cli/options.h"
#include "reports/output.h"
#include "reports/personnel/payroll_info_print.h"
#include "reports/registry.h"
#include "services/accounting/mapping.h"


namespace cli {

int runPrint(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"),
            QStringLiteral("staff"), QStringLiteral("form"), QStringLiteral("pdf"), QStringLiteral("xlsx"),
            QStringLiteral("title"), QStringLiteral("worker"), QStringLiteral("kind"), QStringLiteral("pkayno"),
            QStringLiteral("harno"), QStringLiteral("list"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("mode"),
            QStringLiteral("union"), QStringLiteral("order"), QStringLiteral("days"), QStringLiteral("tax-rate"),
            QStringLiteral("preparer"), QStringLiteral("acc-db"), QStringLiteral("date"), QStringLiteral("daily") },
        { QStringLiteral("yes"), QStringLiteral("add-bonus"), QStringLiteral("add-difference"), QStringLiteral("add-overtime"),
            QStringLiteral("add-education") });
    o.require(QStringLiteral("db"));
    // A printout of one worker, record or range takes --year and --month only where they are given.
    const reports::Printout* named = reports::findPrintout(o.value(QStringLiteral("form")));
    const services::Selection selection = o.period(!named || named->period);
    const reports::Printout* printout = nullptr;
    // The assignment runs only when --form is present. printout stays null both for a missing
    // form, which require reports, and for an unknown one, which fails with a list of every
    // printout name.
    if (o.require(QStringLiteral("form")) && !(printout = reports::findPrintout(o.value(QStringLiteral("form")))))
        o.fail(QStringLiteral("--form %1: %2 olmalı").arg(o.value(QStringLiteral("form")), reports::printoutNames()));
    o.require(QStringLiteral("pdf"));
    // These integer options take a range, then a default: 0 lies outside each range here and marks
    // an absent option, so later tests such as "kind == 0" or "pkayno != 0" mean "not given".
    const int worker = o.integer(QStringLiteral("worker"), 1, 32767, 0, QStringLiteral("PKAYNO"));
    const int kind = o.integer(QStringLiteral("kind"), 1, 5, 0, QStringLiteral("bordro türü"));
    // One stored record of a worker (the record detail's "Detay Yaz" / "Kısa Yaz"), or the worker of a
    // printout about one.
    const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO"));
    // Only the detail and short printouts print one stored record; record stays false while
    // printout is null.
    const bool record = printout && (printout->name == QLatin1String("detail") || printout->name == QLatin1String("short"));
    // --pkayno is refused with any period printout other than those two. It is accepted with
    // printouts that have no period, where it names the worker.
    if (pkayno != 0 && printout && printout->period && !record)
        o.fail(QStringLiteral("--pkayno: yalnızca --form detail ya da short ile verilir"));
    // Each option the printout lists in needs must be non-blank, and a value of only spaces counts
    // as missing.
    if (printout)
        for (const QString& need : printout->needs)
            if (o.value(need).trimmed().isEmpty())
                o.fail(QStringLiteral("--%1: --form %2 için bu seçenek gerekli").arg(need, printout->name));
    const QString dbPath = o.value(QStringLiteral("db"));
    const QString pdf = o.value(QStringLiteral("pdf"));
    const QString xlsx = o.value(QStringLiteral("xlsx"));
    // The database is left empty here and set only once the workspace opens, after every option
    // check has passed.
    reports::PrintRequest request({}, selection, o.value(QStringLiteral("title")), worker, kind);
    request.pkayno = pkayno;
    request.harno = o.integer(QStringLiteral("harno"), 1, 32767, 0, QStringLiteral("izin numarası"));
    request.list = o.value(QStringLiteral("list"));
    request.from = o.value(QStringLiteral("from"));
    request.to = o.value(QStringLiteral("to"));
    request.mode = o.integer(QStringLiteral("mode"), 0, 8, 0, QStringLiteral("tür"));
    request.senkod = o.integer(QStringLiteral("union"), 1, 32767, 0, QStringLiteral("sendika kodu"));
    const QString order = o.value(QStringLiteral("order"));
    // An empty --order keeps the date order: byName is true only for "name".
    if (!order.isEmpty() && order != QLatin1String("date") && order != QLatin1String("name"))
        o.fail(QStringLiteral("--order %1: date ya da name olmalı").arg(order));
    request.byName = order == QLatin1String("name");
    request.days = o.value(QStringLiteral("days"));
    request.taxRate = o.value(QStringLiteral("tax-rate"));
    request.preparer = o.value(QStringLiteral("preparer"));
    request.date = o.value(QStringLiteral("date"));
    request.daily = o.value(QStringLiteral("daily"));
    request.addBonus = o.has(QStringLiteral("add-bonus"));
    request.addDifference = o.has(QStringLiteral("add-difference"));
    request.addOvertime = o.has(QStringLiteral("add-overtime"));
    request.addEducation = o.has(QStringLiteral("add-education"));
    // Any option error stops the command before an output file is checked or the database is
    // opened.
    if (!o.ok())
        return usageError(QStringLiteral("print"), o.error());
    // A nonzero result from guardOutputs is returned as the exit code. An empty --xlsx is passed
    // in the list together with the PDF path.
    if (const int refused = guardOutputs(QStringLiteral("print"), o, { pdf, xlsx }))
        return refused;

    const std::optional<services::Workspace> workspace = openWorkspace(dbPath, false);
    if (!workspace)
        return Failed;
    request.database = *workspace;
    // This is declared outside the if so the accounting database outlives that block while the
    // forms below use request.accounting. printout is non-null here because a missing or unknown
    // --form has already ended the command as a usage error.
    services::AccountingDatabase accounting(QStringLiteral("cli-print-accounting-"));
    if (printout->accounting) {
        // Problems opening the accounting data go into request.accountingProblem instead of ending
        // the command here.
        openAccounting(o, selection.year, accounting, request.accountingProblem);
        request.accounting = accounting.database();
    }
    reports::PrintFailure failure;
    std::vector<std::unique_ptr<reports::Report>> forms;
    // A --pkayno with detail or short prints that stored record, and an absent --kind reads as
    // payroll kind 1. The record is laid out only when storedRecordPrint left no message.
    if (pkayno != 0 && record) {
        reports::PayrollPrint stored = reports::storedRecordPrint(*workspace, selection.year, selection.month,
            kind == 0 ? 1 : kind, pkayno, &failure.message, &failure.refused);
        if (failure.message.isEmpty())
            forms.push_back(reports::layoutPrint(printout->name, std::move(stored)));
    } else {
        // Every other case builds its forms from the request, and makeForms reports problems
        // through failure.
        forms = reports::makeForms(*printout, request, failure);
    }
    // Warnings are printed whether or not any form was made.
    for (const QString& warning : std::as_const(failure.warnings))
        err(warning);
    // No forms, or a null first form, is a failure. A usage failure exits as a usage error;
    // otherwise the message is printed and the exit code tells a refusal apart from a failure.
    if (forms.empty() || !forms.front()) {
        if (failure.usage)
            return usageError(QStringLiteral("print"), failure.message);
        err(failure.message);
        return failure.refused ? Refused : Failed;
    }
    // The pages only borrow the forms; the forms vector owns them until the function returns.
    std::vector<reports::Report*> pages;
    for (const auto& form : forms)
        pages.push_back(form.get());
    // A single form goes through the one-report overload, and several forms through the list
    // overload.
    const QString error = pages.size() == 1 ? reports::writeReportFiles(*pages.front(), pdf, xlsx)
                                            : reports::writeReportFiles(pages, pdf, xlsx);
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    // The XLSX line appears only when --xlsx was given.
    out(QStringLiteral("PDF\t%1").arg(pdf));
    if (!xlsx.isEmpty())
        out(QStringLiteral("XLSX\t%1").arg(xlsx));
    return Ok;
}

} // namespace cli
