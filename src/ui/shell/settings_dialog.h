#pragma once
// TFRMSYSTEM: where the payroll database is, and where the accounting database the vouchers go to is
// ("KEVRA/DEFTERIX"), each with its "Test Et". Shown when the payroll database cannot be opened at start;
// only "F5-Kayıt" (after its checks and a successful connection) or "F6-Vazgeç" close it.
#include "services/shell/program_settings.h"
#include "services/shell/session.h"
#include "ui/toolkit/guarded_dialog.h"

class QComboBox;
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
    QLineEdit* accountingServerEdit() const { return m_accServer; }
    QLineEdit* accountingFolderEdit() const { return m_accFolder; }
    QComboBox* accountingLayoutBox() const { return m_accLayout; } // data: the VTSM value
    QLineEdit* identityFolderEdit() const { return m_identityFolder; }
    QLineEdit* accountingNameEdit() const { return m_accName; }
    QPushButton* accountingTestButton() const { return m_accTest; }
    QPushButton* defaultsButton() const { return m_defaults; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* assistantButton() const { return m_assistant; }

private:
    void recompose();
    void testAccounting();
    services::AccountingSettings accountingValues() const;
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
    QLineEdit* m_accServer = nullptr;
    QLineEdit* m_accFolder = nullptr;
    QComboBox* m_accLayout = nullptr;
    QLineEdit* m_identityFolder = nullptr;
    QLineEdit* m_accName = nullptr;
    QPushButton* m_accTest = nullptr;
    QString m_perYearLayout; // the VTSM read, kept when it already meant one database per year
    QPushButton* m_assistant = nullptr;
};

} // namespace ui
