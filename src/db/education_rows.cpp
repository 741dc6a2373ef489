/*
 * Reads and writes the education aid's amounts per year (EGTTUTAR) and the per-worker child counts
 * for each unit and month (ISCEGITIM). It also lists the birth dates of the children of a unit's
 * active workers. An optional hand amount is written as NULL in TUTAR when absent and read back as
 * none, so entries round-trip unchanged. valuesOf fixes the one parameter order that both the
 * INSERT and the UPDATE of ISCEGITIM bind. Output containers are cleared first, and each method
 * returns the Error of its statement.
 */
#include "db/education_rows.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

    QVariant stored(core::Money m) { return storedValue(QVariant::fromValue(m)); }

    // The counts, the hand amount, then the row's key: the order of both statements.
    QVariantList valuesOf(const EducationEntry& e, const QString& year, int month)
    {
        // An entry without a hand amount binds an empty QVariant, which is stored as NULL and read
        // back by entries as no amount.
        return { e.counts[0], e.counts[1], e.counts[2], e.counts[3], e.hand ? stored(*e.hand) : QVariant(), e.bkod,
            e.pkayno, year, month };
    }

} // namespace

EducationRows::EducationRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error EducationRows::amounts(const QString& year, engine::EducationAmounts& amounts, bool& found) const
{
    // The amounts are reset to zero first, so a year without a row, or a failed query, leaves
    // zeros behind.
    amounts = {};
    QSqlQuery q(m_db);
    const Error error
        = execute(q, QStringLiteral("SELECT ILKOKUL, ORTAOKUL, LISE, UNIVERSITE FROM EGTTUTAR WHERE YIL=?"), { year });
    found = error.ok() && q.next();
    if (found)
        for (int i = 0; i < int(engine::kSchoolLevels); ++i)
            amounts[size_t(i)] = moneyOf(q.value(i));
    return error;
}

Error EducationRows::years(QStringList& years) const
{
    years.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT YIL FROM EGTTUTAR ORDER BY YIL DESC"));
    // A failed query stops the loop and leaves the list empty.
    while (error.ok() && q.next())
        years << q.value(0).toString();
    return error;
}

Error EducationRows::setAmounts(const QString& year, const engine::EducationAmounts& a)
{
    QSqlQuery q(m_db);
    // The MATCHING clause keeps one row per year: an existing year has its four amounts
    // overwritten, and a new year gets a row inserted.
    return execute(q,
        QStringLiteral("UPDATE OR INSERT INTO EGTTUTAR (YIL, ILKOKUL, ORTAOKUL, LISE, UNIVERSITE) VALUES (?, ?, ?, ?, ?) "
                       "MATCHING (YIL)"),
        { year, stored(a[0]), stored(a[1]), stored(a[2]), stored(a[3]) });
}

Error EducationRows::entries(const PayrollScope& scope, std::vector<EducationEntry>& entries) const
{
    entries.clear();
    QVariantList values { scope.year, scope.month };
    QString sql = QStringLiteral(
        "SELECT E.BKOD, E.PKAYNO, E.ILKOKUL, E.ORTAOKUL, E.LISE, E.UNIVERSITE, E.TUTAR FROM ISCEGITIM E "
        "WHERE E.YIL=? AND E.AY=?");
    // The unit filter is appended after the year and month filter and receives `values`, so any
    // parameter it binds follows the two already in the list.
    sql += scopeUnitCondition(scope, values, QStringLiteral("E.BKOD"));
    QSqlQuery q(m_db);
    const Error error = execute(q, sql, values);
    while (error.ok() && q.next()) {
        EducationEntry e;
        e.bkod = q.value(0).toInt();
        e.pkayno = q.value(1).toInt();
        for (int i = 0; i < int(engine::kSchoolLevels); ++i)
            e.counts[size_t(i)] = q.value(2 + i).toInt();
        // A NULL TUTAR leaves `hand` empty, so a stored zero is kept distinct from no amount.
        if (!q.value(6).isNull())
            e.hand = moneyOf(q.value(6));
        entries.push_back(e);
    }
    return error;
}

Error EducationRows::replaceEntries(int bkod, const QString& year, int month, const std::vector<EducationEntry>& entries)
{
    QSqlQuery q(m_db);
    // The unit's month is cleared first, so an empty `entries` just removes all of its rows.
    Error error = execute(q, QStringLiteral("DELETE FROM ISCEGITIM WHERE BKOD=? AND YIL=? AND AY=?"), { bkod, year, month });
    if (!error.ok() || entries.empty())
        return error;
    if (!q.prepare(QStringLiteral("INSERT INTO ISCEGITIM (ILKOKUL, ORTAOKUL, LISE, UNIVERSITE, TUTAR, BKOD, PKAYNO, YIL, AY) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return Error::fromSql(q.lastError());
    for (const EducationEntry& e : entries)
        if (error = executePrepared(q, valuesOf(e, year, month)); !error.ok())
            return error;
    return error;
}

Error EducationRows::updateEntries(const QString& year, int month, const std::vector<EducationEntry>& entries, int& missing)
{
    missing = 0;
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("UPDATE ISCEGITIM SET ILKOKUL=?, ORTAOKUL=?, LISE=?, UNIVERSITE=?, TUTAR=? "
                                  "WHERE BKOD=? AND PKAYNO=? AND YIL=? AND AY=?")))
        return Error::fromSql(q.lastError());
    for (const EducationEntry& e : entries) {
        if (const Error error = executePrepared(q, valuesOf(e, year, month)); !error.ok())
            return error;
        // An entry that matches no stored row is counted as missing and not inserted.
        if (q.numRowsAffected() == 0)
            ++missing;
    }
    return {};
}

Error EducationRows::childBirths(int bkod, std::vector<ChildBirth>& births) const
{
    births.clear();
    QSqlQuery q(m_db);
    // Only children of workers whose MDUR is 'E' in the unit are listed, grouped by worker in
    // child-number order; a NULL DTAR gives a null date.
    const Error error = execute(q,
        QStringLiteral("SELECT C.PKAYNO, C.DTAR FROM COCUK C WHERE C.PKAYNO IN "
                       "(SELECT B.PKAYNO FROM ISCBORBIL B WHERE B.BKOD=? AND B.MDUR='E') ORDER BY C.PKAYNO, C.HNO"),
        { bkod });
    while (error.ok() && q.next())
        births.push_back({ q.value(0).toInt(), q.value(1).toDate() });
    return error;
}

} // namespace db
