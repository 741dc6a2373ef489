/*
 * Holds each row as the record as read and its current copy, plus added and removed flags. load()
 * and dropChanges() rebuild the rows through setRows(). Edits arrive through setData(), which runs
 * the column's check and valueFor() before writing the current copy. Every edit, append or removal
 * then goes through rowChanged(), which repaints the row and recomputes m_pending, emitting
 * pendingChanged() only when it flips. saveChanges() turns the flags and differences into one
 * RecordChanges, hands it to the source, and reads again on success.
 */
#include "ui/toolkit/editable_grid_model.h"

#include "ui/toolkit/formats.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace ui {

EditableGridModel::EditableGridModel(services::RecordSource& source, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_source(source)
    , m_columns(std::move(columns))
{
}

// Each record becomes a row whose original and current copies start equal with both flags off, so
// every row reads as Unchanged; the pending signal is sent only if something was pending before.
void EditableGridModel::setRows(std::vector<services::Record> records)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(records.size());
    for (services::Record& r : records)
        m_rows.push_back({ r, r, false, false });
    endResetModel();
    if (m_pending) {
        m_pending = false;
        emit pendingChanged(false);
    }
}

services::Error EditableGridModel::load()
{
    std::vector<services::Record> records;
    const services::Error error = m_source.load(records);
    // A failed read shows no rows rather than rows that may no longer be there.
    setRows(error.ok() ? std::move(records) : std::vector<services::Record> {});
    return error;
}

int EditableGridModel::appendRow()
{
    const int at = rowCount();
    beginInsertRows({}, at, at);
    // The original stays an empty record and the current one takes the source's blank defaults;
    // rowChanged() then finds an Added row and turns pending on.
    m_rows.push_back({ services::Record(), m_source.blank(), true, false });
    endInsertRows();
    rowChanged(at);
    return at;
}

void EditableGridModel::markRemoved(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // An added row was never stored, so it is erased outright; rowChanged(-1) skips the repaint of
    // an index that no longer exists but still recomputes pending.
    if (m_rows[static_cast<size_t>(row)].added) {
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
        rowChanged(-1);
        return;
    }
    m_rows[static_cast<size_t>(row)].removed = true;
    rowChanged(row);
}

services::Error EditableGridModel::saveChanges()
{
    services::RecordChanges changes;
    // The order of the tests matters: a stored row that was edited and then marked removed goes
    // out only as a removal of its original, not as a change.
    for (const Row& r : m_rows) {
        if (r.added)
            changes.added.push_back(r.current);
        else if (r.removed)
            changes.removed.push_back(r.original);
        else if (r.current != r.original)
            changes.changed.push_back({ r.original, r.current });
    }
    // Nothing pending returns a default error without calling the source at all.
    if (changes.empty())
        return {};
    const services::Error error = m_source.save(changes);
    // On failure the rows are left untouched, so every change stays pending; on success load()
    // resets the rows and clears pending.
    if (!error.ok())
        return error;
    return load();
}

void EditableGridModel::dropChanges()
{
    // Rebuilt from the originals alone, with added rows skipped; the source is not read again.
    std::vector<services::Record> records;
    for (const Row& r : m_rows)
        if (!r.added)
            records.push_back(r.original);
    setRows(std::move(records));
}

bool EditableGridModel::hasChanges() const
{
    // A full scan, run after every edit through rowChanged().
    for (int i = 0; i < rowCount(); ++i)
        if (rowState(i) != RowState::Unchanged)
            return true;
    return false;
}

EditableGridModel::RowState EditableGridModel::rowState(int row) const
{
    const Row& r = m_rows.at(static_cast<size_t>(row));
    if (r.added)
        return RowState::Added;
    if (r.removed)
        return RowState::Removed;
    // Whole records are compared, so typing a cell back to its old value returns the row to
    // Unchanged.
    return r.current == r.original ? RowState::Unchanged : RowState::Changed;
}

