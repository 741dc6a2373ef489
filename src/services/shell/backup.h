#pragma once
// Dated backups of the payroll database and restoring one into a new database, through the server's
// own backup service. A backup lies beside its database (on the server's disk for a server database),
// named from the database file, the time and the schema version: PERSONEL_20250314-093000_22.008.fbk.
#include "db/firebird_service.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

struct BackupResult {
    bool ok = false;
    QString path; // as the server names it
    qint64 size = -1; // bytes; -1 when unknown
    QDateTime time;
    QString version; // VER of the database saved
    QString message; // why it failed, one Turkish line then the server's reason
};

// "PERSONEL_20250314-093000_22.008.fbk" beside `databaseName` (local path or "host:path"); the result
// keeps the host.
QString backupFileName(const QString& databaseName, const QDateTime& when, const QString& version);

// Whether the backups of `databaseName` lie on a database server's disk ("host:path").
bool backupsOnServer(const QString& databaseName);

// Backs up the database `database` is connected to (its name, user and password). `outFile` empty: the
// dated name beside it. A local file is made readable by its owner only, and never overwritten; a
// backup the service does not report complete is a failure and its partial file is removed.
BackupResult takeBackup(const QSqlDatabase& database, const QString& outFile = {}, const db::ServiceLine& onLine = {});

struct RestoreResult {
    bool ok = false;
    bool refused = false; // the new database exists already
    QString version; // VER of the restored database
    QString message;
};

// Restores `backupFile` into the new database `newDatabase`; never replaces a file.
RestoreResult restoreBackup(const QString& backupFile, const QString& newDatabase, const QString& password,
    const db::ServiceLine& onLine = {});

struct BackupFile {
    QString path;
    qint64 size = 0;
    QDateTime time;
};
// The backups beside a local database, newest first; none for a server database.
std::vector<BackupFile> earlierBackups(const QString& databaseName);

} // namespace services
