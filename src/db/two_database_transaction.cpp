#include "db/two_database_transaction.h"

#include "db/firebird.h"
#include "db/firebird_service.h"
#include "db/interruption.h"
#include "db/query.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <cstring>
#include <ctime>
#include <ibase.h>
#include <memory>
#include <unistd.h>

namespace db {

namespace {

    constexpr short kUtf8 = 4; // character set id of UTF8
    // The transaction description record of a prepared multi-database transaction.
    constexpr char kTdrVersion = 1, kTdrHostSite = 1, kTdrDatabasePath = 2, kTdrTransactionId = 3;

    QString statusText(const ISC_STATUS* status)
    {
        QStringList parts;
        char buffer[512];
        const ISC_STATUS* vector = status;
        while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
            parts << QString::fromUtf8(buffer);
        return parts.join(QLatin1Char(' '));
    }

    bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

    Error serverError(const ISC_STATUS* status) { return Error::fromServerText(statusText(status)); }

    isc_db_handle* dbHandle(std::uintptr_t& h) { return reinterpret_cast<isc_db_handle*>(&h); }
    isc_tr_handle* trHandle(std::uintptr_t& h) { return reinterpret_cast<isc_tr_handle*>(&h); }

    void addDpb(QByteArray& dpb, char tag, const QByteArray& value)
    {
        dpb += tag;
        dpb += static_cast<char>(qMin<qsizetype>(value.size(), 255));
        dpb += value.left(255);
    }

    Error attachOne(const DatabaseAddress& address, std::uintptr_t& handle)
    {
        prepareFirebirdEnvironment();
        QByteArray dpb;
        dpb += static_cast<char>(isc_dpb_version1);
        addDpb(dpb, isc_dpb_user_name, address.user.toUtf8());
        if (!address.password.isEmpty())
            addDpb(dpb, isc_dpb_password, address.password.toUtf8());
        addDpb(dpb, isc_dpb_lc_ctype, "UTF8");
        ISC_STATUS_ARRAY status {};
        const QByteArray name = QFile::encodeName(address.name);
        isc_attach_database(status, 0, name.constData(), dbHandle(handle), static_cast<short>(dpb.size()), dpb.constData());
        if (failed(status))
            return serverError(status);
        return {};
    }

    void detachOne(std::uintptr_t& handle)
    {
        if (!handle)
            return;
        ISC_STATUS_ARRAY status {};
        isc_detach_database(status, dbHandle(handle));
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
        tpb += static_cast<char>(4);
        for (int i = 0; i < 4; ++i)
            tpb += static_cast<char>((static_cast<quint32>(lockTimeoutSeconds) >> (8 * i)) & 0xff);
        return tpb;
    }

    // The client library's multi-database transaction block.
    struct TransactionBlock {
        isc_db_handle* database;
        int length;
        const char* parameters;
    };

    Error startOn(std::uintptr_t* handles, int count, const QByteArray& tpb, std::uintptr_t& transaction)
    {
        TransactionBlock blocks[2];
        for (int i = 0; i < count; ++i)
            blocks[i] = { dbHandle(handles[i]), static_cast<int>(tpb.size()), tpb.constData() };
        ISC_STATUS_ARRAY status {};
        isc_start_multiple(status, trHandle(transaction), static_cast<short>(count), blocks);
        if (failed(status))
            return serverError(status);
        return {};
    }

    struct SqlDa {
        explicit SqlDa(int n)
        {
            n = qMax(n, 1);
            memory.reset(new char[XSQLDA_LENGTH(n)]());
            da()->version = SQLDA_VERSION1;
            da()->sqln = static_cast<short>(n);
        }
        XSQLDA* da() { return reinterpret_cast<XSQLDA*>(memory.get()); }
        std::unique_ptr<char[]> memory;
        std::vector<QByteArray> buffers; // one per variable, kept alive until the statement ran
        std::vector<short> nulls;
    };

} // namespace

// One statement on one attachment within one transaction, prepared once, freed when it goes.
class TwoDatabaseTransaction::Statement {
    public:
        Statement(std::uintptr_t& database, std::uintptr_t& transaction)
            : m_db(database)
            , m_tr(transaction)
        {
        }
        ~Statement()
        {
            if (m_handle) {
                ISC_STATUS_ARRAY status {};
                isc_dsql_free_statement(status, &m_handle, DSQL_drop);
            }
        }

