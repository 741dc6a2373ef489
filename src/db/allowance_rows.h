#pragma once
// What the minimum-living-allowance list reads: the year's salary rows up to the month that carry an
// allowance, with the family data stored in them, read through once; and the names of the worker units
// and of the workers. A fixed number of queries whatever the number of workers.
#include "core/money.h"
#include "db/query.h"

#include <QSqlDatabase>
#include <functional>

namespace db {

struct AllowanceSalaryRow {
    int bkod = 0, pkayno = 0, month = 0;
    core::Money viade;
    QString pkod, mhali, esi;
    int coc1 = 0, coc2 = 0, digcoc = 0;
};

class AllowanceRows {
public:
    explicit AllowanceRows(QSqlDatabase database);

    // Every salary row ("1") of the year with an allowance: of the month with VIADE above 0, of earlier
    // months with any; of one unit or (`bkod` 0) of every one. By the worker's record number and the
    // salary kind: a bonus row, or another worker who held the same code, is not his allowance.
    Error salaryRows(const QString& year, int month, int bkod, const std::function<void(const AllowanceSalaryRow&)>& each) const;
    // BKOD, BIRIM of the worker units.
    Table unitNames(Error& error) const;
    // PKAYNO, ADSOY of the registry.
    Table workerNames(Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
