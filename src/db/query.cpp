/*
 * Binds and runs statements by position, turning Money, Factor and Rate values into doubles on the
 * way in through storedValue(). execute() prepares a statement and hands it to executePrepared(),
 * while run() and runPrepared() turn the resulting Error into text. RowStatement keeps the last
 * bound values so it can skip unchanged ones, PreparedStatement keeps its first failure as text,
 * and readTable() reads a whole result into a Table. Each run first checks statementsStopped() and
 * returns Error::stopped() without executing.
 */
#include "db/query.h"

#include "db/interruption.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

QVariant storedValue(const QVariant& value)
{
    // The check compares exact meta types, so a value converts only when held as that type; a
    // plain double passes unchanged.
    if (value.metaType() == QMetaType::fromType<core::Money>())
        return value.value<core::Money>().toDouble();
    if (value.metaType() == QMetaType::fromType<core::Factor>())
        return value.value<core::Factor>().toDouble();
    if (value.metaType() == QMetaType::fromType<engine::Rate>())
        return static_cast<double>(value.value<engine::Rate>().asPercent());
    return value;
}

core::Money moneyOf(const QVariant& stored)
{
    if (stored.metaType() == QMetaType::fromType<core::Money>())
        return stored.value<core::Money>();
    return core::Money::fromDouble(stored.toDouble());
}

Error execute(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        // A closed connection refuses the statement without an error of its own: never a success.
        const Error error = Error::fromSql(query.lastError());
        return error.ok() ? Error::other(QStringLiteral("DİKKAT! Veritabanı bağlantısı açık değil.")) : error;
    }
    return executePrepared(query, values);
}

Error executePrepared(QSqlQuery& query, const QVariantList& values)
{
    if (statementsStopped())
        return Error::stopped();
    // Position i binds placeholder i, each value passing through storedValue() first.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, storedValue(values.at(i)));
    return query.exec() ? Error {} : Error::fromSql(query.lastError());
}

QString run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    return execute(query, sql, values).text();
}

QString runPrepared(QSqlQuery& query, const QVariantList& values)
{
    return executePrepared(query, values).text();
}

RowStatement::RowStatement(const QSqlDatabase& database)
    : m_query(database)
{
}

Error RowStatement::prepare(const QString& sql)
{
    m_bound.clear();
    m_query.setForwardOnly(true);
    return m_query.prepare(sql) ? Error {} : Error::fromSql(m_query.lastError());
}

Error RowStatement::run(const QVariantList& values)
{
    // Two values match only with the same type and the same nullness and, when not null, equal
    // content. So a NULL and a 0 of one type still cause a rebind.
    const auto same = [](const QVariant& a, const QVariant& b) {
        return a.metaType() == b.metaType() && a.isNull() == b.isNull() && (a.isNull() || a == b);
    };
    if (statementsStopped())
        return Error::stopped();
    // A change in value count counts as a first run, as after prepare() or a failure has cleared
    // m_bound: every value is then bound.
    const bool first = m_bound.size() != values.size();
    if (first)
        m_bound = QVariantList(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant value = storedValue(values.at(i));
        if (first || !same(m_bound.at(i), value)) {
            m_query.bindValue(i, value);
            m_bound[i] = value;
        }
    }
    if (m_query.exec())
        return {};
    m_bound.clear(); // after a failure, bind everything again
    return Error::fromSql(m_query.lastError());
}

PreparedStatement::PreparedStatement(const QSqlDatabase& database, const QString& sql)
    : m_query(database)
{
    m_query.setForwardOnly(true);
    // The failure is kept as text with the SQL appended, and run() then never executes.
    if (!m_query.prepare(sql))
        m_error = Error::fromSql(m_query.lastError()).text() + u'\n' + sql;
}

bool PreparedStatement::run(const QVariantList& values)
{
    if (m_error.isEmpty())
        m_error = runPrepared(m_query, values);
    return m_error.isEmpty();
}

Error readTable(const QSqlDatabase& database, const QString& sql, const QVariantList& values, Table& table)
{
    // Reset first, so a failure returns an empty table.
    table = {};
    QSqlQuery q(database);
    const Error error = execute(q, sql, values);
    if (!error.ok())
        return error;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        table.columns << r.fieldName(i).toUpper();
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(r.count());
        for (int i = 0; i < r.count(); ++i)
            row << q.value(i);
        table.rows << std::move(row);
    }
    return {};
}

} // namespace db
