/*
 * Runs one SQL statement through the Firebird C client. prepare allocates a handle on the
 * referenced attachment and prepares the text within the referenced transaction. It then sizes the
 * output and input descriptor areas to what the server describes and keeps the input description
 * in m_described. run binds positional QVariants by rewriting each input variable to a type that
 * Qt values map onto, executes, and for a select fetches every row through readValue and readBlob.
 * prepareOutput coerces the output columns once, so readValue only meets 64-bit integers, doubles,
 * varying text, dates, timestamps and blobs; prepare must come before run.
 */
#include "db/client_statement.h"

#include "db/query.h"

#include <QDateTime>
#include <cstring>
#include <ctime>

namespace db {

using namespace client;

namespace {

    constexpr short kUtf8 = 4; // character set id of UTF8

} // namespace

// Only references to the handles are held, so the attachment and transaction must outlive the
// statement, and whatever handle value the owner holds at call time is the one used.
TwoDatabaseTransaction::Statement::Statement(std::uintptr_t& database, std::uintptr_t& transaction)
    : m_db(database)
    , m_tr(transaction)
{
}

TwoDatabaseTransaction::Statement::~Statement()
{
    // Only a handle that prepare allocated is dropped; the status is not read, since a destructor
    // has no way to report it.
    if (m_handle) {
        ISC_STATUS_ARRAY status {};
        isc_dsql_free_statement(status, &m_handle, DSQL_drop);
    }
}

Error TwoDatabaseTransaction::Statement::prepare(const QString& sql)
{
    ISC_STATUS_ARRAY status {};
    isc_dsql_allocate_statement(status, dbHandle(m_db), &m_handle);
    if (failed(status))
        return serverError(status);
    // The output area first offers 32 columns; a select with 40 is prepared, reports sqld 40 and
    // is described again into an area of 40.
    m_out = SqlDa(32);
    const QByteArray text = sql.toUtf8();
    // The prepare also fills the output area with the select's columns; a statement with none
    // leaves sqld at 0.
    isc_dsql_prepare(status, trHandle(m_tr), &m_handle, 0, text.constData(), SQL_DIALECT_V6, m_out.da());
    if (failed(status))
        return serverError(status);
    if (m_out.da()->sqld > m_out.da()->sqln) {
        m_out = SqlDa(m_out.da()->sqld);
        isc_dsql_describe(status, &m_handle, SQLDA_VERSION1, m_out.da());
        if (failed(status))
            return serverError(status);
    }
    // Parameters follow the same rule: described into 32 slots, described again into a larger area
    // when the ? markers outnumber them.
    isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, m_in.da());
    if (failed(status))
        return serverError(status);
    if (m_in.da()->sqld > m_in.da()->sqln) {
        m_in = SqlDa(m_in.da()->sqld);
        isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, m_in.da());
        if (failed(status))
            return serverError(status);
    }
    // A copy of the described parameters is kept because bind overwrites the live variables with
    // its own types on every run, and each run starts again from this copy.
    m_described.assign(m_in.da()->sqlvar, m_in.da()->sqlvar + m_in.da()->sqld);
    if (m_out.da()->sqld > 0)
        prepareOutput(m_out);
    return {};
}

Error TwoDatabaseTransaction::Statement::run(const QVariantList& values, QVector<QVector<QVariant>>* rows)
{
    // The number of values must equal the number of ? markers; three markers with two values fail
    // here before anything is bound.
    if (m_in.da()->sqld != values.size())
        return Error::other(QStringLiteral("Sorgu %1 değer bekliyor, %2 verildi.").arg(m_in.da()->sqld).arg(values.size()));
    if (Error e = bind(m_in, values); !e.ok())
        return e;
    ISC_STATUS_ARRAY status {};
    const bool selects = m_out.da()->sqld > 0;
    // A statement without parameters passes no input area.
    isc_dsql_execute(status, trHandle(m_tr), &m_handle, SQLDA_VERSION1, values.isEmpty() ? nullptr : m_in.da());
    if (failed(status))
        return serverError(status);
    if (!selects)
        return {};
    Error error;
    for (;;) {
        // A fetch status of 100 marks the end of the cursor; any other failure stops with the
        // server's error, and the rows appended so far stay in rows.
        const ISC_STATUS fetched = isc_dsql_fetch(status, &m_handle, SQLDA_VERSION1, m_out.da());
        if (fetched == 100)
            break;
        if (failed(status)) {
            error = serverError(status);
            break;
        }
        QVector<QVariant> row;
        // The first column that fails to read stops the row, and the whole row is dropped.
        for (int i = 0; i < m_out.da()->sqld && error.ok(); ++i) {
            QVariant v;
            error = readValue(m_out.da()->sqlvar[i], v);
            row << v;
        }
        if (!error.ok())
            break;
        // Without a rows pointer the rows are still fetched to the end and discarded.
        if (rows)
            rows->append(row);
    }
    ISC_STATUS_ARRAY closing {};
    // The cursor is closed, not dropped, so the prepared statement can run again; this happens
    // after an error too, and its status is ignored.
    isc_dsql_free_statement(closing, &m_handle, DSQL_close);
    return error;
}

