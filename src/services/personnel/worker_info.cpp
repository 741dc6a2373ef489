/*
 * Serves the worker screen's calls on a worker's unit row: listing, reading the person and the
 * slot layout, the rights, the garnishment amounts, and adding, changing, removing and moving the
 * row. The readers report through an optional error string and return what they read. The writers
 * return a WorkerResult that tells a rule's refusal from a database failure. Add, change and
 * remove check the unit, the person and the row, build the audit name, and leave the write and its
 * audit row to the worker-parameter functions. Move does the update and its audit row itself,
 * inside one unit of work.
 */
#include "services/personnel/worker_info.h"

#include "db/connection.h"
#include "db/payroll_input_rows.h"
#include "db/query.h"
#include "engine/deductions.h"
#include "services/shell/audit.h"
#include "services/shell/rights.h"

namespace services {

namespace {

    // Clears the caller's string on success, so a reused string never keeps an earlier message;
    // with a null pointer the error is dropped.
    void keep(const db::Error& e, QString* error)
    {
        if (error)
            *error = e.ok() ? QString() : e.text();
    }

    WorkerResult failed(const QString& message) { return { WorkerOutcome::Failed, message }; }
    WorkerResult refused(const QString& message) { return { WorkerOutcome::Refused, message }; }

    // Messages of the rules start with "DİKKAT"; anything else is the database's failure.
    WorkerResult outcomeOf(const QString& message)
    {
        // An empty message means the write succeeded.
        if (message.isEmpty())
            return {};
        return message.startsWith(QStringLiteral("DİKKAT")) ? refused(message) : failed(message);
    }

} // namespace

std::vector<WorkerListRow> listWorkers(const QSqlDatabase& database, int bkod, bool passive, WorkerSort sort, QString* error)
{
    db::Error e;
    // The gateway's flag sorts by name only for WorkerSort::Name, else by code.
    std::vector<WorkerListRow> rows = db::WorkerRows(database).list(bkod, passive, sort == WorkerSort::Name, e);
    keep(e, error);
    return rows;
}

std::optional<WorkerPersonRow> readWorkerPerson(const QSqlDatabase& database, int pkayno, QString* error)
{
    db::Error e;
    std::optional<WorkerPersonRow> row = db::WorkerRows(database).person(pkayno, e);
    keep(e, error);
    return row;
}

WorkerSlotLayout workerSlotLayout(const QSqlDatabase& database, int bkod, QString* error)
{
    WorkerSlotLayout out;
    db::Error e;
    bool found = false;
    out.normalStaff = db::WorkerRows(database).normalStaffUnit(bkod, found, e);
    db::PayrollInputRows rows(database);
    // When the unit lookup fails, neither the earning types nor the deduction names are read, and
    // the layout keeps its defaults.
    if (e.ok())
        for (const db::EarningTypeRow& t : rows.earningTypes(e)) {
            // Keeps HNO 1..14 of the unit's staff kind. HNO 5..14 also name the ten slots, so HNO
            // 5 fills slotNames[0].
            if (t.normal != out.normalStaff || t.hno < 1 || t.hno > 14)
                continue;
            out.types.hno(t.hno) = t.type;
            if (t.hno > 4)
                out.slotNames[static_cast<size_t>(t.hno - 5)] = t.name;
        }
    if (e.ok()) {
        const db::DeductionSlots deductions = rows.deductionSlots(e);
        for (size_t i = 0; i < out.deductionNames.size(); ++i)
            out.deductionNames[i] = deductions.active[i] ? deductions.names[i].trimmed() : QString();
    }
    keep(e, error);
    return out;
}

core::Money positionContractWage(const QSqlDatabase& database, int ukod, QString* error)
{
    db::Error e;
    const core::Money wage = db::WorkerRows(database).contractWage(ukod, e);
    keep(e, error);
    return wage;
}

WorkerScreenRights workerScreenRights(const std::vector<RightRow>& rights)
{
    WorkerScreenRights r;
    // Entries "3", "4" and "5" are judged by their g flag and writing by entry "1"'s k flag, each
    // through allows().
    r.deductions = allows(HAKBUL(rights, QStringLiteral("3")).g);
    r.bases = allows(HAKBUL(rights, QStringLiteral("4")).g);
    r.attendance = allows(HAKBUL(rights, QStringLiteral("5")).g);
    r.write = allows(HAKBUL(rights, QStringLiteral("1")).k);
    return r;
}

core::Money recomputedGarnishment(const QSqlDatabase& database, const Session& session, int pkayno, QString* error)
{
    db::Error e;
    core::Money amount;
    // Mode "O" reads only this worker's orders for the session's year and month and applies the
    // run's garnishment rule to them; any other mode sums the worker's open instalments.
    if (session.ikesdur == QLatin1String("O")) {
        // The run's own rule over the same orders and deductions, so that the screen shows what it stores.
        const auto orders = db::PayrollInputRows(database).garnishments(session.calyil, session.ay, e, pkayno);
        if (e.ok())
            amount = engine::ICRAHESAPLA(orders.value(pkayno)).amount;
    } else {
        amount = db::WorkerRows(database).openInstalments(pkayno, e);
    }
    keep(e, error);
    // The result is clamped so it never goes below zero.
    return core::max(amount, core::Money());
}

core::Money shownGarnishment(const QSqlDatabase& database, const Session& session, int pkayno, core::Money stored, QString* error)
{
    // Mode "D" returns the stored value unchanged and clears any earlier error text; every other
    // mode recomputes.
    if (session.ikesdur == QLatin1String("D")) {
        if (error)
            error->clear();
        return stored;
    }
    return recomputedGarnishment(database, session, pkayno, error);
}

WorkerAuditName workerAuditName(const QSqlDatabase& database, int pkayno, int bkod, const QString& pkod, QString* error)
{
    db::WorkerRows rows(database);
    db::Error e;
    WorkerAuditName name;
    name.pkod = pkod;
    // An unknown person leaves adsoy empty; a read error here skips the unit name.
    if (const auto person = rows.person(pkayno, e))
        name.adsoy = person->adsoy();
    if (e.ok())
        name.unit = rows.unitName(bkod, e);
    keep(e, error);
    return name;
}

WorkerResult addWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, QVariantMap values)
{
    db::WorkerRows rows(database);
    db::Error e;
    // Checks run in a fixed order: the unit exists, the person exists, and the person has no row
    // in this unit yet. A read error is a failure; a missing unit or person, or an existing row,
    // is a refusal.
    const QString unit = rows.unitName(bkod, e);
    if (!e.ok())
        return failed(e.text());
    if (unit.isEmpty())
        return refused(QStringLiteral("DİKKAT! %1 kodlu işçi birimi bulunamadı.").arg(bkod));
    if (!rows.person(pkayno, e)) {
        if (!e.ok())
            return failed(e.text());
        return refused(QStringLiteral("DİKKAT! %1 kayıt numaralı sicil bulunamadı.").arg(pkayno));
    }
    // A non-empty map means the row already exists; only an empty answer goes on to the error
    // test.
    if (!rows.load(pkayno, bkod, e).isEmpty())
        return refused(kDuplicateWorker);
    if (!e.ok())
        return failed(e.text());
    // MDUR defaults to "E" only when the caller gave none.
    if (!values.contains(QStringLiteral("MDUR")))
        values.insert(QStringLiteral("MDUR"), QStringLiteral("E"));
    QString error;
    const WorkerAuditName name = workerAuditName(database, pkayno, bkod, values.value(QStringLiteral("PKOD")).toString(), &error);
    if (!error.isEmpty())
        return failed(error);
    return outcomeOf(insertWorkerParameters(database, pkayno, bkod, values, session, name));
}

