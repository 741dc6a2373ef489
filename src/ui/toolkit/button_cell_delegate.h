#pragma once
// A grid cell with a small "..." button at its right edge: the cell shows its text, the button opens a
// picker (a budget line, a formula). A click on the button, or Enter/F4 on the cell, emits `pressed`.
#include <QStyledItemDelegate>

namespace ui {

class ButtonCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

    static QRect buttonRect(const QRect& cell);

signals:
    void pressed(const QModelIndex& index);
};

} // namespace ui
