#pragma once
// TFRMSYSTEM: where the payroll database is. Shown when it cannot be opened at start; only "F5-Kayıt"
// (after its checks and a successful connection) or "F6-Vazgeç" close it.
#include "services/shell/session.h"
#include "ui/toolkit/guarded_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class TFRMSYSTEM : public GuardedDialog {
    Q_OBJECT
public:
    enum Result { Cancelled = 0, Saved = 1 };

    explicit TFRMSYSTEM(services::Session& session, QWidget* parent = nullptr);

    // Reads YIL, YOL and SRV from the settings into the fields.
    void prepare();

    QLineEdit* serverEdit() const { return m_server; }
    QLineEdit* folderEdit() const { return m_folder; }
    QLineEdit* yearEdit() const { return m_year; }
    QLineEdit* fullNameEdit() const { return m_fullName; }
    QPlainTextEdit* testOutput() const { return m_output; }
    QPushButton* testButton() const { return m_test; }
    QPushButton* defaultsButton() const { return m_defaults; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* assistantButton() const { return m_assistant; }

private:
    void recompose();
    void browse();
    void test();
    void defaults();
    void save();

    services::Session& m_session;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_year = nullptr;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_fullName = nullptr;
    QPlainTextEdit* m_output = nullptr;
    QPushButton* m_test = nullptr;
    QPushButton* m_defaults = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_assistant = nullptr;
};

} // namespace ui
