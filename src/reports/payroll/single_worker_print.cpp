#include "reports/payroll/single_worker_print.h"

namespace reports {

namespace {
    // Keeps the rows whose `column` holds `value`.
    void keep(RowSet& rows, const QString& column, int value)
    {
        RowSet kept(rows.columns());
        const int c = rows.column(column);
        for (int r = 0; r < rows.size(); ++r)
            if (rows.cell(r, c).toInt() == value) {
                QVector<QVariant> v;
                for (int i = 0; i < rows.columns().size(); ++i)
                    v << rows.cell(r, i);
                kept.append(v);
            }
        rows = kept;
    }
} // namespace

SingleWorkerPrint singleWorkerPrint(const QSqlDatabase& database, const services::PayrollInputs& inputs, int pkayno, int bkod,
    const QString& preparedBy, const QString& period, QString* error)
{
    SingleWorkerPrint out;
    QString failure;
    const db::PrintSwitches s = printSwitches(database, &failure);
    if (failure.isEmpty())
        out.print = computedMonth(database, inputs, &failure);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return out;
    }
    out.form = s.singleWorkerDetailed ? QStringLiteral("detail") : QStringLiteral("short");
    out.previewFirst = s.previewFirst;
    PayrollPrint& p = out.print;
    if (!period.isEmpty()) {
        p.periodText = period;
        p.periodFromScreen = true;
    }
    // A worker may be listed in two units; only the line the view shows is printed.
    keep(p.rows, QStringLiteral("PKAYNO"), pkayno);
    keep(p.rows, QStringLiteral("BKOD"), bkod);
    // The single worker's own values stand in the totals.
    p.totals = totalsOfRows(p.rows);
    if (!p.rows.isEmpty())
        p.unit = loadUnit(database, bkod, &failure);
    // "Düzenleyen Bilgisi Yaz": the typed name stands as the preparer of this printout.
    if (!preparedBy.trimmed().isEmpty())
        p.unit.tas = preparedBy.trimmed();
    if (error)
        *error = failure;
    return out;
}

} // namespace reports
