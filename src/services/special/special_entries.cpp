/*
 * Handles the special payrolls' month entries: overtime hours (kind "4"), bonus days (kind "3"),
 * and creating a bonus or education-aid month (kinds "3" and "5"). Creating or transferring a
 * month goes through writePayroll with a request that replaces the month's stored rows and carries
 * the audit. Editing stored values goes through guardedChange. That function opens a unit of work,
 * refuses when the month's payroll is booked to a voucher, and rolls back on any error. The check
 * functions turn typed text into values using the column rules, and every save checks its entries
 * again before writing.
 */
#include "services/special/special_entries.h"
#include "services/special/education.h"

#include "core/decimal_text.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "services/payroll/payroll_writer.h"
#include "services/shell/calendar.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace services {

using core::Money;

namespace {

    using Status = SpecialOutcome::Status;

    SpecialOutcome outcome(Status status, const QString& message = {}, int rows = 0)
    {
        SpecialOutcome o;
        o.status = status;
        o.message = message;
        o.rows = rows;
        return o;
    }

    // Maps each writer status to the outcome of the same name. Rows are carried only with Written;
    // Failed, or any status the switch does not list, gives Failed.
    SpecialOutcome fromWriter(const PayrollWriteOutcome& w)
    {
        switch (w.status) {
        case PayrollWriteOutcome::Status::Written: return outcome(Status::Done, {}, w.rows);
        case PayrollWriteOutcome::Status::NeedsConfirmation: return outcome(Status::NeedsConfirmation, w.message);
        case PayrollWriteOutcome::Status::Refused: return outcome(Status::Refused, w.message);
        case PayrollWriteOutcome::Status::Stopped: return outcome(Status::Stopped, w.message);
        case PayrollWriteOutcome::Status::Failed: break;
        }
        return outcome(Status::Failed, w.message);
    }

    db::PayrollScope scopeOf(int bkod, const QString& year, int month, const QString& kind)
    {
        db::PayrollScope s;
        s.year = year;
        s.month = month;
        s.kind = kind;
        s.unit = bkod;
        return s;
    }

    // The month's rows of the writer's request: replaced as a whole, no later-month guard.
    PayrollWriteRequest writerRequest(const db::PayrollScope& scope, const EntryOptions& options, const QString& tail)
    {
        // replaceExisting lets the writer replace the month's stored rows of this kind with the
        // ones it is given.
        PayrollWriteRequest request;
        request.scope = scope;
        request.replaceExisting = true;
        request.monthName = monthName(scope.month);
        request.laterMonthGuard = false;
        // The audit text is built once here and captured with the audit function, so the writer
        // supplies only the database and the audit kind.
        if (options.audit)
            request.audit = [audit = options.audit, text = specialAuditText(options.unitText, scope.year, scope.month, tail)](
                                QSqlDatabase& d, const QString& kind) { return audit(d, kind, text); };
        return request;
    }

    // The audit row of a grid save, inside the change's unit of work.
    db::Error auditEntry(QSqlDatabase& database, const EntryOptions& options, const QString& year, int month, const QString& tail)
    {
        // With no audit function nothing is written and the change stands. A non-empty audit
        // message becomes an error, so guardedChange rolls the change back.
        if (!options.audit)
            return {};
        const QString failed = options.audit(database, QStringLiteral("D"), specialAuditText(options.unitText, year, month, tail));
        return failed.isEmpty() ? db::Error {} : db::Error::other(failed);
    }

