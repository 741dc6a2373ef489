/*
 * Builds the allowance list of one month in a fixed sequence: the half-year tax rates, the unit
 * and worker names, then one pass over the salary rows. In that pass, rows of earlier months are
 * kept per worker and rows of the month itself become list rows. Each list row then gets its base
 * and rate from the engine on its stored family data, plus its twelve monthly amounts and its
 * yearly figures, and the list is sorted. A failed read leaves only the error.
 */
#include "services/special/allowance_list.h"

#include "db/allowance_rows.h"
#include "db/rate_rows.h"
#include "engine/allowance.h"
#include "services/shell/calendar.h"

#include <QHash>
#include <algorithm>

namespace services {

using core::Money;

Money AllowanceRow::paid() const
{
    Money sum;
    for (const Money& m : months)
        sum += m;
    return sum;
}

AllowanceList allowanceList(const QSqlDatabase& database, const QString& year, int month, int unit)
{
    AllowanceList out;
    out.year = year;
    out.month = month;
    out.unit = unit;
    // A year that is not four characters long, or a month outside 1..12, is refused before any
    // query runs.
    if (year.size() != 4 || month < 1 || month > 12) {
        out.error = QStringLiteral("DİKKAT! Geçersiz bordro dönemi.");
        return out;
    }
    db::Error error;
    const std::optional<engine::TaxRates> tax = db::RateRows(database).tax(year, halfYear(month), error);
    const db::AllowanceRows gateway(database);
    const db::Table units = gateway.unitNames(error);
    const db::Table names = gateway.workerNames(error);
    QHash<int, QString> unitName, workerName;
    for (const auto& v : units.rows)
        unitName.insert(v.at(0).toInt(), v.at(1).toString().trimmed());
    for (const auto& v : names.rows)
        workerName.insert(v.at(0).toInt(), v.at(1).toString().trimmed());
    // The month's rows become the list; the earlier months fill each one's columns.
    QHash<qint64, std::array<Money, 12>> before;
    if (error.ok())
        error = gateway.salaryRows(year, month, unit, [&](const db::AllowanceSalaryRow& s) {
            // The unit and the worker record number are packed into one key; the quint32 cast
            // keeps a negative record number from spreading its sign into the unit half. Unit 3
            // and worker 17 give 3·2³² + 17.
            const qint64 key = (qint64(s.bkod) << 32) | quint32(s.pkayno);
            if (s.month < month) {
                before[key][size_t(s.month - 1)] = s.viade;
                return;
            }
            // Units of workers only, as the screen's choice of units.
            if (!unitName.contains(s.bkod))
                return;
            AllowanceRow r;
            r.bkod = s.bkod;
            r.pkayno = s.pkayno;
            r.pkod = s.pkod;
            r.name = workerName.value(s.pkayno);
            r.unitName = unitName.value(s.bkod);
            r.mhali = s.mhali;
            r.esi = s.esi;
            r.coc1 = s.coc1;
            r.coc2 = s.coc2;
            r.digcoc = s.digcoc;
            r.viade = s.viade;
            out.rows.push_back(std::move(r));
        });
    out.queries = 4;
    if (!error.ok()) {
        out.rows.clear();
        out.error = error.text();
        return out;
    }
    const engine::TaxRates rates = tax.value_or(engine::TaxRates {});
    out.yearlyMinimumWage = rates.asucr * 12;
    for (AllowanceRow& r : out.rows) {
        // The monthly rule on the family data the month's salary was paid with, so that base, rate and
        // the allowance paid agree.
        engine::Worker w;
        // An empty stored marital or spouse code reaches the engine as a space.
        w.mhali = r.mhali.isEmpty() ? ' ' : r.mhali.at(0).toLatin1();
        w.esi = r.esi.isEmpty() ? ' ' : r.esi.at(0).toLatin1();
        w.digcoc = r.digcoc;
        const engine::AllowanceBasis basis = engine::allowanceBasis(w, rates);
        r.rate = basis.rate;
        r.monthlyBase = basis.base;
        r.yearlyBase = basis.base * 12;
        r.yearlyAllowance = r.viade * 12;
        // A worker with no earlier row gets an all-zero array; the month's own slot is then set
        // from VIADE.
        r.months = before.value((qint64(r.bkod) << 32) | quint32(r.pkayno));
        r.months[size_t(month - 1)] = r.viade;
    }
    // By unit, then by code as a number.
    std::sort(out.rows.begin(), out.rows.end(), [](const AllowanceRow& a, const AllowanceRow& b) {
        if (a.bkod != b.bkod)
            return a.bkod < b.bkod;
        // Shorter codes sort first, so codes made of digits sort as numbers: "9" comes before
        // "10".
        if (a.pkod.size() != b.pkod.size())
            return a.pkod.size() < b.pkod.size();
        return a.pkod < b.pkod;
    });
    return out;
}

} // namespace services
