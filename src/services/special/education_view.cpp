/*
 * Presents one unit-month of education aid as grid records and saves edits to it. load lists the
 * stored payroll rows of kind "5", which give the names and last computed amounts. It matches each
 * row to its education entry by a unit-and-worker key. save accepts only edited rows, checks every
 * cell again with the education check functions, and passes all entries at once to
 * saveEducationCounts. The unit, year, month, order and options come from the members the source
 * inherits.
 */
#include "services/special/education_view.h"

#include "core/decimal_text.h"
#include "db/education_rows.h"
#include "db/payroll_rows.h"

#include <QHash>
#include <QSqlField>

namespace services {

namespace {

    SpecialOutcome outcomeOf(SpecialOutcome::Status status, const QString& message = {})
    {
        SpecialOutcome o;
        o.status = status;
        o.message = message;
        return o;
    }

} // namespace

EducationCountsSource::EducationCountsSource(QSqlDatabase database)
    : SpecialEntrySource(std::move(database))
{
}

// This field list fixes every row's layout. Counts are Int, and the hand amount is text so an
// empty cell can mean none. The four computed amounts are LongLong and start at zero.
Record EducationCountsSource::blank() const
{
    Record r;
    auto add = [&r](const QString& name, QMetaType::Type type, const QVariant& value) {
        r.append(QSqlField(name, QMetaType(type)));
        r.setValue(r.count() - 1, value);
    };
    add(QStringLiteral("BKOD"), QMetaType::Int, 0);
    add(QStringLiteral("PKAYNO"), QMetaType::Int, 0);
    add(QStringLiteral("PKOD"), QMetaType::QString, QString());
    add(QStringLiteral("ADSOY"), QMetaType::QString, QString());
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        add(educationLevelField(i), QMetaType::Int, 0);
    add(QStringLiteral("TUTAR"), QMetaType::QString, QString());
    for (const char* name : { "BRUT", "GELTOP", "KESINTI", "NET" })
        add(QString::fromLatin1(name), QMetaType::LongLong, qlonglong(0));
    return r;
}

// BKOD and PKAYNO together identify a row. save reads them from the record before the edit, so an
// edited key cannot redirect a save.
QStringList EducationCountsSource::keyFields() const { return { QStringLiteral("BKOD"), QStringLiteral("PKAYNO") }; }

db::Error EducationCountsSource::load(std::vector<Record>& rows)
{
    // Rows are cleared first, so with no unit chosen the grid is empty and no error is reported.
    rows.clear();
    // The counts belong to one unit's month.
    if (m_bkod == 0)
        return {};
    db::PayrollScope scope;
    scope.year = m_year;
    scope.month = m_month;
    scope.kind = QStringLiteral("5");
    scope.unit = m_bkod;
    // The stored rows with the worker's name and the amounts of the last computation.
    db::Error error;
    // The printed payroll table fixes which workers appear and in what order. A worker with no
    // education entry still gets a row, filled from a default-constructed entry.
    const db::Table t = db::PayrollRows(m_db).printed(scope, m_order, 0, error);
    if (!error.ok())
        return error;
    std::vector<db::EducationEntry> entries;
    if (error = db::EducationRows(m_db).entries(scope, entries); !error.ok())
        return error;
    // unitWorkerKey combines unit and worker number into one key, so the lookup below finds each
    // worker's entry directly.
    QHash<qint64, db::EducationEntry> byWorker;
    for (const db::EducationEntry& e : entries)
        byWorker.insert(db::unitWorkerKey(e.bkod, e.pkayno), e);

    auto col = [&](const char* name) { return t.columns.indexOf(QLatin1String(name)); };
    // col looks each column up by name in the printed table, so the table must carry every column
    // named here.
    auto amount = [&](const QVariantList& v, const char* name) { return moneyValue(db::moneyOf(v.at(col(name)))); };
    rows.reserve(size_t(t.rows.size()));
    for (const auto& v : t.rows) {
        Record r = blank();
        const int bkod = v.at(col("BKOD")).toInt();
        const int pkayno = v.at(col("PKAYNO")).toInt();
        const db::EducationEntry entry = byWorker.value(db::unitWorkerKey(bkod, pkayno));
        r.setValue(QStringLiteral("BKOD"), bkod);
        r.setValue(QStringLiteral("PKAYNO"), pkayno);
        r.setValue(QStringLiteral("PKOD"), v.at(col("PKOD")).toString().trimmed());
        r.setValue(QStringLiteral("ADSOY"), v.at(col("ADSOY")).toString().trimmed());
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            r.setValue(educationLevelField(i), entry.counts[i]);
        // The hand amount is shown in the Turkish text form, which checkEducationHand reads back
        // on save.
        r.setValue(QStringLiteral("TUTAR"), entry.hand ? QString::fromStdString(core::toTurkishText(*entry.hand)) : QString());
        r.setValue(QStringLiteral("BRUT"), amount(v, "YEVTUT"));
        r.setValue(QStringLiteral("GELTOP"), amount(v, "GELTOP"));
        r.setValue(QStringLiteral("KESINTI"), amount(v, "KESTOP"));
        r.setValue(QStringLiteral("NET"), amount(v, "NET"));
        rows.push_back(r);
    }
    return {};
}

db::Error EducationCountsSource::save(RecordChanges& changes)
{
    m_lastSave = {};
    // Rows may only be edited. Any added or removed row refuses the whole save before a single
    // cell is checked.
    if (!changes.added.empty() || !changes.removed.empty())
        return failureOf(outcomeOf(SpecialOutcome::Status::Failed,
            QStringLiteral("DİKKAT! Bu listeye satır eklenemez ya da listeden satır silinemez..")));
    std::vector<db::EducationEntry> entries;
    entries.reserve(changes.changed.size());
    for (const RecordEdit& edit : changes.changed) {
        db::EducationEntry e;
        e.bkod = edit.before.value(QStringLiteral("BKOD")).toInt();
        e.pkayno = edit.before.value(QStringLiteral("PKAYNO")).toInt();
        // Every value is checked again here: a row that reached the source some other way than typing
        // still saves nothing when one of its cells breaks a rule.
        for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
            // The first count cell that fails its check stops the save; nothing is written for any
            // row.
            const QString bad = checkEducationCount(edit.after.value(educationLevelField(i)).toString(), &e.counts[i]);
            if (!bad.isEmpty())
                return failureOf(outcomeOf(SpecialOutcome::Status::Failed, bad));
        }
        const QString bad = checkEducationHand(edit.after.value(QStringLiteral("TUTAR")).toString(), &e.hand);
        if (!bad.isEmpty())
            return failureOf(outcomeOf(SpecialOutcome::Status::Failed, bad));
        entries.push_back(e);
    }
    // failureOf turns the outcome of saveEducationCounts into the db::Error the grid source
    // reports.
    return failureOf(saveEducationCounts(m_db, m_bkod, m_year, m_month, entries, m_options));
}

} // namespace services
