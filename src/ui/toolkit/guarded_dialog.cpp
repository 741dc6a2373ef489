#include "ui/toolkit/guarded_dialog.h"

#include <QCloseEvent>

namespace ui {

GuardedDialog::GuardedDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

void GuardedDialog::closeWith(int result)
{
    m_closeAllowed = true;
    done(result);
}

void GuardedDialog::reject()
{
    if (m_closeAllowed)
        QDialog::reject();
}

void GuardedDialog::closeEvent(QCloseEvent* event)
{
    if (m_closeAllowed)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void GuardedDialog::showEvent(QShowEvent* event)
{
    // Each opening needs its own button press again.
    m_closeAllowed = false;
    QDialog::showEvent(event);
}

} // namespace ui