    Money decimal(const QString& text, bool* ok)
    {
        // "1.234,56" or "1234.56"; twelve characters at most, the digits and the decimal separator.
        const QString t = text.trimmed();
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::TurkishOrDot;
        const std::optional<Money> read = core::readMoney(t.toStdString(), syntax);
        // A text passes when it reads and its digits plus one for a separator stay at twelve or
        // fewer. "1.234,56" counts six digits and one separator, even though it has two.
        // "123456789012" passes at exactly twelve, while "12345678901,5" makes thirteen and fails.
        const auto digits = std::count_if(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool separated = t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.'));
        *ok = read && digits + (separated ? 1 : 0) <= 12;
        return *ok ? *read : Money {};
    }

    // The entries' ranges are in the program's one table of column rules.
    bool fits(const char* table, const char* column, const QVariant& value)
    {
        // The rule returns an empty message when the value fits.
        return db::checkColumnValue(*db::columnRule(QLatin1String(table), QLatin1String(column)), value)
            .isEmpty();
    }

} // namespace

// The booked-voucher check runs after the unit of work starts and before the change, so a month
// already booked (a voucher number above zero) is refused with nothing changed.
SpecialOutcome guardedChange(QSqlDatabase database, const db::PayrollScope& scope, const std::function<db::Error(int&)>& change)
{
    db::UnitOfWork work(database);
    // A busy database at the start is a refusal with the busy-month message; any other start
    // failure is Failed with the work's error text.
    if (!work.started())
        return outcome(work.failure().kind == db::Error::Kind::Busy ? Status::Refused : Status::Failed,
            work.failure().kind == db::Error::Kind::Busy ? busyMonthMessage() : work.error());
    db::Error error;
    const qint64 yevno = db::PayrollRows(database).bookedVoucher(scope, error);
    if (!error.ok())
        return outcome(Status::Failed, error.text());
    if (yevno > 0)
        return outcome(Status::Refused, bookedVoucherMessage(yevno));
    // change reports in booked how many rows it found already booked. Any such row rolls back the
    // whole change, and the refusal names the voucher read again from the month.
    int booked = 0;
    error = change(booked);
    if (!error.ok()) {
        work.rollback();
        return outcome(error.kind == db::Error::Kind::Busy ? Status::Refused : Status::Failed,
            error.kind == db::Error::Kind::Busy ? busyMonthMessage() : error.text());
    }
    if (booked > 0) {
        work.rollback();
        return outcome(Status::Refused, bookedVoucherMessage(db::PayrollRows(database).bookedVoucher(scope, error)));
    }
    // A busy commit is also a refusal rather than a failure.
    const QString committed = work.commit();
    if (!committed.isEmpty())
        return outcome(work.failure().kind == db::Error::Kind::Busy ? Status::Refused : Status::Failed,
            work.failure().kind == db::Error::Kind::Busy ? busyMonthMessage() : committed);
    return outcome(Status::Done);
}

QString bonusReplaceQuestion() { return QStringLiteral("DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?"); }
QString chooseUnitMessage() { return QStringLiteral("LÜTFEN BİRİM SEÇİNİZ..."); }

// An empty text is 0 hours. Otherwise the text must parse as a whole number, so "12,5" fails, and
// it must fit the FMGUN rule of ISCFMES.
QString checkHours(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
    if (!text.trimmed().isEmpty() && (!ok || !fits("ISCFMES", "FMGUN", v)))
        return QStringLiteral("DİKKAT! Saat 0 ile 999 arasında tam sayı olmalıdır..");
    if (value)
        *value = v;
    return {};
}

// An empty text is zero days; "2,5" reads as two and a half days, then is held to the CG rule of
// ISCMAAS/3.
QString checkBonusDays(const QString& text, Money* value)
{
    bool ok = true;
    const Money v = text.trimmed().isEmpty() ? Money {} : decimal(text, &ok);
    if (!ok || !fits("ISCMAAS/3", "CG", QVariant::fromValue(v)))
        return QStringLiteral("DİKKAT! Çalışma günü 0 ile 365 arasında olmalıdır..");
    if (value)
        *value = v;
    return {};
}

// An empty text is no deduction; a typed amount must read within the twelve-character limit and
// fit the KES1 rule.
QString checkDeduction(const QString& text, Money* value)
{
    bool ok = true;
    const Money v = text.trimmed().isEmpty() ? Money {} : decimal(text, &ok);
    if (!ok || !fits("ISCMAAS/3", "KES1", QVariant::fromValue(v)))
        return QStringLiteral("DİKKAT! Kesinti tutarı sıfır ya da pozitif bir tutar olmalıdır..");
    if (value)
        *value = v;
    return {};
}

std::vector<HoursRow> overtimeHours(const QSqlDatabase& database, int bkod, const QString& year, int month,
    db::RowOrder order, QString* error)
{
    // The rows are those of whatever table hours() returned, and error carries the text of a
    // failed read.
    std::vector<HoursRow> out;
    db::Error e;
    const db::Table t = db::SpecialRows(database).hours(bkod, year, month, order, e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    for (const auto& r : t.rows) {
        auto v = [&](const char* name) { return r.at(t.columns.indexOf(QLatin1String(name))); };
        // The brace list fills HoursRow in declaration order, so any change to HoursRow's fields
        // must be matched here.
        out.push_back({ v("PKAYNO").toInt(), v("PKOD").toString(), v("SSN").toString(), v("ADSOY").toString(),
            db::moneyOf(v("YEVMIYE")), v("FMGUN").toInt(), v("FMCT").toInt(), v("FMPZ").toInt(), v("FMBY").toInt() });
    }
    return out;
}

SpecialOutcome renewOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options)
{
    if (bkod == 0)
        return outcome(Status::Refused, chooseUnitMessage());
    db::UnitOfWork work(database);
    const db::PayrollScope scope = scopeOf(bkod, year, month, QStringLiteral("4"));
    // The writer is given zero rows with replaceExisting set, so the month's kind "4" payroll rows
    // are replaced by none before renewHours rebuilds the hours.
    const PayrollWriteOutcome w = writePayroll(database, writerRequest(scope, options, QStringLiteral("TÜRÜ:MESAİ OLUŞTURMA")), 0,
        [](int) { return PayrollRowWrite {}; });
    // A writer that did not write ends the call here with its own outcome: a refusal, a
    // confirmation question, a stop or a failure.
    if (w.status != PayrollWriteOutcome::Status::Written)
        return fromWriter(w);
    int created = 0;
    const db::Error error = db::SpecialRows(database).renewHours(bkod, year, month, created);
    // A failed renewal rolls back the unit of work opened above; a busy database is reported as a
    // refusal.
    if (!error.ok()) {
        work.rollback();
        return outcome(error.kind == db::Error::Kind::Busy ? Status::Refused : Status::Failed,
            error.kind == db::Error::Kind::Busy ? busyMonthMessage() : error.text());
    }
    const QString committed = work.commit();
    if (!committed.isEmpty())
        return outcome(Status::Failed, committed);
    return outcome(Status::Done, {}, created);
}

SpecialOutcome saveOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::HoursEntry>& entries, const EntryOptions& options)
{
    // Every hour count must be 0..999 before the change starts. The offending value is passed to
    // checkHours to get its refusal text.
    for (const db::HoursEntry& e : entries)
        for (int h : { e.weekday, e.saturday, e.sunday, e.holiday })
            if (h < 0 || h > 999)
                return outcome(Status::Failed, checkHours(QString::number(h), nullptr));
    return guardedChange(database, scopeOf(bkod, year, month, QStringLiteral("4")), [&](int&) {
        const db::Error error = db::SpecialRows(database).saveHours(bkod, year, month, entries);
        return error.ok() ? auditEntry(database, options, year, month, QStringLiteral("İŞLEM:MESAİ SAATLERİ")) : error;
    });
}

