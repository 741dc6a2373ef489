#pragma once
// The bare side of a floor: rows read with one plain query and read through, and the stored columns a
// program's row does not carry (its rewrite clears them, so the bare rewrite does too).
#include "db/query.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Reads a statement's rows through, every column of each; false when it failed.
inline bool readThrough(QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(d);
    q.setForwardOnly(true);
    if (!db::execute(q, sql, values).ok())
        return false;
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
    return true;
}

// The stored columns of `table` outside `columns` and the voucher number.
inline QStringList otherStoredColumns(QSqlDatabase& d, const QString& table, const QStringList& columns)
{
    QStringList out;
    QSqlQuery q(d);
    if (!db::execute(q,
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME=? AND F.RDB$COMPUTED_BLR IS NULL"),
            { table })
             .ok())
        return out;
    while (q.next())
        if (!columns.contains(q.value(0).toString()) && q.value(0).toString() != QLatin1String("YEVNO"))
            out << q.value(0).toString();
    return out;
}
