/*
 * Lists, adds and changes the worker unions' SENDIKA rows. Every read and write is limited to TUR
 * 'I', except the code search in insert().
 */
#include "db/union_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

UnionRows::UnionRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error UnionRows::all(std::vector<UnionRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT SENKOD, SENDIKA, ORN, BHNO, HESAP, HTUR FROM SENDIKA "
                                                  "WHERE TUR='I' ORDER BY SENKOD"));
    if (!error.ok())
        return error;
    // The union name is kept as stored, untrimmed unlike HESAP and HTUR. ORN is read as a percent,
    // so a stored 2.5 becomes a 2.5 percent rate.
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), engine::Rate::percent(q.value(2).toDouble()),
            q.value(3).toString(), q.value(4).toString().trimmed(), q.value(5).toString().trimmed() });
    return {};
}

Error UnionRows::insert(UnionRow& row)
{
    QSqlQuery q(m_db);
    // The maximum is taken over the rows of every TUR; on an empty table the first code is 1.
    Error error = execute(q, QStringLiteral("SELECT COALESCE(MAX(SENKOD), 0) + 1 FROM SENDIKA"));
    if (!error.ok())
        return error;
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni sendika kodu bulunamadı."));
    const int senkod = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, SENDIKA, ORN, BHNO, HESAP, HTUR) "
                                      "VALUES (?, 'I', ?, ?, ?, ?, ?)"),
        { senkod, row.sendika, QVariant::fromValue(row.orn), row.bhno, row.hesap, row.htur });
    // row.senkod is set only when the insert succeeds.
    if (error.ok())
        row.senkod = senkod;
    return error;
}

Error UnionRows::update(const UnionRow& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("UPDATE SENDIKA SET TUR='I', SENDIKA=?, ORN=?, BHNO=?, HESAP=?, HTUR=? WHERE SENKOD=? AND TUR='I'"),
        { row.sendika, QVariant::fromValue(row.orn), row.bhno, row.hesap, row.htur, row.senkod });
    // `found` is true only when exactly one row changed; a code that belongs to another program's
    // TUR matches nothing.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

} // namespace db
