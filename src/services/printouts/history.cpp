/*
 * Reads one worker's stored payroll history. The worker is looked up first, and the history rows
 * are read only when that lookup succeeded and found them.
 */
#include "services/printouts/history.h"

#include "db/tax_base_rows.h"

namespace services {

WorkerHistory workerHistory(const QSqlDatabase& database, const HistoryQuery& q)
{
    WorkerHistory h;
    db::Error e;
    const db::DeductionHeader person = db::TaxBaseRows(database).deductionHeader(q.unit, q.pkayno, e);
    // An unknown worker gives the message here; a database error in either read replaces it with
    // the error's text.
    if (e.ok() && !person.found)
        h.error = QStringLiteral("DİKKAT! %1 kayıt numaralı personel bulunamadı..").arg(q.pkayno);
    if (e.ok() && h.error.isEmpty()) {
        h.name = person.name;
        h.ssn = person.ssn;
        h.rows = db::ArchiveRows(database).history(q.unit, q.pkayno, q.year, q.month, q.kind, e);
    }
    if (!e.ok())
        h.error = e.text();
    return h;
}

QStringList historyYears(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    const QStringList years = db::ArchiveRows(database).years(e);
    if (error && !e.ok())
        *error = e.text();
    return years;
}

} // namespace services
