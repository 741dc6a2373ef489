#pragma once
// The rows a new payroll database starts with: provinces and districts, code lists, the settings row,
// the default rates, the earning types of both staff kinds, the standing deductions and the built-in user.
#include <QSqlDatabase>
#include <QString>

namespace db {

// The twenty-two right codes a user has a row for.
inline constexpr int kRightCodes[] = { 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40 };

// Inserts every reference row inside the caller's transaction. Returns an empty string on success.
QString insertReferenceRows(QSqlDatabase& database);

} // namespace db
