#pragma once
// A dialog that closes only through its own buttons: the title-bar close button and Esc do nothing
// unless the dialog's own key ("ESC-Çıkış") is bound to Esc.
#include <QDialog>

namespace ui {

class GuardedDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuardedDialog(QWidget* parent = nullptr);

    // Allows closing and ends the dialog with `result`; the only way out.
    void closeWith(int result);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_closeAllowed = false;
};

} // namespace ui
