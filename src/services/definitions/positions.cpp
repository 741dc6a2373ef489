/*
 * Adapts the POZISYON table to the generic TableSource. load turns each db::PositionRow into a
 * Record shaped by blank(), and rowOf turns an edited Record back into a PositionRow for insert,
 * update or remove through db::PositionRows. PKOD is the only key field. An insert copies back the
 * key the insert leaves in the row. An update or remove that finds no row with the old key reports
 * rowGone().
 */
#include "services/definitions/positions.h"

#include "db/position_rows.h"

#include <QSqlField>

namespace services {

namespace {

    // Trims both text fields and converts the two money columns with moneyOf; the PKOD taken here
    // matters only for remove-free paths, as updateRow overwrites it with the old key.
    db::PositionRow rowOf(const Record& r)
    {
        return { r.value(QStringLiteral("PKOD")).toInt(), r.value(QStringLiteral("POZISYON")).toString().trimmed(),
            r.value(QStringLiteral("EPKOD")).toString().trimmed(), moneyOf(r.value(QStringLiteral("YEVMIYE"))),
            moneyOf(r.value(QStringLiteral("SOZUCRT"))) };
    }

} // namespace

const QString PositionSource::kNameRequired = QStringLiteral("DİKKAT! Pozisyon Açıklaması Boş Olamaz..");

PositionSource::PositionSource(QSqlDatabase database, Session& session)
    : TableSource(std::move(database), session)
{
}

// The append order fixes the indices used by setValue below: 0 PKOD, 1 EPKOD, 2 POZISYON, 3
// YEVMIYE, 4 SOZUCRT; the money fields start as qlonglong 0 to match their LongLong type.
Record PositionSource::blank() const
{
    Record r;
    r.append(QSqlField(QStringLiteral("PKOD"), QMetaType(QMetaType::Int)));
    r.append(QSqlField(QStringLiteral("EPKOD"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("POZISYON"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("YEVMIYE"), QMetaType(QMetaType::LongLong)));
    r.append(QSqlField(QStringLiteral("SOZUCRT"), QMetaType(QMetaType::LongLong)));
    r.setValue(0, 0);
    r.setValue(1, QString());
    r.setValue(2, QString());
    r.setValue(3, qlonglong(0));
    r.setValue(4, qlonglong(0));
    return r;
}

QStringList PositionSource::keyFields() const { return { QStringLiteral("PKOD") }; }

db::Error PositionSource::load(std::vector<Record>& rows)
{
    // Cleared first, so a failed read returns with no rows rather than stale ones.
    rows.clear();
    std::vector<db::PositionRow> read;
    const db::Error error = db::PositionRows(database()).all(read);
    if (!error.ok())
        return error;
    rows.reserve(read.size());
    for (const db::PositionRow& p : read) {
        Record r = blank();
        r.setValue(QStringLiteral("PKOD"), p.pkod);
        r.setValue(QStringLiteral("EPKOD"), p.epkod);
        r.setValue(QStringLiteral("POZISYON"), p.pozisyon);
        r.setValue(QStringLiteral("YEVMIYE"), moneyValue(p.yevmiye));
        r.setValue(QStringLiteral("SOZUCRT"), moneyValue(p.sozucrt));
        rows.push_back(r);
    }
    return {};
}

QString PositionSource::check(const Record& row) const
{
    // Only an empty or whitespace-only name is refused; the code and both money values pass
    // unchecked.
    return row.value(QStringLiteral("POZISYON")).toString().trimmed().isEmpty() ? kNameRequired : QString();
}

db::Error PositionSource::insertRow(Record& row)
{
    db::PositionRow p = rowOf(row);
    const db::Error error = db::PositionRows(database()).insert(p);
    // The key is copied into the screen's row only on success, so a failed insert leaves the new
    // row without a key.
    if (error.ok())
        row.setValue(QStringLiteral("PKOD"), p.pkod);
    return error;
}

db::Error PositionSource::updateRow(const Record& before, const Record& after)
{
    db::PositionRow p = rowOf(after);
    p.pkod = before.value(QStringLiteral("PKOD")).toInt(); // the key is never edited
    bool found = false;
    const db::Error error = db::PositionRows(database()).update(p, found);
    // A read without error that matched no row is reported as rowGone() rather than as success.
    return !error.ok() ? error : found ? db::Error {} : rowGone();
}

db::Error PositionSource::removeRow(const Record& row)
{
    bool found = false;
    const db::Error error = db::PositionRows(database()).remove(row.value(QStringLiteral("PKOD")).toInt(), found);
    // Same rule as updateRow: no error but nothing removed becomes rowGone().
    return !error.ok() ? error : found ? db::Error {} : rowGone();
}

} // namespace services
