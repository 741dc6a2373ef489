/*
 * Makes a QDialog into a modal screen window with one way out. reject, which Esc and the close
 * button use, clicks the screen's exit button when one is found and enabled. Otherwise it falls
 * through to leave. leave asks before dropping unsaved grid changes and then ends the dialog
 * through closeWith. Unsaved changes are found by searching the dialog's descendant
 * EditableGridModel objects.
 */
#include "ui/toolkit/guarded_dialog.h"

#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/enter_moves_focus.h"
#include "ui/toolkit/messages.h"

#include <QPushButton>

namespace ui {

GuardedDialog::GuardedDialog(QWidget* parent)
    : QDialog(parent)
{
    // CustomizeWindowHint with only these hints leaves the title bar with just its title and close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The filter is parented to the dialog, so it is deleted with it.
    new EnterMovesFocus(this);
}

void GuardedDialog::closeWith(int result) { done(result); }

bool GuardedDialog::leave(int result)
{
    if (hasUnsavedChanges()) {
        if (!messages().ask(this, kUnsavedChangesQuestion))
            return false;
        // Changes are dropped before closing, so the models no longer report pending rows
        // afterwards.
        discardChanges();
    }
    closeWith(result);
    return true;
}

void GuardedDialog::reject()
{
    if (QPushButton* exit = exitButton()) {
        if (exit->isEnabled()) {
            exit->click();
            return;
        }
        // A disabled exit means the screen is busy, unless it is only waiting for an edit to end.
        if (!hasUnsavedChanges())
            return;
    }
    leave(QDialog::Rejected);
}

bool GuardedDialog::hasUnsavedChanges() const
{
    // findChildren searches recursively, so models owned by nested widgets are counted too.
    const auto grids = findChildren<EditableGridModel*>();
    for (const EditableGridModel* grid : grids)
        if (grid->hasChanges())
            return true;
    return false;
}

void GuardedDialog::discardChanges()
{
    const auto grids = findChildren<EditableGridModel*>();
    for (EditableGridModel* grid : grids)
        grid->dropChanges();
}

QPushButton* GuardedDialog::exitButton() const
{
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        // A button of a dialog opened from this one is that dialog's.
        if (b->window() != this || b->isHidden())
            continue;
        // Mnemonic markers are stripped, so "&Çıkış" matches as well.
        const QString caption = b->text().remove(QLatin1Char('&'));
        if (caption == QStringLiteral("Çıkış") || caption == QStringLiteral("ESC-Çıkış"))
            return b;
    }
    return nullptr;
}

} // namespace ui
