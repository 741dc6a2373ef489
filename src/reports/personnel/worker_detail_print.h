#pragma once
// "Personel Detay": one worker on one or two pages (screen TFRMPERDETAY, `worker detail --pdf`, print
// form "worker-detail").
#include "reports/registry.h"
#include "reports/report.h"
#include "services/personnel/worker_overview.h"

#include <QDate>
#include <memory>

namespace reports {

std::unique_ptr<Report> makeWorkerDetailReport(const services::WorkerOverview& overview, const QString& kurum, const QDate& today);

// The registry's entry: the worker of --pkayno; the leave balance of --year, else of the working year.
std::unique_ptr<Report> workerDetailPrintout(const PrintRequest& request, PrintFailure& failure);

} // namespace reports
