#pragma once
// A screen's window. "Çıkış", Esc and the window's close button are one way out: Esc and the close button
// press the screen's own "Çıkış" (or "ESC-Çıkış") when it has one, so they run the same checks; a screen
// without one closes as rejected. Where changes are still unsaved the clerk is asked first, and a "Hayır"
// keeps the screen open. An "Çıkış" that is disabled (a run in progress) keeps it open too. Enter moves to
// the next field (EnterMovesFocus).
#include <QDialog>
#include <QString>

class QPushButton;

namespace ui {

// The question before leaving unsaved changes.
inline const QString kUnsavedChangesQuestion = QStringLiteral("Yapılan değişiklikler kaydedilmedi. Çıkmak istiyor musunuz?");

class GuardedDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuardedDialog(QWidget* parent = nullptr);

    // Ends the dialog with `result` as it is: after a save, or when the clerk has already chosen.
    void closeWith(int result);
    // Ends it with `result` unless there are unsaved changes and the clerk keeps the screen; true when closed.
    bool leave(int result);

    // Esc and the close button.
    void reject() override;

    // An edit in progress or grid changes waiting for "Kayıt". The default finds the pending grids.
    virtual bool hasUnsavedChanges() const;

protected:
    // Drops what hasUnsavedChanges() reports, once the clerk has agreed to leave.
    virtual void discardChanges();
    // The screen's own exit button, when found by its caption.
    QPushButton* exitButton() const;
};

} // namespace ui