        Error prepare(const QString& sql)
        {
            ISC_STATUS_ARRAY status {};
            isc_dsql_allocate_statement(status, dbHandle(m_db), &m_handle);
            if (failed(status))
                return serverError(status);
            m_out = SqlDa(32);
            const QByteArray text = sql.toUtf8();
            isc_dsql_prepare(status, trHandle(m_tr), &m_handle, 0, text.constData(), SQL_DIALECT_V6, m_out.da());
            if (failed(status))
                return serverError(status);
            if (m_out.da()->sqld > m_out.da()->sqln) {
                m_out = SqlDa(m_out.da()->sqld);
                isc_dsql_describe(status, &m_handle, SQLDA_VERSION1, m_out.da());
                if (failed(status))
                    return serverError(status);
            }
            isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, m_in.da());
            if (failed(status))
                return serverError(status);
            if (m_in.da()->sqld > m_in.da()->sqln) {
                m_in = SqlDa(m_in.da()->sqld);
                isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, m_in.da());
                if (failed(status))
                    return serverError(status);
            }
            m_described.assign(m_in.da()->sqlvar, m_in.da()->sqlvar + m_in.da()->sqld);
            if (m_out.da()->sqld > 0)
                prepareOutput(m_out);
            return {};
        }

        Error run(const QVariantList& values, QVector<QVector<QVariant>>* rows)
        {
            if (m_in.da()->sqld != values.size())
                return Error::other(QStringLiteral("Sorgu %1 değer bekliyor, %2 verildi.").arg(m_in.da()->sqld).arg(values.size()));
            if (Error e = bind(m_in, values); !e.ok())
                return e;
            ISC_STATUS_ARRAY status {};
            const bool selects = m_out.da()->sqld > 0;
            isc_dsql_execute(status, trHandle(m_tr), &m_handle, SQLDA_VERSION1, values.isEmpty() ? nullptr : m_in.da());
            if (failed(status))
                return serverError(status);
            if (!selects)
                return {};
            Error error;
            for (;;) {
                const ISC_STATUS fetched = isc_dsql_fetch(status, &m_handle, SQLDA_VERSION1, m_out.da());
                if (fetched == 100)
                    break;
                if (failed(status)) {
                    error = serverError(status);
                    break;
                }
                QVector<QVariant> row;
                for (int i = 0; i < m_out.da()->sqld && error.ok(); ++i) {
                    QVariant v;
                    error = readValue(m_out.da()->sqlvar[i], v);
                    row << v;
                }
                if (!error.ok())
                    break;
                if (rows)
                    rows->append(row);
            }
            ISC_STATUS_ARRAY closing {};
            isc_dsql_free_statement(closing, &m_handle, DSQL_close);
            return error;
        }

    private:
        Error bind(SqlDa& in, const QVariantList& values)
        {
            in.buffers.resize(values.size());
            in.nulls.assign(values.size(), 0);
            for (int i = 0; i < values.size(); ++i) {
                XSQLVAR& var = in.da()->sqlvar[i];
                var = m_described[i];
                const QVariant value = storedValue(values.at(i));
                QByteArray& buffer = in.buffers[i];
                var.sqlind = &in.nulls[i];
                var.sqlscale = 0;
                if (value.isNull() || !value.isValid()) {
                    buffer = QByteArray(qMax<int>(var.sqllen, 8) + 2, '\0');
                    var.sqltype = static_cast<short>((var.sqltype & ~1) | 1);
                    in.nulls[i] = -1;
                    var.sqldata = buffer.data();
                    continue;
                }
                switch (value.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Bool: {
                    const ISC_INT64 n = value.toLongLong();
                    buffer = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
                    var.sqltype = SQL_INT64 | 1;
                    var.sqllen = sizeof n;
                    break;
                }
                case QMetaType::Double:
                case QMetaType::Float: {
                    const double d = value.toDouble();
                    buffer = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
                    var.sqltype = SQL_DOUBLE | 1;
                    var.sqllen = sizeof d;
                    break;
                }
                case QMetaType::QDate: {
                    const QDate date = value.toDate();
                    std::tm t {};
                    t.tm_year = date.year() - 1900;
                    t.tm_mon = date.month() - 1;
                    t.tm_mday = date.day();
                    ISC_DATE encoded = 0;
                    isc_encode_sql_date(&t, &encoded);
                    buffer = QByteArray(reinterpret_cast<const char*>(&encoded), sizeof encoded);
                    var.sqltype = SQL_TYPE_DATE | 1;
                    var.sqllen = sizeof encoded;
                    break;
                }
                default: {
                    // Texts, also into text blobs: the server turns a text value into the blob and
                    // transliterates it from the attachment's UTF8 into the column's character set.
                    buffer = value.toString().toUtf8();
                    var.sqltype = SQL_TEXT | 1;
                    var.sqlsubtype = kUtf8;
                    var.sqllen = static_cast<short>(buffer.size());
                    if (buffer.isEmpty())
                        buffer = QByteArray(1, '\0');
                    break;
                }
                }
                var.sqldata = buffer.data();
            }
            return {};
        }

        void prepareOutput(SqlDa& out)
        {
            out.buffers.resize(out.da()->sqld);
            out.nulls.assign(out.da()->sqld, 0);
            for (int i = 0; i < out.da()->sqld; ++i) {
                XSQLVAR& var = out.da()->sqlvar[i];
                const int type = var.sqltype & ~1;
                switch (type) {
                case SQL_SHORT:
                case SQL_LONG:
                case SQL_INT64:
                    if (var.sqlscale == 0) {
                        var.sqltype = SQL_INT64 | 1;
                        var.sqllen = 8;
                        break;
                    }
                    [[fallthrough]];
                case SQL_FLOAT:
                case SQL_DOUBLE:
                case SQL_D_FLOAT:
                    var.sqltype = SQL_DOUBLE | 1;
                    var.sqlscale = 0;
                    var.sqllen = 8;
                    break;
                case SQL_TEXT:
                case SQL_VARYING: var.sqltype = SQL_VARYING | 1; break;
                case SQL_TYPE_DATE:
                case SQL_TIMESTAMP:
                case SQL_BLOB: var.sqltype = static_cast<short>(type | 1); break;
                default:
                    var.sqltype = SQL_VARYING | 1;
                    var.sqlsubtype = kUtf8;
                    var.sqllen = 64;
                    break;
                }
                out.buffers[i] = QByteArray(var.sqllen + 2, '\0');
                var.sqldata = out.buffers[i].data();
                var.sqlind = &out.nulls[i];
            }
        }

        Error readValue(const XSQLVAR& var, QVariant& value)
        {
            if (*var.sqlind < 0)
                return {};
            switch (var.sqltype & ~1) {
            case SQL_INT64: {
                ISC_INT64 n = 0;
                std::memcpy(&n, var.sqldata, sizeof n);
                value = qint64(n);
                return {};
            }
            case SQL_DOUBLE: {
                double d = 0;
                std::memcpy(&d, var.sqldata, sizeof d);
                value = d;
                return {};
            }
            case SQL_VARYING: {
                short length = 0;
                std::memcpy(&length, var.sqldata, sizeof length);
                QString text = QString::fromUtf8(var.sqldata + 2, length);
                while (text.endsWith(u' '))
                    text.chop(1);
                value = text;
                return {};
            }
            case SQL_TYPE_DATE: {
                std::tm t {};
                isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(var.sqldata), &t);
                value = QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
                return {};
            }
            case SQL_TIMESTAMP: {
                std::tm t {};
                isc_decode_timestamp(reinterpret_cast<const ISC_TIMESTAMP*>(var.sqldata), &t);
                value = QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec));
                return {};
            }
            case SQL_BLOB: return readBlob(*reinterpret_cast<const ISC_QUAD*>(var.sqldata), var.sqlsubtype == isc_blob_text, value);
            default: return {};
            }
        }

        Error readBlob(ISC_QUAD id, bool text, QVariant& value)
        {
            ISC_STATUS_ARRAY status {};
            isc_blob_handle blob = 0;
            isc_open_blob2(status, dbHandle(m_db), trHandle(m_tr), &blob, &id, 0, nullptr);
            if (failed(status))
                return serverError(status);
            QByteArray bytes;
            char chunk[4096];
            for (;;) {
                unsigned short got = 0;
                const ISC_STATUS s = isc_get_segment(status, &blob, &got, sizeof chunk, chunk);
                if (s != 0 && s != isc_segment)
                    break;
                bytes.append(chunk, got);
            }
            ISC_STATUS_ARRAY closing {};
            isc_close_blob(closing, &blob);
            value = text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
            return {};
        }

        std::uintptr_t& m_db;
        std::uintptr_t& m_tr;
        isc_stmt_handle m_handle = 0;
        SqlDa m_in { 32 };
        SqlDa m_out { 32 };
        std::vector<XSQLVAR> m_described; // the parameters as the server described them
};