SpecialOutcome transferOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options)
{
    // With overtime merged into the month, the transfer is refused before anything is read.
    if (options.overtimeMerged)
        return outcome(Status::Refused, overtimeMergedMessage());
    if (bkod == 0)
        return outcome(Status::Refused, chooseUnitMessage());
    db::Error error;
    const db::Table t = db::SpecialRows(database).hours(bkod, year, month, db::RowOrder::Code, error);
    if (!error.ok())
        return outcome(Status::Failed, error.text());
    std::vector<int> withHours;
    const auto col = [&](const char* n) { return t.columns.indexOf(QLatin1String(n)); };
    // Only workers with at least one positive hour count are transferred. A row with FMGUN, FMCT
    // and FMPZ at 0 and FMBY at 3 is kept; an all-zero row is skipped.
    for (int i = 0; i < t.rows.size(); ++i) {
        const auto& r = t.rows.at(i);
        if (r.at(col("FMGUN")).toInt() > 0 || r.at(col("FMCT")).toInt() > 0 || r.at(col("FMPZ")).toInt() > 0
            || r.at(col("FMBY")).toInt() > 0)
            withHours.push_back(i);
    }
    const db::PayrollScope scope = scopeOf(bkod, year, month, QStringLiteral("4"));
    const PayrollWriteOutcome w = writePayroll(database, writerRequest(scope, options, QStringLiteral("İŞLEM:MESAİ AKTARMA")),
        int(withHours.size()), [&](int i) {
            const auto& r = t.rows.at(withHours[size_t(i)]);
            auto v = [&](const char* n) { return r.at(col(n)); };
            PayrollRowWrite row;
            row.bkod = bkod;
            row.pkayno = v("PKAYNO").toInt();
            row.label = v("PKOD").toString() + QLatin1Char(' ') + v("ADSOY").toString();
            // The hours move from the FM columns into the payroll's FM...1 columns, and the first
            // three earnings get fixed labels in KAZA1..KAZA3.
            row.values = {
                { QLatin1String("BKOD"), bkod },
                { QLatin1String("PKAYNO"), row.pkayno },
                { QLatin1String("YIL"), year },
                { QLatin1String("AY"), month },
                { QLatin1String("TUR"), QStringLiteral("4") },
                { QLatin1String("PKOD"), v("PKOD") },
                { QLatin1String("YEVMIYE"), QVariant::fromValue(db::moneyOf(v("YEVMIYE"))) },
                { QLatin1String("FMHI1"), v("FMGUN").toInt() },
                { QLatin1String("FMCT1"), v("FMCT").toInt() },
                { QLatin1String("FMPZ1"), v("FMPZ").toInt() },
                { QLatin1String("FMBY1"), v("FMBY").toInt() },
                { QLatin1String("KAZ1"), QVariant::fromValue(db::moneyOf(v("KAZ1"))) },
                { QLatin1String("KAZ2"), QVariant::fromValue(db::moneyOf(v("KAZ2"))) },
                { QLatin1String("KAZ3"), QVariant::fromValue(db::moneyOf(v("KAZ3"))) },
                { QLatin1String("KAZA1"), QStringLiteral("Yemek Ücreti") },
                { QLatin1String("KAZA2"), QStringLiteral("Servis Ücreti") },
                { QLatin1String("KAZA3"), QStringLiteral("Tehlike Sor.") },
            };
            return row;
        });
    return fromWriter(w);
}

