/*
 * Moves a table's rows between the database and text cells, driven by the column list read from
 * Firebird's catalogue. tableColumns gives each column's name, kind, character length and NOT NULL
 * flag. cellText turns a stored value into one text cell, and cellValue parses a cell back,
 * checking type, length and the Windows-1254 code page. TableTransfer reads rows as text, compares
 * an incoming row with the stored one found by its key columns, and then inserts or updates it
 * using the RowChange that compare reported. Value lists passed to compare and write hold one
 * value per column, in column order.
 */
#include "db/table_transfer.h"

#include "core/windows1254.h"
#include "db/query.h"

#include <QDate>
#include <cmath>
#include <QSqlQuery>

namespace db {

namespace {

    // Firebird's field type codes.
    ColumnInfo::Type typeOf(int code)
    {
        // Every code not listed becomes Other, and cellValue refuses to write such a column from a
        // cell.
        switch (code) {
        case 7: // SMALLINT
        case 8: // INTEGER
        case 16: // BIGINT
            return ColumnInfo::Type::Integer;
        case 10: // FLOAT
        case 27: // DOUBLE PRECISION
            return ColumnInfo::Type::Double;
        case 12: // DATE
            return ColumnInfo::Type::Date;
        case 14: // CHAR
        case 37: // VARCHAR
            return ColumnInfo::Type::Text;
        default: return ColumnInfo::Type::Other;
        }
    }

    // Fifteen significant digits keep a double's text stable, so compare sees the same string for
    // a stored value and for a parsed one; 0.1 prints as "0.1".
    QString number(double v) { return QString::number(v, 'g', 15); }

} // namespace

Error tableColumns(const QSqlDatabase& database, const QString& table, std::vector<ColumnInfo>& columns)
{
    columns.clear();
    QSqlQuery q(database);
    // The NOT NULL flag comes from the column, else from its domain, else 0, meaning nullable.
    // TRIM drops the padding of catalogue names, and ordering by field position fixes the column
    // order every value list follows.
    const Error error = execute(q,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
                       "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
        { table });
    if (!error.ok())
        return error;
    while (q.next())
        columns.push_back({ q.value(0).toString(), typeOf(q.value(1).toInt()), q.value(2).toInt(), q.value(3).toInt() != 0 });
    // A name that matches no catalogue row gives no columns, and that is reported as a missing
    // table. The name is compared exactly as given.
    if (columns.empty())
        return Error::other(QStringLiteral("DİKKAT! %1 tablosu veritabanında yok.").arg(table));
    return {};
}

QString cellText(const QVariant& value)
{
    // Null and invalid values both become an empty cell, which cellValue reads back as NULL.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return number(value.toDouble());
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    // Only the date part is kept, so the time of a timestamp is dropped.
    case QMetaType::QDateTime: return value.toDateTime().date().toString(Qt::ISODate);
    default: break;
    }
    QString text = value.toString();
    // The backslash is escaped first, so the backslashes added for tab, newline and carriage
    // return are not doubled again. A tab between "a" and "b\c" becomes a\tb\\c as text.
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
    return text;
}

bool cellValue(const ColumnInfo& column, const QString& cell, QVariant& value, QString& reason)
{
    // An empty cell always means NULL and is refused for a required column, so an empty text value
    // cannot be written.
    if (cell.isEmpty()) {
        if (column.required) {
            reason = QStringLiteral("boş olamaz");
            return false;
        }
        value = QVariant();
        return true;
    }
    switch (column.type) {
    case ColumnInfo::Type::Integer: {
        bool ok = false;
        const qlonglong n = cell.toLongLong(&ok);
        if (!ok) {
            reason = QStringLiteral("tam sayı değil: %1").arg(cell);
            return false;
        }
        value = n;
        return true;
    }
    case ColumnInfo::Type::Double: {
        bool ok = false;
        const double d = cell.toDouble(&ok); // "C" locale: "." decimals only
        // Any comma is refused, as are infinite and NaN results.
        if (!ok || cell.contains(u',') || !std::isfinite(d)) {
            reason = QStringLiteral("sayı değil (ondalık ayırıcı nokta olmalı): %1").arg(cell);
            return false;
        }
        value = d;
        return true;
    }
    case ColumnInfo::Type::Date: {
        // Only the ISO form YYYY-MM-DD parses, matching what cellText writes.
        const QDate date = QDate::fromString(cell, Qt::ISODate);
        if (!date.isValid()) {
            reason = QStringLiteral("tarih değil (YYYY-AA-GG): %1").arg(cell);
            return false;
        }
        value = date;
        return true;
    }
    case ColumnInfo::Type::Text: {
        QString text;
        text.reserve(cell.size());
        // Undoes cellText's escapes. \t, \n and \r become control characters, and any other
        // escaped character, a backslash included, stands for itself. For example a\\tb gives a, a
        // backslash, t, b, and a lone trailing backslash is kept.
        for (qsizetype i = 0; i < cell.size(); ++i) {
            if (cell.at(i) != u'\\' || i + 1 == cell.size()) {
                text += cell.at(i);
                continue;
            }
            const QChar next = cell.at(++i);
            text += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
        }
        // The length is counted in UTF-16 units after unescaping. A length of 0 sets no limit.
        if (column.length > 0 && text.size() > column.length) {
            reason = QStringLiteral("en çok %1 karakter olabilir").arg(column.length);
            return false;
        }
        if (!core::fitsWindows1254(text.toStdU32String())) {
            reason = QStringLiteral("Türkçe kod sayfasında olmayan bir karakter içeriyor");
            return false;
        }
        value = text;
        return true;
    }
    case ColumnInfo::Type::Other: break;
    }
    reason = QStringLiteral("bu sütun dosyadan yazılamaz");
    return false;
}

