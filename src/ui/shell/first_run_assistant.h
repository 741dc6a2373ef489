#pragma once
// The first-run assistant: shown when no payroll database is configured or found, and from the database
// settings. It creates a new database (folder, institution name, optionally demo workers) or opens an
// existing one (a file, or a server and a path, with "Test Et"), upgrades an older one after its backup,
// writes the settings and leaves the payroll connection open. Only its own buttons close it.
#include "services/shell/first_run.h"
#include "services/shell/session.h"
#include "ui/toolkit/guarded_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace ui {

class FirstRunAssistant : public GuardedDialog {
    Q_OBJECT
public:
    enum Result { Cancelled = 0, Ready = 1 };
    enum Page { ChoosePage = 0, CreatePage = 1, OpenPage = 2 };

    // `reason`: why it is shown (the failure of the configured database), empty when asked for.
    FirstRunAssistant(services::Session& session, const QString& reason, QWidget* parent = nullptr);

    int page() const;
    QPushButton* createChoice() const { return m_createChoice; }
    QPushButton* openChoice() const { return m_openChoice; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* cancelButton() const { return m_cancel; }

    QLineEdit* folderEdit() const { return m_folder; }
    QLineEdit* institutionEdit() const { return m_institution; }
    QCheckBox* demoCheck() const { return m_demo; }
    QSpinBox* demoCount() const { return m_demoCount; }
    QPushButton* createButton() const { return m_create; }

    QRadioButton* localChoice() const { return m_local; }
    QRadioButton* serverChoice() const { return m_remote; }
    QLineEdit* fileEdit() const { return m_file; }
    QLineEdit* serverEdit() const { return m_server; }
    QLineEdit* serverPathEdit() const { return m_serverPath; }
    QPushButton* testButton() const { return m_test; }
    QLabel* testResult() const { return m_result; }
    QPushButton* upgradeButton() const { return m_upgrade; }
    QPushButton* openButton() const { return m_open; }

    // The problem shown: the program's line, and the server's text under "Ayrıntılar".
    QString problemText() const;
    QString problemDetail() const;

private:
    void showPage(int page);
    void showProblem(const services::FirstRunProblem& problem);
    void browseFolder();
    void browseFile();
    void create();
    bool locate(services::DatabaseLocation& location);
    void test();
    void upgrade();
    void open();
    void finish(const services::DatabaseLocation& location);

    services::Session& m_session;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_problem = nullptr;
    QToolButton* m_detailsButton = nullptr;
    QPlainTextEdit* m_details = nullptr;

    QPushButton* m_createChoice = nullptr;
    QPushButton* m_openChoice = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;

    QLineEdit* m_folder = nullptr;
    QLineEdit* m_institution = nullptr;
    QCheckBox* m_demo = nullptr;
    QSpinBox* m_demoCount = nullptr;
    QPushButton* m_create = nullptr;

    QRadioButton* m_local = nullptr;
    QRadioButton* m_remote = nullptr;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_serverPath = nullptr;
    QPushButton* m_test = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_upgrade = nullptr;
    QPushButton* m_open = nullptr;
    // The database "Test Et" found ready (or made ready by the upgrade); "Aç" tests again otherwise.
    bool m_tested = false;
    services::DatabaseLocation m_testedLocation;
};

} // namespace ui
