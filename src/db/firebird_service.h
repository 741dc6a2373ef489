#pragma once
// Backup and restore through Firebird's services API: the embedded engine for a local file, the
// server's service manager ("host:service_mgr") for a server database, which then reads and writes the
// files on its own disk.
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

struct ServiceOutcome {
    bool completed = false; // the service's own output said it finished
    QStringList output; // every line the service wrote
    QString error; // why it did not complete, in the server's words
    qint64 bytesWritten = -1; // a backup's size as the service reports it
    bool askedForInput = false; // the service asked for standard input (a restore of a cut-off backup)
};

using ServiceLine = std::function<void(const QString&)>;

// `database` and `newDatabase` as the program names them: a local path or "host:path". File names are
// the server's own paths for a server database.
ServiceOutcome backupDatabase(const QString& database, const QString& backupFile, const QString& user,
    const QString& password, const ServiceLine& onLine = {});
// Always creates a new database; the service refuses a name that exists.
ServiceOutcome restoreDatabase(const QString& backupFile, const QString& newDatabase, const QString& user,
    const QString& password, const ServiceLine& onLine = {});

// "host" of "host:path", empty for a local file; and the path part.
// Whether a local file starts as a backup written by the services API (its first record is the backup
// header, tag 0); a database file starts with its header page (page type 1).
bool looksLikeBackup(const QString& file);

// Stops the embedded engine's threads before the process ends, after every connection is closed: a
// process that ends while a service (a failed restore, say) is still tidying up can otherwise crash on
// its way out.
void shutdownEngine();

QString hostOf(const QString& name);
QString pathOf(const QString& name);

} // namespace db
