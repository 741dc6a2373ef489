#pragma once
// Creating the databases of a new installation.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// Creates the payroll database `name` (local path or "host:path") with every table and the reference
// rows. Refuses when a local file already exists or its folder cannot be written. A failure after the
// file was made removes it again, so nothing half-built is left. Returns an empty string on success.
QString createPayrollDatabase(const QString& name, const QString& password);

// Creates an accounting database with the tables the voucher transfer reads and writes; `vtsm` "2" is
// the one-database-for-all-years layout.
QString createAccountingDatabase(const QString& name, const QString& password, const QString& vtsm);

// Whether an open database has the payroll tables: an accounting database or any other Firebird file
// opens as well, but has no institution table.
bool isPayrollDatabase(const QSqlDatabase& database, Error& error);

// Local-file checks shared by both: empty when `name` may be created.
QString checkNewDatabaseFile(const QString& name);

} // namespace db