// keys name the columns that locate one row. where is raw SQL added to every statement this object
// runs.
TableTransfer::TableTransfer(QSqlDatabase database, const QString& table, const std::vector<ColumnInfo>& columns,
    const QStringList& keys, const QString& where)
    : m_db(std::move(database))
    , m_table(table)
    , m_columns(columns)
    , m_keys(keys)
    , m_where(where)
{
}

// Keys PKAYNO and YIL with where TUR='1' give " WHERE PKAYNO=? AND YIL=? AND TUR='1'". With
// neither, the result is empty and no condition is applied.
QString TableTransfer::keyCondition() const
{
    QStringList parts;
    for (const QString& k : m_keys)
        parts << k + QStringLiteral("=?");
    if (!m_where.isEmpty())
        parts << m_where;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Values are picked in the order of m_keys, not column order, to match the placeholders of
// keyCondition.
QVariantList TableTransfer::keyValues(const QVariantList& values) const
{
    QVariantList keys;
    for (const QString& k : m_keys)
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].name == k)
                keys << values.at(static_cast<qsizetype>(i));
    return keys;
}

Error TableTransfer::rows(QVector<QStringList>& rows) const
{
    rows.clear();
    QStringList names;
    for (const ColumnInfo& c : m_columns)
        names << c.name;
    QSqlQuery q(m_db);
    // Rows are ordered by the key columns when there are any, which gives the text a stable order.
    const Error error = execute(q,
        QStringLiteral("SELECT %1 FROM %2%3%4")
            .arg(names.join(u','), m_table, m_where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_where,
                m_keys.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + m_keys.join(u',')));
    if (!error.ok())
        return error;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < names.size(); ++i)
            cells << cellText(q.value(i));
        rows << cells;
    }
    return {};
}

Error TableTransfer::compare(const QVariantList& values, RowChange& change, QStringList& changedColumns) const
{
    changedColumns.clear();
    QStringList names;
    for (const ColumnInfo& c : m_columns)
        names << c.name;
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT %1 FROM %2%3").arg(names.join(u','), m_table, keyCondition()),
        keyValues(values));
    if (!error.ok())
        return error;
    // Only the first matching row is compared. No match means the row is new.
    if (!q.next()) {
        change = RowChange::Added;
        return {};
    }
    // Both sides go through cellText, so a value is judged by its text form and not by its Qt
    // type.
    for (int i = 0; i < names.size(); ++i)
        if (cellText(q.value(i)) != cellText(values.at(i)))
            changedColumns << names.at(i);
    change = changedColumns.isEmpty() ? RowChange::Unchanged : RowChange::Changed;
    return {};
}

Error TableTransfer::write(const QVariantList& values, RowChange change)
{
    // An unchanged row leads to no statement at all.
    if (change == RowChange::Unchanged)
        return {};
    QStringList names;
    for (const ColumnInfo& c : m_columns)
        names << c.name;
    QSqlQuery q(m_db);
    if (change == RowChange::Added) {
        const QStringList marks(names.size(), QStringLiteral("?"));
        return execute(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u',')),
            values);
    }
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral("=?");
    // Every column, keys included, is set from values, and the key values are bound again after
    // them for the WHERE. The placeholder order is all columns, then the keys.
    return execute(q, QStringLiteral("UPDATE %1 SET %2%3").arg(m_table, sets.join(u','), keyCondition()),
        values + keyValues(values));
}

} // namespace db
