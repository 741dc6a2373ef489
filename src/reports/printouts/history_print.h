#pragma once
// TQRGECYAZ "İŞÇİ BORDROSU İCMALİ": a worker's stored months as his history screen lists them.
#include "reports/report.h"
#include "services/printouts/history.h"

#include <memory>

namespace reports {

// `institution` is the "Birim Adı" line: the institution's name.
std::unique_ptr<Report> makeHistoryReport(const services::WorkerHistory& history, const QString& institution);

} // namespace reports