void EditableGridModel::rowChanged(int row)
{
    if (row >= 0) {
        // The whole row is repainted because its background, font and header mark all follow the
        // row state.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
    const bool pending = hasChanges();
    if (pending != m_pending) {
        m_pending = pending;
        emit pendingChanged(pending);
    }
}

int EditableGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EditableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant EditableGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column& c = column(index.column());
    const QVariant value = record(index.row()).value(c.field);
    switch (role) {
    case Qt::DisplayRole:
        if (c.display)
            return c.display(value);
        if (c.kind == Kind::Money)
            return moneyText(services::moneyOf(value));
        return value;
    case Qt::EditRole:
        // A money editor opens on editable amount text rather than the formatted display text.
        return c.kind == Kind::Money ? QVariant(editableAmountText(services::moneyOf(value))) : value;
    case Qt::TextAlignmentRole:
        // Text columns align left; number and money columns align right.
        return QVariant::fromValue((c.kind == Kind::Text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        switch (rowState(index.row())) {
        case RowState::Changed: return QBrush(QColor(0xff, 0xf4, 0xc2));
        case RowState::Added: return QBrush(QColor(0xdc, 0xf5, 0xdc));
        case RowState::Removed: return QBrush(QColor(0xf6, 0xd5, 0xd5));
        case RowState::Unchanged: break;
        }
        return {};
    case Qt::FontRole:
        if (rowState(index.row()) == RowState::Removed) {
            QFont f;
            f.setStrikeOut(true);
            return f;
        }
        return {};
    default: return {};
    }
}

bool EditableGridModel::valueFor(const Column& c, const QVariant& input, QVariant& value) const
{
    switch (c.kind) {
    case Kind::Money: {
        // A LongLong is taken as money units as given, the same case setData() exempts from the
        // check.
        if (input.metaType().id() == QMetaType::LongLong) {
            value = input;
            return true;
        }
        core::Money amount;
        const QString text = input.toString().trimmed();
        // Empty text is allowed and stores a default-constructed amount; text that does not parse
        // refuses the edit.
        if (!text.isEmpty() && !parseAmountText(text, amount))
            return false;
        value = services::moneyValue(amount);
        return true;
    }
    case Kind::Number: {
        bool ok = true;
        const QString text = input.toString().trimmed();
        // Empty text stores 0; non-numeric text leaves ok false, so setData() refuses it and
        // stores nothing.
        value = text.isEmpty() ? 0 : text.toInt(&ok);
        return ok;
    }
    case Kind::Text: {
        const QString text = input.toString().trimmed();
        // The limit applies after trimming: with maxLength 3, " AB  " becomes "AB" and is
        // accepted.
        if (c.maxLength > 0 && text.size() > c.maxLength)
            return false;
        value = text;
        return true;
    }
    }
    return false;
}

bool EditableGridModel::setData(const QModelIndex& index, const QVariant& input, int role)
{
    // Going through flags() also refuses edits on removed rows and on non-editable columns.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Column& c = column(index.column());
    // A value set by the program (money as its units) is not typed text.
    if (c.check && input.metaType().id() != QMetaType::LongLong) {
        const QString message = c.check(input.toString());
        if (!message.isEmpty()) {
            emit refused(message);
            return false;
        }
    }
    QVariant value;
    if (!valueFor(c, input, value))
        return false;
    // Only the current copy changes; the original stays for the state comparison and for the
    // changed pair sent on save.
    m_rows[static_cast<size_t>(index.row())].current.setValue(c.field, value);
    rowChanged(index.row());
    return true;
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A row marked for removal stays selectable but can no longer be edited.
    if (column(index.column()).editable && rowState(index.row()) != RowState::Removed)
        f |= Qt::ItemIsEditable;
    return f;
}

void EditableGridModel::setHeader(int section, const QString& header)
{
    if (section < 0 || section >= columnCount())
        return;
    m_columns[static_cast<size_t>(section)].header = header;
    emit headerDataChanged(Qt::Horizontal, section, section);
}

QVariant EditableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columnCount())
            return column(section).header;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Vertical header sections outside the rows yield nothing.
    if (section < 0 || section >= rowCount())
        return {};
    const RowState state = rowState(section);
    if (role == Qt::DisplayRole) {
        switch (state) {
        case RowState::Changed: return QStringLiteral("*");
        case RowState::Added: return QStringLiteral("+");
        case RowState::Removed: return QStringLiteral("-");
        case RowState::Unchanged: return QString();
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (state) {
        case RowState::Changed: return QStringLiteral("Değiştirildi, kaydedilmedi");
        case RowState::Added: return QStringLiteral("Yeni satır, kaydedilmedi");
        case RowState::Removed: return QStringLiteral("Silinecek");
        case RowState::Unchanged: return {};
        }
    }
    return {};
}

} // namespace ui
