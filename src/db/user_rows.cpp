/*
 * Reads and writes the USERS and RIGHTS tables through one database connection, each call running
 * its own query through the shared execute helpers and handing any failure back as an Error.
 * Listing and login leave out rows whose OZEL is "3" through one shared condition, while the
 * lookups by name or number see every row. A new user gets its USERS row first and then one RIGHTS
 * row per entry of kRightCodes, written with a single prepared statement; removal deletes the
 * rights before the user. No method here opens or ends a transaction.
 */
#include "db/user_rows.h"

#include "db/query.h"
#include "db/reference_data.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

    // A NULL OZEL counts as visible: COALESCE turns it into an empty string, which differs from
    // '3'.
    const QString kVisible = QStringLiteral("COALESCE(OZEL,'')<>'3'");

    // The first column of the first row; none when the query returns no row.
    std::optional<QVariant> firstValue(const QSqlDatabase& d, const QString& sql, const QVariantList& values, Error& error)
    {
        QSqlQuery q(d);
        // `error` is set on every call; a query that succeeds but returns no row also gives none,
        // so callers must look at `error` to tell "no such row" from "query failed".
        error = execute(q, sql, values);
        if (!error.ok() || !q.next())
            return std::nullopt;
        return q.value(0);
    }

} // namespace

UserRows::UserRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

std::vector<UserRow> UserRows::visible(Error& error) const
{
    std::vector<UserRow> rows;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT HNO, USR, ACIK FROM USERS WHERE ") + kVisible + QStringLiteral(" ORDER BY USR"));
    if (!error.ok())
        return rows;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() });
    return rows;
}

std::optional<LoginUser> UserRows::loginUser(const QString& name, Error& error) const
{
    QSqlQuery q(m_db);
    // USR must match `name` exactly as passed; the password comes back as stored, for the caller
    // to compare.
    error = execute(q, QStringLiteral("SELECT HNO, PSSWD, ACIK FROM USERS WHERE USR=? AND ") + kVisible, { name });
    if (!error.ok() || !q.next())
        return std::nullopt;
    return LoginUser { q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() };
}

int UserRows::ownerOf(const QString& name, Error& error) const
{
    // No OZEL filter here, so a hidden user's name still counts as taken; 0 means either no such
    // name or a failed query.
    const auto hno = firstValue(m_db, QStringLiteral("SELECT HNO FROM USERS WHERE USR=?"), { name }, error);
    return hno ? hno->toInt() : 0;
}

std::optional<QString> UserRows::name(int hno, Error& error) const
{
    const auto usr = firstValue(m_db, QStringLiteral("SELECT USR FROM USERS WHERE HNO=?"), { hno }, error);
    return usr ? std::optional<QString>(usr->toString()) : std::nullopt;
}

std::optional<QString> UserRows::password(int hno, Error& error) const
{
    const auto psswd = firstValue(m_db, QStringLiteral("SELECT PSSWD FROM USERS WHERE HNO=?"), { hno }, error);
    return psswd ? std::optional<QString>(psswd->toString()) : std::nullopt;
}

int UserRows::nextNumber(Error& error) const
{
    const auto highest = firstValue(m_db, QStringLiteral("SELECT MAX(HNO) FROM USERS"), {}, error);
    // MAX on an empty table still returns one row holding NULL, which toInt turns into 0, so the
    // first number handed out is 1; a highest of 41 gives 42. The result is 0 only when the query
    // fails.
    return highest ? highest->toInt() + 1 : 0;
}

Error UserRows::insert(int hno, const QString& usr, const QString& psswd, const QString& acik)
{
    QSqlQuery q(m_db);
    // OZEL is fixed to '2'. If a rights insert below fails, this USERS row stays written unless
    // the caller rolls back.
    Error error = execute(q, QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES (?, ?, ?, ?, '2')"),
        { usr, hno, psswd, acik });
    if (!error.ok())
        return error;
    // Prepared once and reused for every right code, binding only the user's number and the code.
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("INSERT INTO RIGHTS (HNO, KOD, G, K) VALUES (?, ?, 'E', 'H')")))
        return Error::fromSql(q.lastError());
    for (const int code : kRightCodes) {
        error = executePrepared(q, { hno, code });
        if (!error.ok())
            return error;
    }
    return {};
}

Error UserRows::addMissingRights(int& added)
{
    added = 0;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // One INSERT…SELECT per right code covers every visible user lacking that code; the code is
    // bound twice, as the new KOD and inside NOT EXISTS, so running it again adds nothing.
    if (!q.prepare(QStringLiteral("INSERT INTO RIGHTS (HNO, KOD, G, K) SELECT U.HNO, ?, 'E', "
                                  "CASE WHEN U.OZEL='1' THEN 'E' ELSE 'H' END FROM USERS U WHERE ")
            + kVisible + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM RIGHTS R WHERE R.HNO=U.HNO AND R.KOD=?)")))
        return Error::fromSql(q.lastError());
    for (const int code : kRightCodes) {
        if (const Error error = executePrepared(q, { code, code }); !error.ok())
            return error;
        // numRowsAffected can be -1 when the driver cannot tell; clamping keeps `added` from going
        // down. Two codes adding 3 and 0 rows give 3.
        added += std::max(0, q.numRowsAffected());
    }
    return {};
}

Error UserRows::update(int hno, const QString& usr, const QString& psswd, const QString& acik, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE USERS SET USR=?, PSSWD=?, ACIK=? WHERE HNO=?"), { usr, psswd, acik, hno });
    // `found` is true only when exactly one row changed; a failed query also leaves it false.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error UserRows::remove(int hno, const QString& usr)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("DELETE FROM RIGHTS WHERE HNO=?"), { hno });
    if (!error.ok())
        return error;
    // The rights are already gone at this point; the user row is deleted only when both number and
    // name match, so a wrong name removes the rights but keeps the user.
    return execute(q, QStringLiteral("DELETE FROM USERS WHERE HNO=? AND USR=?"), { hno, usr });
}

std::vector<UserRight> UserRows::rights(int hno, Error& error) const
{
    std::vector<UserRight> rows;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT KOD, G, K FROM RIGHTS WHERE HNO=? ORDER BY KOD"), { hno });
    if (!error.ok())
        return rows;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() });
    return rows;
}

Error UserRows::setRight(int hno, int kod, const QString& g, const QString& k, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE RIGHTS SET G=?, K=? WHERE HNO=? AND KOD=?"), { g, k, hno, kod });
    // Same rule as update: a missing (user, code) pair or a failed query gives `found` false.
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

} // namespace db
