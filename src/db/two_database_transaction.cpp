/*
 * Runs one Firebird transaction across two attachments through the client library. attach() opens
 * both databases, start() begins the transaction, execute() and select() run cached prepared
 * statements on either side, and then prepare() and commit() end it in two phases, or rollback()
 * abandons it. m_committing is set from prepare(), or from a one-step commit(), until commit() or
 * rollback() finishes, so each enterCommit() is matched by one leaveCommit(). m_prepared marks a
 * transaction that the destructor does not roll back.
 */
#include "db/two_database_transaction.h"

#include "db/client_statement.h"
#include "db/firebird_client.h"
#include "db/interruption.h"

#include <QByteArray>
#include <memory>
#include <unistd.h>

namespace db {

using namespace client;

TwoDatabaseTransaction::TwoDatabaseTransaction() = default;

TwoDatabaseTransaction::~TwoDatabaseTransaction()
{
    // An unprepared transaction is rolled back here; a prepared one only has its unit marked
    // closed, with no call that would end it.
    if (m_transaction && !m_prepared)
        rollback();
    if (m_transaction)
        unitClosed(); // prepared and left for recovery
    if (m_committing)
        leaveCommit(false);
    // A prepared transaction is left as it is: only recovery decides its end.
    for (auto& statements : m_statements)
        statements.clear();
    for (std::uintptr_t& h : m_db)
        client::detach(h);
}

Error TwoDatabaseTransaction::attach(const DatabaseAddress& payroll, const DatabaseAddress& accounting)
{
    // Payroll is attached first; when that fails, the accounting side is not tried.
    if (Error e = client::attach(payroll, m_db[Payroll]); !e.ok())
        return e;
    return client::attach(accounting, m_db[Accounting]);
}

Error TwoDatabaseTransaction::start(int lockTimeoutSeconds)
{
    // Both handles are needed, since the two-element handle array is passed as one transaction
    // over two databases.
    if (!m_db[Payroll] || !m_db[Accounting])
        return Error::other(QStringLiteral("Veritabanlarına bağlanılmadı."));
    // A new transaction starts unprepared, even if an earlier prepare() ran.
    m_prepared = false;
    const Error e = client::start(m_db.data(), 2, transactionParameters(lockTimeoutSeconds, false), m_transaction);
    if (e.ok())
        unitOpened();
    return e;
}

Error TwoDatabaseTransaction::statement(Side side, const QString& sql, Statement*& statement)
{
    // A statement run again (a line per worker) is prepared once.
    auto& cached = m_statements[side][sql];
    // operator[] inserts an empty slot on first use. A failed prepare erases that slot, so the map
    // only ever holds prepared statements.
    if (!cached) {
        auto fresh = std::make_unique<Statement>(m_db[side], m_transaction);
        if (Error e = fresh->prepare(sql); !e.ok()) {
            m_statements[side].erase(sql);
            return e;
        }
        cached = std::move(fresh);
    }
    statement = cached.get();
    return {};
}

Error TwoDatabaseTransaction::execute(Side side, const QString& sql, const QVariantList& values)
{
    // A stop is checked before any statement is prepared or run.
    if (statementsStopped())
        return Error::stopped();
    Statement* s = nullptr;
    if (Error e = statement(side, sql, s); !e.ok())
        return e;
    return s->run(values, nullptr);
}

Error TwoDatabaseTransaction::select(Side side, const QString& sql, const QVariantList& values, QVector<QVector<QVariant>>& rows)
{
    // Rows are cleared first, so a stopped or failed call never leaves rows from an earlier query.
    rows.clear();
    if (statementsStopped())
        return Error::stopped();
    Statement* s = nullptr;
    if (Error e = statement(side, sql, s); !e.ok())
        return e;
    return s->run(values, &rows);
}

Error TwoDatabaseTransaction::prepare(const QString& description)
{
    // The participants as the client library itself records them (host, database path, transaction
    // number of each), so that the server's repair service can find the other part of a limbo
    // transaction and advise; the voucher's name follows as one more host-site item.
    char hostName[256] {};
    // The length minus one keeps the last byte of the zeroed buffer as the terminator, even when
    // the host name fills it.
    gethostname(hostName, sizeof hostName - 1);
    const QByteArray host = QByteArray(hostName).left(255);
    QByteArray record;
    record += kTdrVersion;
    // Each item is a tag, one length byte and the value cut to 255 bytes; a 300-byte path, for
    // example, gives length 255 followed by its first 255 bytes.
    const auto item = [&record](char tag, const QByteArray& value) {
        record += tag;
        record += static_cast<char>(qMin<qsizetype>(value.size(), 255));
        record += value.left(255);
    };
    for (const Side side : { Payroll, Accounting }) {
        QVector<QVector<QVariant>> rows;
        const Error e = select(side, QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM','DB_NAME'), CURRENT_TRANSACTION FROM RDB$DATABASE"), {}, rows);
        if (!e.ok())
            return e;
        const qint64 id = rows.value(0).value(1).toLongLong();
        QByteArray number;
        // The transaction number is written least significant byte first, in 4 bytes unless it
        // exceeds 0x7fffffff; 1000 gives E8 03 00 00.
        const int bytes = id > 0x7fffffff ? 8 : 4;
        for (int i = 0; i < bytes; ++i)
            number += static_cast<char>((quint64(id) >> (8 * i)) & 0xff);
        item(kTdrHostSite, host);
        item(kTdrDatabasePath, rows.value(0).value(0).toString().toUtf8());
        item(kTdrTransactionId, number);
    }
    item(kTdrHostSite, description.toUtf8());
    // Both phases are the commit: a stop asked before them rolls back, one asked after waits for them.
    if (!enterCommit())
        return Error::stopped();
    m_committing = true;
    ISC_STATUS_ARRAY status {};
    isc_prepare_transaction2(status, trHandle(m_transaction), static_cast<ISC_USHORT>(record.size()),
        reinterpret_cast<const ISC_UCHAR*>(record.constData()));
    // After a failed first phase, the commit section is left and the transaction stays open and
    // unprepared, so rollback() can still end it.
    if (failed(status)) {
        m_committing = false;
        leaveCommit(false);
        return serverError(status);
    }
    m_prepared = true;
    return {};
}

Error TwoDatabaseTransaction::commit()
{
    // Without prepare(), commit() enters the commit section itself, as a one-step commit.
    if (!m_committing) {
        if (!enterCommit())
            return Error::stopped();
        m_committing = true;
    }
    ISC_STATUS_ARRAY status {};
    isc_commit_transaction(status, trHandle(m_transaction));
    const bool committed = !failed(status);
    if (committed) {
        m_transaction = 0;
        m_prepared = false;
        unitClosed();
    }
    // The section is left whether or not the commit succeeded. On failure m_transaction is kept,
    // so rollback() or the destructor can still end it.
    m_committing = false;
    leaveCommit(committed);
    if (!committed)
        return serverError(status);
    return {};
}

void TwoDatabaseTransaction::rollback()
{
    // Does nothing without a transaction. After a prepare(), the rollback also leaves the commit
    // section that prepare() entered.
    if (!m_transaction)
        return;
    client::rollback(m_transaction);
    m_prepared = false;
    unitClosed();
    if (m_committing) {
        m_committing = false;
        leaveCommit(false);
    }
}

// _exit skips destructors and exit handlers, so no rollback or detach is run.
void TwoDatabaseTransaction::abandonProcess(int exitCode) { _exit(exitCode); }

} // namespace db
