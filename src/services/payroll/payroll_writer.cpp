/*
 * Stores a payroll as one UnitOfWork. The guards (a later month stored, a booked voucher) run
 * first inside it. The writer then asks for confirmation when rows exist and replaceExisting is
 * false. Otherwise it writes each produced row by replace or insert, removes rows of the scope not
 * written again, writes the audit row and commits. Any failure rolls the whole unit back. Failures
 * caused by another workstation (Busy, a booked row met while writing, a unique key taken by a
 * month stored meanwhile) become Refused, with the reason read again in a fresh unit. Others
 * become Failed.
 */
#include "services/payroll/payroll_writer.h"

#include "db/connection.h"

namespace services {

namespace {

    using Status = PayrollWriteOutcome::Status;

    PayrollWriteOutcome outcome(Status status, const QString& message)
    {
        PayrollWriteOutcome o;
        o.status = status;
        o.message = message;
        return o;
    }

    // A refusal of the guards, or empty to go on.
    QString guard(const db::PayrollRows& rows, const db::PayrollScope& scope, db::Error& error, bool laterMonth = true)
    {
        // The later-month check comes first, so its message wins when a voucher is booked too.
        // Read errors land in `error` and are left to the caller.
        if (laterMonth && rows.latestMonth(scope, error) > scope.month)
            return laterMonthMessage();
        const qint64 yevno = rows.bookedVoucher(scope, error);
        // A voucher number of zero or below means nothing is booked.
        if (yevno > 0)
            return bookedVoucherMessage(yevno);
        return {};
    }

    // A failure while writing: a booked row or a conflict with another workstation is a refusal. The
    // guards are asked again outside the failed unit, so that the clerk reads why.
    PayrollWriteOutcome refusedWhileWriting(QSqlDatabase& database, const PayrollWriteRequest& request)
    {
        db::Error error;
        // The writing unit has already been rolled back, so the guards are asked again in a new
        // unit. When they find nothing, as in a Busy conflict, the clerk gets the busy message.
        db::UnitOfWork fresh(database);
        const QString refusal = guard(db::PayrollRows(database), request.scope, error, request.laterMonthGuard);
        return outcome(Status::Refused, refusal.isEmpty() ? busyMonthMessage(request.scope, request.monthName) : refusal);
    }

    // A row key taken while this run wrote: another workstation stored the same new month first (its
    // rows were not there when this run looked). Any other duplicate is a fault of this run.
    bool monthTakenMeanwhile(QSqlDatabase& database, const db::PayrollScope& scope, const QSet<qint64>& storedAtStart)
    {
        db::Error error;
        db::UnitOfWork fresh(database);
        const QSet<qint64> now = db::PayrollRows(database).storedKeys(scope, error);
        // If this read fails, the answer is false and the duplicate is reported as a failure of
        // this run.
        return error.ok() && !(now - storedAtStart).isEmpty();
    }

