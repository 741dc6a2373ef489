/*
 * Loads a stored month's payroll print, whole or in chunks. An empty result, or a missing-rates
 * message, becomes a refusal the caller can tell apart from a failure.
 */
#include "reports/payroll/printouts.h"

namespace reports {

PayrollPrint storedMonthPrint(const QSqlDatabase& database, const services::Selection& selection, QString* error, bool* refused,
    bool inChunks)
{
    QString e;
    bool refusal = false;
    PayrollPrint print = inChunks ? storedMonthInChunks(database, selection, &e) : storedMonth(database, selection, &e);
    // An empty result with no error becomes a refusal naming the period.
    if (e.isEmpty() && print.firstRows().isEmpty()) {
        e = QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...").arg(periodText(selection.year, selection.month));
        refusal = true;
    }
    // Without the month's rates nothing is printed: the program's rule, not a failure.
    if (e.startsWith(QStringLiteral("LÜTFEN")))
        refusal = true;
    if (error)
        *error = e;
    if (refused)
        *refused = refusal;
    return print;
}

} // namespace reports
