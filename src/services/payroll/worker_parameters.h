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
// A new row of the worker in the unit with `values` (PKOD required) and its audit row (kind "Y"), in one
// unit of work.
QString insertWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& values,
    const Session& session, const WorkerAuditName& name);
// Deletes the worker's row of the unit with its audit row (kind "S"), in one unit of work. The registry
// person and his children, orders and leave stay.
QString deleteWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const Session& session, const WorkerAuditName& name);

// The rule of one column's value (typed as the screens hand it: Money, int, text or date), as the
// program's message; empty when it is fine. Checked before anything is written. The rules are ISCBORBIL's
// in the program's one table (db/column_rules), which the registry import reads too.
QString checkWorkerValue(const QString& column, const QVariant& value);
// The personnel code: required, digits only, at most nine of them (the lists read it as a number).
QString checkWorkerCode(const QString& pkod);
// A column's value from text as the command line gives it (amounts with "," or ".", dates DD.MM.YYYY),
// checked by the rule above; the message when refused.
QString workerValueOf(const QString& column, const QString& text, QVariant& value);
inline const QString kWorkerCodeMissing = QStringLiteral("DİKKAT!  Personel Kodunu Giriniz..");

} // namespace services
