/*
 * Presents a vector of rows as a flat, read-only Qt table. Each Column pairs a header with a
 * function that makes a row's display value, plus an alignment. setRows replaces every row inside
 * a model reset, while addColumn and setHeader notify views of column changes. data answers only
 * the display and alignment roles, calling the column's function afresh on each request.
 */
#pragma once
// A read-only table model over a list of rows that a service returned: one header and one cell
// function per column.
#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace ui {

template <typename Row>
class ListModel : public QAbstractTableModel {
public:
    struct Column {
        QString header;
        // Nothing is cached: this runs on every DisplayRole request for the column, and only for
        // rows data has checked are in range.
        std::function<QVariant(const Row&)> cell;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    ListModel(std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns))
    {
    }

    void addColumn(Column column)
    {
        // The new column always goes at the end. The insert notifications let attached views add
        // its section.
        const int at = columnCount();
        beginInsertColumns({}, at, at);
        m_columns.push_back(std::move(column));
        endInsertColumns();
    }

    // A caption that depends on the data (a deduction's name over its column).
    void setHeader(int column, const QString& header)
    {
        if (column < 0 || column >= columnCount())
            return;
        // Only the header signal is sent, because the cells are unchanged.
        m_columns[static_cast<size_t>(column)].header = header;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    void setRows(std::vector<Row> rows)
    {
        beginResetModel();
        // A reset rather than row-insert signals, so views drop their indexes and selection along
        // with the old rows.
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<Row>& rows() const { return m_rows; }
    // Null for any index out of range, negative included, so callers test the pointer instead of
    // indexing.
    const Row* rowAt(int i) const { return i >= 0 && i < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<size_t>(i)] : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Rows exist only under the invalid root index, and any valid parent reports none. This
        // keeps the model a flat table.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* row = rowAt(index.row());
        if (!row || index.column() < 0 || index.column() >= columnCount())
            return {};
        const Column& c = m_columns[static_cast<size_t>(index.column())];
        if (role == Qt::DisplayRole)
            return c.cell(*row);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.alignment);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return m_columns[static_cast<size_t>(section)].header;
        // Vertical headers and all other roles fall back to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
};

} // namespace ui
