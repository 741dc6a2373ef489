/*
 * Adapts the union table to the generic record grid. load turns each stored union into a record
 * shaped by blank, and check vets an edited record. insertRow and updateRow convert it back with
 * rowOf before writing through db::UnionRows, and deleting is always refused.
 */
#include "services/definitions/unions.h"

#include "db/union_rows.h"

#include <QSqlField>

namespace services {

namespace {

    // Trims every text and coerces the two code fields: HESAP keeps "G" and becomes "A" otherwise,
    // and HTUR keeps "S" and becomes "N" otherwise. The match is exact, so " g " trims to "g" and
    // is stored as "A".
    db::UnionRow rowOf(const Record& r)
    {
        auto code = [&](const char* name, const char* other, const char* fallback) {
            const QString v = r.value(QString::fromLatin1(name)).toString().trimmed();
            return v == QLatin1String(other) ? v : QString::fromLatin1(fallback);
        };
        return { r.value(QStringLiteral("SENKOD")).toInt(), r.value(QStringLiteral("SENDIKA")).toString().trimmed(),
            engine::Rate::fromUnits(r.value(QStringLiteral("ORN")).toLongLong()),
            r.value(QStringLiteral("BHNO")).toString().trimmed(), code("HESAP", "G", "A"), code("HTUR", "S", "N") };
    }

} // namespace

const QString UnionSource::kNameRequired = QStringLiteral("DİKKAT! Sendika Adı Boş Olamaz..");
const QString UnionSource::kRateOutOfRange = QStringLiteral("DİKKAT! Kesinti oranı 0 ile 100 arasında olmalıdır.");

UnionSource::UnionSource(QSqlDatabase database, Session& session)
    : TableSource(std::move(database), session)
{
}

// Fields are appended in one order and then filled by index, so indexes 0 to 5 must follow the
// append calls. The defaults "A" and "N" are the same values rowOf falls back to.
Record UnionSource::blank() const
{
    Record r;
    r.append(QSqlField(QStringLiteral("SENKOD"), QMetaType(QMetaType::Int)));
    r.append(QSqlField(QStringLiteral("SENDIKA"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("ORN"), QMetaType(QMetaType::LongLong)));
    r.append(QSqlField(QStringLiteral("BHNO"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("HESAP"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("HTUR"), QMetaType(QMetaType::QString)));
    r.setValue(0, 0);
    r.setValue(1, QString());
    r.setValue(2, qlonglong(0));
    r.setValue(3, QString());
    r.setValue(4, QStringLiteral("A"));
    r.setValue(5, QStringLiteral("N"));
    return r;
}

QStringList UnionSource::keyFields() const { return { QStringLiteral("SENKOD") }; }

db::Error UnionSource::load(std::vector<Record>& rows)
{
    // Cleared first, so a failed read leaves the caller with no rows rather than stale ones.
    rows.clear();
    std::vector<db::UnionRow> read;
    if (const db::Error e = db::UnionRows(database()).all(read); !e.ok())
        return e;
    for (const db::UnionRow& u : read) {
        Record r = blank();
        r.setValue(QStringLiteral("SENKOD"), u.senkod);
        r.setValue(QStringLiteral("SENDIKA"), u.sendika);
        r.setValue(QStringLiteral("ORN"), qlonglong(u.orn.units()));
        r.setValue(QStringLiteral("BHNO"), u.bhno);
        // An empty stored HESAP is shown as "A", the same default a blank record carries.
        r.setValue(QStringLiteral("HESAP"), u.hesap.isEmpty() ? QStringLiteral("A") : u.hesap);
        r.setValue(QStringLiteral("HTUR"), u.htur);
        rows.push_back(r);
    }
    return {};
}

QString UnionSource::check(const Record& row) const
{
    if (row.value(QStringLiteral("SENDIKA")).toString().trimmed().isEmpty())
        return kNameRequired;
    const qlonglong orn = row.value(QStringLiteral("ORN")).toLongLong();
    // Both ends are allowed: 0 and exactly 100 * unitsPerPercent pass, and one unit above that is
    // refused.
    if (orn < 0 || orn > 100 * engine::Rate::unitsPerPercent)
        return kRateOutOfRange;
    return {};
}

db::Error UnionSource::insertRow(Record& row)
{
    db::UnionRow u = rowOf(row);
    const db::Error error = db::UnionRows(database()).insert(u);
    // The code is copied back only after a successful insert, from whatever the insert left in
    // u.senkod, so the grid row carries the code the insert reported.
    if (error.ok())
        row.setValue(QStringLiteral("SENKOD"), u.senkod);
    return error;
}

db::Error UnionSource::updateRow(const Record& before, const Record& after)
{
    db::UnionRow u = rowOf(after);
    // The key comes from the record as loaded, so an edited SENKOD in after never changes which
    // row is written.
    u.senkod = before.value(QStringLiteral("SENKOD")).toInt();
    bool found = false;
    const db::Error error = db::UnionRows(database()).update(u, found);
    // A write that matched no row is reported as rowGone rather than as success.
    return !error.ok() ? error : found ? db::Error {} : rowGone();
}

db::Error UnionSource::removeRow(const Record&)
{
    // The workers' parameters and the stored months name unions by code.
    return db::Error::other(QStringLiteral("DİKKAT! Sendika tanımları silinemez."));
}

} // namespace services
