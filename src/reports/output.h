#pragma once
// The three outputs of one layout: a paint device (printer or preview), a PDF file and a workbook of the
// report's rows and totals.
#include "reports/report.h"

namespace reports {

// Returns an empty string on success, else the program's own message.
QString writePdf(Report& report, const QString& path);
QString writeXlsx(const Report& report, const QString& path);

} // namespace reports
