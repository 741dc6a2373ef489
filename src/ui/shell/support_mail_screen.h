#pragma once
// TFRMMAIL "BİZE YAZIN": a message to support with a file when the clerk adds one, sent to the support
// address of Genel Tanımlar through the institution's mail server, after the mail password prompt.
#include "services/shell/support_mail.h"
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class TFRMMAIL : public GuardedDialog {
    Q_OBJECT
public:
    TFRMMAIL(services::Workspace workspace, QWidget* parent = nullptr);

    // Reads the addresses; a missing one is named on screen and "Gönder" waits for it.
    void activate();
    // "Gönder": checks, asks the password, sends; true when the mail went.
    bool send();

    // A message typed and not sent.
    bool hasUnsavedChanges() const override;

    QLineEdit* subjectEdit() const { return m_subject; }
    QPlainTextEdit* textEdit() const { return m_text; }
    QLineEdit* fileEdit() const { return m_file; }
    QLabel* recipientLabel() const { return m_recipient; }
    QLabel* statusLabel() const { return m_status; }
    QPushButton* sendButton() const { return m_send; }

    // Replaceable for tests: the file chooser and the mail password prompt (empty: not confirmed).
    std::function<QString()> chooseFile;
    std::function<QString(const QString& sender)> askPassword;

protected:
    void discardChanges() override;

private:
    services::Workspace m_workspace;
    services::SupportMailSettings m_settings;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_file = nullptr;
    QLabel* m_recipient = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_send = nullptr;
};

} // namespace ui
