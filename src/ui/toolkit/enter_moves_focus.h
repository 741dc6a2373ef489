#pragma once
// Enter moves to the next field of a window, as the clerk types a form from top to bottom: in a line
// edit, a choice, a number box or a tick box it goes to the next field, and in an entry grid it commits
// the cell and goes to the next cell that takes input. A field whose own Enter does something (starts a
// search, confirms a password) keeps it; Enter then moves on only when that left the focus where it was.
// Buttons and multi-line texts keep their Enter. One instance per window; the guarded dialog makes its own.
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemView;
class QWidget;

namespace ui {

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    explicit EnterMovesFocus(QWidget* window);
    ~EnterMovesFocus() override;

    // The next cell of `view` that takes input, right then down; stays when there is none.
    static void moveToNextCell(QAbstractItemView* view);

protected:
    static void moveAfterEditor(QAbstractItemView* grid, QWidget* editor, const QPersistentModelIndex& cell, int tries);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointer<QWidget> m_from; // where the last Enter was pressed
};

} // namespace ui
