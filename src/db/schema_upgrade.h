#pragma once
// The upgrade steps from the schema before 18.009 to the program's 23.002, and the catalogue reads they
// rest on. A step adds only what the catalogue lacks, each change committed on its own (Firebird uses
// new metadata only once committed), so a step that stopped half-way can run again. Its data work and
// its own VER update then commit together or not at all.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// The catalogue, read with bound names.
bool hasTable(const QSqlDatabase& database, const QString& table, Error& error);
bool hasColumn(const QSqlDatabase& database, const QString& table, const QString& column, Error& error);
// The primary key's constraint name (empty when the table has none) and its columns in key order.
QString primaryKeyName(const QSqlDatabase& database, const QString& table, Error& error);
QStringList primaryKeyColumns(const QSqlDatabase& database, const QString& table, Error& error);

// Columns the program gained after 23.002, each added when the catalogue lacks it, on a database at
// 23.002 after its upgrade steps; PTANIM.VER stays as it is (the structure of 23.002 does not change).
Error addLateColumns(QSqlDatabase& database);

// User attachments to the database other than this connection's own.
int otherAttachments(const QSqlDatabase& database, Error& error);

struct SchemaStep;
// The steps in the order they run; `number` is 18009 for "18.009".
const std::vector<const SchemaStep*>& schemaSteps();
int schemaStepNumber(const SchemaStep& step);
// Runs one step: its changes, then its data and VER in one unit of work.
Error runSchemaStep(QSqlDatabase& database, const SchemaStep& step);

} // namespace db
