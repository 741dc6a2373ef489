// worker detail: what the screen TFRMPERDETAY shows of one worker, and its printout with --pdf.
#include "cli/worker_overview.h"

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"
#include "reports/output.h"
#include "reports/personnel/worker_detail_print.h"
#include "services/personnel/worker_overview.h"

#include <QDate>

namespace cli {

int runWorkerOverview(const QStringList& args)
{
    const QString command = QStringLiteral("worker");
    Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("months"), QStringLiteral("pdf") }, { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    const int pkayno = o.require(QStringLiteral("pkayno")) ? o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO")) : 0;
    const int months = o.integer(QStringLiteral("months"), 1, 600, services::kOverviewMonths, QStringLiteral("ay sayısı"));
    if (!o.ok())
        return usageError(command, o.error());
    if (const int refused = guardOutputs(command, o, { o.value(QStringLiteral("pdf")) }))
        return refused;
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
    if (!workspace)
        return Failed;
    const QDate today = QDate::currentDate();
    const services::WorkerOverview w = services::workerOverview(*workspace, pkayno, months, workspace->year().toInt(), today);
    if (!w.error.isEmpty()) {
        err(w.error);
        return Failed;
    }
    if (!w.found) {
        err(services::workerNotFound(pkayno));
        return Failed;
    }
    if (o.has(QStringLiteral("pdf"))) {
        std::unique_ptr<reports::Report> report = reports::makeWorkerDetailReport(w, workspace->session().kurum, today);
        if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf"))); !failure.isEmpty()) {
            err(failure);
            return Failed;
        }
    }
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    const services::WorkerIdentity& id = w.identity;
    QStringList lines;
    for (const auto& [name, value] : { std::pair { QStringLiteral("PKAYNO"), QString::number(id.pkayno) },
             std::pair { QStringLiteral("TCKNO"), id.tckno }, std::pair { QStringLiteral("ADI"), id.adi },
             std::pair { QStringLiteral("SOYADI"), id.soyadi }, std::pair { QStringLiteral("BABA"), id.baba },
             std::pair { QStringLiteral("DYER"), id.dyer }, std::pair { QStringLiteral("DTAR"), date(id.dtar) },
             std::pair { QStringLiteral("SSN"), id.ssn }, std::pair { QStringLiteral("IGTAR"), date(id.igtar) },
             std::pair { QStringLiteral("ICTAR"), date(id.ictar) } })
        lines << name + u'\t' + value;
    for (const services::WorkerUnitRow& u : w.units)
        lines << QStringLiteral("BIRIM\t%1\t%2\t%3\t%4\t%5").arg(u.bkod).arg(u.birim, u.pozisyon, decimal2(u.yevmiye), u.mdur);
    lines << QStringLiteral("IZIN_KALAN\t%1").arg(services::daysText(w.leave.remaining()));
    lines << QStringLiteral("ICRA_KALAN\t%1").arg(decimal2(w.garnishmentTotals.remaining()));
    lines << QStringLiteral("HIZBOR_KALAN\t%1").arg(decimal2(w.serviceDebtTotals.remaining()));
    lines << QStringLiteral("COCUK\t%1").arg(w.children.size());
    lines << QStringLiteral("YIL\tAY\tTUR\tGELTOP\tKESTOP\tNET\tISVEREN_MALIYETI");
    for (const services::OverviewMonth& m : w.months)
        lines << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                     .arg(m.year)
                     .arg(m.month)
                     .arg(m.kind, decimal2(m.geltop), decimal2(m.kestop), decimal2(m.net), decimal2(m.employerCost));
    out(lines.join(u'\n'));
    return Ok;
}

} // namespace cli
