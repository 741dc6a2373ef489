/*
 * Thin wrappers over the Firebird client C API: they build parameter buffers, attach and detach,
 * start one transaction over several attachments, and roll back. Client failures become Error
 * values through statusText and serverError. Handles are kept as std::uintptr_t and reinterpreted
 * as client handles, with zero meaning none. detach and rollback reset the handle to zero, so
 * calling them again does nothing. attach calls prepareFirebirdEnvironment every time.
 */
#include "db/firebird_client.h"

#include "db/firebird.h"
#include "db/firebird_service.h"

#include <QFile>
#include <QStringList>

namespace db::client {

namespace {

    // Writes one entry as tag, one length byte, then the value. A value longer than 255 bytes is
    // cut to 255, so that the length byte matches what follows.
    void addDpb(QByteArray& dpb, char tag, const QByteArray& value)
    {
        dpb += tag;
        dpb += static_cast<char>(qMin<qsizetype>(value.size(), 255));
        dpb += value.left(255);
    }

    // The client library's multi-database transaction block.
    struct TransactionBlock {
        isc_db_handle* database;
        int length;
        const char* parameters;
    };

} // namespace

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buffer[512];
    const ISC_STATUS* vector = status;
    // Each fb_interpret call moves vector past one message and returns 0 when none are left.
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
        parts << QString::fromUtf8(buffer);
    return parts.join(QLatin1Char(' '));
}

Error attach(const DatabaseAddress& address, std::uintptr_t& handle)
{
    prepareFirebirdEnvironment();
    QByteArray dpb;
    dpb += static_cast<char>(isc_dpb_version1);
    addDpb(dpb, isc_dpb_user_name, address.user.toUtf8());
    if (!address.password.isEmpty())
        addDpb(dpb, isc_dpb_password, address.password.toUtf8());
    // Asks for UTF8 on the connection, which is why the user name and password are sent as UTF-8.
    addDpb(dpb, isc_dpb_lc_ctype, "UTF8");
    ISC_STATUS_ARRAY status {};
    const QByteArray name = QFile::encodeName(address.name);
    // The handle is expected to be zero before attaching; on success it holds the new attachment.
    isc_attach_database(status, 0, name.constData(), dbHandle(handle), static_cast<short>(dpb.size()), dpb.constData());
    if (failed(status))
        return serverError(status);
    return {};
}

void detach(std::uintptr_t& handle)
{
    if (!handle)
        return;
    ISC_STATUS_ARRAY status {};
    isc_detach_database(status, dbHandle(handle));
    // The status is ignored, and the handle is cleared even if the detach failed.
    handle = 0;
}

QByteArray transactionParameters(int lockTimeoutSeconds, bool readOnlyIgnoringLimbo)
{
    QByteArray tpb;
    tpb += static_cast<char>(isc_tpb_version3);
    if (readOnlyIgnoringLimbo) {
        tpb += static_cast<char>(isc_tpb_read);
        tpb += static_cast<char>(isc_tpb_read_committed);
        tpb += static_cast<char>(isc_tpb_rec_version);
        tpb += static_cast<char>(isc_tpb_nowait);
        tpb += static_cast<char>(isc_tpb_ignore_limbo);
        return tpb;
    }
    // A snapshot: what the transfer reads stays as it was when it began, and writing a row that
    // another transaction changed since then fails instead of overwriting it.
    tpb += static_cast<char>(isc_tpb_write);
    tpb += static_cast<char>(isc_tpb_concurrency);
    tpb += static_cast<char>(isc_tpb_wait);
    tpb += static_cast<char>(isc_tpb_lock_timeout);
    // The lock timeout value takes a length byte of 4 and then four bytes, least significant
    // first. For example, 30 seconds is written as 0x1e, 0, 0, 0.
    tpb += static_cast<char>(4);
    for (int i = 0; i < 4; ++i)
        tpb += static_cast<char>((static_cast<quint32>(lockTimeoutSeconds) >> (8 * i)) & 0xff);
    return tpb;
}

Error start(std::uintptr_t* handles, int count, const QByteArray& tpb, std::uintptr_t& transaction)
{
    // There is room for two blocks, so count must be 1 or 2.
    TransactionBlock blocks[2];
    for (int i = 0; i < count; ++i)
        blocks[i] = { dbHandle(handles[i]), static_cast<int>(tpb.size()), tpb.constData() };
    ISC_STATUS_ARRAY status {};
    isc_start_multiple(status, trHandle(transaction), static_cast<short>(count), blocks);
    if (failed(status))
        return serverError(status);
    return {};
}

void rollback(std::uintptr_t& transaction)
{
    if (!transaction)
        return;
    ISC_STATUS_ARRAY status {};
    isc_rollback_transaction(status, trHandle(transaction));
    // Cleared whatever the rollback returned, so the handle is never reused.
    transaction = 0;
}

} // namespace db::client
