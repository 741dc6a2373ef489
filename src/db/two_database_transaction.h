#pragma once
// One transaction over the payroll and the accounting database, through the Firebird client library
// (QtSql's driver cannot span two attachments). The voucher and the stamp on the payroll rows are
// committed together by two-phase commit or not at all; a process that dies between the two phases
// leaves a transaction "in limbo" in each database, which listLimbo() finds and resolveLimbo() ends
// (db/limbo_repair.h).
#include "db/error.h"
#include "db/firebird_service.h"
#include "db/limbo_repair.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace db {

class TwoDatabaseTransaction {
public:
    enum Side { Payroll = 0, Accounting = 1 };

    TwoDatabaseTransaction();
    // Rolls back what is still open (a prepared transaction is left for recovery) and detaches.
    ~TwoDatabaseTransaction();
    TwoDatabaseTransaction(const TwoDatabaseTransaction&) = delete;
    TwoDatabaseTransaction& operator=(const TwoDatabaseTransaction&) = delete;

    // Own attachments to both databases, texts as UTF8.
    Error attach(const DatabaseAddress& payroll, const DatabaseAddress& accounting);
    // One snapshot transaction over both: a row another transaction changed since it began cannot be
    // written (a Busy error, after waiting at most `lockTimeoutSeconds` for a transaction still open).
    Error start(int lockTimeoutSeconds = 10);

    // A statement with its values bound by position: null, integers, doubles, texts (also into text
    // blobs), dates. core::Money values go through storedValue() first.
    Error execute(Side side, const QString& sql, const QVariantList& values = {});
    // Every row of a query; integers come back as qint64, other numbers as double, texts trimmed of
    // CHAR padding, dates as QDate, text blobs as QString.
    Error select(Side side, const QString& sql, const QVariantList& values, QVector<QVector<QVariant>>& rows);

    // First phase: both databases promise to commit; `description` is stored with the transaction in
    // each database (RDB$TRANSACTIONS) so that a limbo transaction says what it was.
    Error prepare(const QString& description);
    // Second phase (or a one-step commit when prepare() was not called).
    Error commit();
    void rollback();
    bool active() const { return m_transaction != 0; }

    // Test seam: leaves the process without any further call into the client library, as a crash
    // between the two phases would.
    [[noreturn]] static void abandonProcess(int exitCode);

    class Statement; // one prepared statement on one attachment

private:
    Error statement(Side side, const QString& sql, Statement*& statement);

    std::array<std::uintptr_t, 2> m_db {}; // isc_db_handle
    std::uintptr_t m_transaction = 0; // isc_tr_handle
    bool m_prepared = false;
    bool m_committing = false; // between the first phase and the end of the second (a stop waits)
    std::array<std::map<QString, std::unique_ptr<Statement>>, 2> m_statements;
};

} // namespace db
