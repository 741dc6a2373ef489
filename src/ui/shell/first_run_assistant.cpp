/*
 * Guides the user to a working payroll database through three stacked pages: a choice page, a page
 * to create a new database and a page to open an existing one. Creating calls createNewDatabase
 * and then finish(). Opening goes through test(), which checks the located database, may offer
 * upgrade(), and stores the location in m_testedLocation for open(). finish() hands the location
 * to useDatabase on the shared session and closes with Ready; Cancel closes with Cancelled.
 * m_tested records whether m_testedLocation may be used as it is, and any change of source, file
 * or server clears it.
 */
#include "ui/shell/first_run_assistant.h"

#include "services/shell/program_settings.h"
#include "services/shell/demo_data.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

    QLabel* paragraph(const QString& text, QWidget* parent)
    {
        auto* l = new QLabel(text, parent);
        l->setWordWrap(true);
        return l;
    }

    // The caption and its explanation share one button, on two lines.
    QPushButton* bigChoice(const QString& caption, const QString& explanation, QWidget* parent)
    {
        auto* b = new QPushButton(caption + u'\n' + explanation, parent);
        b->setMinimumHeight(64);
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 14px; font-size: 11pt; }"));
        return b;
    }

    // The browse button is handed back through the reference so the caller can connect it after
    // the row is built.
    QHBoxLayout* withBrowse(QLineEdit* edit, QToolButton*& browse, QWidget* parent)
    {
        browse = new QToolButton(parent);
        browse->setText(QStringLiteral("..."));
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(browse);
        return row;
    }

    // The wait cursor while the work runs; the window keeps painting.
    struct Busy {
        // The scope of a Busy spans the blocking service call. processEvents here lets the new
        // cursor show before the work starts without taking clicks or keys, and the destructor
        // restores the cursor when the scope ends.
        Busy()
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        ~Busy() { QApplication::restoreOverrideCursor(); }
    };

} // namespace

