/*
 * Lists, adds, changes and deletes POZISYON rows, running one statement per call through
 * execute(); insert() needs two. The list is ordered by Turkish name, with PKOD breaking ties.
 */
#include "db/position_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

PositionRows::PositionRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error PositionRows::all(std::vector<PositionRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT PKOD, POZISYON, EPKOD, YEVMIYE, SOZUCRT FROM POZISYON "
                                                  "ORDER BY POZISYON COLLATE PXW_TURK, PKOD"));
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
            core::Money::fromDouble(q.value(3).toDouble()), core::Money::fromDouble(q.value(4).toDouble()) });
    return {};
}

Error PositionRows::insert(PositionRow& row)
{
    QSqlQuery q(m_db);
    // The next code is the largest plus one, or 1 on an empty table. It is computed and used in
    // two separate statements.
    Error error = execute(q, QStringLiteral("SELECT COALESCE(MAX(PKOD), 0) + 1 FROM POZISYON"));
    if (!error.ok())
        return error;
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni pozisyon kodu bulunamadı."));
    const int pkod = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO POZISYON (PKOD, POZISYON, EPKOD, YEVMIYE, SOZUCRT) VALUES (?,?,?,?,?)"),
        { pkod, row.pozisyon, row.epkod, row.yevmiye.toDouble(), row.sozucrt.toDouble() });
    // The new code is written back to row only after the insert succeeds.
    if (error.ok())
        row.pkod = pkod;
    return error;
}

Error PositionRows::update(const PositionRow& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE POZISYON SET POZISYON=?,EPKOD=?,YEVMIYE=?,SOZUCRT=? WHERE PKOD=?"),
        { row.pozisyon, row.epkod, row.yevmiye.toDouble(), row.sozucrt.toDouble(), row.pkod });
    // found needs exactly one changed row, and it stays false when the statement fails.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error PositionRows::remove(int pkod, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("DELETE FROM POZISYON WHERE PKOD=?"), { pkod });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

} // namespace db
