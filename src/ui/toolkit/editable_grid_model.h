#pragma once
// A grid edited in place whose changes stay pending: edited cells, added rows and rows marked for
// removal are only written when the clerk saves ("Kayıt"), all in one unit of work through the record
// source, and dropped as a whole by "İptal". The vertical header and the row colours show which rows
// are changed, new or to be removed.
//
// The item views call submit() and revert() whenever an editor closes; they are left as they are, so
// that a cell edit never writes on its own.
#include "services/error.h"
#include "services/shell/record_source.h"

#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace ui {

class EditableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowState { Unchanged, Changed, Added, Removed };
    enum class Kind { Text, Number, Money };

    struct Column {
        QString header;
        QString field;
        Kind kind = Kind::Text;
        bool editable = true;
        int maxLength = 0; // text columns; 0: no limit
        std::function<QString(const QVariant&)> display = {}; // a stored code as its text
        // A rule on the typed text: the program's message when it breaks it; the cell keeps its value.
        std::function<QString(const QString&)> check = {};
    };

    EditableGridModel(services::RecordSource& source, std::vector<Column> columns, QObject* parent = nullptr);

    // Reads the rows again; pending changes are dropped.
    services::Error load();
    // A new row with the source's defaults, at the end; returns its index.
    int appendRow();
    // A new row goes at once; a stored row stays, marked, until the changes are saved.
    void markRemoved(int row);
    // "Kayıt": writes every pending change in one unit of work and reads the rows again. On failure
    // nothing is written and the changes stay pending.
    services::Error saveChanges();
    // "İptal": the rows as they were read.
    void dropChanges();

    bool hasChanges() const;
    RowState rowState(int row) const;
    const services::Record& record(int row) const { return m_rows.at(static_cast<size_t>(row)).current; }
    const Column& column(int column) const { return m_columns.at(static_cast<size_t>(column)); }
    // A column's caption changed (slot columns titled by the chosen unit's staff kind).
    void setHeader(int column, const QString& header);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Whether anything is pending; screens enable "Kayıt" and "İptal" by it.
    void pendingChanged(bool pending);
    // A typed value a column's check refused, with the message to show.
    void refused(const QString& message);

private:
    struct Row {
        services::Record original; // as read; empty for an added row
        services::Record current;
        bool added = false;
        bool removed = false;
    };
    bool valueFor(const Column& column, const QVariant& input, QVariant& value) const;
    void rowChanged(int row);
    void setRows(std::vector<services::Record> records);

    services::RecordSource& m_source;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    bool m_pending = false;
};

} // namespace ui