Error TwoDatabaseTransaction::Statement::bind(SqlDa& in, const QVariantList& values)
{
    // The buffers and null flags belong to the area and must stay in place until execute has read
    // them, which run does right after bind.
    in.buffers.resize(values.size());
    in.nulls.assign(values.size(), 0);
    for (int i = 0; i < values.size(); ++i) {
        XSQLVAR& var = in.da()->sqlvar[i];
        // Each variable restarts from the server's description, so the type or null marking of a
        // previous run does not carry over.
        var = m_described[i];
        const QVariant value = storedValue(values.at(i));
        QByteArray& buffer = in.buffers[i];
        var.sqlind = &in.nulls[i];
        // Values are sent in their own type without a scale, and the server converts them to the
        // column's type.
        var.sqlscale = 0;
        if (value.isNull() || !value.isValid()) {
            // A null still gets a zeroed buffer of the described length, at least 8 bytes, plus 2;
            // the nullable bit and an indicator of -1 make the server read the flag, not the data.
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
        // Every integer kind, bool included, is sent as a nullable 64-bit integer; true becomes 1.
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
            // struct tm counts years from 1900 and months from 0, so year 2000 becomes tm_year 100
            // and January tm_mon 0.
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
            // The length is the UTF-8 byte count, not the character count, so a letter such as İ
            // counts as two bytes.
            var.sqltype = SQL_TEXT | 1;
            var.sqlsubtype = kUtf8;
            var.sqllen = static_cast<short>(buffer.size());
            // An empty text keeps length 0 but gets one byte, so sqldata points into a real
            // buffer.
            if (buffer.isEmpty())
                buffer = QByteArray(1, '\0');
            break;
        }
        }
        // sqldata is taken only after the buffer holds its final contents, since assigning a new
        // QByteArray can move its storage.
        var.sqldata = buffer.data();
    }
    return {};
}

void TwoDatabaseTransaction::Statement::prepareOutput(SqlDa& out)
{
    out.buffers.resize(out.da()->sqld);
    out.nulls.assign(out.da()->sqld, 0);
    for (int i = 0; i < out.da()->sqld; ++i) {
        XSQLVAR& var = out.da()->sqlvar[i];
        // The low bit of sqltype is the nullable flag: it is masked off to pick the base type and
        // set again on the new type, so every column gets a null indicator.
        const int type = var.sqltype & ~1;
        switch (type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // A whole-number column of any width is read as int64; a scaled one, such as NUMERIC
            // with two decimals, falls through to double, so readValue never needs the scale.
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
        // Fixed text is asked for as varying text, so readValue gets a 2-byte length before the
        // bytes; sqllen stays the column's maximum.
        case SQL_VARYING: var.sqltype = SQL_VARYING | 1; break;
        case SQL_TYPE_DATE:
        case SQL_TIMESTAMP:
        case SQL_BLOB: var.sqltype = static_cast<short>(type | 1); break;
        // Any other type is asked for as UTF8 varying text of at most 64 bytes, leaving the
        // conversion to the server.
        default:
            var.sqltype = SQL_VARYING | 1;
            var.sqlsubtype = kUtf8;
            var.sqllen = 64;
            break;
        }
        // Each buffer has two bytes beyond sqllen for the varying length prefix; a 64-byte text
        // gets 66.
        out.buffers[i] = QByteArray(var.sqllen + 2, '\0');
        var.sqldata = out.buffers[i].data();
        var.sqlind = &out.nulls[i];
    }
}

Error TwoDatabaseTransaction::Statement::readValue(const XSQLVAR& var, QVariant& value)
{
    // A negative indicator means SQL NULL and leaves value as it came in, which run passes as an
    // invalid QVariant.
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
        // Trailing spaces are dropped, so padded CHAR values and varying values ending in spaces
        // come back alike.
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
    // Only a text blob becomes a QString from UTF-8; any other subtype comes back as raw bytes.
    case SQL_BLOB: return readBlob(*reinterpret_cast<const ISC_QUAD*>(var.sqldata), var.sqlsubtype == isc_blob_text, value);
    // A type that prepareOutput does not set leaves value untouched and is not an error.
    default: return {};
    }
}

Error TwoDatabaseTransaction::Statement::readBlob(ISC_QUAD id, bool text, QVariant& value)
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
        // Segments are read into a 4096-byte chunk while the status is success or isc_segment,
        // which marks a partial segment; any other status, the blob's end among them, ends the
        // loop.
        if (s != 0 && s != isc_segment)
            break;
        bytes.append(chunk, got);
    }
    ISC_STATUS_ARRAY closing {};
    isc_close_blob(closing, &blob);
    value = text ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes);
    return {};
}

} // namespace db
