#pragma once
// Running statements with their values bound by position: the one way every layer talks to the server.
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace db {

// Prepares `sql` (forward-only), binds `values` by position and runs it. Returns an empty string on
// success, else the program's text for the server's error.
QString run(QSqlQuery& query, const QString& sql, const QVariantList& values = {});

// Binds `values` by position to an already prepared statement and runs it.
QString runPrepared(QSqlQuery& query, const QVariantList& values);

// A statement prepared once and run for many rows; the first failure sticks and stops the later runs.
class PreparedStatement {
public:
    PreparedStatement(const QSqlDatabase& database, const QString& sql);
    bool run(const QVariantList& values);
    const QString& error() const { return m_error; }

private:
    QSqlQuery m_query;
    QString m_error;
};

} // namespace db
