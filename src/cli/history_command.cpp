// history: a worker's stored months in a unit, as the history screen lists and prints them.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"
#include "reports/output.h"
#include "reports/printouts/history_print.h"
#include "services/printouts/archive.h"
#include "services/printouts/history.h"

namespace cli {

// Lists one worker's stored months in one unit as a tab-separated table on standard output, and
// with --pdf also writes them as the history printout. Every option is checked, and the output
// path passed to guardOutputs, before openSpecial opens the database, so a wrong value exits
// without touching it. checkArchiveChoices then vets the unit and worker, workerHistory loads the
// rows, and the same WorkerHistory feeds both the report and the table.
int runHistory(const QStringList& args)
{
    Options o(args, { "db", "unit", "worker", "year", "month", "kind", "pdf" }, { "yes" });
    o.require(QStringLiteral("db"));
    services::HistoryQuery q;
    // The range check only runs when the option is present, so a missing --unit is reported once
    // by require and not again as an out-of-range value.
    if (o.require(QStringLiteral("unit")))
        q.unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
    if (o.require(QStringLiteral("worker")))
        q.pkayno = o.integer(QStringLiteral("worker"), 1, 32767, 0, QStringLiteral("personel kayıt no"));
    if (o.has(QStringLiteral("year")))
        q.year = QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")));
    q.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    // Zero is the fallback when --kind is absent, so the query's kind is set only for a given kind
    // from 1 to 5; --month likewise falls back to 0 when absent.
    if (const int kind = o.integer(QStringLiteral("kind"), 1, 5, 0, QStringLiteral("bordro türü")); kind != 0)
        q.kind = QString::number(kind);
    if (!o.ok())
        return usageError(QStringLiteral("history"), o.error());
    if (const int refused = guardOutputs(QStringLiteral("history"), o, { o.value(QStringLiteral("pdf")) }))
        return refused;
    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    bool failed = false;
    // One text serves two cases: with failed set it is a database error and exits Failed (1),
    // otherwise it is a wrong unit or worker choice and exits as a usage error.
    if (const QString problem = services::checkArchiveChoices(c.database, q.unit, q.pkayno, &failed); !problem.isEmpty()) {
        if (failed) {
            err(problem);
            return Failed;
        }
        return usageError(QStringLiteral("history"), problem);
    }
    const services::WorkerHistory h = services::workerHistory(c.database, q);
    if (!h.error.isEmpty()) {
        err(h.error);
        return Failed;
    }
    // The PDF is written before any row is printed, so a failed write exits Failed with no table
    // on standard output.
    if (o.has(QStringLiteral("pdf"))) {
        std::unique_ptr<reports::Report> report = reports::makeHistoryReport(h, c.session.kurum);
        if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf"))); !failure.isEmpty()) {
            err(failure);
            return Failed;
        }
    }
    // QString::arg fills the lowest-numbered placeholder first, so %10 to %12 are taken as their
    // own placeholders; the six integers come first and the six amounts follow in one call,
    // matching the header's column order.
    QStringList lines { QStringLiteral("AY\tTUR\tCG\tYG\tSG\tRG\tYEVMIYE\tYEVTUT\tSSKMATRAH\tGELTOP\tKESTOP\tNET") };
    for (const db::HistoryRow& r : h.rows)
        lines << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\t%12")
                     .arg(r.month)
                     .arg(r.kind)
                     .arg(r.cg)
                     .arg(r.yg)
                     .arg(r.sg)
                     .arg(r.rg)
                     .arg(decimal2(r.yevmiye), decimal2(r.yevtut), decimal2(r.sskmatrah), decimal2(r.geltop), decimal2(r.kestop),
                         decimal2(r.net));
    out(lines.join(u'\n'));
    return Ok;
}

} // namespace cli