    // Failures that are not the row's own: the worker is not named for them.
    bool aboutTheRow(db::Error::Kind kind)
    {
        using K = db::Error::Kind;
        // Only these kinds get the worker's label in front of the message.
        return kind == K::Charset || kind == K::Truncation || kind == K::Other;
    }

} // namespace

QString laterMonthMessage() { return QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."); }

QString bookedVoucherMessage(qint64 yevno)
{
    return QStringLiteral("DİKKAT.. %1 Numaralı Yevmiye Kaydı Oluşturulmuştur, Değişiklik Yapamazsınız.. ").arg(yevno);
}

QString busyMonthMessage(const db::PayrollScope& scope, const QString& monthName)
{
    // Scope unit 0 is a run over all units.
    const QString unit = scope.unit == 0 ? QStringLiteral("tüm birimler") : QStringLiteral("birim %1").arg(scope.unit);
    return QStringLiteral("DİKKAT! %1 yılı %2 ayının bordrosu (%3) şu anda başka bir iş istasyonunda yazılıyor ya da "
                          "değiştiriliyor; bu çalışma hiçbir şey kaydetmedi. Biraz sonra ayın durumuna bakıp yeniden "
                          "deneyiniz.")
        .arg(scope.year, monthName.isEmpty() ? QString::number(scope.month) : monthName, unit);
}

QString busyMonthMessage()
{
    return QStringLiteral("DİKKAT! Bu ayın bordrosu şu anda başka bir iş istasyonunda yazılıyor ya da değiştiriliyor. "
                          "Biraz sonra yeniden deneyiniz.");
}

PayrollWriteOutcome writePayroll(QSqlDatabase database, const PayrollWriteRequest& request, int count,
    const std::function<PayrollRowWrite(int)>& produce)
{
    const db::PayrollScope& scope = request.scope;
    db::UnitOfWork work(database);
    // A Busy start means another workstation holds the month and is reported as Refused. Any other
    // start failure is Failed.
    if (!work.started())
        return outcome(work.failure().kind == db::Error::Kind::Busy ? Status::Refused : Status::Failed,
            work.failure().kind == db::Error::Kind::Busy ? busyMonthMessage(scope, request.monthName) : work.error());

    db::PayrollRows rows(database);
    db::Error error;
    const QString refusal = guard(rows, scope, error, request.laterMonthGuard);
    // stale starts as every stored key of the scope. Each written key is taken out, so after the
    // loop it holds the rows not written again.
    QSet<qint64> stale = rows.storedKeys(scope, error);
    const QSet<qint64> storedAtStart = stale;
    // One error check covers both reads, and it comes before the refusal, so a read failure is
    // reported instead of a guard message.
    if (!error.ok())
        return outcome(Status::Failed, error.text());
    if (!refusal.isEmpty())
        return outcome(Status::Refused, refusal);
    // Nothing has been written yet, so the caller can ask the clerk and call again with
    // replaceExisting set.
    if (!stale.isEmpty() && !request.replaceExisting)
        return outcome(Status::NeedsConfirmation,
            QStringLiteral("D İ K K A T %1 AYI MAASLARI YAPILMIŞTIR.\nESKİ BİLGİLER SİLİNECEKTİR").arg(request.monthName));
    if (request.afterGuards)
        request.afterGuards();

    PayrollWriteOutcome out;
    // The audit kind follows from whether the scope held rows at the start.
    out.auditKind = stale.isEmpty() ? QStringLiteral("Y") : QStringLiteral("D");
    bool prepared = false;
    // A booked row met while writing, or a conflict with another workstation: nothing is kept.
    auto refused = [&] {
        work.rollback();
        return refusedWhileWriting(database, request);
    };
    auto failed = [&](const db::Error& e, const QString& label) {
        // Busy is handed to refused, which rolls back itself. Other errors roll back first, and
        // only then is a unique-key clash checked in a fresh unit.
        if (e.kind == db::Error::Kind::Busy)
            return refused();
        work.rollback();
        if (e.kind == db::Error::Kind::UniqueKey && monthTakenMeanwhile(database, scope, storedAtStart))
            return refusedWhileWriting(database, request);
        const QString text = label.isEmpty() || !aboutTheRow(e.kind) ? e.text() : QStringLiteral("%1: %2").arg(label, e.text());
        return outcome(Status::Failed,
            QStringLiteral("DİKKAT! Bordro kaydedilemedi, önceki kayıtlar aynen duruyor.\n%1").arg(text));
    };
    for (int i = 0; i < count; ++i) {
        const PayrollRowWrite row = produce(i);
        if (!prepared) {
            // The statement is prepared once, from the columns of row 0.
            error = rows.prepare(scope, row.values);
            if (!error.ok())
                return failed(error, {});
            prepared = true;
        }
        // The removal loop reads the key back as bkod in the high 32 bits and pkayno in the low:
        // key 0x0000000300000011 is bkod 3, pkayno 17.
        const qint64 key = db::unitWorkerKey(row.bkod, row.pkayno);
        bool booked = false;
        // A stored row is replaced and reports booked when it carries a voucher. A new row is
        // inserted.
        error = stale.contains(key) ? rows.replace(row.bkod, row.pkayno, row.values, booked) : rows.insert(row.values);
        if (!error.ok())
            return failed(error, row.label);
        if (booked)
            return refused();
        stale.remove(key);
        // alsoWrite runs in the same unit, so its changes roll back with the rows.
        if (row.alsoWrite) {
            const QString also = row.alsoWrite(database);
            if (!also.isEmpty())
                return failed(db::Error::other(also), row.label);
        }
        ++out.rows;
        // Progress and the stop check run every 250 rows and on the last: with count 600 at 250,
        // 500 and 600.
        if (request.progress && (out.rows % 250 == 0 || out.rows == count)) {
            request.progress.step(QStringLiteral("Bordro kaydediliyor..."), out.rows, count);
            if (request.progress.stopRequested()) {
                work.rollback();
                return outcome(Status::Stopped, stoppedMessage());
            }
        }
    }
    // Rows of the scope that the run did not write again: workers no longer listed.
    if (!request.removeUnwritten)
        stale.clear();
    for (qint64 key : std::as_const(stale)) {
        bool booked = false;
        error = rows.remove(scope, int(key >> 32), int(key & 0xffffffff), booked);
        if (!error.ok())
            return failed(error, {});
        if (booked)
            return refused();
    }
    // The audit row is written after every row and removal, inside the unit, so it commits with
    // them or not at all.
    if (request.audit) {
        const QString e = request.audit(database, out.auditKind);
        if (!e.isEmpty())
            return failed(db::Error::other(e), {});
    }
    const QString committed = work.commit();
    if (!committed.isEmpty()) {
        // Commit failures are sorted like those met while writing.
        if (work.failure().kind == db::Error::Kind::Busy
            || (work.failure().kind == db::Error::Kind::UniqueKey && monthTakenMeanwhile(database, scope, storedAtStart)))
            return refusedWhileWriting(database, request);
        return outcome(Status::Failed,
            QStringLiteral("DİKKAT! Bordro kaydedilemedi, önceki kayıtlar aynen duruyor.\n%1").arg(committed));
    }
    out.status = Status::Written;
    return out;
}

} // namespace services
