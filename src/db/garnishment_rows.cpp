/*
 * Reads and writes garnishment orders through the shared instalment base, which is fixed to table
 * ICRA. It adds two garnishment-only reads and one write: the summed instalments of running
 * orders, and the ICRA amount held in the worker's ISCBORBIL unit rows. Each method runs one
 * statement and returns its Error, and on failure its outputs stay zero or false.
 */
#include "db/garnishment_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

GarnishmentRows::GarnishmentRows(QSqlDatabase database)
    : InstalmentItemRows(std::move(database), InstalmentTable::Garnishment)
{
}

Error GarnishmentRows::ofWorker(int pkayno, bool all, std::vector<GarnishmentRow>& rows) const
{
    // Without `all`, finished orders (DUR 'T') are left out; the condition text is appended right
    // after the PKAYNO filter.
    return items(pkayno, all ? "" : " AND DUR<>'T'", rows);
}

Error GarnishmentRows::openInstalments(int pkayno, core::Money& sum) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT SUM(KESTUT) FROM ICRA WHERE PKAYNO=? AND DUR='D'"), { pkayno });
    sum = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

Error GarnishmentRows::standingAmount(int pkayno, core::Money& icra, bool& found) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE PKAYNO=? ORDER BY BKOD"), { pkayno });
    found = error.ok() && q.next();
    icra = found ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

Error GarnishmentRows::setStandingAmount(int pkayno, core::Money icra, int& rows)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET ICRA=? WHERE PKAYNO=?"),
        { storedValue(QVariant::fromValue(icra)), pkayno });
    rows = error.ok() ? q.numRowsAffected() : 0;
    return error;
}

} // namespace db
