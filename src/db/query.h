#pragma once
// Running statements with their values bound by position: the one way every layer talks to the server.
#include "core/money.h"
#include "db/error.h"
#include "engine/rate.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

Q_DECLARE_METATYPE(core::Money)
Q_DECLARE_METATYPE(core::Factor)
Q_DECLARE_METATYPE(engine::Rate)

namespace db {

// Amounts and rates meet the stored columns here, by one rule each way: a Money or Rate value (held with
// QVariant::fromValue) is stored as lira or percent (a Factor as itself, six decimals exact), and a stored
// amount is read back to the 0.0001 lira. Any other value passes unchanged.
QVariant storedValue(const QVariant& value);
core::Money moneyOf(const QVariant& stored);

// Prepares `sql` (forward-only), binds `values` by position and runs it.
Error execute(QSqlQuery& query, const QString& sql, const QVariantList& values = {});
// Binds `values` by position to an already prepared statement and runs it.
Error executePrepared(QSqlQuery& query, const QVariantList& values);

// The same, as the program's text for the failure: empty on success.
QString run(QSqlQuery& query, const QString& sql, const QVariantList& values = {});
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

// A statement prepared once and run for many rows, rebinding only the values that differ from the row
// before: most columns of a payroll row repeat from worker to worker (the period, the slot names, zero
// slots), and the driver's binding of a value costs about as much as the server's write of it.
class RowStatement {
public:
    explicit RowStatement(const QSqlDatabase& database);
    Error prepare(const QString& sql);
    Error run(const QVariantList& values);
    int rowsAffected() const { return m_query.numRowsAffected(); }

private:
    QSqlQuery m_query;
    QVariantList m_bound;
};

// Every row of a query, columns named as the query names them (upper case).
struct Table {
    QStringList columns;
    QVector<QVector<QVariant>> rows;
};
Error readTable(const QSqlDatabase& database, const QString& sql, const QVariantList& values, Table& table);

} // namespace db
