#pragma once
// What the minimum-living-allowance list reads: the month's salary rows that paid an allowance, with the
// family data stored in them, and the allowance of the same workers' earlier salary rows of the year,
// grouped: two queries whatever the number of workers.
#include "db/query.h"

#include <QSqlDatabase>

namespace db {

class AllowanceRows {
public:
    explicit AllowanceRows(QSqlDatabase database);

    // BKOD, PKOD, PKAYNO, BIRIM, ADSOY, MHALI, ESI, COC1, COC2, DIGCOC, VIADE of the salary rows ("1") of
    // the month with VIADE above 0, of worker units (`bkod` 0: every one), by unit and code.
    Table monthRows(const QString& year, int month, int bkod, Error& error) const;
    // BKOD, PKAYNO, AY, VIADE: the earlier months' salary rows of the same unit and worker as a row of
    // monthRows.
    Table earlierMonths(const QString& year, int month, int bkod, Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