FirstRunAssistant::FirstRunAssistant(services::Session& session, const QString& reason, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("KEVRA İşçi Bordrosu - İlk Kurulum"));
    auto* title = new QLabel(QStringLiteral("KEVRA İşçi Bordrosu'na hoş geldiniz"), this);
    title->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; color: #1f3b73;"));

    m_problem = paragraph({}, this);
    m_problem->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_detailsButton = new QToolButton(this);
    m_detailsButton->setText(QStringLiteral("Ayrıntılar"));
    m_detailsButton->setCheckable(true);
    m_detailsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_detailsButton->setArrowType(Qt::RightArrow);
    m_details = new QPlainTextEdit(this);
    m_details->setReadOnly(true);
    m_details->setMaximumHeight(80);
    m_details->hide();
    // The details pane and its arrow follow the button's checked state, including when
    // showProblem() unchecks it.
    connect(m_detailsButton, &QToolButton::toggled, this, [this](bool on) {
        m_details->setVisible(on);
        m_detailsButton->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    });

    m_pages = new QStackedWidget(this);

    // Choosing what to do.
    auto* choose = new QWidget(m_pages);
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(paragraph(QStringLiteral("Program bordro bilgilerini bir veritabanında tutar. Bu bilgisayarda "
                                                     "ilk kez çalışıyorsanız yeni bir veritabanı oluşturun; kurumunuzun "
                                                     "veritabanı varsa (bir dosya ya da Firebird sunucusu) onu açın."),
        choose));
    m_createChoice = bigChoice(QStringLiteral("Yeni veritabanı oluştur"),
        QStringLiteral("Bir klasörde boş bir bordro veritabanı; isterseniz örnek işçilerle."), choose);
    m_openChoice = bigChoice(QStringLiteral("Var olan veritabanını aç"),
        QStringLiteral("Bu bilgisayardaki PERSONEL.GDB dosyası ya da sunucudaki veritabanı."), choose);
    chooseLayout->addWidget(m_createChoice);
    chooseLayout->addWidget(m_openChoice);
    chooseLayout->addStretch();
    m_pages->addWidget(choose);

    // A new database.
    const services::ProgramSettings settings = services::readProgramSettings();
    auto* createPage = new QWidget(m_pages);
    auto* createLayout = new QVBoxLayout(createPage);
    createLayout->addWidget(paragraph(QStringLiteral("Yeni veritabanı seçtiğiniz klasörde PERSONEL.GDB adıyla oluşturulur; "
                                                     "klasör yoksa açılır."),
        createPage));
    // The configured folder is used only for a local setup, meaning no server is set and a folder
    // is set. Otherwise the default data folder is used.
    m_folder = new QLineEdit(settings.srv.isEmpty() && !settings.yol.isEmpty() ? settings.yol : services::defaultDataFolder(), createPage);
    QToolButton* folderBrowse = nullptr;
    m_institution = new QLineEdit(createPage);
    m_institution->setMaxLength(50);
    m_institution->setPlaceholderText(QStringLiteral("örneğin ÇANKAYA BELEDİYESİ"));
    m_demo = new QCheckBox(QStringLiteral("Örnek işçiler ekle (denemek için)"), createPage);
    m_demoCount = new QSpinBox(createPage);
    // The count runs from 1 to kMaxDemoWorkers and starts at 50; create() sends 0 when the box is
    // unchecked, whatever the count shows.
    m_demoCount->setRange(1, services::kMaxDemoWorkers);
    m_demoCount->setValue(50);
    m_demoCount->setSuffix(QStringLiteral(" işçi"));
    m_demoCount->setEnabled(false);
    connect(m_demo, &QCheckBox::toggled, m_demoCount, &QSpinBox::setEnabled);
    auto* demoRow = new QHBoxLayout;
    demoRow->addWidget(m_demo);
    demoRow->addWidget(m_demoCount);
    demoRow->addStretch();
    auto* createForm = new QFormLayout;
    createForm->addRow(QStringLiteral("Klasör"), withBrowse(m_folder, folderBrowse, createPage));
    createForm->addRow(QStringLiteral("Kurum Adı"), m_institution);
    createForm->addRow(QString(), demoRow);
    createLayout->addLayout(createForm);
    m_create = new QPushButton(QStringLiteral("Oluştur"), createPage);
    auto* createButtons = new QHBoxLayout;
    createButtons->addStretch();
    createButtons->addWidget(m_create);
    createLayout->addStretch();
    createLayout->addLayout(createButtons);
    m_pages->addWidget(createPage);

    // An existing database.
    auto* openPage = new QWidget(m_pages);
    auto* openLayout = new QVBoxLayout(openPage);
    m_local = new QRadioButton(QStringLiteral("Bu bilgisayardaki dosya"), openPage);
    m_remote = new QRadioButton(QStringLiteral("Veritabanı sunucusu (birden çok iş istasyonu)"), openPage);
    auto* where = new QButtonGroup(openPage);
    where->addButton(m_local);
    where->addButton(m_remote);
    m_file = new QLineEdit(openPage);
    m_file->setPlaceholderText(QStringLiteral("/klasör/PERSONEL.GDB"));
    QToolButton* fileBrowse = nullptr;
    m_server = new QLineEdit(settings.srv, openPage);
    m_server->setPlaceholderText(QStringLiteral("sunucu adı ya da adresi"));
    m_serverPath = new QLineEdit(openPage);
    m_serverPath->setPlaceholderText(QStringLiteral("/var/lib/firebird/data/PERSONEL.GDB"));
    // The server path is filled only when a server is configured, as the configured folder joined
    // with the payroll file name.
    if (!settings.srv.isEmpty())
        m_serverPath->setText(settings.yol + u'/' + services::kPayrollFileName);
    auto* openForm = new QFormLayout;
    openForm->addRow(m_local);
    openForm->addRow(QStringLiteral("Dosya"), withBrowse(m_file, fileBrowse, openPage));
    openForm->addRow(m_remote);
    openForm->addRow(QStringLiteral("Sunucu"), m_server);
    openForm->addRow(QStringLiteral("Sunucudaki yol"), m_serverPath);
    openLayout->addLayout(openForm);
    m_test = new QPushButton(QStringLiteral("Test Et"), openPage);
    m_result = paragraph({}, openPage);
    m_upgrade = new QPushButton(QStringLiteral("Yedek Al ve Güncelle"), openPage);
    m_upgrade->hide();
    m_open = new QPushButton(QStringLiteral("Aç"), openPage);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(m_test);
    testRow->addWidget(m_result, 1);
    openLayout->addLayout(testRow);
    openLayout->addStretch();
    auto* openButtons = new QHBoxLayout;
    openButtons->addStretch();
    openButtons->addWidget(m_upgrade);
    openButtons->addWidget(m_open);
    openLayout->addLayout(openButtons);
    m_pages->addWidget(openPage);
    (settings.srv.isEmpty() ? m_local : m_remote)->setChecked(true);
    // Enables only the inputs of the chosen source and drops any earlier test result. Only m_local
    // is connected, but in an exclusive group switching either button toggles m_local, so both
    // directions are covered. The direct call sets the initial enabled state.
    auto followWhere = [this] {
        m_file->setEnabled(m_local->isChecked());
        m_server->setEnabled(m_remote->isChecked());
        m_serverPath->setEnabled(m_remote->isChecked());
        m_tested = false;
    };
    connect(m_local, &QRadioButton::toggled, this, followWhere);
    followWhere();
    // textEdited fires only on user typing, not on setText. browseFile() therefore repeats this
    // reset itself.
    for (QLineEdit* e : { m_file, m_server, m_serverPath })
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_tested = false;
            m_upgrade->hide();
            m_result->clear();
        });

    m_back = new QPushButton(QStringLiteral("Geri"), this);
    m_cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_back);
    bottom->addStretch();
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_problem);
    auto* detailsRow = new QHBoxLayout;
    detailsRow->addWidget(m_detailsButton);
    detailsRow->addStretch();
    layout->addLayout(detailsRow);
    layout->addWidget(m_details);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    resize(620, 420);

    connect(m_createChoice, &QPushButton::clicked, this, [this] { showPage(CreatePage); });
    connect(m_openChoice, &QPushButton::clicked, this, [this] { showPage(OpenPage); });
    connect(m_back, &QPushButton::clicked, this, [this] { showPage(ChoosePage); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(Cancelled); });
    connect(folderBrowse, &QToolButton::clicked, this, &FirstRunAssistant::browseFolder);
    connect(fileBrowse, &QToolButton::clicked, this, &FirstRunAssistant::browseFile);
    connect(m_create, &QPushButton::clicked, this, &FirstRunAssistant::create);
    connect(m_test, &QPushButton::clicked, this, &FirstRunAssistant::test);
    connect(m_upgrade, &QPushButton::clicked, this, &FirstRunAssistant::upgrade);
    connect(m_open, &QPushButton::clicked, this, &FirstRunAssistant::open);

    showPage(ChoosePage);
    // Why the assistant is here: the configured database's failure, its server text kept apart.
    if (!reason.isEmpty()) {
        // The reason is split into a headline and a detail; only the headline gets the prefix.
        services::FirstRunProblem p = services::problemOf(reason);
        p.headline = QStringLiteral("Ayarlardaki veritabanı açılamadı:\n") + p.headline;
        showProblem(p);
    }
}