WorkerResult changeWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, const QVariantMap& changes)
{
    db::Error e;
    const QVariantMap before = db::WorkerRows(database).load(pkayno, bkod, e);
    if (!e.ok())
        return failed(e.text());
    if (before.isEmpty())
        return refused(QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı."));
    QString error;
    // The audit name uses the new PKOD when the change sets one, else the stored PKOD, trimmed.
    const QString pkod = changes.value(QStringLiteral("PKOD"), before.value(QStringLiteral("PKOD"))).toString().trimmed();
    const WorkerAuditName name = workerAuditName(database, pkayno, bkod, pkod, &error);
    if (!error.isEmpty())
        return failed(error);
    return outcomeOf(saveWorkerParameters(database, pkayno, bkod, changes, before, session, name));
}

WorkerResult removeWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno)
{
    db::Error e;
    const QVariantMap before = db::WorkerRows(database).load(pkayno, bkod, e);
    if (!e.ok())
        return failed(e.text());
    if (before.isEmpty())
        return refused(QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı."));
    QString error;
    const WorkerAuditName name
        = workerAuditName(database, pkayno, bkod, before.value(QStringLiteral("PKOD")).toString().trimmed(), &error);
    if (!error.isEmpty())
        return failed(error);
    return outcomeOf(deleteWorkerParameters(database, pkayno, bkod, session, name));
}

WorkerResult moveWorker(QSqlDatabase database, const Session& session, int bkod, int pkayno, int toBkod)
{
    db::WorkerRows rows(database);
    db::Error e;
    const QVariantMap before = rows.load(pkayno, bkod, e);
    if (!e.ok())
        return failed(e.text());
    if (before.isEmpty())
        return refused(QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı."));
    const QString target = rows.unitName(toBkod, e);
    if (!e.ok())
        return failed(e.text());
    if (target.isEmpty())
        return refused(QStringLiteral("DİKKAT! %1 kodlu işçi birimi bulunamadı.").arg(toBkod));
    // The key would collide: the worker keeps his row in each unit.
    if (toBkod == bkod || !rows.load(pkayno, toBkod, e).isEmpty())
        return refused(QStringLiteral("DİKKAT! Personelin %1 biriminde kaydı var, aktarılamaz.").arg(target));
    if (!e.ok())
        return failed(e.text());
    QString error;
    WorkerAuditName name = workerAuditName(database, pkayno, bkod, before.value(QStringLiteral("PKOD")).toString().trimmed(), &error);
    if (!error.isEmpty())
        return failed(error);
    // The move and its audit row share one unit of work; commit is reached only when both succeed.
    db::UnitOfWork work(database);
    if (!work.started())
        return failed(work.error());
    bool found = false;
    if (const db::Error m = rows.move(pkayno, bkod, toBkod, found); !m.ok())
        return failed(m.text());
    // The row was found at load time but no longer matched when moved.
    if (!found)
        return refused(QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı."));
    Session audited = session;
    // The audit text holds the code, name and source unit, then the target BKOD, cut to the width;
    // it is recorded with type "D".
    audited.audit.acik = (QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3").arg(name.pkod, name.adsoy, name.unit)
        + QStringLiteral("-BKOD:%1").arg(toBkod))
                             .left(kAuditDescriptionWidth);
    audited.audit.bolum = QStringLiteral("İSC-BORBİL");
    audited.audit.tur = QStringLiteral("D");
    audited.audit.kayno1 = 0;
    audited.audit.kayno2 = 0;
    if (const QString a = IZLKAYIT(database, audited); !a.isEmpty())
        return failed(a);
    if (const QString c = work.commit(); !c.isEmpty())
        return failed(c);
    return {};
}

core::Money storedGarnishment(const QVariantMap& parameters) { return db::moneyOf(parameters.value(QStringLiteral("ICRA"))); }

} // namespace services