namespace {

    // One row with no pay for every active worker of the unit's month, of the bonus or the education aid;
    // `alsoWrite` writes what else the month holds, in the same unit of work before the audit row.
    SpecialOutcome createMonthRows(QSqlDatabase database, int bkod, const QString& year, int month, const QString& kind,
        const QString& tail, const EntryOptions& options,
        const std::function<db::Error(QSqlDatabase&, const db::Table& workers)>& alsoWrite = {})
    {
        if (bkod == 0)
            return outcome(Status::Refused, chooseUnitMessage());
        const db::PayrollScope scope = scopeOf(bkod, year, month, kind);
        db::Error error;
        const int stored = db::PayrollRows(database).storedCount(scope, error);
        if (!error.ok())
            return outcome(Status::Failed, error.text());
        // Stored rows of this kind need options.confirmed. Without it the caller gets the replace
        // question and nothing is written.
        if (stored > 0 && !options.confirmed)
            return outcome(Status::NeedsConfirmation, bonusReplaceQuestion());
        const db::Table workers = db::SpecialRows(database).activeWorkers(bkod, error);
        if (!error.ok())
            return outcome(Status::Failed, error.text());
        PayrollWriteRequest request = writerRequest(scope, options, tail);
        // alsoWrite runs inside the writer's audit callback, after the payroll rows and before the
        // audit row, in the same unit of work. Its error text is returned as an audit failure.
        // alsoWrite and workers are captured by reference, which holds because writePayroll
        // finishes before this function returns.
        if (alsoWrite)
            request.audit = [&alsoWrite, &workers, audit = request.audit](QSqlDatabase& d, const QString& auditKind) {
                if (const db::Error e = alsoWrite(d, workers); !e.ok())
                    return e.text();
                return audit ? audit(d, auditKind) : QString();
            };
        const PayrollWriteOutcome w = writePayroll(database, request, int(workers.rows.size()), [&](int i) {
            const auto& r = workers.rows.at(i);
            PayrollRowWrite row;
            row.bkod = bkod;
            // The worker columns are read by position: 0 is the worker code, 1 the record number
            // and 2 the daily wage.
            row.pkayno = r.at(1).toInt();
            row.label = r.at(0).toString();
            // Each new row starts with zero working days in CG.
            row.values = {
                { QLatin1String("TUR"), kind },
                { QLatin1String("YIL"), year },
                { QLatin1String("PKAYNO"), row.pkayno },
                { QLatin1String("BKOD"), bkod },
                { QLatin1String("PKOD"), r.at(0) },
                { QLatin1String("AY"), month },
                { QLatin1String("YEVMIYE"), QVariant::fromValue(db::moneyOf(r.at(2))) },
                { QLatin1String("CG"), QVariant::fromValue(Money {}) },
            };
            return row;
        });
        return fromWriter(w);
    }

} // namespace

