#pragma once
// The special deductions KES1..KES5 of a unit's workers (ISCBORBIL with the names of SICIL).
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace db {

struct UnitDeductionRow {
    int pkayno = 0;
    QString adsoy, ssn;
    std::array<core::Money, 5> kes {};
};

// Every worker row of the unit, by name (Turkish order).
Error unitDeductions(const QSqlDatabase& database, int bkod, std::vector<UnitDeductionRow>& rows);

} // namespace db
