/*
 * Reads, checks and stores the education aid's figures: each year's amount per school level, and
 * each unit-month's children counts per worker with an optional amount entered by hand. Typed text
 * goes through typed(), which reads the Turkish number form before the column's rule judges it, so
 * the screen checks and the stored columns apply the same limits. Both saves check every value
 * against the column rules before any write. saveEducationAmounts runs its write and audit row in
 * one unit of work of its own. saveEducationCounts hands its update to guardedChange, which also
 * refuses a month whose payroll is booked to a voucher.
 */
#include "services/special/education.h"

#include "core/decimal_text.h"
#include "db/column_rules.h"
#include "db/connection.h"

namespace services {

using core::Money;

namespace {

    // The three tables are indexed by the same school level, from 0 up to kSchoolLevels-1, and
    // each name or key belongs with the column at the same index.
    const char* const kNames[engine::kSchoolLevels] = { "İlkokul", "Ortaokul", "Lise", "Üniversite" };
    const char* const kKeys[engine::kSchoolLevels] = { "ilkokul", "ortaokul", "lise", "universite" };
    const char* const kColumns[engine::kSchoolLevels] = { "ILKOKUL", "ORTAOKUL", "LISE", "UNIVERSITE" };

    // A number as a person types it, checked by the column's rule. The Turkish form the screens show comes
    // first ("1.500" is fifteen hundred, never one and a half); "1234.56" is read by the rule itself.
    QString typed(const char* table, const char* column, const QString& text, QVariant& value)
    {
        // The rule pointer is dereferenced with no check, so table and column must name a column
        // that the rule table holds.
        const db::ColumnRule* rule = db::columnRule(QLatin1String(table), QLatin1String(column));
        QString plain = text.trimmed();
        // Only amount columns get the Turkish reading. "1.500" reads as 1500 and is rewritten in
        // the editable form for the rule. When the Turkish reading fails, the text goes on
        // unchanged, so "1234.56" reaches the rule as typed. Count columns skip this step.
        if (rule->kind == db::ValueKind::Amount) {
            core::DecimalSyntax syntax;
            syntax.form = core::DecimalForm::Turkish;
            syntax.minus = true; // a negative amount reaches the rule, which names it
            if (const std::optional<Money> turkish = core::readMoney(plain.toStdString(), syntax))
                plain = QString::fromStdString(core::writeMoney(*turkish, core::editableMoney));
        }
        // Returns the rule's message, which is empty when the text is accepted; callers read value
        // only in that case.
        return db::columnValueOf(*rule, plain, value);
    }

    // Builds an outcome with only a status and the message shown to the user; every other field
    // keeps its default.
    SpecialOutcome failed(SpecialOutcome::Status status, const QString& message)
    {
        SpecialOutcome o;
        o.status = status;
        o.message = message;
        return o;
    }

} // namespace

// Each of these lookups returns an empty string for a level at or past kSchoolLevels instead of
// indexing the tables.
QString educationLevelName(size_t level) { return level < engine::kSchoolLevels ? QString::fromUtf8(kNames[level]) : QString(); }
QString educationLevelKey(size_t level) { return level < engine::kSchoolLevels ? QString::fromLatin1(kKeys[level]) : QString(); }
QString educationLevelField(size_t level) { return level < engine::kSchoolLevels ? QString::fromLatin1(kColumns[level]) : QString(); }

// A successful read of a year with no stored row gives nullopt and an empty error. A failed read
// gives nullopt with the error's text, so error is what tells the two apart.
std::optional<engine::EducationAmounts> educationAmounts(const QSqlDatabase& database, const QString& year, QString* error)
{
    engine::EducationAmounts amounts {};
    bool found = false;
    const db::Error e = db::EducationRows(database).amounts(year, amounts, found);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return e.ok() && found ? std::optional(amounts) : std::nullopt;
}

// The list is returned as read whatever the outcome; only error tells a failed read from a year
// list that is simply empty.
QStringList educationAmountYears(const QSqlDatabase& database, QString* error)
{
    QStringList years;
    const db::Error e = db::EducationRows(database).years(years);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return years;
}

SpecialOutcome saveEducationAmounts(QSqlDatabase database, const QString& year, const engine::EducationAmounts& amounts,
    const Session& session)
{
    // The year must be exactly four characters that parse to 1900..2999. "25" fails on size, and
    // "0999" has four characters but parses to 999 and fails on range.
    bool yearOk = false;
    const int y = year.toInt(&yearOk);
    if (year.size() != 4 || !yearOk || y < 1900 || y > 2999)
        return failed(SpecialOutcome::Status::Failed, QStringLiteral("DİKKAT! Geçersiz yıl: %1").arg(year));
    // Each level's amount is held to its own EGTTUTAR column rule before the unit of work opens,
    // so a bad level stops the save with nothing begun; the level's display name labels the rule's
    // message.
    for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
        const QString bad = db::checkColumnValue(*db::columnRule(QStringLiteral("EGTTUTAR"), educationLevelField(i)),
            QVariant::fromValue(amounts[i]), educationLevelName(i));
        if (!bad.isEmpty())
            return failed(SpecialOutcome::Status::Failed, bad);
    }
    // The amounts and their audit row share this unit of work, so a failed audit rolls the amounts
    // back with it.
    db::UnitOfWork work(database);
    if (!work.started())
        return failed(SpecialOutcome::Status::Failed, work.error());
    db::Error e = db::EducationRows(database).setAmounts(year, amounts);
    // The audit text is the year, then each level in upper case with its amount written by
    // writeMoney. It is built even after a failed write but used only after a successful one.
    QString text = QStringLiteral(" YIL:%1 İŞLEM:EĞİTİM YARDIMI TUTARLARI").arg(year);
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        text += QStringLiteral(" %1:%2").arg(educationLevelName(i).toUpper(), QString::fromStdString(core::writeMoney(amounts[i])));
    // A failed write's text takes the same path as a failed audit, so one rollback branch covers
    // both; the audit function runs only after the write succeeded.
    const QString audited = e.ok() ? specialAudit(session, SpecialKind::Education)(database, QStringLiteral("D"), text) : e.text();
    if (!audited.isEmpty()) {
        work.rollback();
        return failed(SpecialOutcome::Status::Failed, audited);
    }
    if (const QString committed = work.commit(); !committed.isEmpty())
        return failed(SpecialOutcome::Status::Failed, committed);
    SpecialOutcome o;
    o.status = SpecialOutcome::Status::Done;
    return o;
}

