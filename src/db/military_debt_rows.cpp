/*
 * Reads and writes PTANIM's single ABORAN rate. A read starts from the default of 32 and keeps it
 * when there is no row, the value is null or the query fails; the error is returned either way.
 */
#include "db/military_debt_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

Error militaryDebtRate(const QSqlDatabase& database, core::Money& percent)
{
    percent = kDefaultMilitaryDebtRate;
    QSqlQuery q(database);
    const Error error = execute(q, QStringLiteral("SELECT FIRST 1 ABORAN FROM PTANIM"));
    if (error.ok() && q.next() && !q.value(0).isNull())
        percent = moneyOf(q.value(0));
    return error;
}

Error setMilitaryDebtRate(const QSqlDatabase& database, core::Money percent)
{
    QSqlQuery q(database);
    return execute(q, QStringLiteral("UPDATE PTANIM SET ABORAN=?"), { storedValue(QVariant::fromValue(percent)) });
}

} // namespace db
