/*
 * The main window: a category panel built from the menu table, in which only entries whose form
 * key is in the screen registry are enabled, and a status bar with date, year, user, version and
 * clock. openDatabase loads the settings into the session and keeps the reason for any failure.
 * Each window activation while BASLADI is clear posts runStartupSequence, which runs the first-run
 * assistant when needed, then the version check, the institution row and the login, and finally
 * sets BASLADI. Screens and dialogs are made on first use and kept. A saved database change or a
 * restartsCycle entry clears BASLADI, so the sequence runs again.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/shell/main_window.h"

#include "ui/payroll/monthly_payroll_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/database_service.h"
#include "services/shell/rights.h"
#include "services/shell/session_settings.h"
#include "services/shell/startup.h"
#include "services/shell/version_check.h"
#include "ui/shell/audit_viewer.h"
#include "ui/shell/category_panel.h"
#include "ui/shell/first_run_assistant.h"
#include "ui/shell/login_dialog.h"
#include "ui/shell/settings_dialog.h"
#include "ui/shell/small_dialogs.h"
#include "ui/shell/users_screen.h"
#include "ui/shell/version_screen.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

// Uses the program's own screen registry.
TFRMMENU::TFRMMENU(QWidget* parent)
    : TFRMMENU(screenRegistry(), parent)
{
}

TFRMMENU::TFRMMENU(std::vector<ScreenEntry> screens, QWidget* parent)
    : QMainWindow(parent)
    , m_registry(std::move(screens))
{
    setWindowTitle(QStringLiteral("KEVRA YAZILIM İŞÇİ BORDROSU"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_panel = new CategoryPanel(central);
    auto* scroll = new QScrollArea(central);
    scroll->setWidget(m_panel);
    scroll->setWidgetResizable(true);
    // Starting width only; widened after buildMenu, once the entry widths are known.
    scroll->setFixedWidth(180);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll);

    auto* background = new QWidget(central);
    background->setObjectName(QStringLiteral("background"));
    background->setStyleSheet(QStringLiteral("#background { background: qlineargradient(x1:0,y1:0,x2:1,y2:1, "
                                             "stop:0 #f4f7fb, stop:1 #c9d8ec); }"));
    auto* captions = new QVBoxLayout(background);
    m_institution = new QLabel(background);
    m_institution->setAlignment(Qt::AlignCenter);
    m_institution->setWordWrap(true);
    m_institution->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: #1f3b73;"));
    auto* title = new QLabel(QStringLiteral("İŞÇİ MAAŞ BORDROLARI"), background);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #8a1c1c;"));
    captions->addStretch(2);
    captions->addWidget(m_institution);
    captions->addWidget(title);
    captions->addStretch(3);
    layout->addWidget(background, 1);
    setCentralWidget(central);

    // Right-click anywhere on the background: the working-year pop-up.
    auto* yearAction = new QAction(QStringLiteral("ÇalışmaYılı"), background);
    // A right-click shows the background's actions as a menu: the working year and the database
    // settings.
    background->setContextMenuPolicy(Qt::ActionsContextMenu);
    background->addAction(yearAction);
    connect(yearAction, &QAction::triggered, this, &TFRMMENU::chooseWorkingYear);
    // The database settings, and from them the first-run assistant, after the start too.
    auto* databaseAction = new QAction(QStringLiteral("Veritabanı Tanımları..."), background);
    background->addAction(databaseAction);
    connect(databaseAction, &QAction::triggered, this, &TFRMMENU::openDatabaseSettings);

    buildMenu();
    // As wide as the longest entry, so that no caption is cut ("Kıdem Tazminatı Hesaplama"), and room for
    // the scroll bar a small screen shows.
    scroll->setFixedWidth(std::max(180, m_panel->neededWidth() + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    buildStatusBar();
    resize(1024, 700);
}

TFRMMENU::~TFRMMENU() = default;

services::Workspace TFRMMENU::workspace() { return services::payrollWorkspace(m_session); }

void TFRMMENU::buildMenu()
{
    const auto& groups = menuGroups();
    for (const QString& g : groups)
        m_panel->addCategory(g);
    // Expanding a category reports its index; only the exit group (5, "ÇIKIŞ") does anything, by
    // closing the window.
    connect(m_panel, &CategoryPanel::expanded, this, [this](int category) {
        if (category == kExitGroup)
            close();
    });

    for (const MenuEntry& e : menuEntries()) {
        if (e.hidden)
            continue;
        QPushButton* b = m_panel->addEntry(e.group, e.caption);
        // Kept by caption for entryButton; if two entries had the same caption, only the last
        // button would be kept.
        m_entryButtons[e.caption] = b;
        // Screens of later work stay visibly inactive until they exist.
        const bool available = registered(e.form) != nullptr;
        // registered gives nullptr for an empty form key, so e.g. "Dosya Kontrol" (no form) is
        // disabled with "Bu bölüm kullanılmıyor.", while a key missing from the registry gets the
        // second tooltip.
        b->setEnabled(available);
        if (!available)
            b->setToolTip(e.form.isEmpty() ? QStringLiteral("Bu bölüm kullanılmıyor.")
                                           : QStringLiteral("Bu ekran henüz hazır değil."));
        const QString caption = e.caption;
        // The caption is copied into the lambda; activateEntry looks the entry up again by caption
        // at click time.
        connect(b, &QPushButton::clicked, this, [this, caption] { activateEntry(caption); });
    }
}

void TFRMMENU::buildStatusBar()
{
    auto label = [this](const QString& text = {}) {
        auto* l = new QLabel(text, this);
        l->setContentsMargins(4, 0, 4, 0);
        return l;
    };
    m_date = label();
    m_year = label();
    m_user = label();
    m_userDescription = label();
    m_userDescription->hide();
    m_version = label(services::kProgramVersion);
    m_build = label(services::kBuildLabel);
    m_clock = label();
    for (QLabel* l : { m_version, m_build }) {
        l->setCursor(Qt::PointingHandCursor);
        // The filter turns a mouse release on either label into showVersion.
        l->installEventFilter(this);
    }
    statusBar()->addWidget(m_date);
    statusBar()->addWidget(label(QStringLiteral("Çalışma Yılı :")));
    statusBar()->addWidget(m_year);
    statusBar()->addWidget(label(QStringLiteral("Usr :")));
    statusBar()->addWidget(m_user, 1);
    statusBar()->addPermanentWidget(label(QStringLiteral("Ver : ")));
    statusBar()->addPermanentWidget(m_version);
    statusBar()->addPermanentWidget(m_build);
    statusBar()->addPermanentWidget(m_clock);
    statusBar()->setSizeGripEnabled(false);

    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &TFRMMENU::updateClock);
    clock->start(60 * 1000);
    // The clock shows HH:mm, so one update a minute is enough; this call fills the clock at once
    // instead of after the first minute.
    updateClock();
}

void TFRMMENU::updateClock() { m_clock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm"))); }

void TFRMMENU::openDatabase()
{
    const services::PayrollOpenResult r = services::DATABASEAC();
    // Applied before the ok check, so the user label is set whether or not the database opened.
    services::applySettings(m_session, r);
    m_user->setText(m_session.usr);
    // No message box here: the splash may still be up. The first-run assistant tells what failed.
    m_openProblem = r.ok ? QString() : r.message;
    if (!r.ok)
        return;
    m_year->setText(m_session.calyil);
}

bool TFRMMENU::runStartupSequence()
{
    // Returns true at once when already started, and false only once the program has been ended; a
    // call made while the sequence runs returns true without starting again.
    if (m_session.basladi || m_inStartup || m_terminated)
        return !m_terminated;
    m_inStartup = true;
    // Clears m_inStartup on every return path, including the early false returns below.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard { m_inStartup };

    m_panel->collapseAll();
    if (m_session.vtyok) {
        FirstRunAssistant assistant(m_session, m_openProblem, this);
        // The assistant is modal; any result other than Ready ends the program.
        if (assistant.exec() != FirstRunAssistant::Ready) {
            terminate();
            return false;
        }
        m_openProblem.clear();
        m_year->setText(m_session.calyil);
    }
    // DURDUR "1" stops the sequence here, leaving BASLADI clear and the program running.
    if (m_session.durdur == QLatin1String("1"))
        return false;

    m_panel->collapseAll();
    m_date->setText(services::takeToday(m_session, QDate::currentDate()));
    updateClock();

    const services::VersionCheckResult version = checkVersion();
    // Anything other than UpToDate ends the program, after reporting any backup path and each
    // message; TooNew also puts "1" into DURDUR in the session.
    if (version.outcome != services::VersionOutcome::UpToDate) {
        if (!version.backupPath.isEmpty())
            messages().info(this, QStringLiteral("Güncellemeden önce veritabanının yedeği alındı:\n%1").arg(version.backupPath));
        for (const QString& text : version.messages)
            messages().warning(this, text);
        if (version.outcome == services::VersionOutcome::TooNew)
            m_session.durdur = QStringLiteral("1");
        terminate();
        return false;
    }

    const QString error = services::TANIMOKU(workspace(), m_session);
    // An error reading the settings is shown but does not stop the start.
    if (!error.isEmpty())
        messages().error(this, error);
    m_year->setText(m_session.calyil);
    m_institution->setText(m_session.kurum);
    // Only TUR "K" restricts the workers to those of the registry.
    m_session.sicilWorkersOnly = m_session.tur == QLatin1String("K");

    // UDUR "E" requires a login; otherwise the session is finished with no user name and user
    // number 0.
    if (m_session.udur == QLatin1String("E")) {
        if (!login())
            return false;
    } else {
        services::finishLogin(m_session, false, {}, 0, {});
    }
    m_user->setText(m_session.usr);
    m_userDescription->setText(m_session.usracik);

    // BFORM "1" maximizes and "2" shows the window normally; any other value leaves it as it is.
    // closeEvent writes these values back.
    if (m_session.bform == QLatin1String("1"))
        showMaximized();
    else if (m_session.bform == QLatin1String("2"))
        showNormal();
    // Set only once every step has passed, so an early return leaves the sequence able to run
    // again.
    m_session.basladi = true;
    return true;
}

services::VersionCheckResult TFRMMENU::checkVersion()
{
    // A small window while the backup and the steps run; an up-to-date database never shows it.
    ProgressWindow window(this, QStringLiteral("VERİTABANI GÜNCELLEME"), false);
    services::UpgradeGuards guards;
    // Each step's text goes to the window; the two zeros are passed as the progress values.
    guards.progress = [&window](const QString& text) { window.update(text, 0, 0); };
    return services::VERKONT(workspace(), services::upgradeSteps(), guards);
}

bool TFRMMENU::login()
{
    TFRMPSSWD* dialog = loginDialog();
    // prepare resets the attempt counter and offers the last user's name.
    dialog->prepare(m_session.usr);
    if (dialog->exec() != TFRMPSSWD::LoggedIn) {
        // A cancelled login closes the main window, and with it the program.
        close();
        m_terminated = true;
        QCoreApplication::quit();
        return false;
    }
    QString error;
    // Rights are loaded by user number; a failure is shown but the login still completes.
    m_session.rights = services::RIGHTSAKTAR(workspace(), dialog->hno(), &error);
    if (!error.isEmpty())
        messages().error(this, error);
    services::finishLogin(m_session, true, dialog->userName(), dialog->hno(), dialog->description());
    return true;
}

void TFRMMENU::terminate()
{
    // Ends the program without writing the window state back.
    m_terminated = true;
    services::closeDatabases();
    hide();
    QCoreApplication::quit();
}

bool TFRMMENU::event(QEvent* event)
{
    // WindowActivate comes on every activation; the sequence is posted to run after this event
    // returns, so its modal dialogs do not run inside event(). The condition keeps it from being
    // posted once started, while running, or after the end.
    if (event->type() == QEvent::WindowActivate && !m_session.basladi && !m_inStartup && !m_terminated)
        QTimer::singleShot(0, this, [this] { runStartupSequence(); });
    return QMainWindow::event(event);
}

bool TFRMMENU::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_version || watched == m_build) && event->type() == QEvent::MouseButtonRelease) {
        showVersion();
        // The release is consumed, so the label does nothing more with it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFRMMENU::closeEvent(QCloseEvent* event)
{
    // The state is written back unless the program was ended before the start finished; a
    // minimized window keeps the BFORM already in the session.
    if (!m_terminated || m_session.basladi) {
        if (isMaximized())
            m_session.bform = QStringLiteral("1");
        else if (!isMinimized())
            m_session.bform = QStringLiteral("2");
        services::writeSettingsOnClose(m_session);
    }
    services::closeDatabases();
    QMainWindow::closeEvent(event);
}

void TFRMMENU::activateEntry(const QString& caption)
{
    // The first entry with this caption is used; an unknown caption does nothing.
    for (const MenuEntry& e : menuEntries()) {
        if (e.caption != caption)
            continue;
        const ScreenEntry* s = registered(e.form);
        if (!s)
            return;
        // An empty right code skips the check; otherwise the entry is refused unless allows
        // accepts the looked-up G value.
        if (!s->rightCode.isEmpty()) {
            const services::RightsLookup r = services::lookupRight(m_session, s->rightCode);
            if (!services::allows(r.g)) {
                messages().warning(this, services::kNoEntryMessage);
                return;
            }
        }
        // Cleared before opening, so the next window activation runs the start-up sequence again.
        if (e.restartsCycle)
            m_session.basladi = false;
        // The screen gets the entry's unit preset flag and the active unit IBKOD.
        s->open(screen(e.form), { e.unitPreset, m_session.ibkod });
        if (e.reloadsSettings)
            reloadSettings();
        return;
    }
}

const ScreenEntry* TFRMMENU::registered(const QString& key) const
{
    // An empty key never matches, so entries without a form have no screen.
    if (key.isEmpty())
        return nullptr;
    for (const ScreenEntry& s : m_registry)
        if (s.key == key)
            return &s;
    return nullptr;
}

QWidget* TFRMMENU::screen(const QString& key)
{
    // A screen deleted on close (its pointer null) is made again on its next opening.
    const auto made = m_screens.find(key);
    // m_screens holds QPointers, which become null when their widget is deleted; such a stale
    // entry is erased before the screen is made again, e.g. a closed and deleted TFRMMBOR is
    // rebuilt on its next opening.
    if (made != m_screens.end() && made->second)
        return made->second;
    if (made != m_screens.end())
        m_screens.erase(made);
    const ScreenEntry* s = registered(key);
    if (!s)
        return nullptr;
    // Made with the workspace of this moment and this window as the second argument.
    QWidget* w = s->create({ workspace(), this });
    m_screens.emplace(key, w);
    return w;
}

TFRMUSERSTAN* TFRMMENU::usersScreen() { return screenOf<TFRMUSERSTAN>(); }
TFRMIZLEM* TFRMMENU::auditViewer() { return screenOf<TFRMIZLEM>(); }
TFRMMBOR* TFRMMENU::monthlyPayroll() { return screenOf<TFRMMBOR>(); }

QPushButton* TFRMMENU::entryButton(const QString& caption) const
{
    const auto it = m_entryButtons.find(caption);
    // nullptr for hidden entries and unknown captions.
    return it == m_entryButtons.end() ? nullptr : it->second;
}

void TFRMMENU::reloadSettings()
{
    // The same reading of the settings as in the start-up sequence, preceded by writing the
    // folders.
    services::writeFolders(m_session);
    const QString error = services::TANIMOKU(workspace(), m_session);
    if (!error.isEmpty())
        messages().error(this, error);
    m_year->setText(m_session.calyil);
    m_institution->setText(m_session.kurum);
    m_session.sicilWorkersOnly = m_session.tur == QLatin1String("K");
}

void TFRMMENU::openDatabaseSettings()
{
    TFRMSYSTEM* dialog = settingsDialog();
    dialog->prepare();
    // Only a saved change starts the sequence again; any other result leaves the session
    // untouched.
    if (dialog->exec() != TFRMSYSTEM::Saved)
        return;
    // Another database: the start-up sequence runs again on it (version, institution row, login).
    m_session.basladi = false;
    // Runs at once instead of waiting for the next activation; a false result means the program
    // was ended.
    runStartupSequence();
}

void TFRMMENU::chooseWorkingYear()
{
    TFRMCALYIL* dialog = workingYearDialog();
    dialog->prepare(m_session.calyil, QDate::currentDate());
    // The year changes only on Accepted; the label is refreshed either way.
    if (dialog->exec() == QDialog::Accepted)
        m_session.calyil = dialog->year();
    m_year->setText(m_session.calyil);
}

void TFRMMENU::showVersion()
{
    TFRMVERBILGI* screen = versionScreen();
    screen->setVersion(m_version->text());
    screen->setService(services::serviceHost(), services::kServicePort);
    screen->exec();
}

TFRMPSSWD* TFRMMENU::loginDialog()
{
    // Made on the first call, with the workspace of that moment, and kept as a child of this
    // window.
    if (!m_login)
        m_login = new TFRMPSSWD(workspace(), this);
    return m_login;
}

TFRMSYSTEM* TFRMMENU::settingsDialog()
{
    if (!m_settings)
        m_settings = new TFRMSYSTEM(m_session, this);
    return m_settings;
}

TFRMCALYIL* TFRMMENU::workingYearDialog()
{
    if (!m_calyil)
        m_calyil = new TFRMCALYIL(this);
    return m_calyil;
}

TFRMVERBILGI* TFRMMENU::versionScreen()
{
    if (!m_versionScreen)
        m_versionScreen = new TFRMVERBILGI(this);
    return m_versionScreen;
}

QString TFRMMENU::statusDate() const { return m_date->text(); }
QString TFRMMENU::statusYear() const { return m_year->text(); }
QString TFRMMENU::statusUser() const { return m_user->text(); }
QString TFRMMENU::institutionCaption() const { return m_institution->text(); }

} // namespace ui
