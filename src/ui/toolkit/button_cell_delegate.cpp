/*
 * Draws and drives the "..." button the header describes. buttonRect fixes a square at the cell's
 * right edge; paint draws the text in the space left of it and a raised push button inside it.
 * editorEvent turns a left click released inside that square, or F4, Return or Enter on the cell,
 * into `pressed`, and hands every other event to the base delegate.
 */
#include "ui/toolkit/button_cell_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ui {

QRect ButtonCellDelegate::buttonRect(const QRect& cell)
{
    // The button is as wide as the row is tall: a cell 80 wide and 20 high starting at x 0
    // (right() is 79) gets the square from x 60 to 79.
    const int side = cell.height();
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

void ButtonCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem text = option;
    // The text stops one pixel before the button, so long text is clipped instead of being drawn
    // under it.
    text.rect.setRight(buttonRect(option.rect).left() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton button;
    // The one-pixel inset keeps the button's frame inside the square.
    button.rect = buttonRect(option.rect).adjusted(1, 1, -1, -1);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool ButtonCellDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the square counts; a release elsewhere in the cell
        // falls through to the base delegate.
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            emit pressed(index);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F4 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit pressed(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace ui
