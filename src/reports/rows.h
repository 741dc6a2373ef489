#pragma once
// The rows a report walks: named columns over a table of values. Built from the engine's computed list,
// from stored payroll rows or from any query, so a printout does not care where its rows came from.
#include "core/money.h"
#include "db/query.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace reports {

class RowSet;

class Record {
public:
    Record(const RowSet& set, int index)
        : m_set(&set)
        , m_index(index)
    {
    }
    QVariant value(const QString& column) const; // invalid when the column is absent
    QString text(const QString& column) const;
    core::Money money(const QString& column) const;
    double number(const QString& column) const;
    int index() const { return m_index; }

private:
    const RowSet* m_set;
    int m_index;
};

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(const QStringList& columns);

    const QStringList& columns() const { return m_columns; }
    int column(const QString& name) const { return m_index.value(name, -1); }
    // Adds a column to every row (filled with `fill`); returns its position.
    int addColumn(const QString& name, const QVariant& fill = {});

    void append(QVector<QVariant> values); // in the order of columns()
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    Record at(int row) const { return Record(*this, row); }
    const QVariant& cell(int row, int column) const { return m_rows.at(row).at(column); }
    void set(int row, int column, const QVariant& value) { m_rows[row][column] = value; }

    // The rows a table gateway read.
    static RowSet fromTable(db::Table table);

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    QVector<QVector<QVariant>> m_rows;
};

// Rows walked a chunk at a time as they are read, for printouts of any size: each call reads them afresh
// from the first, hands every chunk to `each` in order and returns the program's text of a failure.
using RowChunks = std::function<QString(const std::function<void(const RowSet& chunk)>& each)>;

} // namespace reports
