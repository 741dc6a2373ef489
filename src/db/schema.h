#pragma once
// The database structures this program creates: the payroll database in its current form and the
// accounting database as far as the voucher transfer needs it.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

inline constexpr const char* kSchemaVersion = "23.002";

// The voucher screen's work table ISCQRNAK; part of a new database and created when an older one lacks it.
extern const char* const kVoucherWorkTableDdl;
// The education aid's yearly amounts per school level (EGTTUTAR) and the children counted per worker
// and payroll (ISCEGITIM); part of a new database and created when an older one lacks them.
extern const char* const kEducationAmountsDdl;
extern const char* const kEducationEntriesDdl;
// DDL of the payroll database (generators, tables, indexes, triggers) in execution order.
QStringList payrollSchemaStatements();
// DDL of the accounting database; with layout "2" the yearly tables carry a YIL column.
QStringList accountingSchemaStatements(bool yearColumns);

// Runs DDL statements one by one, committing each (Firebird needs committed metadata before use).
// Returns an empty string on success, else the failing statement's error.
QString executeDdl(QSqlDatabase& database, const QStringList& statements);

} // namespace db
