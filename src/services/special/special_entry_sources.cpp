/*
 * Adapts the overtime-hours and bonus-days entry grids to the record-source interface. load reads
 * the scope stored by setScope into records built from a fixed blank layout, and save turns the
 * grid's edited rows into entry lists for the entry service. Both sources share
 * SpecialEntrySource's state: the database handle, the unit, year, month and order, the entry
 * options and the last outcome. A save first rejects any added or removed row and passes on only
 * the changed rows. failureOf keeps the service's outcome and turns anything but success into a
 * db::Error.
 */
#include "services/special/special_entry_sources.h"

#include "db/connection.h"

#include <QSqlField>
#include <map>

namespace services {

namespace {

    // Builds a record whose fields follow `list` in order, each holding a typed zero: an empty
    // string for text, a 64-bit 0 for LongLong and a plain 0 for any other type, so a blank row
    // has no null cell.
    Record fields(std::initializer_list<std::pair<const char*, QMetaType::Type>> list)
    {
        Record r;
        for (const auto& [name, type] : list) {
            r.append(QSqlField(QString::fromLatin1(name), QMetaType(type)));
            r.setValue(r.count() - 1, type == QMetaType::QString ? QVariant(QString()) : type == QMetaType::LongLong ? QVariant(qlonglong(0)) : QVariant(0));
        }
        return r;
    }

    // Reads the named field as an int; the names used are those laid out by blank().
    int intOf(const Record& r, const char* name) { return r.value(QString::fromLatin1(name)).toInt(); }

    // The grids only change stored rows; a row is neither added nor removed by hand.
    SpecialOutcome outcomeOf(SpecialOutcome::Status status, const QString& message = {})
    {
        // Builds an outcome from just a status and a message, for results that do not come from
        // the entry service: the unit of work failing to start or commit, and the final success of
        // a bonus save.
        SpecialOutcome o;
        o.status = status;
        o.message = message;
        return o;
    }