TwoDatabaseTransaction::TwoDatabaseTransaction() = default;

TwoDatabaseTransaction::~TwoDatabaseTransaction()
{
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
        detachOne(h);
}

Error TwoDatabaseTransaction::attach(const DatabaseAddress& payroll, const DatabaseAddress& accounting)
{
    if (Error e = attachOne(payroll, m_db[Payroll]); !e.ok())
        return e;
    return attachOne(accounting, m_db[Accounting]);
}

Error TwoDatabaseTransaction::start(int lockTimeoutSeconds)
{
    if (!m_db[Payroll] || !m_db[Accounting])
        return Error::other(QStringLiteral("Veritabanlarına bağlanılmadı."));
    m_prepared = false;
    const Error e = startOn(m_db.data(), 2, transactionParameters(lockTimeoutSeconds, false), m_transaction);
    if (e.ok())
        unitOpened();
    return e;
}

Error TwoDatabaseTransaction::statement(Side side, const QString& sql, Statement*& statement)
{
    // A statement run again (a line per worker) is prepared once.
    auto& cached = m_statements[side][sql];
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
    if (statementsStopped())
        return Error::stopped();
    Statement* s = nullptr;
    if (Error e = statement(side, sql, s); !e.ok())
        return e;
    return s->run(values, nullptr);
}

