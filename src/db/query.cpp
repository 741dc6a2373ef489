#include "db/query.h"

#include "db/connection.h"

#include <QSqlError>

namespace db {

QString run(QSqlQuery& query, const QString& sql, const QVariantList& values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return describeError(query.lastError());
    return runPrepared(query, values);
}

QString runPrepared(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    return query.exec() ? QString() : describeError(query.lastError());
}

PreparedStatement::PreparedStatement(const QSqlDatabase& database, const QString& sql)
    : m_query(database)
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        m_error = describeError(m_query.lastError()) + u'\n' + sql;
}

bool PreparedStatement::run(const QVariantList& values)
{
    if (m_error.isEmpty())
        m_error = runPrepared(m_query, values);
    return m_error.isEmpty();
}

} // namespace db
