#pragma once
// A worker's payroll information in a unit (ISCBORBIL) as the worker screen and the command line use it:
// the unit's list, the registry data beside it, the rights of the screen, the garnishment shown, and
// adding, removing and moving a worker's unit row with its audit row.
#include "db/worker_rows.h"
#include "services/payroll/worker_parameters.h"
#include "services/shell/session.h"

#ifndef Q_MOC_RUN
#include "engine/earning_types.h"
#endif

#include <QSqlDatabase>
#include <array>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace services {

using WorkerListRow = db::WorkerListRow;
using WorkerPersonRow = db::WorkerPersonRow;

enum class WorkerSort { Code, Name };

// SORGULA: the unit's workers, the passive ones too when asked.
std::vector<WorkerListRow> listWorkers(const QSqlDatabase& database, int bkod, bool passive, WorkerSort sort, QString* error);
std::optional<WorkerPersonRow> readWorkerPerson(const QSqlDatabase& database, int pkayno, QString* error);

// PRMSOSDUZENLE: the active earning types of the unit's staff kind with the slot captions, and the
// captions of the active special deductions by HARNO.
struct WorkerSlotLayout {
    engine::EarningTypes types;
    std::array<QString, 10> slotNames;
    std::array<QString, 5> deductionNames;
    bool normalStaff = false;
};
WorkerSlotLayout workerSlotLayout(const QSqlDatabase& database, int bkod, QString* error);

// The contract wage shown beside "Netten Brüte Hesapla" for a position.
core::Money positionContractWage(const QSqlDatabase& database, int ukod, QString* error);

// The rights of the worker screen: the entry flags of entries 3 ("Kesintiler"), 4 ("Matralar") and 5
// ("Puantaj Girişleri") enable their buttons unless "H"; the write buttons follow the operation flag of
// entry 1 ("Personel Bilgileri").
struct WorkerScreenRights {
    bool deductions = true;
    bool bases = true;
    bool attendance = true;
    bool write = true;
};
WorkerScreenRights workerScreenRights(const std::vector<RightRow>& rights);

// What the screen shows as "İcra Kesintisi" for a worker whose stored value is `stored`, without writing
// it: mode "D" keeps the stored value; mode "O" shows what the monthly run of the session's month would
// deduct; any other mode the sum of the open orders' instalments. Never below 0.
core::Money shownGarnishment(const QSqlDatabase& database, const Session& session, int pkayno, core::Money stored, QString* error);
// The garnishment amount kept in the worker's parameters (ICRA).
core::Money storedGarnishment(const QVariantMap& parameters);
// After the orders were changed: the same in every mode, also in mode "D".
core::Money recomputedGarnishment(const QSqlDatabase& database, const Session& session, int pkayno, QString* error);

enum class WorkerOutcome { Done, Refused, Failed };
struct WorkerResult {
    WorkerOutcome outcome = WorkerOutcome::Done;
    QString message;
    bool ok() const { return outcome == WorkerOutcome::Done; }
};

inline const QString kDuplicateWorker = QStringLiteral("DİKKAT!  Mükerrer Kayıt...");
inline const QString kDeleteWorkerQuestion = QStringLiteral("BU KAYIT SİLİNECEK Mİ");

// The audit name of a worker's unit row: his code, name and the unit's name.
WorkerAuditName workerAuditName(const QSqlDatabase& database, int pkayno, int bkod, const QString& pkod, QString* error);

// "Yeni Kayıt" then "Kayıt": a new unit row (MDUR "E" unless given) for a registered person.
WorkerResult addWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, QVariantMap values);
// "Değiş" then "Kayıt": the changed columns of the row with the audit row.
WorkerResult changeWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, const QVariantMap& changes);
// "Sil": the unit row goes; the person and everything else of him stay.
WorkerResult removeWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno);
// The worker's row goes to another unit; refused when he already has a row there.
WorkerResult moveWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, int toBkod);

} // namespace services
