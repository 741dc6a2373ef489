#include "ui/toolkit/enter_moves_focus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace ui {

namespace {

    bool isEnter(const QEvent* event)
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }

    // The grid a cell editor belongs to, or nullptr.
    QAbstractItemView* gridOfEditor(QWidget* w)
    {
        QWidget* viewport = w->parentWidget();
        auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        return view && view->viewport() == viewport ? view : nullptr;
    }

    bool isField(const QWidget* w)
    {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
    }

    bool isEntryGrid(const QAbstractItemView* view) { return view->editTriggers() != QAbstractItemView::NoEditTriggers; }

} // namespace

EnterMovesFocus::EnterMovesFocus(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

EnterMovesFocus::~EnterMovesFocus()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void EnterMovesFocus::moveAfterEditor(QAbstractItemView* grid, QWidget* editor, const QPersistentModelIndex& cell, int tries)
{
    // The delegate commits and closes on a queued call of its own: wait for it, a few turns at most.
    QTimer::singleShot(0, grid, [view = QPointer<QAbstractItemView>(grid), e = QPointer<QWidget>(editor), cell, tries] {
        if (!view || cell != view->currentIndex())
            return;
        if (e && e->isVisible()) {
            if (tries > 0)
                moveAfterEditor(view, e, cell, tries - 1);
            return;
        }
        moveToNextCell(view);
    });
}

void EnterMovesFocus::moveToNextCell(QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    const QModelIndex at = view->currentIndex();
    if (!model || !at.isValid())
        return;
    const int rows = model->rowCount(at.parent());
    const int columns = model->columnCount(at.parent());
    for (int step = at.row() * columns + at.column() + 1; step < rows * columns; ++step) {
        const QModelIndex next = model->index(step / columns, step % columns, at.parent());
        if (model->flags(next) & Qt::ItemIsEditable) {
            view->setCurrentIndex(next);
            view->scrollTo(next);
            return;
        }
    }
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event) || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != m_window)
        return false;
    if (w == QApplication::focusWidget() && w != m_window) {
        // First delivery, to the field itself: remember it. A cell editor commits by its delegate; the
        // grid moves on once the editor has closed.
        m_from = w;
        if (QAbstractItemView* grid = gridOfEditor(w)) {
            moveAfterEditor(grid, w, grid->currentIndex(), 3);
        }
        return false;
    }
    if (w != m_window)
        return false;
    // The Enter reached the window: nothing on the way used it up.
    QWidget* from = m_from;
    m_from = nullptr;
    if (!from || !m_window->isVisible())
        return false;
    if (QApplication::focusWidget() != from)
        return true; // the field's own Enter moved on already
    if (auto* grid = qobject_cast<QAbstractItemView*>(from)) {
        if (!isEntryGrid(grid))
            return false;
        moveToNextCell(grid);
        return true;
    }
    if (!isField(from))
        return false;
    // As Tab would: the window's own tab order.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &tab);
    return true;
}

} // namespace ui
