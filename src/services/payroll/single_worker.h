#pragma once
// One worker's payroll line of a month, computed by the same engine and inputs as the monthly run,
// without writing anything: what the clerk checks is what the run will store.
#include "services/payroll/payroll_inputs.h"

#include <memory>
#include <optional>

namespace services {

struct SingleWorker {
    QString error; // empty when computed
    std::shared_ptr<const PayrollInputs> inputs; // names and rates of the calculation
    std::optional<WorkerEntry> worker; // absent: the worker has no active row in the unit
    engine::PayrollLine line;
    QString position; // POZISYON name
    QString unionName; // the union's name, also for a non-member
};

SingleWorker computeSingleWorker(const QSqlDatabase& database, const QString& year, int month, int pkayno, int bkod);

// The position and union names of a worker's unit row; the failure's text, or empty.
QString readWorkerIdentity(const QSqlDatabase& database, int pkayno, int bkod, QString& position, QString& unionName);

} // namespace services
