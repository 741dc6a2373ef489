/*
 * Builds the read-only overview of a unit's five special deductions. It sets fallback titles
 * first, then takes the active flags and names from the deduction definitions. Each worker's five
 * amounts are then summed per row, per column and overall.
 */
#include "services/personnel/special_deduction.h"

#include "db/deduction_rows.h"
#include "db/payroll_input_rows.h"

namespace services {

DeductionOverview unitDeductionOverview(const QSqlDatabase& database, int bkod)
{
    DeductionOverview o;
    for (size_t h = 0; h < 5; ++h)
        o.titles[h] = QStringLiteral("Özel Kes. %1").arg(h + 1);
    db::Error e;
    const db::DeductionSlots defined = db::PayrollInputRows(database).deductionSlots(e);
    std::vector<db::UnitDeductionRow> read;
    if (e.ok())
        e = db::unitDeductions(database, bkod, read);
    // On either read error the overview returns with the error text, the fallback titles, no shown
    // columns and no rows.
    if (!e.ok()) {
        o.error = e.text();
        return o;
    }
    for (size_t h = 0; h < 5; ++h) {
        o.shown[h] = defined.active[h];
        if (defined.active[h] && !defined.names[h].trimmed().isEmpty())
            o.titles[h] = defined.names[h].trimmed();
    }
    for (const db::UnitDeductionRow& r : read) {
        DeductionOverviewRow row { r.pkayno, r.adsoy, r.ssn, r.kes, {} };
        for (size_t h = 0; h < 5; ++h) {
            row.total += r.kes[h];
            o.totals[h] += r.kes[h];
        }
        o.total += row.total;
        o.rows.push_back(row);
    }
    return o;
}

QString footerText(core::Money amount)
{
    return QString::fromStdString(core::toTurkishText(amount)).rightJustified(15);
}

} // namespace services
