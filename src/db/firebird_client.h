#pragma once
// Attachments and transactions through the Firebird client library itself, for the two-database unit
// and the limbo repair (QtSql's driver cannot span two attachments nor read a limbo transaction's
// record). Only the database layer's own sources include this: it brings in the client library.
#include "db/error.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <ibase.h>

namespace db {

struct DatabaseAddress;

namespace client {

    // The transaction description record of a prepared multi-database transaction.
    constexpr char kTdrVersion = 1, kTdrHostSite = 1, kTdrDatabasePath = 2, kTdrTransactionId = 3;

    // The server's words for a failed call, the parts joined by blanks.
    QString statusText(const ISC_STATUS* status);
    inline bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }
    inline Error serverError(const ISC_STATUS* status) { return Error::fromServerText(statusText(status)); }

    inline isc_db_handle* dbHandle(std::uintptr_t& h) { return reinterpret_cast<isc_db_handle*>(&h); }
    inline isc_tr_handle* trHandle(std::uintptr_t& h) { return reinterpret_cast<isc_tr_handle*>(&h); }

    // An own attachment as `address` names it, texts as UTF8.
    Error attach(const DatabaseAddress& address, std::uintptr_t& handle);
    void detach(std::uintptr_t& handle);

    // A snapshot that writes and waits at most `lockTimeoutSeconds` for a lock, or (readOnlyIgnoringLimbo)
    // a read-committed reader that passes over the rows of a transaction in limbo.
    QByteArray transactionParameters(int lockTimeoutSeconds, bool readOnlyIgnoringLimbo);
    // One transaction over `count` attachments.
    Error start(std::uintptr_t* handles, int count, const QByteArray& tpb, std::uintptr_t& transaction);
    // Ends a transaction without keeping anything, whatever the server answers.
    void rollback(std::uintptr_t& transaction);

} // namespace client

} // namespace db
