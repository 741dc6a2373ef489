#pragma once
// A worker's standing payroll parameters in one unit (ISCBORBIL), read and changed column by column.
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

namespace services {

struct Session;

// How the audit trail names an edited worker: "P.KODU-ADI: " + code + "-" + name + " BİRİM:" + unit.
struct WorkerAuditName {
    QString pkod, adsoy, unit;
};

// The columns the payroll screens may change in place.
const QStringList& editableWorkerColumns();

// The worker's row of the unit; empty when there is none. A failed read sets `error`, never an empty row
// that would look like a worker without parameters.
QVariantMap loadWorkerParameters(const QSqlDatabase& database, int pkayno, int bkod, QString* error);

// Writes the changed columns (names outside editableWorkerColumns() are refused) in one unit of work.
// Returns an empty string on success, else the program's message.
QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes);
// The same, with the IZLEM row of the change (section "İSC-BORBİL", kind "D", the changed columns with
// their new values against `before`) in the same unit of work: both are stored or neither.
QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes,
    const QVariantMap& before, const Session& session, const WorkerAuditName& name);

} // namespace services
