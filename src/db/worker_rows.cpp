/*
 * Reads and writes ISCBORBIL and its neighbouring tables (SICIL, BIRIM, POZISYON, ICRA, IODEME)
 * over one database handle. Most methods build a fresh query per call and report failure through
 * an Error, returned or passed out. The monthly-run writes instead reuse five member queries that
 * run() prepares once and executes again for each worker. Row-changing methods set `found` from
 * the affected row count, so a key matching nothing is not an error. Column names given to update,
 * insert and gridRows go into the SQL text; values are always bound as parameters.
 */
#include "db/worker_rows.h"

#include "db/payroll_rows.h"
#include "db/query.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

// m_db is declared before the member queries, so it already holds the moved-in handle when each
// query is bound to it.
WorkerRows::WorkerRows(QSqlDatabase database)
    : m_db(std::move(database))
    , m_icra(m_db)
    , m_hizbor(m_db)
    , m_payDelete(m_db)
    , m_payInsert(m_db)
    , m_wage(m_db)
{
}

// Prepared on first use, then run again for every worker of a run.
Error WorkerRows::run(QSqlQuery& query, const char* sql, const QVariantList& values)
{
    // An empty lastQuery marks a query not yet prepared; later calls only bind new values. Each
    // member query is only ever passed one SQL text, so this never runs a stale statement.
    if (query.lastQuery().isEmpty() && !query.prepare(QString::fromLatin1(sql)))
        return Error::fromSql(query.lastError());
    return executePrepared(query, values);
}

QVariantMap WorkerRows::load(int pkayno, int bkod, Error& error) const
{
    QVariantMap row;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT * FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pkayno, bkod });
    // A failed statement and a missing row both give an empty map; `error` tells them apart.
    if (!error.ok() || !q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), r.value(i));
    return row;
}

std::pair<QString, QString> WorkerRows::positionAndUnion(int pkayno, int bkod, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT P.POZISYON, SN.SENDIKA FROM ISCBORBIL B LEFT JOIN POZISYON P ON (P.PKOD=B.UKOD) "
                       "LEFT JOIN SENDIKA SN ON (SN.SENKOD=B.SENKOD) WHERE B.PKAYNO=? AND B.BKOD=?"),
        { pkayno, bkod });
    // A row whose position or union is missing gives an empty string for that half, because a null
    // value converts to an empty string.
    if (!error.ok() || !q.next())
        return {};
    return { q.value(0).toString(), q.value(1).toString() };
}

