#pragma once
// What QtSql cannot do on Firebird: the process environment of the embedded engine and creating a
// database file.
#include <QString>

namespace db {

// Must run before the first connection of the process. Lets several local processes share one
// database file (SuperClassic) and gives a non-root user a writable lock folder. Values already set
// in the environment by the administrator are kept.
void prepareFirebirdEnvironment();

// CREATE DATABASE through the client library (page size 8192, character set WIN1254).
// `name` is a local path or "host:path". Returns an empty string on success, else the server's message.
QString createFirebirdDatabase(const QString& name, const QString& user, const QString& password);

// True when `name` addresses a server ("host:/path"), false for a local file.
bool isRemoteName(const QString& name);

} // namespace db
