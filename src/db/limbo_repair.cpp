/*
 * Lists and ends transactions left in limbo through the Firebird services API, with a direct read
 * of RDB$TRANSACTIONS as a second source. listLimbo sends a repair action asking for the limbo
 * list, parses the returned item cluster into LimboTransaction records, then attaches to the
 * database, reads the rows of transaction state 1 under a transaction of its own, and merges them
 * in by id, adding ids the service did not report and filling each description. resolveLimbo sends
 * a single commit or rollback repair action for one id. Service failures become Error values built
 * from the server's own message lines.
 */
#include "db/limbo_repair.h"

#include "db/client_statement.h"
#include "db/firebird_client.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

namespace db {

using namespace client;

namespace {

    // The repair service's failure in the server's words, as every other server error.
    Error repairError(const ServiceAnswer& answer)
    {
        // A successful answer gives an empty Error; otherwise the failure lines are decoded as
        // UTF-8 and joined with spaces into one message.
        if (answer.ok)
            return {};
        QStringList parts;
        for (const QByteArray& line : answer.failure)
            parts << QString::fromUtf8(line);
        return Error::fromServerText(parts.join(QLatin1Char(' ')));
    }

    // Reads a little-endian integer of the given byte count from the service buffer, widened to
    // qint64.
    qint64 number(const char* p, int bytes) { return static_cast<qint64>(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), static_cast<short>(bytes))); }

    // The repair service's list: one record per transaction, opened by its single or multi id.
    std::vector<LimboTransaction> parseLimbo(const QByteArray& data)
    {
        // Walks tag by tag: each single or multi id tag opens a new record, and an advice tag
        // applies to the latest record opened.
        std::vector<LimboTransaction> list;
        const char* p = data.constData();
        const char* end = p + data.size();
        while (p < end) {
            const unsigned char tag = static_cast<unsigned char>(*p++);
            switch (tag) {
            case isc_spb_single_tra_id:
            case isc_spb_multi_tra_id:
                // A value cut short ends the parse, keeping the records read so far.
                if (end - p < 4)
                    return list;
                list.push_back({ number(p, 4), LimboTransaction::Advice::Unknown, {} });
                p += 4;
                break;
            case isc_spb_single_tra_id_64:
            case isc_spb_multi_tra_id_64:
                if (end - p < 8)
                    return list;
                list.push_back({ number(p, 8), LimboTransaction::Advice::Unknown, {} });
                p += 8;
                break;
            // Per-participant ids and the state byte are skipped; only the opening ids and the
            // advice are kept.
            case isc_spb_tra_id: p += 4; break;
            case isc_spb_tra_id_64: p += 8; break;
            case isc_spb_tra_host_site:
            case isc_spb_tra_remote_site:
            case isc_spb_tra_db_path: {
                if (end - p < 2)
                    return list;
                // Site and path items carry a 2-byte little-endian length before their text, and
                // the whole item is skipped, e.g. length 12 moves p past 14 bytes.
                const int length = static_cast<int>(isc_vax_integer(p, 2));
                p += 2 + length;
                break;
            }
            case isc_spb_tra_state: p += 1; break;
            case isc_spb_tra_advise: {
                if (p >= end)
                    return list;
                const unsigned char advice = static_cast<unsigned char>(*p++);
                // An advice before any id has no record to attach to and is dropped; values other
                // than commit or rollback map to Unknown.
                if (!list.empty())
                    list.back().advice = advice == isc_spb_tra_advise_commit ? LimboTransaction::Advice::Commit
                        : advice == isc_spb_tra_advise_rollback              ? LimboTransaction::Advice::Rollback
                                                                             : LimboTransaction::Advice::Unknown;
                break;
            }
            case isc_info_end:
            case isc_info_truncated: return list;
            default: return list; // an item this program does not know: stop rather than misread
            }
        }
        return list;
    }

    // The name a description record carries after its participants: a host-site item that no database
    // path follows. A description of any other layout is returned as text.
    QString namedIn(const QByteArray& record)
    {
        if (record.isEmpty() || record.at(0) != kTdrVersion)
            return QString::fromUtf8(record);
        QString name;
        // Items are a tag, a one-byte length and the value. The last host site not followed by a
        // path wins: for host, path, host the result is the second host.
        for (qsizetype i = 1; i + 1 < record.size();) {
            const char tag = record.at(i);
            const int length = static_cast<unsigned char>(record.at(i + 1));
            const QByteArray value = record.mid(i + 2, length);
            i += 2 + length;
            const bool pathFollows = i < record.size() && record.at(i) == kTdrDatabasePath;
            if (tag == kTdrHostSite && !pathFollows)
                name = QString::fromUtf8(value);
        }
        return name;
    }

} // namespace