Error WorkerRows::update(int pkayno, int bkod, const QVariantMap& columns, bool& found)
{
    found = false;
    // With nothing to set no statement runs, so `found` stays false even when the row exists.
    if (columns.isEmpty())
        return {};
    QStringList assignments;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // Assignments and values are appended in the same loop, so the placeholders line up with
        // the values, followed by the two key values of the WHERE clause.
        assignments << it.key() + QStringLiteral("=?");
        values << it.value();
    }
    values << pkayno << bkod;
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET %1 WHERE PKAYNO=? AND BKOD=?").arg(assignments.join(u',')), values);
    // `found` is true only when exactly one row changed.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error WorkerRows::insert(int pkayno, int bkod, const QVariantMap& columns)
{
    QStringList names { QStringLiteral("PKAYNO"), QStringLiteral("BKOD") };
    QVariantList values { pkayno, bkod };
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    // One placeholder per name, the two key columns included.
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("INSERT INTO ISCBORBIL (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')), values);
}

Error WorkerRows::remove(int pkayno, int bkod, bool& found)
{
    QSqlQuery q(m_db);
    // The bound values follow the placeholder order of the WHERE clause: unit first, then worker.
    const Error error = execute(q, QStringLiteral("DELETE FROM ISCBORBIL WHERE BKOD=? AND PKAYNO=?"), { bkod, pkayno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error WorkerRows::move(int pkayno, int bkod, int toBkod, bool& found)
{
    QSqlQuery q(m_db);
    // Values in placeholder order: the new unit, then the old unit and the worker.
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET BKOD=? WHERE BKOD=? AND PKAYNO=?"), { toBkod, bkod, pkayno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

std::vector<WorkerListRow> WorkerRows::list(int bkod, bool passive, bool byName, Error& error) const
{
    std::vector<WorkerListRow> rows;
    QSqlQuery q(m_db);
    QString sql = QStringLiteral(
        "SELECT TRIM(B.PKOD), S.ADI||' '||S.SOYADI AS ADSOY, S.TCKNO, S.SSN, BR.BKOD, BR.BIRIM, B.PKAYNO, S.KSN "
        "FROM ISCBORBIL B LEFT JOIN SICIL S ON (S.PKAYNO=B.PKAYNO) LEFT JOIN BIRIM BR ON (BR.BKOD=B.BKOD AND BR.TUR='I') "
        "WHERE B.BKOD=?");
    // Without `passive` only rows with MDUR 'E' are listed.
    if (!passive)
        sql += QStringLiteral(" AND B.MDUR='E'");
    // Ordering by the code's length, then by column 1 (the trimmed code), puts digit codes in
    // numeric order without a cast: "9" (length 1) comes before "10" (length 2). PKAYNO breaks
    // ties.
    sql += byName ? QStringLiteral(" ORDER BY (S.ADI||' '||S.SOYADI) COLLATE PXW_TURK, B.PKAYNO")
                  : QStringLiteral(" ORDER BY CHAR_LENGTH(TRIM(B.PKOD)), 1, B.PKAYNO");
    error = execute(q, sql, { bkod });
    if (!error.ok())
        return rows;
    while (q.next())
        rows.push_back({ q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(7).toString(), q.value(5).toString(), bkod, q.value(6).toInt() });
    return rows;
}

std::optional<WorkerPersonRow> WorkerRows::person(int pkayno, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT ADI, SOYADI, TCKNO, SSN, BABA, KSN FROM SICIL WHERE PKAYNO=?"), { pkayno });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return WorkerPersonRow { pkayno, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
        q.value(3).toString(), q.value(4).toString(), q.value(5).toString() };
}

QString WorkerRows::unitName(int bkod, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT BIRIM FROM BIRIM WHERE TUR='I' AND BKOD=?"), { bkod });
    return error.ok() && q.next() ? q.value(0).toString() : QString();
}

bool WorkerRows::normalStaffUnit(int bkod, bool& found, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT MTUR FROM BIRIM WHERE TUR='I' AND BKOD=?"), { bkod });
    found = error.ok() && q.next();
    // A missing unit returns false with `found` false. MTUR is compared untrimmed, so only exactly
    // "N" counts.
    return found && q.value(0).toString() == QLatin1String("N");
}

core::Money WorkerRows::contractWage(int ukod, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT SOZUCRT FROM POZISYON WHERE PKOD=?"), { ukod });
    return error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money();
}

core::Money WorkerRows::openInstalments(int pkayno, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT SUM(KESTUT) FROM ICRA WHERE PKAYNO=? AND DUR='D'"), { pkayno });
    // SUM returns one row even when no order is open, so next() succeeds and its null value is
    // passed to moneyOf.
    return error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money();
}

std::vector<QVariantMap> WorkerRows::gridRows(int bkod, const QStringList& columns, Error& error) const
{
    std::vector<QVariantMap> rows;
    // These five leading columns are fixed, so the caller's columns start at index 5 of each
    // result row.
    QStringList select { QStringLiteral("B.PKAYNO"), QStringLiteral("B.BKOD"), QStringLiteral("TRIM(B.PKOD)"),
        QStringLiteral("S.ADI||' '||S.SOYADI"), QStringLiteral("P.POZISYON") };
    for (const QString& c : columns)
        select << QStringLiteral("B.") + c;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT %1 FROM ISCBORBIL B LEFT JOIN SICIL S ON (S.PKAYNO=B.PKAYNO) LEFT JOIN POZISYON P ON (P.PKOD=B.UKOD) "
                       "WHERE B.BKOD=? AND B.MDUR<>'H' ORDER BY CHAR_LENGTH(TRIM(B.PKOD)), TRIM(B.PKOD), B.PKAYNO")
            .arg(select.join(u',')),
        { bkod });
    if (!error.ok())
        return rows;
    while (q.next()) {
        QVariantMap row;
        row.insert(QStringLiteral("PKAYNO"), q.value(0));
        row.insert(QStringLiteral("BKOD"), q.value(1));
        row.insert(QStringLiteral("PKOD"), q.value(2).toString());
        row.insert(QStringLiteral("ADSOY"), q.value(3).toString());
        row.insert(QStringLiteral("POZISYON"), q.value(4).toString());
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns[i], q.value(5 + i));
        rows.push_back(row);
    }
    return rows;
}

Error WorkerRows::setGarnishmentBalance(int pkayno, core::Money icra)
{
    // The balance is set by PKAYNO alone, so every unit row of the worker gets the same value; the
    // same holds for HIZBOR below.
    return run(m_icra, "UPDATE ISCBORBIL SET ICRA=? WHERE PKAYNO=?", { icra.toDouble(), pkayno });
}

Error WorkerRows::setServiceDebtBalance(int pkayno, core::Money hizbor)
{
    return run(m_hizbor, "UPDATE ISCBORBIL SET HIZBOR=? WHERE PKAYNO=?", { hizbor.toDouble(), pkayno });
}

Error WorkerRows::replaceGarnishmentPayment(int pkayno, int harno, int month, const QString& year, core::Money amount)
{
    // Deleting first means a repeated run replaces the month's payment for that order instead of
    // adding a second one. The insert is skipped when the delete fails.
    Error e = run(m_payDelete, "DELETE FROM IODEME WHERE PKAYNO=? AND HARNO=? AND AY=? AND YIL=?", { pkayno, harno, month, year });
    if (e.ok())
        e = run(m_payInsert, "INSERT INTO IODEME (PKAYNO,HARNO,AY,YIL,TUTAR) VALUES (?,?,?,?,?)",
            { pkayno, harno, month, year, amount.toDouble() });
    return e;
}

QHash<qint64, core::Money> WorkerRows::netContractWages(Error& error) const
{
    QHash<qint64, core::Money> wages;
    QSqlQuery q(m_db);
    // The inner join and SOZUCRT>0 leave out workers without a position or without a positive
    // contract wage.
    error = execute(q, QStringLiteral("SELECT B.PKAYNO, B.BKOD, P.SOZUCRT FROM ISCBORBIL B JOIN POZISYON P ON P.PKOD=B.UKOD "
                                      "WHERE B.BRUTNET='E' AND P.SOZUCRT>0"));
    if (!error.ok())
        return wages;
    while (q.next())
        wages.insert(unitWorkerKey(q.value(1).toInt(), q.value(0).toInt()), core::Money::fromDouble(q.value(2).toDouble()));
    return wages;
}

Error WorkerRows::setDailyWage(int pkayno, int bkod, core::Money yevmiye)
{
    return run(m_wage, "UPDATE ISCBORBIL SET YEVMIYE=? WHERE PKAYNO=? AND BKOD=?", { yevmiye.toDouble(), pkayno, bkod });
}

} // namespace db
