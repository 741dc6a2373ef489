#pragma once
// The two connections of the program (payroll and accounting) and the unit of work that every write
// goes through.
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

    // Returns an empty string on success, else the server's message.
    QString open(const ConnectionParams& params);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const QString& name() const { return m_name; }
    const ConnectionParams& params() const { return m_params; }

private:
    QString m_name;
    ConnectionParams m_params;
};

// The process-wide payroll connection ("IBDATABASE") and accounting connection ("MUHDATABASE").
Connection& payrollConnection();
Connection& accountingConnection();
// Closes both before the application object goes away (end of main).
void releaseConnections();

// One user action: begins a transaction, commits on commit(), rolls back when left uncommitted.
class UnitOfWork {
public:
    explicit UnitOfWork(QSqlDatabase database);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    bool started() const { return m_started; }
    QString error() const { return m_error; }
    // Returns an empty string on success.
    QString commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_started = false;
    bool m_done = false;
    QString m_error;
};

// The program's own text for a database error: known server refusals in Turkish, others as the server
// gave them.
QString describeError(const QSqlError& error);

} // namespace db