    // Passes only when the grid neither added nor removed a row and leaves the edits in
    // changes.changed to the caller. For example, one added row returns the warning and nothing is
    // saved.
    db::Error onlyChanges(const RecordChanges& changes)
    {
        if (changes.added.empty() && changes.removed.empty())
            return {};
        return db::Error::other(QStringLiteral("DİKKAT! Bu listeye satır eklenemez ya da listeden satır silinemez.."));
    }

} // namespace

SpecialEntrySource::SpecialEntrySource(QSqlDatabase database)
    : m_db(std::move(database))
{
}

// Only stores the scope; nothing is reloaded here, so the change takes effect at the next load.
void SpecialEntrySource::setScope(int bkod, const QString& year, int month, db::RowOrder order)
{
    m_bkod = bkod;
    m_year = year;
    m_month = month;
    m_order = order;
}

// Every outcome, refusals included, is kept in m_lastSave, so the caller can tell a refusal from a
// database failure; the returned error carries only the outcome's message.
db::Error SpecialEntrySource::failureOf(const SpecialOutcome& outcome)
{
    m_lastSave = outcome;
    if (outcome.ok())
        return {};
    return db::Error::other(outcome.message);
}

OvertimeHoursSource::OvertimeHoursSource(QSqlDatabase database)
    : SpecialEntrySource(std::move(database))
{
}

// Field order and types of an overtime row: YEVMIYE is held as a LongLong money value and the four
// hour columns as ints.
Record OvertimeHoursSource::blank() const
{
    return fields({ { "PKAYNO", QMetaType::Int }, { "PKOD", QMetaType::QString }, { "SSN", QMetaType::QString },
        { "ADSOY", QMetaType::QString }, { "YEVMIYE", QMetaType::LongLong }, { "FMGUN", QMetaType::Int }, { "FMCT", QMetaType::Int },
        { "FMPZ", QMetaType::Int }, { "FMBY", QMetaType::Int } });
}

// The worker number alone identifies a row, because the overtime grid holds a single unit's month.
QStringList OvertimeHoursSource::keyFields() const { return { QStringLiteral("PKAYNO") }; }

// Unit 0 gives an empty grid rather than an error. Otherwise the service's rows are copied with
// their text trimmed, and any error text from overtimeHours is returned in place of the rows.
db::Error OvertimeHoursSource::load(std::vector<Record>& rows)
{
    rows.clear();
    if (m_bkod == 0)
        return {};
    QString error;
    const std::vector<HoursRow> read = overtimeHours(m_db, m_bkod, m_year, m_month, m_order, &error);
    if (!error.isEmpty())
        return db::Error::other(error);
    rows.reserve(read.size());
    for (const HoursRow& h : read) {
        Record r = blank();
        r.setValue(QStringLiteral("PKAYNO"), h.pkayno);
        r.setValue(QStringLiteral("PKOD"), h.pkod.trimmed());
        r.setValue(QStringLiteral("SSN"), h.ssn.trimmed());
        r.setValue(QStringLiteral("ADSOY"), h.name.trimmed());
        r.setValue(QStringLiteral("YEVMIYE"), moneyValue(h.yevmiye));
        // FMGUN, FMCT, FMPZ and FMBY take the weekday, Saturday, Sunday and holiday counts in that
        // order, and save reads them back in the same order.
        r.setValue(QStringLiteral("FMGUN"), h.weekday);
        r.setValue(QStringLiteral("FMCT"), h.saturday);
        r.setValue(QStringLiteral("FMPZ"), h.sunday);
        r.setValue(QStringLiteral("FMBY"), h.holiday);
        rows.push_back(r);
    }
    return {};
}

// m_lastSave is cleared first, so a rejection by onlyChanges does not leave an earlier outcome in
// lastSave().
db::Error OvertimeHoursSource::save(RecordChanges& changes)
{
    m_lastSave = {};
    if (const db::Error e = onlyChanges(changes); !e.ok())
        return e;
    std::vector<db::HoursEntry> entries;
    for (const RecordEdit& e : changes.changed) {
        const Record& a = e.after;
        // The worker number comes from `before` because it is the key, and the hours come from
        // `after`. HoursEntry is filled by position, so the order of its members must match this
        // one.
        entries.push_back({ intOf(e.before, "PKAYNO"), intOf(a, "FMGUN"), intOf(a, "FMCT"), intOf(a, "FMPZ"), intOf(a, "FMBY") });
    }
    return failureOf(saveOvertimeHours(m_db, m_bkod, m_year, m_month, entries, m_options));
}

BonusDaysSource::BonusDaysSource(QSqlDatabase database)
    : SpecialEntrySource(std::move(database))
{
}

// BKOD is part of each row because a bonus grid loaded with unit 0 holds rows of several units.
Record BonusDaysSource::blank() const
{
    return fields({ { "BKOD", QMetaType::Int }, { "PKAYNO", QMetaType::Int }, { "PKOD", QMetaType::QString },
        { "SSN", QMetaType::QString }, { "ADSOY", QMetaType::QString }, { "YEVMIYE", QMetaType::LongLong }, { "CG", QMetaType::LongLong },
        { "KES1", QMetaType::LongLong } });
}

// The key pairs unit and worker, which is also the grouping save uses, through BKOD, to send each
// edit to its unit.
QStringList BonusDaysSource::keyFields() const { return { QStringLiteral("BKOD"), QStringLiteral("PKAYNO") }; }

// Reads the month's bonus rows (kind "3") through SpecialRows with worker 0 and m_bkod as the
// unit. Each cell is found by column name, and the money columns are converted through
// db::moneyOf.
db::Error BonusDaysSource::load(std::vector<Record>& rows)
{
    rows.clear();
    db::PayrollScope scope;
    scope.year = m_year;
    scope.month = m_month;
    scope.kind = QStringLiteral("3");
    scope.unit = m_bkod;
    db::Error error;
    const db::Table t = db::SpecialRows(m_db).rows(scope, m_order, 0, error);
    if (!error.ok())
        return error;
    auto col = [&](const char* name) { return t.columns.indexOf(QLatin1String(name)); };
    rows.reserve(size_t(t.rows.size()));
    for (const auto& v : t.rows) {
        Record r = blank();
        r.setValue(QStringLiteral("BKOD"), v.at(col("BKOD")).toInt());
        r.setValue(QStringLiteral("PKAYNO"), v.at(col("PKAYNO")).toInt());
        r.setValue(QStringLiteral("PKOD"), v.at(col("PKOD")).toString().trimmed());
        r.setValue(QStringLiteral("SSN"), v.at(col("SSN")).toString().trimmed());
        r.setValue(QStringLiteral("ADSOY"), v.at(col("ADSOY")).toString().trimmed());
        r.setValue(QStringLiteral("YEVMIYE"), moneyValue(db::moneyOf(v.at(col("YEVMIYE")))));
        r.setValue(QStringLiteral("CG"), moneyValue(db::moneyOf(v.at(col("CG")))));
        r.setValue(QStringLiteral("KES1"), moneyValue(db::moneyOf(v.at(col("KES1")))));
        rows.push_back(r);
    }
    return {};
}

db::Error BonusDaysSource::save(RecordChanges& changes)
{
    m_lastSave = {};
    if (const db::Error e = onlyChanges(changes); !e.ok())
        return e;
    // Edits are grouped by the unit of their loaded row. std::map visits the units in ascending
    // BKOD order, so with several units the first refusal in that order ends the save.
    std::map<int, std::vector<db::BonusDaysEntry>> byUnit;
    for (const RecordEdit& e : changes.changed)
        byUnit[intOf(e.before, "BKOD")].push_back(
            { intOf(e.before, "PKAYNO"), moneyOf(e.after.value(QStringLiteral("CG"))), moneyOf(e.after.value(QStringLiteral("KES1"))) });
    // Each unit's save joins this unit of work: a refusal in one leaves every unit as it was.
    db::UnitOfWork work(m_db);
    // If the unit of work cannot start, the result is Failed with its message and nothing is
    // saved.
    if (!work.started())
        return failureOf(outcomeOf(SpecialOutcome::Status::Failed, work.error()));
    for (const auto& [bkod, entries] : byUnit) {
        const SpecialOutcome o = saveBonusDays(m_db, bkod, m_year, m_month, entries, m_options);
        // The first refused unit rolls back every unit saved before it, and its outcome, such as a
        // voucher refusal, becomes lastSave().
        if (!o.ok()) {
            work.rollback();
            return failureOf(o);
        }
    }
    const QString committed = work.commit();
    // commit returns an empty string on success; any text it returns is reported as a Failed
    // outcome.
    if (!committed.isEmpty())
        return failureOf(outcomeOf(SpecialOutcome::Status::Failed, committed));
    // Success also goes through failureOf, so lastSave() reads Done after a complete save.
    return failureOf(outcomeOf(SpecialOutcome::Status::Done));
}

} // namespace services
