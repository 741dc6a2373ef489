#include "services/special/allowance_list.h"

#include "db/allowance_rows.h"
#include "db/rate_rows.h"
#include "engine/allowance.h"
#include "services/shell/calendar.h"

#include <QHash>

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
    if (year.size() != 4 || month < 1 || month > 12) {
        out.error = QStringLiteral("DİKKAT! Geçersiz bordro dönemi.");
        return out;
    }
    db::Error error;
    const std::optional<engine::TaxRates> tax = db::RateRows(database).tax(year, halfYear(month), error);
    const db::AllowanceRows gateway(database);
    const db::Table rows = gateway.monthRows(year, month, unit, error);
    const db::Table earlier = gateway.earlierMonths(year, month, unit, error);
    out.queries = 3;
    if (!error.ok()) {
        out.error = error.text();
        return out;
    }
    const engine::TaxRates rates = tax.value_or(engine::TaxRates {});
    out.yearlyMinimumWage = rates.asucr * 12;

    QHash<qint64, std::array<Money, 12>> before;
    auto ec = [&](const char* name) { return earlier.columns.indexOf(QLatin1String(name)); };
    for (const auto& v : earlier.rows) {
        const int m = v.at(ec("AY")).toInt();
        if (m >= 1 && m < month)
            before[(qint64(v.at(ec("BKOD")).toInt()) << 32) | quint32(v.at(ec("PKAYNO")).toInt())][size_t(m - 1)]
                = db::moneyOf(v.at(ec("VIADE")));
    }
    auto rc = [&](const char* name) { return rows.columns.indexOf(QLatin1String(name)); };
    for (const auto& v : rows.rows) {
        AllowanceRow r;
        r.bkod = v.at(rc("BKOD")).toInt();
        r.pkayno = v.at(rc("PKAYNO")).toInt();
        r.pkod = v.at(rc("PKOD")).toString().trimmed();
        r.name = v.at(rc("ADSOY")).toString().trimmed();
        r.unitName = v.at(rc("BIRIM")).toString().trimmed();
        r.mhali = v.at(rc("MHALI")).toString().trimmed();
        r.esi = v.at(rc("ESI")).toString().trimmed();
        r.coc1 = v.at(rc("COC1")).toInt();
        r.coc2 = v.at(rc("COC2")).toInt();
        r.digcoc = v.at(rc("DIGCOC")).toInt();
        r.viade = db::moneyOf(v.at(rc("VIADE")));
        // The monthly rule on the family data the month's salary was paid with, so that base, rate and
        // the allowance paid agree.
        engine::Worker w;
        w.mhali = r.mhali.isEmpty() ? ' ' : r.mhali.at(0).toLatin1();
        w.esi = r.esi.isEmpty() ? ' ' : r.esi.at(0).toLatin1();
        w.digcoc = r.digcoc;
        const engine::AllowanceBasis basis = engine::allowanceBasis(w, rates);
        r.rate = basis.rate;
        r.monthlyBase = basis.base;
        r.yearlyBase = basis.base * 12;
        r.yearlyAllowance = r.viade * 12;
        r.months = before.value((qint64(r.bkod) << 32) | quint32(r.pkayno));
        r.months[size_t(month - 1)] = r.viade;
        out.rows.push_back(std::move(r));
    }
    return out;
}

} // namespace services
