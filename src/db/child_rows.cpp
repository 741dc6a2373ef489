/*
 * Reads and writes a worker's COCUK rows by PKAYNO and the child count columns of the worker's
 * ISCBORBIL rows. Each method runs its statement through execute on a fresh QSqlQuery over the
 * shared connection m_db. Results come back through out-parameters, and the returned Error tells
 * whether the statement ran. The list outputs are cleared first, so they are empty after a
 * failure. insert needs one query for the next HNO before its INSERT.
 */
#include "db/child_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {
    // An invalid date binds as a null QDate-typed value, so DTAR is written as SQL NULL while the
    // bound value keeps its date type.
    QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
} // namespace

ChildRows::ChildRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error ChildRows::ofWorker(int pkayno, std::vector<ChildRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    // Rows come ordered by HNO; ODUR and CINS are trimmed of surrounding spaces, while ADSOY is
    // passed on as read.
    const Error error = execute(q, QStringLiteral("SELECT PKAYNO, HNO, ADSOY, DTAR, ODUR, CINS FROM COCUK WHERE PKAYNO=? ORDER BY HNO"), { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toDate(),
            q.value(4).toString().trimmed(), q.value(5).toString().trimmed() });
    return {};
}

Error ChildRows::insert(ChildRow& row)
{
    QSqlQuery q(m_db);
    // HNO is numbered over the whole table, not per worker: if the largest HNO of any worker is 7,
    // the new row gets 8; on an empty table COALESCE turns the NULL maximum into 0, giving 1.
    Error error = execute(q, QStringLiteral("SELECT COALESCE(MAX(HNO), 0) + 1 FROM COCUK"));
    if (!error.ok())
        return error;
    // An aggregate gives one row; having none is reported as an error rather than reading an
    // invalid value as HNO 0.
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni çocuk numarası bulunamadı."));
    const int hno = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR, ODUR, CINS) VALUES (?,?,?,?,?,?)"),
        { row.pkayno, hno, row.adsoy, dateValue(row.dtar), row.odur, row.cins });
    // row.hno changes only after the insert succeeded, so after a failure the caller's row keeps
    // its old number.
    if (error.ok())
        row.hno = hno;
    return error;
}

Error ChildRows::update(const ChildRow& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE COCUK SET ADSOY=?, DTAR=?, ODUR=?, CINS=? WHERE PKAYNO=? AND HNO=?"),
        { row.adsoy, dateValue(row.dtar), row.odur, row.cins, row.pkayno, row.hno });
    // found is true only when exactly one row matched PKAYNO and HNO; a missing row still returns
    // a success Error with found false.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error ChildRows::remove(int pkayno, int hno, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("DELETE FROM COCUK WHERE PKAYNO=? AND HNO=?"), { pkayno, hno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error ChildRows::countOf(int pkayno, int& count) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT COUNT(*) FROM COCUK WHERE PKAYNO=?"), { pkayno });
    // On failure, or with no row, the count is 0, so the caller must check the Error to tell this
    // apart from a worker with no children.
    count = error.ok() && q.next() ? q.value(0).toInt() : 0;
    return error;
}

Error ChildRows::unitCounts(int pkayno, std::vector<ChildCounts>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT BKOD, COC1, COC2, DIGCOC FROM ISCBORBIL WHERE PKAYNO=? ORDER BY BKOD"), { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt() });
    return {};
}

Error ChildRows::setUnitCounts(int pkayno, int coc1, int coc2, int& rows)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET COC1=?, COC2=?, DIGCOC=? WHERE PKAYNO=?"),
        { coc1, coc2, coc1 + coc2, pkayno });
    rows = error.ok() ? q.numRowsAffected() : 0;
    return error;
}

Error personHeader(const QSqlDatabase& database, int pkayno, QString& name, QString& tckno, bool& found)
{
    QSqlQuery q(database);
    // The SQL joins ADI and SOYADI with one space; the trim below removes outer spaces left when a
    // part is empty.
    const Error error = execute(q, QStringLiteral("SELECT ADI||' '||SOYADI, TCKNO FROM SICIL WHERE PKAYNO=?"), { pkayno });
    // found is false both on error and when no SICIL row exists; in both cases name and tckno come
    // back empty.
    found = error.ok() && q.next();
    name = found ? q.value(0).toString().trimmed() : QString();
    tckno = found ? q.value(1).toString().trimmed() : QString();
    return error;
}

} // namespace db
