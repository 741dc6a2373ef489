/*
 * Checks the clerk's answers for the difference payroll and carries out its writes.
 * createDifferenceMonth reads the unit's workers and their rows for the two chosen salary months,
 * then hands one row per worker to writePayroll, which replaces the month's kind "2" rows.
 * saveDifferenceAmounts and addDifferenceWorker make their changes through guardedChange over the
 * same scope. The write paths pass their audit rows through the audited helper. The check
 * functions return the message to show, or an empty string, and write their outputs only on
 * success.
 */
#include "services/special/difference_entries.h"

#include "core/decimal_text.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "db/earning_type_rows.h"
#include "services/payroll/payroll_writer.h"
#include "services/shell/calendar.h"

#include <QHash>
#include <optional>

namespace services {

using core::Money;

namespace {

    using Status = SpecialOutcome::Status;

    // The scope every difference write works in: the unit's month with kind "2", the same value
    // that is written into each row's TUR.
    db::PayrollScope differenceScope(int bkod, const QString& year, int month)
    {
        db::PayrollScope s;
        s.year = year;
        s.month = month;
        s.kind = QStringLiteral("2");
        s.unit = bkod;
        return s;
    }

    SpecialOutcome outcome(Status status, const QString& message = {})
    {
        SpecialOutcome o;
        o.status = status;
        o.message = message;
        return o;
    }

    // Without an audit callback nothing is written and the result is success; non-empty text from
    // the callback becomes an error of kind other.
    db::Error audited(QSqlDatabase& database, const EntryOptions& options, const QString& kind, const QString& year, int month,
        const QString& tail)
    {
        if (!options.audit)
            return {};
        const QString failed = options.audit(database, kind, specialAuditText(options.unitText, year, month, tail));
        return failed.isEmpty() ? db::Error {} : db::Error::other(failed);
    }

