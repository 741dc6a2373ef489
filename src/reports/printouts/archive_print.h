#pragma once
// The archive's selection printed again: the payroll forms over the stored rows with the archive's title
// and totals, and the archive workbook.
#include "reports/payroll/payroll_print.h"
#include "services/printouts/archive.h"

namespace reports {

// The listed rows as the short and detailed payroll forms read them. `printedUnit` heads the form and
// signs it (0: the first row's unit). Nothing listed is refused (`refused` set), never printed empty.
PayrollPrint archivePrint(const QSqlDatabase& database, const services::ArchiveFilter& filter, int printedUnit,
    QString* error, bool* refused);

// "Dosya Oluşturma": the selection's rows in a new workbook at `path`, one row each under the headings
// of row 1; an earning or deduction slot has a column only when its sum over the selection is above 0.
// Returns "" or the message; the file is written whole or not at all.
QString writeArchiveWorkbook(const QSqlDatabase& database, const services::ArchiveFilter& filter, const QString& path);

} // namespace reports
