#pragma once
// PTANIM.ABORAN, the percentage (pension and general health insurance together) a military service
// debt is bought at.
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>

namespace db {

inline constexpr core::Money kDefaultMilitaryDebtRate = core::Money::lira(32);

// The stored rate; the default when the row or the value is missing (a database upgraded before the
// column had a value).
Error militaryDebtRate(const QSqlDatabase& database, core::Money& percent);
// Inside the caller's unit of work.
Error setMilitaryDebtRate(const QSqlDatabase& database, core::Money percent);

} // namespace db
