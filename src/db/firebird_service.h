#pragma once
// Backup and restore through Firebird's services API: the embedded engine for a local file, the
// server's service manager ("host:service_mgr") for a server database, which then reads and writes the
// files on its own disk.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// Where and as whom to attach: the same name, user and password as the QtSql connection.
struct DatabaseAddress {
    QString name; // local path or "host:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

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

// The raw answer to one information item of a service action (the repair service's list of limbo
// transactions, say), every round of the query together. `failure` holds the server's status lines, as
// the client library words them, when the service could not be attached, started or asked.
struct ServiceAnswer {
    bool ok = true;
    QByteArray data;
    QList<QByteArray> failure;
};
// `action` is a service parameter block: the action's tag, then items built with the two below. Runs
// on the service manager of `database`'s host (the embedded engine for a local file).
ServiceAnswer queryService(const DatabaseAddress& database, const QByteArray& action, char item);
// An item with a two-byte length, and a number of 4 or 8 bytes, little endian.
void addServiceText(QByteArray& spb, char tag, const QByteArray& value);
void addServiceNumber(QByteArray& spb, char tag, quint64 value, int bytes);

// Whether a local file starts as a backup written by the services API (its first record is the backup
// header, tag 0); a database file starts with its header page (page type 1).
bool looksLikeBackup(const QString& file);

// Stops the embedded engine's threads before the process ends, after every connection is closed: a
// process that ends while a service (a failed restore, say) is still tidying up can otherwise crash on
// its way out.
void shutdownEngine();

// "host" of "host:path", empty for a local file; and the path part.
QString hostOf(const QString& name);
QString pathOf(const QString& name);

} // namespace db
