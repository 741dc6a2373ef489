#pragma once
// The two connections of the program (payroll and accounting) and the unit of work that every write
// goes through.
#include "db/error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace db {

struct ConnectionParams {
    QString database; // local path or "host:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// One named QtSql connection; opened on demand, closed and removed with the object.
class Connection {
public:
    explicit Connection(QString name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Returns an empty string on success, else the program's text for the failure (openError() tells
    // its kind).
    QString open(const ConnectionParams& params);
    const Error& openError() const { return m_openError; }
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& name() const { return m_name; }
    const ConnectionParams& params() const { return m_params; }

private:
    QString m_name;
    ConnectionParams m_params;
    Error m_openError;
};

// The process-wide payroll connection ("IBDATABASE") and accounting connection ("MUHDATABASE").
Connection& payrollConnection();
Connection& accountingConnection();
// Closes both before the application object goes away (end of main).
void releaseConnections();

// One user action: begins a transaction, commits on commit(), rolls back when left uncommitted.
// Units nest: a unit begun while another is open on the same connection joins it, so a service that
// writes can be called inside a larger change. The inner commit() only reports success; an inner unit
// left uncommitted (or rolled back) dooms the outer one, whose commit() then rolls back and fails.
class UnitOfWork {
public:
    explicit UnitOfWork(QSqlDatabase database);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    bool started() const { return m_started; }
    bool nested() const { return m_nested; }
    QString error() const { return m_error.text(); }
    const Error& failure() const { return m_error; }
    // Returns an empty string on success.
    QString commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_started = false;
    bool m_nested = false;
    bool m_done = false;
    Error m_error;
};

// The program's own text for a database error: its Turkish headline, then the server's detail.
QString describeError(const QSqlError& error);

} // namespace db
