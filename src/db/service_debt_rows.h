#pragma once
// HIZBOR, the service-debt items of a worker (his earlier insurance time bought back by instalments),
// and what the stored payrolls deducted for them.
#include "db/instalment_rows.h"

namespace db {

using ServiceDebtRow = InstalmentItem;

class ServiceDebtRows : public InstalmentItemRows {
public:
    explicit ServiceDebtRows(QSqlDatabase database);

    // The worker's running items (DUR 'D'), by number.
    Error running(int pkayno, std::vector<ServiceDebtRow>& rows) const;
};

} // namespace db
