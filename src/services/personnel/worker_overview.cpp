/*
 * Gathers one worker's overview: identity, unit rows, the latest payroll months summed by period
 * and kind, leave balance, garnishments, running service debts with totals, and children with
 * their ages. The reads run in a fixed order and the first error stops the gathering, leaving the
 * parts read so far and the error text. An unknown worker returns with found false and nothing
 * else filled.
 */
#include "services/personnel/worker_overview.h"

#include "db/garnishment_rows.h"
#include "db/service_debt_rows.h"
#include "services/personnel/children.h"

#include <map>
#include <set>

namespace services {

QString workerNotFound(int pkayno)
{
    return QStringLiteral("DİKKAT! %1 kayıt numaralı personel bulunamadı.").arg(pkayno);
}

OverviewMonth WorkerOverview::totals() const
{
    OverviewMonth t;
    // Sums every entry, so the kinds within a month are all included.
    for (const OverviewMonth& m : months) {
        t.geltop += m.geltop;
        t.kestop += m.kestop;
        t.net += m.net;
        t.employerCost += m.employerCost;
    }
    return t;
}

namespace {

    std::vector<OverviewMonth> latestMonths(const std::vector<db::WorkerPayrollRow>& rows, int count)
    {
        // Rows come latest month first; a month is kept while fewer than `count` months are taken.
        std::set<std::pair<QString, int>> taken;
        std::map<std::tuple<QString, int, QString>, OverviewMonth> byKind;
        for (const db::WorkerPayrollRow& r : rows) {
            const std::pair period { r.yil, r.ay };
            // Distinct (year, month) periods are counted, not rows, so several kinds in one month
            // count once. The loop stops at the first row of a period past the limit: months 3, 3,
            // 2, 1 with count 2 keep the first three rows.
            if (!taken.contains(period)) {
                if (static_cast<int>(taken.size()) >= count)
                    break;
                taken.insert(period);
            }
            OverviewMonth& m = byKind[{ r.yil, r.ay, r.tur }];
            m.year = r.yil;
            m.month = r.ay;
            m.kind = r.tur;
            m.geltop += r.geltop;
            m.kestop += r.kestop;
            m.net += r.net;
            // Employer cost here is geltop plus sighd plus issizd.
            m.employerCost += r.geltop + r.sighd + r.issizd;
        }
        std::vector<OverviewMonth> months;
        months.reserve(byKind.size());
        // The result follows the map's key order: ascending by year text, month and kind, not
        // latest first.
        for (auto& [key, m] : byKind)
            months.push_back(m);
        return months;
    }

} // namespace

WorkerOverview workerOverview(const QSqlDatabase& database, int pkayno, int months, int leaveYear, const QDate& today)
{
    WorkerOverview o;
    o.leaveYear = leaveYear;
    const auto failed = [&o](const db::Error& e) {
        if (!e.ok())
            o.error = e.text();
        return !e.ok();
    };
    if (failed(db::workerIdentity(database, pkayno, o.identity, o.found)) || !o.found)
        return o;
    if (failed(db::workerUnitRows(database, pkayno, o.units)))
        return o;
    std::vector<db::WorkerPayrollRow> rows;
    if (failed(db::workerPayrollRows(database, pkayno, rows)))
        return o;
    // A negative month count is treated as zero, which keeps no months.
    o.months = latestMonths(rows, std::max(0, months));
    QString error;
    o.leave = leaveBalance(database, pkayno, leaveYear, &error);
    if (!error.isEmpty()) {
        o.error = error;
        return o;
    }
    if (failed(db::GarnishmentRows(database).ofWorker(pkayno, false, o.garnishments)))
        return o;
    o.garnishmentTotals = instalmentTotals(database, db::InstalmentTable::Garnishment, pkayno, &error);
    if (!error.isEmpty()) {
        o.error = error;
        return o;
    }
    if (failed(db::ServiceDebtRows(database).running(pkayno, o.serviceDebts)))
        return o;
    o.serviceDebtTotals = instalmentTotals(database, db::InstalmentTable::ServiceDebt, pkayno, &error);
    if (!error.isEmpty()) {
        o.error = error;
        return o;
    }
    std::vector<db::ChildRow> children;
    if (failed(db::ChildRows(database).ofWorker(pkayno, children)))
        return o;
    for (const db::ChildRow& c : children)
        o.children.push_back({ c.adsoy.trimmed(), c.dtar, childAge(c.dtar, today), c.cins });
    return o;
}

} // namespace services
