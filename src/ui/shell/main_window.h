#pragma once
// TFRMMENU: the main window. Owns the session, runs the start-up sequence each time it is activated
// while BASLADI is clear, and opens the screens of the category menu.
#include "services/shell/session.h"
#include "services/shell/version_check.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/screen_registry.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {

class CategoryPanel;
class TFRMCALYIL;
class TFRMIZLEM;
class TFRMMBOR;
class TFRMPSSWD;
class TFRMSYSTEM;
class TFRMUSERSTAN;
class TFRMVERBILGI;

class TFRMMENU : public QMainWindow {
    Q_OBJECT
public:
    explicit TFRMMENU(QWidget* parent = nullptr);
    // With another set of screens than the program's own (tests).
    TFRMMENU(std::vector<ScreenEntry> screens, QWidget* parent = nullptr);
    ~TFRMMENU() override;

    services::Session& session() { return m_session; }

    // Creation step: opens the payroll database from the settings (DATABASEAC); sets VTYOK on failure.
    void openDatabase();
    // The start-up sequence; false when it ended the program.
    bool runStartupSequence();
    bool terminated() const { return m_terminated; }

    // The menu entry with this caption, as a click on it: rights check, then its screen.
    void activateEntry(const QString& caption);
    QPushButton* entryButton(const QString& caption) const;
    CategoryPanel* categories() const { return m_panel; }

    void chooseWorkingYear();
    // "Veritabanı Tanımları" of the background's menu: the settings dialog; a saved change starts again.
    void openDatabaseSettings();
    // After the institution settings screen: the folders to the user's settings, the row to the session.
    void reloadSettings();
    void showVersion();

    // The registered screen with this key, created on first use and kept; nullptr when none is registered.
    QWidget* screen(const QString& key);
    template <typename T>
    T* screenOf()
    {
        return qobject_cast<T*>(screen(screenKey<T>()));
    }
    TFRMUSERSTAN* usersScreen();
    TFRMIZLEM* auditViewer();
    TFRMMBOR* monthlyPayroll();

    // The main window's own dialogs, also created on first use and kept.
    TFRMPSSWD* loginDialog();
    TFRMSYSTEM* settingsDialog();
    TFRMCALYIL* workingYearDialog();
    TFRMVERBILGI* versionScreen();

    QString statusDate() const;
    QString statusYear() const;
    QString statusUser() const;
    QString institutionCaption() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ScreenEntry* registered(const QString& key) const;
    void buildMenu();
    void buildStatusBar();
    void updateClock();
    void showSettings();
    bool login();
    services::VersionCheckResult checkVersion();
    void terminate();
    // The open payroll database with this window's session; made afresh for each use, since the
    // connection is reopened after a restore or a change of settings.
    services::Workspace workspace();

    services::Session m_session;
    // Why the configured database did not open; the first-run assistant shows it.
    QString m_openProblem;
    bool m_inStartup = false;
    bool m_terminated = false;
    CategoryPanel* m_panel = nullptr;
    std::map<QString, QPushButton*> m_entryButtons;
    std::vector<ScreenEntry> m_registry;
    std::map<QString, QPointer<QWidget>> m_screens;
    QLabel* m_institution = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_year = nullptr;
    QLabel* m_user = nullptr;
    QLabel* m_userDescription = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_build = nullptr;
    QLabel* m_clock = nullptr;
    TFRMPSSWD* m_login = nullptr;
    TFRMSYSTEM* m_settings = nullptr;
    TFRMCALYIL* m_calyil = nullptr;
    TFRMVERBILGI* m_versionScreen = nullptr;
};

} // namespace ui
