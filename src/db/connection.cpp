/*
 * Wraps the named QtSql connections of the payroll and accounting databases and tracks
 * transactions by connection name. Connection opens a QIBASE connection under its fixed name,
 * reusing a registration already kept under that name, and holds the last failure as an Error.
 * UnitOfWork looks up a thread-local table of open units by the same name: the first unit begins
 * the transaction and owns it, later ones only count depth, and a nested rollback marks the owner
 * so its commit rolls back instead. The owner's commit or rollback removes the table entry, so the
 * next unit on that connection starts fresh.
 */
#include "db/connection.h"

#include "db/firebird.h"
#include "db/interruption.h"
#include "db/output_file.h"

#include <QHash>
#include <QSqlDriver>

namespace db {

Connection::Connection(QString name)
    : m_name(std::move(name))
{
}

// Closing first means removeDatabase drops a registration that is no longer open; a later
// Connection of the same name then registers anew.
Connection::~Connection()
{
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

QString Connection::open(const ConnectionParams& params)
{
    prepareFirebirdEnvironment();
    close();
    // A reopen reuses the registration kept under the name; only the first open adds the QIBASE
    // driver.
    QSqlDatabase d = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                      : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_name);
    // Cleared before any step can fail, so openError() never reports an earlier attempt.
    m_openError = {};
    if (!d.isValid()) {
        m_openError = Error::other(QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi."));
        return m_openError.text();
    }
    d.setDatabaseName(params.database);
    // No output of this process may replace it.
    rememberDatabaseFile(params.database);
    d.setUserName(params.user);
    d.setPassword(params.password);
    // Texts travel as UTF8; the server keeps WIN1254 and refuses what it cannot hold.
    d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // Stored before the open is tried, so params() holds the last attempt even when it failed.
    m_params = params;
    if (!d.open()) {
        m_openError = Error::fromSql(d.lastError());
        return m_openError.text();
    }
    return {};
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

// Created once and never destroyed: QtSql's own globals may be gone by the time statics are torn down.
// releaseConnections() closes them while the application still exists.
Connection& payrollConnection()
{
    static Connection* c = new Connection(QStringLiteral("IBDATABASE"));
    return *c;
}

Connection& accountingConnection()
{
    static Connection* c = new Connection(QStringLiteral("MUHDATABASE"));
    return *c;
}

void releaseConnections()
{
    // These two objects are never deleted, so this is the only place their registrations are
    // removed.
    for (Connection* c : { &payrollConnection(), &accountingConnection() }) {
        c->close();
        if (QSqlDatabase::contains(c->name()))
            QSqlDatabase::removeDatabase(c->name());
    }
}

namespace {

    // Open units per connection: the outermost one owns the transaction. A connection lives in one thread.
    struct OpenUnits {
        int depth = 0;
        bool doomed = false;
        Error cause;
    };
    QHash<QString, OpenUnits>& openUnits()
    {
        thread_local QHash<QString, OpenUnits> units;
        return units;
    }

} // namespace

UnitOfWork::UnitOfWork(QSqlDatabase database)
    : m_db(std::move(database))
{
    // operator[] inserts an empty entry with depth 0 when none exists yet for this connection.
    OpenUnits& open = openUnits()[m_db.connectionName()];
    // Joining: the unit shares the outer transaction and never begins, commits or rolls back on
    // the server itself.
    if (open.depth > 0) {
        m_nested = true;
        m_started = true;
        ++open.depth;
        return;
    }
    m_started = m_db.transaction();
    if (!m_started) {
        m_error = Error::fromSql(m_db.lastError());
        if (m_error.ok())
            m_error = Error::other(QStringLiteral("İşlem başlatılamadı."));
        return;
    }
    // Clears any doomed flag or cause on the entry before this unit claims ownership at depth 1.
    open = {};
    open.depth = 1;
    unitOpened();
}

UnitOfWork::~UnitOfWork()
{
    if (!m_done)
        rollback();
}

QString UnitOfWork::commit()
{
    if (!m_started)
        return m_error.ok() ? QStringLiteral("İşlem başlatılamadı.") : m_error.text();
    if (m_done)
        return m_error.text();
    OpenUnits& open = openUnits()[m_db.connectionName()];
    // A nested commit only lowers the depth; whether anything is written is decided by the
    // outermost commit.
    if (m_nested) {
        m_done = true;
        --open.depth;
        return {};
    }
    // Set by a nested rollback or by a nested unit destroyed uncommitted; the whole transaction is
    // then given up.
    if (open.doomed) {
        m_error = open.cause.ok() ? Error::other(QStringLiteral("DİKKAT! İşlemin bir adımı tamamlanamadı; hiçbir değişiklik yapılmadı."))
                                  : open.cause;
        rollback();
        return m_error.text();
    }
    // A stop asked before the commit rolls back; one asked during it waits for it.
    if (!enterCommit()) {
        m_error = Error::stopped();
        rollback();
        return m_error.text();
    }
    const bool committed = m_db.commit();
    // Only a successful commit removes the entry here; after a failed one, rollback() below still
    // finds the unit as owner, rolls back on the server and removes it.
    if (committed) {
        m_done = true;
        openUnits().remove(m_db.connectionName());
        unitClosed();
    }
    leaveCommit(committed);
    if (!committed) {
        m_error = Error::fromSql(m_db.lastError());
        rollback();
        return m_error.text();
    }
    return {};
}

void UnitOfWork::rollback()
{
    // Covers a unit whose transaction never began and a second call after commit or rollback: both
    // only mark the unit done.
    if (!m_started || m_done) {
        m_done = true;
        return;
    }
    m_done = true;
    OpenUnits& open = openUnits()[m_db.connectionName()];
    if (m_nested) {
        --open.depth;
        // Only the first nested unit that fails records its cause; later ones leave it as it is.
        if (!open.doomed) {
            open.doomed = true;
            open.cause = m_error;
        }
        return;
    }
    m_db.rollback();
    openUnits().remove(m_db.connectionName());
    unitClosed();
}

QString describeError(const QSqlError& error)
{
    return Error::fromSql(error).text();
}

} // namespace db