Error TwoDatabaseTransaction::select(Side side, const QString& sql, const QVariantList& values, QVector<QVector<QVariant>>& rows)
{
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
    gethostname(hostName, sizeof hostName - 1);
    const QByteArray host = QByteArray(hostName).left(255);
    QByteArray record;
    record += kTdrVersion;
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
    m_committing = false;
    leaveCommit(committed);
    if (!committed)
        return serverError(status);
    return {};
}

void TwoDatabaseTransaction::rollback()
{
    if (!m_transaction)
        return;
    ISC_STATUS_ARRAY status {};
    isc_rollback_transaction(status, trHandle(m_transaction));
    m_transaction = 0;
    m_prepared = false;
    unitClosed();
    if (m_committing) {
        m_committing = false;
        leaveCommit(false);
    }
}

void TwoDatabaseTransaction::abandonProcess(int exitCode) { _exit(exitCode); }

namespace {

    void addShortSpb(QByteArray& spb, char tag, const QByteArray& value)
    {
        spb += tag;
        spb += static_cast<char>(qMin<qsizetype>(value.size(), 255));
        spb += value.left(255);
    }
    void addLongSpb(QByteArray& spb, char tag, const QByteArray& value)
    {
        spb += tag;
        spb += static_cast<char>(value.size() & 0xff);
        spb += static_cast<char>((value.size() >> 8) & 0xff);
        spb += value;
    }
    void addNumberSpb(QByteArray& spb, char tag, quint64 value, int bytes)
    {
        spb += tag;
        for (int i = 0; i < bytes; ++i)
            spb += static_cast<char>((value >> (8 * i)) & 0xff);
    }

    // Runs one repair action and reads `item` of its answer to the end.
    Error runRepair(const DatabaseAddress& database, const QByteArray& action, char item, QByteArray& answer)
    {
        prepareFirebirdEnvironment();
        ISC_STATUS_ARRAY status {};
        isc_svc_handle handle = 0;
        const QString host = hostOf(database.name);
        const QByteArray service = (host.isEmpty() ? QString() : host + QLatin1Char(':')).toLocal8Bit() + "service_mgr";
        QByteArray attach;
        attach += static_cast<char>(isc_spb_version);
        attach += static_cast<char>(isc_spb_current_version);
        addShortSpb(attach, isc_spb_user_name, database.user.toUtf8());
        if (!database.password.isEmpty())
            addShortSpb(attach, isc_spb_password, database.password.toUtf8());
        if (isc_service_attach(status, 0, service.constData(), &handle, static_cast<unsigned short>(attach.size()), attach.constData()))
            return serverError(status);
        Error error;
        if (isc_service_start(status, &handle, nullptr, static_cast<unsigned short>(action.size()), action.constData())) {
            error = serverError(status);

        } else {
            const char request[] = { item };
            QByteArray buffer(32 * 1024, '\0');
            for (int round = 0; round < 10000; ++round) {
                if (isc_service_query(status, &handle, nullptr, 0, nullptr, sizeof request, request,
                        static_cast<unsigned short>(buffer.size()), buffer.data())) {
                    error = serverError(status);
                    break;
                }
                const char* p = buffer.constData();

                if (*p != item)
                    break;
                const auto length = static_cast<int>(isc_vax_integer(p + 1, 2));
                if (length == 0)
                    break;
                answer.append(p + 3, length);
            }
        }
        ISC_STATUS_ARRAY detach {};
        isc_service_detach(detach, &handle);
        return error;
    }

