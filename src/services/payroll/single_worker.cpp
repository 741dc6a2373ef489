/*
 * Loads the monthly run's inputs narrowed to one unit and one worker, finds that worker's entry
 * and computes its line with the run's own engine, then reads the position and union names for
 * display. Nothing is written.
 */
#include "services/payroll/single_worker.h"

#include "db/worker_rows.h"

namespace services {

QString readWorkerIdentity(const QSqlDatabase& database, int pkayno, int bkod, QString& position, QString& unionName)
{
    db::Error error;
    std::tie(position, unionName) = db::WorkerRows(database).positionAndUnion(pkayno, bkod, error);
    return error.text();
}

SingleWorker computeSingleWorker(const QSqlDatabase& database, const QString& year, int month, int pkayno, int bkod)
{
    SingleWorker r;
    Selection s;
    s.year = year;
    s.month = month;
    s.unit = bkod;
    s.worker = pkayno;
    auto inputs = std::make_shared<PayrollInputs>(PayrollInputs::load(database, s));
    r.error = inputs->error();
    if (!r.error.isEmpty())
        return r;
    for (const WorkerEntry& w : inputs->workers()) {
        if (w.pkayno == pkayno) {
            r.worker = w;
            // No line means r.error holds the refusal of the worker's amounts: the result returns
            // with its inputs and skips the name read.
            if (const auto line = inputs->computeWithinRange(w, r.error)) {
                r.line = *line;
                break;
            }
            r.inputs = std::move(inputs); // a refusal of the worker's amounts, not a failure
            return r;
        }
    }
    // Also reached when no entry matched, which leaves worker absent; r.error becomes this read's
    // outcome.
    r.error = readWorkerIdentity(database, pkayno, bkod, r.position, r.unionName);
    r.inputs = std::move(inputs);
    return r;
}

} // namespace services
