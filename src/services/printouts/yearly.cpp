/*
 * Builds one worker's yearly deduction summary and the list of insured persons. The summary reads,
 * in order, the deduction titles, the worker's header and the month rows, and stops at the first
 * error. It then sums each KES column and the icra amounts over the months.
 */
#include "services/printouts/yearly.h"

namespace services {

DeductionSummary deductionSummary(const QSqlDatabase& database, const QString& year, int unit, int pkayno)
{
    DeductionSummary s;
    db::TaxBaseRows rows(database);
    db::Error e;
    s.titles = rows.deductionNames(e);
    if (e.ok())
        s.header = rows.deductionHeader(unit, pkayno, e);
    // An unknown worker is reported before any month is read.
    if (e.ok() && !s.header.found) {
        s.error = QStringLiteral("DİKKAT! %1 kayıt numaralı personel bulunamadı..").arg(pkayno);
        return s;
    }
    if (e.ok())
        s.rows = rows.deductions(year, unit, pkayno, e);
    // On any read error the rows are cleared, so the caller never sees partial months.
    if (!e.ok()) {
        s.error = e.text();
        s.rows.clear();
        return s;
    }
    for (const db::DeductionMonth& m : s.rows) {
        // Column i of the totals sums `kes[i]`, matching title i.
        for (size_t i = 0; i < 5; ++i)
            s.totals[i] += m.kes[i];
        s.icraTotal += m.icra;
    }
    return s;
}

InsuredList insuredList(const QSqlDatabase& database, bool workersOnly)
{
    InsuredList l;
    db::Error e;
    l.people = db::TaxBaseRows(database).insured(workersOnly, e);
    if (!e.ok())
        l.error = e.text();
    return l;
}

QString insuranceKindText(const QString& code)
{
    if (code == QLatin1String("1"))
        return QStringLiteral("Normal");
    if (code == QLatin1String("2"))
        return QStringLiteral("Aday,Çırak,Öğrenci");
    if (code == QLatin1String("3"))
        return QStringLiteral("İş Kazası,Analık,Hastalık");
    // Any code other than "1", "2" or "3" shows as empty.
    return {};
}

} // namespace services
