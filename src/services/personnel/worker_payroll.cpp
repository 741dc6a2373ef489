/*
 * Computes one worker's payroll line for the view's year and month, reading each unit's inputs
 * once and caching them, so stepping through a caller's list of (PKAYNO, BKOD) pairs reads a unit
 * only the first time. compute looks the worker up in the cached inputs of their unit. netToGross
 * builds on compute and the stored net contract wages. setDailyWage writes the new wage and then
 * reloads only that worker inside the cached inputs, so the next compute sees the new wage without
 * another unit read. The unit cache and the load counter are the state these calls share.
 */
#include "services/personnel/worker_payroll.h"

#include "db/worker_rows.h"
#include "services/payroll/monthly_run.h"
#include "services/payroll/worker_parameters.h"

namespace services {

WorkerPayrollView::WorkerPayrollView(QSqlDatabase database, QString year, int month)
    : m_db(std::move(database))
    , m_year(std::move(year))
    , m_month(month)
{
}

// Cached inputs come back at once. Otherwise the unit is read with passive workers included and
// the read is counted. The read is cached only when it succeeded; a failed read is still returned
// with its error so the caller can keep it in the result.
std::shared_ptr<PayrollInputs> WorkerPayrollView::unit(int bkod, QString& error)
{
    auto it = m_units.find(bkod);
    if (it != m_units.end()) {
        error = it->second->error();
        return it->second;
    }
    Selection s;
    s.year = m_year;
    s.month = m_month;
    s.unit = bkod;
    s.includePassive = true;
    auto inputs = std::make_shared<PayrollInputs>(PayrollInputs::load(m_db, s));
    ++m_loads;
    error = inputs->error();
    // A failed read is tried again with the next worker rather than kept.
    if (error.isEmpty())
        m_units.emplace(bkod, inputs);
    return inputs;
}

// Null also for a unit whose read failed, since failed reads are never cached.
std::shared_ptr<const PayrollInputs> WorkerPayrollView::inputsOf(int bkod) const
{
    const auto it = m_units.find(bkod);
    return it == m_units.end() ? nullptr : it->second;
}

// There are three outcomes: the unit read failed; the worker is in the unit and their line is
// computed or refused; or the worker has no row in the unit, in which case only the identity
// (position, union name) is read.
SingleWorker WorkerPayrollView::compute(const WorkerKey& key)
{
    SingleWorker r;
    auto inputs = unit(key.bkod, r.error);
    if (!r.error.isEmpty()) {
        r.inputs = std::move(inputs); // tells a refusal (no rates for the month) from a failure
        return r;
    }
    for (const WorkerEntry& w : inputs->workers())
        if (w.pkayno == key.pkayno) {
            r.worker = w;
            // A refused line comes back empty with the message in r.error; returning here skips
            // the identity read.
            if (const auto line = inputs->computeWithinRange(w, r.error)) {
                r.line = *line;
                break;
            }
            r.inputs = std::move(inputs); // a refusal of the worker's amounts, not a failure
            return r;
        }
    // Reached after a computed line or when no worker of the unit matched. The identity read's
    // error becomes the result's error.
    r.error = readWorkerIdentity(m_db, key.pkayno, key.bkod, r.position, r.unionName);
    r.inputs = std::move(inputs);
    return r;
}

WorkerPayrollView::NetToGrossOffer WorkerPayrollView::netToGross(const WorkerKey& key)
{
    NetToGrossOffer o;
    const SingleWorker s = compute(key);
    if (!s.error.isEmpty()) {
        o.error = s.error;
        return o;
    }
    db::Error e;
    const QHash<qint64, core::Money> wages = db::WorkerRows(m_db).netContractWages(e);
    if (!e.ok()) {
        o.error = e.text();
        return o;
    }
    const auto it = wages.constFind(db::unitWorkerKey(key.bkod, key.pkayno));
    // A worker with no unit row, or no contract wage keyed by (BKOD, PKAYNO), is refused rather
    // than failed. The wage map is read again on every call.
    if (!s.worker || it == wages.cend()) {
        o.refusal = kNotNetPaid;
        return o;
    }
    o.contractWage = it.value();
    o.current = s.worker->worker.yevmiye;
    const engine::NetToGross r = services::netToGross(*s.inputs, *s.worker, o.contractWage);
    if (!r.yevmiye) {
        o.refusal = kNoWorkingDays;
        return o;
    }
    o.yevmiye = *r.yevmiye;
    return o;
}

QString WorkerPayrollView::setDailyWage(Session& session, const WorkerKey& key, core::Money yevmiye)
{
    QString error;
    // The stored parameters serve twice: an empty map refuses a worker without a payroll row in
    // this unit, and the map is the before-image the save audits against.
    const QVariantMap before = loadWorkerParameters(m_db, key.pkayno, key.bkod, &error);
    if (!error.isEmpty())
        return error;
    if (before.isEmpty())
        return QStringLiteral("DİKKAT! Personelin bu birimde bordro bilgisi yok.");
    auto inputs = unit(key.bkod, error);
    if (!error.isEmpty())
        return error;
    WorkerAuditName name;
    // The index stays at size() when the worker is not among the unit's workers; the audit name
    // then stays default and no reload follows.
    size_t index = inputs->workers().size();
    for (size_t i = 0; i < inputs->workers().size(); ++i)
        if (inputs->workers()[i].pkayno == key.pkayno) {
            index = i;
            name = { inputs->workers()[i].pkod, inputs->workers()[i].adsoy, inputs->workers()[i].birim };
        }
    error = saveWorkerParameters(m_db, key.pkayno, key.bkod, { { QStringLiteral("YEVMIYE"), QVariant::fromValue(yevmiye) } },
        before, session, name);
    if (!error.isEmpty())
        return error;
    if (index < inputs->workers().size())
        inputs->reloadWorker(m_db, index, &error);
    return error;
}

} // namespace services