    // One monthly row's amounts: the daily wage, meal, meal pay, the slots and their names.
    struct SalaryAmounts {
        Money yevmiye, yemek, yemtut;
        std::array<Money, 10> kaz {};
        std::array<QString, 10> kaza;
    };

} // namespace

QString differenceReplaceQuestion() { return QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?"); }

// Surrounding spaces are ignored, so " 7 " gives 7, while "13", "0" or "x" give the message with
// the caption.
QString checkSalaryMonth(const QString& caption, const QString& text, int* month)
{
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return QStringLiteral("DİKKAT! %1 1 ile 12 arasında bir ay numarası olmalıdır..").arg(caption);
    if (month)
        *month = m;
    return {};
}

QString checkSalaryMonths(const QString& first, const QString& second, int* month1, int* month2)
{
    int a = 0, b = 0;
    QString bad = checkSalaryMonth(QStringLiteral("Maaş Ayı 1"), first, &a);
    if (bad.isEmpty())
        bad = checkSalaryMonth(QStringLiteral("Maaş Ayı 2"), second, &b);
    // Both months are checked first, so a bad second month is reported before an equal pair is;
    // the outputs are written only when all three checks pass.
    if (bad.isEmpty() && a == b)
        bad = QStringLiteral("DİKKAT! Maaş Ayı 1 ile Maaş Ayı 2 aynı ay olamaz..");
    if (!bad.isEmpty())
        return bad;
    if (month1)
        *month1 = a;
    if (month2)
        *month2 = b;
    return {};
}

QString checkDayAnswer(const QString& caption, const QString& text, int* days)
{
    bool ok = true;
    // Empty text counts as 0 without parsing; otherwise the number, taken as whole lira, must pass
    // the CG column rule of ISCMAAS/2, and that rule sets the accepted range.
    const int d = text.trimmed().isEmpty() ? 0 : text.trimmed().toInt(&ok);
    if (!ok
        || !db::checkColumnValue(*db::columnRule(QStringLiteral("ISCMAAS/2"), QStringLiteral("CG")),
            QVariant::fromValue(Money::lira(d)))
                .isEmpty())
        return QStringLiteral("DİKKAT! %1 0 ile 31 arasında tam sayı olmalıdır..").arg(caption);
    if (days)
        *days = d;
    return {};
}

QString checkDifferenceAmount(const QString& text, Money* value)
{
    const QString bad = QStringLiteral("DİKKAT! Tutar sayı olmalıdır (örnek: -1.234,56)..");
    const QString t = text.trimmed();
    // An empty amount is accepted as zero.
    if (t.isEmpty()) {
        if (value)
            *value = Money {};
        return {};
    }
    // "-1.234,56" or "+1234.5"; eleven whole digits at most.
    core::DecimalSyntax syntax;
    syntax.form = core::DecimalForm::TurkishOrDot;
    syntax.minus = syntax.plus = true;
    syntax.spaceAfterSign = true;
    syntax.wholeDigits = 11;
    syntax.bareSeparatorLast = true;
    const std::optional<Money> read = core::readMoney(t.toStdString(), syntax);
    // Text that does not fit the syntax gets the generic message with its example; only a parsed
    // amount reaches the column rule.
    if (!read)
        return bad;
    const Money amount = *read;
    // Every amount of the file shares KAZ1's rule: signed, within the money range.
    if (const QString rule
        = db::checkColumnValue(*db::columnRule(QStringLiteral("ISCMAAS/2"), QStringLiteral("KAZ1")),
            QVariant::fromValue(amount), QStringLiteral("Tutar"));
        !rule.isEmpty())
        return rule;
    if (value)
        *value = amount;
    return {};
}

DifferenceCreateOutcome createDifferenceMonth(QSqlDatabase database, const DifferenceCreateRequest& r, const EntryOptions& options,
    const std::function<QString(int)>& afterRow)
{
    DifferenceCreateOutcome out;
    // Sets the status and message and returns a copy of the outcome, so each early exit is a
    // single return.
    auto fail = [&](Status status, const QString& message) {
        out.status = status;
        out.message = message;
        return out;
    };
    if (r.bkod == 0)
        return fail(Status::Refused, chooseUnitMessage());
    // The message comes from checkSalaryMonths on the two months, so the clerk sees the same text
    // as when typing them in.
    if (r.month < 1 || r.month > 12 || r.month1 < 1 || r.month1 > 12 || r.month2 < 1 || r.month2 > 12 || r.month1 == r.month2)
        return fail(Status::Failed, checkSalaryMonths(QString::number(r.month1), QString::number(r.month2), nullptr, nullptr));
    if (r.days < 0 || r.days > 31 || r.mealDays < 0 || r.mealDays > 31)
        return fail(Status::Failed, checkDayAnswer(QStringLiteral("Çalışma Günü"), QStringLiteral("-1"), nullptr));
    const db::PayrollScope scope = differenceScope(r.bkod, r.year, r.month);
    db::Error error;
    // Rows already stored for the month need options.confirmed; a caller that gets
    // NeedsConfirmation shows differenceReplaceQuestion and calls again with confirmation set. A
    // failed count skips the question, and its error is reported as Failed after the two reads
    // below.
    const int stored = db::PayrollRows(database).storedCount(scope, error);
    if (error.ok() && stored > 0 && !options.confirmed)
        return fail(Status::NeedsConfirmation, differenceReplaceQuestion());
    const db::DifferenceRows rows(database);
    const db::Table workers = rows.unitWorkers(r.bkod, error);
    const db::Table salary = rows.salaryRows(r.bkod, r.year, r.month1, r.month2, error);
    if (!error.ok())
        return fail(Status::Failed, error.text());

    // Each worker's two months, by worker; a month without a row counts as zeros.
    QHash<int, SalaryAmounts> first, second;
    auto col = [&](const char* name) { return salary.columns.indexOf(QLatin1String(name)); };
    // Columns are found by name in the table that was read. Each row's AY decides its map: month1
    // fills first and any other month fills second. A later row of the same worker in the same map
    // replaces the earlier one.
    for (const auto& v : salary.rows) {
        SalaryAmounts a;
        a.yevmiye = db::moneyOf(v.at(col("YEVMIYE")));
        a.yemek = db::moneyOf(v.at(col("YEMEK")));
        a.yemtut = db::moneyOf(v.at(col("YEMTUT")));
        for (int k = 0; k < 10; ++k) {
            a.kaz[size_t(k)] = db::moneyOf(v.at(col(QStringLiteral("KAZ%1").arg(k + 1).toLatin1().constData())));
            a.kaza[size_t(k)] = v.at(col(QStringLiteral("KAZA%1").arg(k + 1).toLatin1().constData())).toString();
        }
        (v.at(col("AY")).toInt() == r.month1 ? first : second).insert(v.at(col("PKAYNO")).toInt(), a);
    }

    static const char* const slotColumns[] = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10" };
    static const char* const names[] = { "KAZA1", "KAZA2", "KAZA3", "KAZA4", "KAZA5", "KAZA6", "KAZA7", "KAZA8", "KAZA9", "KAZA10" };
    PayrollWriteRequest request;
    request.scope = scope;
    request.replaceExisting = true;
    request.monthName = monthName(r.month);
    // replaceExisting lets writePayroll replace the month's stored rows in the same unit of work,
    // as the confirmation above allowed.
    request.laterMonthGuard = false;
    const QString tail = QStringLiteral("TÜRÜ:FARK BORDRO BİLGİLERİ");
    // This is writePayroll's audit callback; an empty string means the audit row was written.
    request.audit = [&](QSqlDatabase& d, const QString& kind) {
        const db::Error e = audited(d, options, kind, r.year, r.month, tail);
        return e.ok() ? QString() : e.text();
    };
    QStringList missing1, missing2;
    const auto amount = [](Money m) { return QVariant::fromValue(m); };
    // The callback builds worker i's row on demand, so the missing lists fill as writePayroll
    // walks through the workers.
    const PayrollWriteOutcome w = writePayroll(database, request, int(workers.rows.size()), [&](int i) {
        const auto& v = workers.rows.at(i);
        const int pkayno = v.at(0).toInt();
        const QString pkod = v.at(1).toString().trimmed();
        const QString label = pkod + QLatin1Char(' ') + v.at(3).toString().trimmed();
        // A worker without a row in a month gets zero amounts from value(), so the difference is
        // the other month taken whole: only month 2 at 500 gives 500, and only month 1 at 500
        // gives −500.
        const SalaryAmounts a = first.value(pkayno), b = second.value(pkayno);
        if (!first.contains(pkayno))
            missing1 << label;
        if (!second.contains(pkayno))
            missing2 << label;
        PayrollRowWrite row;
        row.bkod = r.bkod;
        row.pkayno = pkayno;
        row.label = label;
        // Daily wage, meal and meal pay are month 2 minus month 1 and may be negative; CG and YG
        // carry the clerk's day answers as whole lira.
        row.values = {
            { QLatin1String("PKAYNO"), pkayno },
            { QLatin1String("BKOD"), r.bkod },
            { QLatin1String("PKOD"), pkod },
            { QLatin1String("AY"), r.month },
            { QLatin1String("YIL"), r.year },
            { QLatin1String("CG"), amount(Money::lira(r.days)) },
            { QLatin1String("YG"), amount(Money::lira(r.mealDays)) },
            { QLatin1String("YEVMIYE"), amount(b.yevmiye - a.yevmiye) },
            { QLatin1String("YEMEK"), amount(b.yemek - a.yemek) },
            { QLatin1String("TUR"), QStringLiteral("2") },
            { QLatin1String("YEMTUT"), amount(b.yemtut - a.yemtut) },
        };
        // Month 1 at 100 and month 2 at 80 write 0, while 80 and 100 write 20. Each slot's name is
        // month 2's, so a worker without a month-2 row gets empty names.
        for (size_t k = 0; k < 10; ++k) {
            // A slot that fell is not taken back.
            row.values.emplace_back(QLatin1String(slotColumns[k]), amount(core::max(Money {}, b.kaz[k] - a.kaz[k])));
            row.values.emplace_back(QLatin1String(names[k]), b.kaza[k]);
        }
        if (afterRow)
            row.alsoWrite = [&afterRow, i](QSqlDatabase&) { return afterRow(i); };
        return row;
    });
    // Each writer status maps to the special outcome with the same meaning.
    switch (w.status) {
    case PayrollWriteOutcome::Status::Written: out.status = Status::Done; break;
    case PayrollWriteOutcome::Status::NeedsConfirmation: out.status = Status::NeedsConfirmation; break;
    case PayrollWriteOutcome::Status::Refused: out.status = Status::Refused; break;
    case PayrollWriteOutcome::Status::Failed: out.status = Status::Failed; break;
    case PayrollWriteOutcome::Status::Stopped: out.status = Status::Stopped; break;
    }
    out.message = w.message;
    out.rows = w.rows;
    // The missing-month lists are kept only for a successful write.
    if (out.ok()) {
        out.missingMonth1 = missing1;
        out.missingMonth2 = missing2;
    }
    return out;
}

QStringList missingMonthLines(const DifferenceCreateOutcome& o, int month1, int month2)
{
    QStringList lines;
    // Nothing is shown when every worker had both months; otherwise there is one heading, then
    // month 1's names, then month 2's.
    if (o.missingMonth1.isEmpty() && o.missingMonth2.isEmpty())
        return lines;
    lines << QStringLiteral("DİKKAT! Aşağıdaki personelin birimde bir aylık maaş kaydı yok; farkı diğer ayın tutarlarının "
                            "tamamıdır, lütfen kontrol ediniz..");
    for (const QString& name : o.missingMonth1)
        lines << QStringLiteral("%1 AYI KAYDI YOK: %2").arg(monthName(month1), name);
    for (const QString& name : o.missingMonth2)
        lines << QStringLiteral("%1 AYI KAYDI YOK: %2").arg(monthName(month2), name);
    return lines;
}

SpecialOutcome saveDifferenceAmounts(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::DifferenceAmounts>& rows, const EntryOptions& options)
{
    if (bkod == 0)
        return outcome(Status::Refused, chooseUnitMessage());
    int missing = 0;
    // saveAmounts reports back through booked and missing; any worker absent from the month's rows
    // turns the save into an error.
    SpecialOutcome o = guardedChange(database, differenceScope(bkod, year, month), [&](int& booked) {
        db::Error error = db::DifferenceRows(database).saveAmounts(bkod, year, month, rows, booked, missing);
        if (error.ok() && missing > 0)
            error = db::Error::other(QStringLiteral("DİKKAT! Bu ayın fark bilgilerinde olmayan personel var; önce Aktar yapınız.."));
        // The audit row is written only when booked comes back as 0 and every step before it
        // succeeded.
        if (error.ok() && booked == 0)
            error = audited(database, options, QStringLiteral("D"), year, month, QStringLiteral("İŞLEM:FARK TUTARLARI"));
        return error;
    });
    // On success every given row counts as saved; on failure none do.
    o.rows = o.ok() ? int(rows.size()) : 0;
    return o;
}

std::vector<DifferenceCandidate> differenceCandidates(const QSqlDatabase& database, int bkod, const QString& year, int month, QString* error)
{
    std::vector<DifferenceCandidate> out;
    db::Error e;
    const db::DifferenceRows rows(database);
    const db::Table workers = rows.unitWorkers(bkod, e);
    const db::Table records = rows.records(bkod, year, month, db::RowOrder::Code, e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    if (!e.ok())
        return out;
    // PKAYNO is found by name in the records, while the worker table is read by position: record
    // number, code, SSN, name.
    QSet<int> have;
    for (const auto& v : records.rows)
        have.insert(v.at(records.columns.indexOf(QLatin1String("PKAYNO"))).toInt());
    for (const auto& v : workers.rows)
        if (!have.contains(v.at(0).toInt()))
            out.push_back({ v.at(0).toInt(), v.at(1).toString().trimmed(), v.at(2).toString().trimmed(), v.at(3).toString().trimmed() });
    return out;
}

SpecialOutcome addDifferenceWorker(QSqlDatabase database, int bkod, const QString& year, int month, int pkayno, const EntryOptions& options)
{
    if (bkod == 0)
        return outcome(Status::Refused, chooseUnitMessage());
    QString error;
    // The candidate list is read again, so a worker who already has a row, or who is not on the
    // unit's list, is refused before anything changes.
    const std::vector<DifferenceCandidate> candidates = differenceCandidates(database, bkod, year, month, &error);
    if (!error.isEmpty())
        return outcome(Status::Failed, error);
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const DifferenceCandidate& c) { return c.pkayno == pkayno; });
    if (found == candidates.end())
        return outcome(Status::Refused,
            QStringLiteral("DİKKAT! Bu personel birimin listesinde değil ya da bu ay için fark kaydı zaten var.."));
    SpecialOutcome o = guardedChange(database, differenceScope(bkod, year, month), [&](int&) {
        // found points into candidates, which lives until the function returns, so the lambda can
        // use its code.
        db::Error e = db::DifferenceRows(database).insertZero(bkod, pkayno, found->pkod, year, month);
        if (e.ok())
            e = audited(database, options, QStringLiteral("Y"), year, month, QStringLiteral("İŞLEM:FARK PERSONEL EKLEME"));
        return e;
    });
    o.rows = o.ok() ? 1 : 0;
    return o;
}

std::array<QString, 10> slotCaptions(const QSqlDatabase& database, const QString& mtur, QString* error)
{
    std::array<QString, 10> out;
    std::vector<db::EarningTypeDefinition> rows;
    // An empty staff kind reads the definitions of the "N" kind.
    const db::Error e = db::EarningTypeRows(database).list(mtur.isEmpty() ? QStringLiteral("N") : mtur, {}, rows);
    if (error)
        *error = e.ok() ? QString() : e.text();
    for (const db::EarningTypeDefinition& t : rows)
        if (t.hno >= 5 && t.hno <= 14 && t.dur.trimmed() == QLatin1String("V"))
            out[size_t(t.hno - 5)] = t.adi.trimmed();
    return out;
}

} // namespace services

namespace services {

db::Table differenceRecords(const QSqlDatabase& database, int bkod, const QString& year, int month, db::Error& error)
{
    return db::DifferenceRows(database).records(bkod, year, month, db::RowOrder::Code, error);
}

} // namespace services