int FirstRunAssistant::page() const { return m_pages->currentIndex(); }

QString FirstRunAssistant::problemText() const { return m_problem->text(); }

QString FirstRunAssistant::problemDetail() const { return m_details->toPlainText(); }

void FirstRunAssistant::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // Back is hidden only on the choice page.
    m_back->setVisible(page != ChoosePage);
}

// An empty headline hides the label. An empty detail hides the Ayrıntılar button and unchecks it,
// which also hides the pane through the toggled handler, so passing {} clears everything.
void FirstRunAssistant::showProblem(const services::FirstRunProblem& problem)
{
    m_problem->setText(problem.headline);
    m_problem->setVisible(!problem.headline.isEmpty());
    m_details->setPlainText(problem.detail);
    m_detailsButton->setVisible(!problem.detail.isEmpty());
    if (problem.detail.isEmpty())
        m_detailsButton->setChecked(false);
}

void FirstRunAssistant::browseFolder()
{
    // A cancelled dialog returns an empty string, and the field is left as it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Veritabanının Klasörü"), m_folder->text());
    if (!chosen.isEmpty())
        m_folder->setText(chosen);
}

void FirstRunAssistant::browseFile()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Veritabanı Dosyası"), m_file->text(),
        QStringLiteral("Bordro veritabanı (PERSONEL.GDB);;GDB (*.GDB *.gdb)"));
    if (!file.isEmpty()) {
        m_file->setText(file);
        m_tested = false;
        m_upgrade->hide();
        m_result->clear();
    }
}

