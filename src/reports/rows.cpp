/*
 * Gives reports named-column access to a table of values: RowSet holds the column names, a
 * name-to-position hash and the rows. A Record is only a row number plus a pointer back to its
 * RowSet, so it is usable only while that set lives.
 */
#include "reports/rows.h"

#include "db/connection.h"
#include "db/query.h"


namespace reports {

QVariant Record::value(const QString& column) const
{
    // An absent column gives -1 here and so an invalid QVariant, which text() turns into an empty
    // string and number() into 0.
    const int c = m_set->column(column);
    return c < 0 ? QVariant() : m_set->cell(m_index, c);
}

QString Record::text(const QString& column) const
{
    return value(column).toString().trimmed();
}

core::Money Record::money(const QString& column) const
{
    return db::moneyOf(value(column));
}

double Record::number(const QString& column) const
{
    return value(column).toDouble();
}

RowSet::RowSet(const QStringList& columns)
    : m_columns(columns)
{
    // With a duplicate name, the later position overwrites the earlier one in the hash.
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i), i);
}

int RowSet::addColumn(const QString& name, const QVariant& fill)
{
    const int existing = column(name);
    if (existing >= 0)
        return existing;
    m_columns << name;
    m_index.insert(name, static_cast<int>(m_columns.size() - 1));
    for (auto& row : m_rows)
        row << fill;
    return static_cast<int>(m_columns.size() - 1);
}

void RowSet::append(QVector<QVariant> values)
{
    // Short rows are padded with invalid values and extra values are dropped, so every row stays
    // as wide as the column list.
    values.resize(m_columns.size());
    m_rows << std::move(values);
}

RowSet RowSet::fromTable(db::Table table)
{
    RowSet set(table.columns);
    set.m_rows = std::move(table.rows);
    for (auto& row : set.m_rows)
        row.resize(set.m_columns.size());
    return set;
}

} // namespace reports
