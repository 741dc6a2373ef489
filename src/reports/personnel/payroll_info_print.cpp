/*
 * Loads one stored payroll record and prepares it for printing under the record's own unit.
 */
#include "reports/personnel/payroll_info_print.h"

namespace reports {

PayrollPrint storedRecordPrint(const QSqlDatabase& database, const QString& year, int month, int kind, int pkayno,
    QString* error, bool* refused, int bkod)
{
    services::Selection s;
    s.year = year;
    s.month = month;
    s.unit = bkod;
    QString e;
    RowSet rows = storedRows(database, s, &e, QString::number(kind), pkayno);
    bool refusal = false;
    PayrollPrint p;
    p.source = PayrollSource::WorkerRecords;
    // No rows and no error means the record is missing: a refusal, not an empty print.
    if (e.isEmpty() && rows.isEmpty()) {
        e = QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...").arg(periodText(year, month));
        refusal = true;
    }
    if (e.isEmpty()) {
        // The record's own unit heads the form; its rows are there even when the month's rates are not.
        s.unit = rows.at(0).value(QStringLiteral("BKOD")).toInt();
        p.rows = std::move(rows);
        e = preparePrint(database, s, p);
        p.totals = totalsOfRows(p.rows);
        // A preparePrint message starting "LÜTFEN" counts as a refusal, while rows and totals stay
        // filled.
        refusal = e.startsWith(QStringLiteral("LÜTFEN"));
    }
    if (error)
        *error = e;
    if (refused)
        *refused = refusal;
    return p;
}

} // namespace reports