SpecialOutcome createBonusMonth(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options)
{
    return createMonthRows(database, bkod, year, month, QStringLiteral("3"), QStringLiteral("TÜRÜ:İKRAMİYE BİLGİLERİ"), options);
}

SpecialOutcome createEducationMonth(QSqlDatabase database, int bkod, const QString& year, int month,
    std::optional<QDate> childrenOn, const EntryOptions& options)
{
    return createMonthRows(database, bkod, year, month, QStringLiteral("5"), QStringLiteral("TÜRÜ:EĞİTİM YARDIMI BİLGİLERİ"),
        options, [&](QSqlDatabase& d, const db::Table& workers) {
            db::EducationRows rows(d);
            std::vector<db::ChildBirth> births;
            // Birth dates are read only when a date is given. Without a date, every worker gets an
            // entry with no proposed counts.
            if (childrenOn)
                if (const db::Error e = rows.childBirths(bkod, births); !e.ok())
                    return e;
            const core::CalendarDate on = childrenOn
                ? core::CalendarDate { childrenOn->year(), childrenOn->month(), childrenOn->day() }
                : core::CalendarDate {};
            // Invalid birth dates are dropped, and births are grouped by worker, so proposedCounts
            // sees one worker's children at a time.
            QHash<int, std::vector<core::CalendarDate>> byWorker;
            for (const db::ChildBirth& b : births)
                if (b.birth.isValid())
                    byWorker[b.pkayno].push_back({ b.birth.year(), b.birth.month(), b.birth.day() });
            std::vector<db::EducationEntry> entries;
            entries.reserve(size_t(workers.rows.size()));
            for (const auto& w : workers.rows) {
                db::EducationEntry e;
                e.bkod = bkod;
                e.pkayno = w.at(1).toInt();
                if (childrenOn)
                    e.counts = engine::proposedCounts(byWorker.value(e.pkayno), on);
                entries.push_back(e);
            }
            // replaceEntries writes one entry for each active worker in the list the payroll rows
            // were written from.
            return rows.replaceEntries(bkod, year, month, entries);
        });
}

SpecialOutcome saveBonusDays(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::BonusDaysEntry>& entries, const EntryOptions& options)
{
    // Days must be within 0..365 and a deduction must not be negative. The matching check, called
    // with "-1", supplies the refusal text.
    for (const db::BonusDaysEntry& e : entries) {
        if (e.days < Money {} || e.days > Money::lira(365))
            return outcome(Status::Failed, checkBonusDays(QStringLiteral("-1"), nullptr));
        if (e.deduction < Money {})
            return outcome(Status::Failed, checkDeduction(QStringLiteral("-1"), nullptr));
    }
    return guardedChange(database, scopeOf(bkod, year, month, QStringLiteral("3")), [&](int& booked) {
        // The audit row is written only when the save succeeds and no booked row is met; otherwise
        // guardedChange rolls back the whole change.
        const db::Error error = db::SpecialRows(database).saveBonusDays(bkod, year, month, entries, booked);
        return error.ok() && booked == 0 ? auditEntry(database, options, year, month, QStringLiteral("İŞLEM:İKRAMİYE GÜNLERİ")) : error;
    });
}

} // namespace services

namespace services {

// Counts the scope's stored payroll rows through storedCount, which sets error when the read
// fails.
int storedPayrollRows(const QSqlDatabase& database, const db::PayrollScope& scope, db::Error& error)
{
    return db::PayrollRows(database).storedCount(scope, error);
}

} // namespace services
