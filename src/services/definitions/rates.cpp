#include "services/definitions/rates.h"

#include "db/rate_rows.h"

#include <map>

namespace services {

RatePeriods listRatePeriods(const QSqlDatabase& database, const QString& year, QString* error)
{
    RatePeriods out;
    db::Table legal, tax;
    const db::Error e = db::RateRows(database).periods(year, legal, tax);
    if (error)
        *error = e.text();
    if (!e.ok())
        return out;
    // The period's key columns are named differently in the two tables.
    const auto keyed = [](const db::Table& t, const QString& half) {
        std::map<std::pair<QString, QString>, const QVector<QVariant>*> rows;
        const qsizetype y = t.columns.indexOf(QStringLiteral("YIL")), h = t.columns.indexOf(half);
        for (const auto& r : t.rows)
            rows[{ r.at(y).toString().trimmed(), r.at(h).toString().trimmed() }] = &r;
        return rows;
    };
    const auto legalRows = keyed(legal, QStringLiteral("DNM"));
    const auto taxRows = keyed(tax, QStringLiteral("DON"));
    std::vector<std::pair<const db::Table*, qsizetype>> sources;
    out.columns = { QStringLiteral("YIL"), QStringLiteral("DNM") };
    for (const auto& [table, skip] : { std::pair { &legal, QStringLiteral("DNM") }, std::pair { &tax, QStringLiteral("DON") } })
        for (qsizetype i = 0; i < table->columns.size(); ++i)
            if (table->columns.at(i) != QLatin1String("YIL") && table->columns.at(i) != skip) {
                out.columns << table->columns.at(i);
                sources.emplace_back(table, i);
            }
    std::map<std::pair<QString, QString>, bool> periods;
    for (const auto& [key, row] : legalRows)
        periods[key] = true;
    for (const auto& [key, row] : taxRows)
        periods[key] = true;
    for (const auto& [key, present] : periods) {
        QVariantList line { key.first, key.second };
        const auto l = legalRows.find(key);
        const auto t = taxRows.find(key);
        for (const auto& [table, column] : sources) {
            const QVector<QVariant>* row = table == &legal ? (l == legalRows.end() ? nullptr : l->second)
                                                           : (t == taxRows.end() ? nullptr : t->second);
            line << (row ? row->at(column) : QVariant());
        }
        out.rows.push_back(std::move(line));
    }
    return out;
}

} // namespace services
