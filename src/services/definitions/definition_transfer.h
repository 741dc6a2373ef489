#pragma once
// The definitions of one database carried to another as tab-separated files, one per table: the
// settings row, the worker units, positions, worker unions, earning types, deduction names and the
// rates of every period. An import updates or adds rows by their key, never deletes, checks every cell
// and row first, and writes all of it or nothing.
#include "db/error.h"

#include <QSqlDatabase>
#include <QStringList>
#include <vector>

namespace services {

// The files, in the order they are written and read.
QStringList definitionFiles();

// Writes every file into `folder` (each replaced only once complete); `written` gets their paths.
db::Error exportDefinitions(const QSqlDatabase& database, const QString& folder, QStringList& written);

struct DefinitionChange {
    QString file;
    int line = 0;
    QString key; // "BKOD=3" or "YIL=2026 DNM=1"
    bool added = false;
    QStringList columns; // the changed ones of an existing row
};

struct DefinitionImport {
    enum class Status { Done, NeedsConfirmation, BadInput, Failed };
    Status status = Status::Done;
    QString message; // a bad cell: "BIRIM.tsv satır 4, MTUR: ..."
    std::vector<DefinitionChange> changes;
    QStringList filesRead;
};

// Reads the files of `folder` that are there. Without `apply` nothing is written and the changes are
// listed (NeedsConfirmation when there are any).
DefinitionImport importDefinitions(const QSqlDatabase& database, const QString& folder, bool apply);

} // namespace services
