/*
 * Backs the grid of a unit's difference amounts. blank lays out the record, load fills one record
 * per stored difference row, and save turns the clerk's edits into DifferenceAmounts for
 * saveDifferenceAmounts. BKOD and PKAYNO are the key fields; rows can be changed but not added or
 * removed.
 */
#include "services/special/difference_sources.h"

#include <QSqlField>

namespace services {

namespace {

    const char* const kSlots[] = { "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10" };

    // Appends a field and sets its starting value: an empty string for text, 0 as a long long for
    // money columns, and 0 for int.
    void addField(Record& r, const QString& name, QMetaType::Type type)
    {
        r.append(QSqlField(name, QMetaType(type)));
        r.setValue(r.count() - 1, type == QMetaType::QString ? QVariant(QString()) : type == QMetaType::LongLong ? QVariant(qlonglong(0)) : QVariant(0));
    }

} // namespace

DifferenceAmountsSource::DifferenceAmountsSource(QSqlDatabase database)
    : SpecialEntrySource(std::move(database))
{
}

Record DifferenceAmountsSource::blank() const
{
    Record r;
    addField(r, QStringLiteral("BKOD"), QMetaType::Int);
    addField(r, QStringLiteral("PKAYNO"), QMetaType::Int);
    for (const char* text : { "PKOD", "SSN", "ADSOY" })
        addField(r, QString::fromLatin1(text), QMetaType::QString);
    addField(r, QStringLiteral("CG"), QMetaType::Int);
    addField(r, QStringLiteral("YG"), QMetaType::Int);
    for (const char* money : { "YEVMIYE", "YEMEK" })
        addField(r, QString::fromLatin1(money), QMetaType::LongLong);
    for (const char* slot : kSlots)
        addField(r, QString::fromLatin1(slot), QMetaType::LongLong);
    addField(r, QStringLiteral("KES1"), QMetaType::LongLong);
    return r;
}

QStringList DifferenceAmountsSource::keyFields() const { return { QStringLiteral("BKOD"), QStringLiteral("PKAYNO") }; }

db::Error DifferenceAmountsSource::load(std::vector<Record>& rows)
{
    rows.clear();
    // With no unit chosen the grid is empty and nothing is read.
    if (m_bkod == 0)
        return {};
    db::Error error;
    const db::Table t = db::DifferenceRows(m_db).records(m_bkod, m_year, m_month, m_order, error);
    if (!error.ok())
        return error;
    // Columns are looked up by name, so the order of the query's columns does not matter.
    auto col = [&](const QString& name) { return t.columns.indexOf(name); };
    rows.reserve(size_t(t.rows.size()));
    for (const auto& v : t.rows) {
        Record r = blank();
        r.setValue(QStringLiteral("BKOD"), v.at(col(QStringLiteral("BKOD"))).toInt());
        r.setValue(QStringLiteral("PKAYNO"), v.at(col(QStringLiteral("PKAYNO"))).toInt());
        for (const char* text : { "PKOD", "SSN", "ADSOY" })
            r.setValue(QString::fromLatin1(text), v.at(col(QString::fromLatin1(text))).toString().trimmed());
        // Days are whole numbers as the payroll takes them.
        r.setValue(QStringLiteral("CG"), int(db::moneyOf(v.at(col(QStringLiteral("CG")))).units() / core::Money::scale));
        r.setValue(QStringLiteral("YG"), int(db::moneyOf(v.at(col(QStringLiteral("YG")))).units() / core::Money::scale));
        for (const char* money : { "YEVMIYE", "YEMEK", "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7", "KAZ8", "KAZ9", "KAZ10", "KES1" })
            r.setValue(QString::fromLatin1(money), moneyValue(db::moneyOf(v.at(col(QString::fromLatin1(money))))));
        rows.push_back(r);
    }
    return {};
}

db::Error DifferenceAmountsSource::save(RecordChanges& changes)
{
    // The previous save's result is cleared first.
    m_lastSave = {};
    // Only edits of existing rows are accepted; any added or removed row refuses the whole save
    // before anything is written.
    if (!changes.added.empty() || !changes.removed.empty())
        return db::Error::other(QStringLiteral("DİKKAT! Bu listeye satır eklenemez ya da listeden satır silinemez.."));
    std::vector<db::DifferenceAmounts> rows;
    for (const RecordEdit& e : changes.changed) {
        const Record& a = e.after;
        db::DifferenceAmounts d;
        // The record number comes from the row as loaded, so an edited key cannot point the
        // amounts at another worker.
        d.pkayno = e.before.value(QStringLiteral("PKAYNO")).toInt();
        // Day counts go back as whole lira amounts, the form in which the row stores them.
        d.cg = core::Money::lira(a.value(QStringLiteral("CG")).toInt());
        d.yg = core::Money::lira(a.value(QStringLiteral("YG")).toInt());
        d.yevmiye = moneyOf(a.value(QStringLiteral("YEVMIYE")));
        d.yemek = moneyOf(a.value(QStringLiteral("YEMEK")));
        for (size_t k = 0; k < 10; ++k)
            d.kaz[k] = moneyOf(a.value(QString::fromLatin1(kSlots[k])));
        d.kes1 = moneyOf(a.value(QStringLiteral("KES1")));
        rows.push_back(d);
    }
    // All edited rows go in one call, so they are saved together or not at all; failureOf turns
    // the outcome into the grid's error.
    return failureOf(saveDifferenceAmounts(m_db, m_bkod, m_year, m_month, rows, m_options));
}

} // namespace services
