/*
 * Binds the instalment-item reader to the service-debt table and narrows its items to the running
 * ones, DUR 'D'.
 */
#include "db/service_debt_rows.h"

namespace db {

ServiceDebtRows::ServiceDebtRows(QSqlDatabase database)
    : InstalmentItemRows(std::move(database), InstalmentTable::ServiceDebt)
{
}

Error ServiceDebtRows::running(int pkayno, std::vector<ServiceDebtRow>& rows) const
{
    return items(pkayno, " AND DUR='D'", rows);
}

} // namespace db
