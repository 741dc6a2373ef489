#pragma once
// Rows of a definition table as text, for files other programs and other databases read: the table's
// columns as the catalogue gives them, each cell checked against its column before anything is written,
// and a row updated by its key or added when the key is new.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

struct ColumnInfo {
    enum class Type { Text, Integer, Double, Date, Other };
    QString name;
    Type type = Type::Other;
    int length = 0; // characters of a text column
    bool required = false; // NOT NULL
};

// The columns of `table` in their order, read from the catalogue with bound parameters.
Error tableColumns(const QSqlDatabase& database, const QString& table, std::vector<ColumnInfo>& columns);

// A stored value as a file cell: "." decimals without grouping, dates as YYYY-MM-DD, text with tab, line
// break and backslash escaped; empty for NULL.
QString cellText(const QVariant& value);
// A file cell as the column's value: `reason` (Turkish) and false when it does not fit the column.
bool cellValue(const ColumnInfo& column, const QString& text, QVariant& value, QString& reason);

enum class RowChange { Unchanged, Changed, Added };

class TableTransfer {
public:
    // `where` narrows the rows this program owns in a shared table ("TUR='I'"); it is fixed text of ours.
    TableTransfer(QSqlDatabase database, const QString& table, const std::vector<ColumnInfo>& columns,
        const QStringList& keys, const QString& where = {});

    // Every row, ordered by the key, as cells.
    Error rows(QVector<QStringList>& rows) const;
    // What writing `values` (one per column) would do: compares with the stored row of the same key.
    Error compare(const QVariantList& values, RowChange& change, QStringList& changedColumns) const;
    // Updates the row of the same key, or adds it.
    Error write(const QVariantList& values, RowChange change);

private:
    QString keyCondition() const;
    QVariantList keyValues(const QVariantList& values) const;

    QSqlDatabase m_db;
    QString m_table;
    std::vector<ColumnInfo> m_columns;
    QStringList m_keys;
    QString m_where;
};

} // namespace db
