#pragma once
// TFRMPSSWD: user name and password; three failures leave only "Çıkış" or a fourth "Tamam", both of
// which cancel.
#include "services/shell/session_login.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

class QLineEdit;
class QPushButton;

namespace ui {

class TFRMPSSWD : public GuardedDialog {
    Q_OBJECT
public:
    enum Result { LoggedIn = 1, Cancelled = 2 };

    TFRMPSSWD(services::Workspace workspace, QWidget* parent = nullptr);

    // Prepares a new login: the counter starts at 1 and the last user's name is offered.
    void prepare(const QString& lastUser);

    int hno() const { return m_hno; }
    QString userName() const;
    QString description() const { return m_acik; }

    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* tamamButton() const { return m_tamam; }
    QPushButton* cikisButton() const { return m_cikis; }

private:
    void tamam();

    services::LoginAttempts m_attempts;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_tamam = nullptr;
    QPushButton* m_cikis = nullptr;
    int m_hno = 0;
    QString m_acik;
};

} // namespace ui