Error listLimbo(const DatabaseAddress& database, std::vector<LimboTransaction>& limbo)
{
    // Cleared first. When a later step fails, the list may still hold the service's records
    // without descriptions.
    limbo.clear();
    QByteArray action;
    action += static_cast<char>(isc_action_svc_repair);
    addServiceText(action, isc_spb_dbname, QFile::encodeName(pathOf(database.name)));
    // The options item selects listing of limbo transactions, sent as a 4-byte number.
    addServiceNumber(action, isc_spb_options, isc_spb_rpr_list_limbo_trans, 4);
    const ServiceAnswer answer = queryService(database, action, isc_info_svc_limbo_trans);
    // A service failure is held rather than returned, so the database's own rows can still supply
    // the list.
    const Error listed = repairError(answer);
    if (listed.ok())
        limbo = parseLimbo(answer.data);
    // The transactions in limbo as the database records them, with the descriptions they were prepared
    // with. The repair service cannot read a description that is not the client library's own layout
    // of the participants, and then refuses the whole list; the database's own record stands in.
    std::uintptr_t db = 0;
    if (Error e = client::attach(database, db); !e.ok())
        return e;
    std::uintptr_t tr = 0;
    // The read runs in a transaction of its own, rolled back afterwards since it changes nothing.
    Error error = client::start(&db, 1, transactionParameters(0, true), tr);
    QVector<QVector<QVariant>> rows;
    if (error.ok()) {
        TwoDatabaseTransaction::Statement s(db, tr);
        error = s.prepare(QStringLiteral("SELECT RDB$TRANSACTION_ID, RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS "
                                         "WHERE RDB$TRANSACTION_STATE=1"));
        if (error.ok())
            error = s.run({}, &rows);
    }
    // Rolled back and detached before any error of the read is returned.
    client::rollback(tr);
    client::detach(db);
    if (!error.ok())
        return error;
    // The service's error is returned only when the database shows no limbo rows either; otherwise
    // those rows stand in and the call succeeds.
    if (!listed.ok() && rows.isEmpty())
        return listed;
    for (const QVector<QVariant>& r : std::as_const(rows)) {
        const qint64 id = r.value(0).toLongLong();
        // Each database row is matched to a service record by id; an id the service did not report
        // is appended with Unknown advice.
        auto it = std::find_if(limbo.begin(), limbo.end(), [id](const LimboTransaction& l) { return l.id == id; });
        if (it == limbo.end())
            it = limbo.insert(limbo.end(), { id, LimboTransaction::Advice::Unknown, {} });
        it->description = namedIn(r.value(1).toByteArray());
    }
    return {};
}

Error resolveLimbo(const DatabaseAddress& database, qint64 id, bool commit)
{
    QByteArray action;
    action += static_cast<char>(isc_action_svc_repair);
    addServiceText(action, isc_spb_dbname, QFile::encodeName(pathOf(database.name)));
    // Ids above 2147483647 do not fit the 32-bit repair items, so the 64-bit commit or rollback
    // item with an 8-byte value is used: 3000000000 goes as 8 bytes, 42 as 4.
    if (id > 0x7fffffff)
        addServiceNumber(action, commit ? isc_spb_rpr_commit_trans_64 : isc_spb_rpr_rollback_trans_64, quint64(id), 8);
    else
        addServiceNumber(action, commit ? isc_spb_rpr_commit_trans : isc_spb_rpr_rollback_trans, quint64(id), 4);
    // Only success or the server's failure text is used; the answer's data is not read.
    return repairError(queryService(database, action, isc_info_svc_line));
}

} // namespace db