// Any earlier problem is cleared first. The request's year and month come from today's date.
void FirstRunAssistant::create()
{
    showProblem({});
    services::NewDatabase request;
    request.folder = m_folder->text();
    request.institution = m_institution->text();
    request.demoWorkers = m_demo->isChecked() ? m_demoCount->value() : 0;
    const QDate today = QDate::currentDate();
    request.year = today.year();
    request.month = today.month();
    services::FirstRunProblem problem;
    {
        Busy busy;
        problem = services::createNewDatabase(request);
    }
    if (!problem.ok()) {
        showProblem(problem);
        return;
    }
    // A new database is always local: the server is empty and the folder is the trimmed text made
    // absolute, so a relative folder resolves against the current directory.
    finish({ {}, QDir(m_folder->text().trimmed()).absolutePath() });
}

// For a local file the server is passed empty. A server choice with a blank server name fails at
// once, without calling the service. On failure the problem and a short result line are shown and
// false is returned.
bool FirstRunAssistant::locate(services::DatabaseLocation& location)
{
    const services::FirstRunProblem problem = m_local->isChecked()
        ? services::locateDatabase({}, m_file->text(), location)
        : (m_server->text().trimmed().isEmpty()
                  ? services::FirstRunProblem { QStringLiteral("DİKKAT! Sunucunun adını yazınız."), {} }
                  : services::locateDatabase(m_server->text(), m_serverPath->text(), location));
    if (!problem.ok()) {
        showProblem(problem);
        m_result->setText(QStringLiteral("Veritabanı açılamadı."));
        return false;
    }
    return true;
}

// Everything from an earlier test is reset first, so a failure always leaves m_tested false and
// the upgrade button hidden.
void FirstRunAssistant::test()
{
    showProblem({});
    m_tested = false;
    m_upgrade->hide();
    m_result->clear();
    services::DatabaseLocation location;
    if (!locate(location))
        return;
    services::DatabaseCheck check;
    {
        Busy busy;
        check = services::checkDatabase(location);
    }
    using State = services::DatabaseCheck::State;
    switch (check.state) {
    case State::Ready:
        m_result->setText(QStringLiteral("Veritabanı bağlantısı doğrulandı (sürüm %1).").arg(check.version));
        m_tested = true;
        m_testedLocation = location;
        break;
    // An older database stores its location for upgrade() but leaves m_tested false, so open()
    // tests again instead of opening it unupgraded.
    case State::Older:
        m_result->setText(QStringLiteral("Bu veritabanı eski sürümde (%1). Açmadan önce programın sürümüne (%2) "
                                         "güncellenmeli: önce yedeği alınır, sonra %3 adım çalışır; diğer kullanıcılar "
                                         "programdan çıkmış olmalı.")
                              .arg(check.version, services::stepNumberText(services::kProgramSchemaVersion))
                              .arg(check.pending.size()));
        m_upgrade->show();
        m_testedLocation = location;
        break;
    case State::TooNew:
    case State::Refused:
        m_result->setText(QStringLiteral("Veritabanı açılamadı."));
        showProblem(check.problem);
        break;
    }
}

// Works on the location stored by the Older case of test(). Each progress line replaces the result
// text and is painted at once, without taking user input.
void FirstRunAssistant::upgrade()
{
    showProblem({});
    services::VersionCheckResult r;
    {
        Busy busy;
        r = services::upgradeDatabase(m_testedLocation, [this](const QString& line) {
            m_result->setText(line);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    m_upgrade->hide();
    // Every outcome other than Upgraded counts as a failure; its messages are joined one per line
    // and split like the constructor's reason.
    if (r.outcome != services::VersionOutcome::Upgraded) {
        m_result->setText(QStringLiteral("Güncelleme yapılamadı."));
        showProblem(services::problemOf(r.messages.join(u'\n')));
        return;
    }
    m_result->setText(QStringLiteral("Veritabanı güncellendi. Yedeği: %1").arg(r.backupPath));
    // After a successful upgrade open() uses the stored location without testing again.
    m_tested = true;
}

void FirstRunAssistant::open()
{
    // Without a usable test, test() runs here. If it ends in any state other than Ready, open()
    // stops, leaving the upgrade button or the problem on screen.
    if (!m_tested) {
        test();
        if (!m_tested)
            return;
    }
    finish(m_testedLocation);
}

// On failure the problem is shown and the dialog stays open, so the user can choose again.
void FirstRunAssistant::finish(const services::DatabaseLocation& location)
{
    const services::FirstRunProblem problem = services::useDatabase(m_session, location);
    if (!problem.ok()) {
        showProblem(problem);
        return;
    }
    closeWith(Ready);
}

} // namespace ui