    qint64 number(const char* p, int bytes) { return static_cast<qint64>(isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(p), static_cast<short>(bytes))); }

    // The repair service's list: one record per transaction, opened by its single or multi id.
    std::vector<LimboTransaction> parseLimbo(const QByteArray& data)
    {
        std::vector<LimboTransaction> list;
        const char* p = data.constData();
        const char* end = p + data.size();
        while (p < end) {
            const unsigned char tag = static_cast<unsigned char>(*p++);
            switch (tag) {
            case isc_spb_single_tra_id:
            case isc_spb_multi_tra_id:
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
            case isc_spb_tra_id: p += 4; break;
            case isc_spb_tra_id_64: p += 8; break;
            case isc_spb_tra_host_site:
            case isc_spb_tra_remote_site:
            case isc_spb_tra_db_path: {
                if (end - p < 2)
                    return list;
                const int length = static_cast<int>(isc_vax_integer(p, 2));
                p += 2 + length;
                break;
            }
            case isc_spb_tra_state: p += 1; break;
            case isc_spb_tra_advise: {
                if (p >= end)
                    return list;
                const unsigned char advice = static_cast<unsigned char>(*p++);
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

} // namespace

namespace {

    // The name a description record carries after its participants: a host-site item that no database
    // path follows. A description of any other layout is returned as text.
    QString namedIn(const QByteArray& record)
    {
        if (record.isEmpty() || record.at(0) != kTdrVersion)
            return QString::fromUtf8(record);
        QString name;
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
    limbo.clear();
    QByteArray action;
    action += static_cast<char>(isc_action_svc_repair);
    addLongSpb(action, isc_spb_dbname, QFile::encodeName(pathOf(database.name)));
    addNumberSpb(action, isc_spb_options, isc_spb_rpr_list_limbo_trans, 4);
    QByteArray answer;
    const Error listed = runRepair(database, action, isc_info_svc_limbo_trans, answer);
    if (listed.ok())
        limbo = parseLimbo(answer);
    // The transactions in limbo as the database records them, with the descriptions they were prepared
    // with. The repair service cannot read a description that is not the client library's own layout
    // of the participants, and then refuses the whole list; the database's own record stands in.
    std::uintptr_t db = 0;
    if (Error e = attachOne(database, db); !e.ok())
        return e;
    std::uintptr_t tr = 0;
    Error error = startOn(&db, 1, transactionParameters(0, true), tr);
    QVector<QVector<QVariant>> rows;
    if (error.ok()) {
        TwoDatabaseTransaction::Statement s(db, tr);
        error = s.prepare(QStringLiteral("SELECT RDB$TRANSACTION_ID, RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS "
                                         "WHERE RDB$TRANSACTION_STATE=1"));
        if (error.ok())
            error = s.run({}, &rows);
    }
    if (tr) {
        ISC_STATUS_ARRAY status {};
        isc_rollback_transaction(status, trHandle(tr));
    }
    detachOne(db);
    if (!error.ok())
        return error;
    if (!listed.ok() && rows.isEmpty())
        return listed;
    for (const QVector<QVariant>& r : std::as_const(rows)) {
        const qint64 id = r.value(0).toLongLong();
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
    addLongSpb(action, isc_spb_dbname, QFile::encodeName(pathOf(database.name)));
    if (id > 0x7fffffff)
        addNumberSpb(action, commit ? isc_spb_rpr_commit_trans_64 : isc_spb_rpr_rollback_trans_64, quint64(id), 8);
    else
        addNumberSpb(action, commit ? isc_spb_rpr_commit_trans : isc_spb_rpr_rollback_trans, quint64(id), 4);
    QByteArray answer;
    return runRepair(database, action, isc_info_svc_line, answer);
}

} // namespace db