// An empty field counts as zero. ILKOKUL's rule stands in for every level's amount, and any rule
// message is replaced by one fixed text.
QString checkEducationAmount(const QString& text, Money* value)
{
    QVariant v;
    if (!typed("EGTTUTAR", "ILKOKUL", text.trimmed().isEmpty() ? QStringLiteral("0") : text, v).isEmpty())
        return QStringLiteral("DİKKAT! Tutar sıfır ya da pozitif bir tutar olmalıdır..");
    if (value)
        *value = db::moneyOf(v);
    return {};
}

// An empty field counts as zero children. ISCEGITIM's ILKOKUL rule stands in for every level's
// count; the fixed message states the 0 to 20 range, but only the rule enforces it.
QString checkEducationCount(const QString& text, int* value)
{
    QVariant v;
    if (!typed("ISCEGITIM", "ILKOKUL", text.trimmed().isEmpty() ? QStringLiteral("0") : text, v).isEmpty())
        return QStringLiteral("DİKKAT! Çocuk sayısı 0 ile 20 arasında tam sayı olmalıdır..");
    if (value)
        *value = v.toInt();
    return {};
}

// Unlike the other checks, an empty text means no hand amount at all, so the optional is reset; a
// typed "0" is a hand amount of zero.
QString checkEducationHand(const QString& text, std::optional<Money>* value)
{
    if (text.trimmed().isEmpty()) {
        if (value)
            value->reset();
        return {};
    }
    QVariant v;
    if (!typed("ISCEGITIM", "TUTAR", text, v).isEmpty())
        return QStringLiteral("DİKKAT! Tutar sıfır ya da pozitif bir tutar olmalıdır..");
    if (value)
        *value = db::moneyOf(v);
    return {};
}

// Reads the unit-month of payroll kind "5". The returned list is whatever entries() left in it,
// and error carries the text of a failed read.
std::vector<db::EducationEntry> educationEntries(const QSqlDatabase& database, int bkod, const QString& year, int month,
    QString* error)
{
    db::PayrollScope scope;
    scope.year = year;
    scope.month = month;
    scope.kind = QStringLiteral("5");
    scope.unit = bkod;
    std::vector<db::EducationEntry> entries;
    const db::Error e = db::EducationRows(database).entries(scope, entries);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return entries;
}

SpecialOutcome saveEducationCounts(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::EducationEntry>& entries, const EntryOptions& options)
{
    // All entries are checked before the guarded change starts, so one bad count or hand amount
    // saves nothing. The message is taken from the matching check called with "-1", which reuses
    // its fixed refusal text.
    for (const db::EducationEntry& e : entries) {
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            if (!db::checkColumnValue(*db::columnRule(QStringLiteral("ISCEGITIM"), educationLevelField(i)),
                    e.counts[i])
                     .isEmpty())
                return failed(SpecialOutcome::Status::Failed, checkEducationCount(QStringLiteral("-1"), nullptr));
        if (e.hand && !db::checkColumnValue(*db::columnRule(QStringLiteral("ISCEGITIM"), QStringLiteral("TUTAR")),
                          QVariant::fromValue(*e.hand))
                           .isEmpty())
            return failed(SpecialOutcome::Status::Failed, checkEducationHand(QStringLiteral("-1"), nullptr));
    }
    db::PayrollScope scope;
    scope.year = year;
    scope.month = month;
    scope.kind = QStringLiteral("5");
    scope.unit = bkod;
    // The month's rows are only updated here, never created. missing counts entries that have no
    // row for the month. Any such entry turns the change into an error, which guardedChange rolls
    // back.
    return guardedChange(database, scope, [&](int&) {
        int missing = 0;
        db::Error error = db::EducationRows(database).updateEntries(year, month, entries, missing);
        if (error.ok() && missing > 0)
            return db::Error::other(QStringLiteral("DİKKAT! %1 işçinin bu ayın eğitim yardımı bilgilerinde satırı yok. "
                                                   "Önce bilgileri oluşturunuz.")
                                        .arg(missing));
        // The audit row goes into the same unit of work after the update; with no options.audit,
        // no audit row is written.
        if (error.ok() && options.audit) {
            const QString failedAudit = options.audit(database, QStringLiteral("D"),
                specialAuditText(options.unitText, year, month, QStringLiteral("İŞLEM:EĞİTİM YARDIMI SAYILARI")));
            if (!failedAudit.isEmpty())
                error = db::Error::other(failedAudit);
        }
        return error;
    });
}

} // namespace services
