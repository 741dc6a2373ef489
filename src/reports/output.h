#pragma once
// The three outputs of one layout: a paint device (printer or preview), a PDF file and a workbook of the
// report's rows and totals.
#include "reports/report.h"

#include <functional>
#include <vector>

namespace reports {

// Each through the program's output writer (never over a database, a device or a folder; the old file or
// none after a failure). Returns an empty string on success, else the program's own message.
QString writePdf(Report& report, const QString& path);
QString writeXlsx(const Report& report, const QString& path);
// The PDF written straight into `path`, every write checked: for a file an output job has already made.
QString printPdf(Report& report, const QString& path);

} // namespace reports

namespace reports {

// The PDF and, when `xlsxPath` is set, the workbook of one report, all or nothing: each is written to a
// temporary file beside its target, and the targets are replaced only when both are complete; when the
// second cannot be placed the first gets its old contents back. A failure leaves the old files as they
// were and no temporary file behind.
QString writeReportFiles(Report& report, const QString& pdfPath, const QString& xlsxPath = {});
// Several forms of one request the same way: one PDF, each form from a new page, and one workbook with a
// sheet per form. `beforeReplacing`, when set, runs before each target is replaced and stops the writing
// with its message (tests fail a replacement there).
QString writeReportFiles(const std::vector<Report*>& reports, const QString& pdfPath, const QString& xlsxPath = {},
    const std::function<QString(const QString& target)>& beforeReplacing = {});

} // namespace reports
