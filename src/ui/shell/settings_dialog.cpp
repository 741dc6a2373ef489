/*
 * Builds the settings form for two databases: payroll (server, folder, working year) and the
 * accounting database the vouchers go to. prepare fills every field from the stored settings, and
 * any edit to a field that feeds a name runs recompose, which redraws both composed database
 * names. "Test Et" and the accounting test print the service's lines into the output box, using
 * what is typed now. save checks the payroll values, writes the accounting settings, then the
 * payroll settings through the session, and closes with Saved only when neither step refuses.
 */
#include "ui/shell/settings_dialog.h"

#include "services/shell/program_settings.h"
#include "services/shell/accounting_settings.h"
#include "services/shell/startup.h"
#include "ui/toolkit/file_dialogs.h"
#include "ui/shell/first_run_assistant.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace ui {

TFRMSYSTEM::TFRMSYSTEM(services::Session& session, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("VERİTABANI TANIMLARI"));
    m_server = new QLineEdit(this);
    m_folder = new QLineEdit(this);
    m_year = new QLineEdit(this);
    // The mask takes exactly four digits, and the working year also feeds the accounting database
    // name.
    m_year->setInputMask(QStringLiteral("9999;_"));
    m_year->setMaximumWidth(80);
    // The payroll file name is fixed and only shown; the user picks the folder that holds it.
    m_file = new QLineEdit(QStringLiteral("PERSONEL.GDB"), this);
    m_file->setReadOnly(true);
    m_fullName = new QLineEdit(this);
    m_fullName->setReadOnly(true);
    m_output = new QPlainTextEdit(this);
    m_output->setReadOnly(true);

    auto* browseButton = new QToolButton(this);
    browseButton->setText(QStringLiteral("..."));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browseButton);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ana Makina"), m_server);
    form->addRow(QStringLiteral("Veritabanı Yolu"), folderRow);
    form->addRow(QStringLiteral("Çalışma Yılı"), m_year);
    form->addRow(QStringLiteral("Veritabanı Dosyası"), m_file);
    // An unlabelled row showing the full name that recompose composes from the server and folder.
    form->addRow(QString(), m_fullName);

    m_test = keyButton(QStringLiteral("Test Et"), this);
    m_defaults = keyButton(QStringLiteral("Varsayılan Değerler"), this);
    m_save = keyButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = keyButton(QStringLiteral("F6-Vazgeç"), this);
    // Creating a new database or opening another one, as on the first start.
    m_assistant = new QPushButton(QStringLiteral("İlk Kurulum Yardımcısı..."), this);
    // The assistant works on the same session; when it ends as Ready this dialog closes as Saved
    // without running save's checks.
    connect(m_assistant, &QPushButton::clicked, this, [this] {
        FirstRunAssistant assistant(m_session, {}, this);
        if (assistant.exec() == FirstRunAssistant::Ready)
            closeWith(Saved);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_test);
    buttons->addWidget(m_defaults);
    buttons->addWidget(m_assistant);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    // The accounting database of the vouchers, as the accounting program's own settings name it.
    auto* accounting = new QGroupBox(QStringLiteral("Muhasebe Veritabanı"), this);
    m_accServer = new QLineEdit(accounting);
    m_accFolder = new QLineEdit(accounting);
    m_accLayout = new QComboBox(accounting);
    m_accLayout->addItem(QStringLiteral("Her yıl ayrı veritabanı (DFTX<yıl>.GDB)"), QStringLiteral("1"));
    m_accLayout->addItem(QStringLiteral("Tüm yıllar tek veritabanı (DEFTERIX.GDB)"), QStringLiteral("2"));
    m_identityFolder = new QLineEdit(accounting);
    m_accName = new QLineEdit(accounting);
    m_accName->setReadOnly(true);
    m_accTest = keyButton(QStringLiteral("Test Et"), accounting);
    auto* accBrowse = new QToolButton(accounting);
    accBrowse->setText(QStringLiteral("..."));
    auto* accFolderRow = new QHBoxLayout;
    accFolderRow->addWidget(m_accFolder);
    accFolderRow->addWidget(accBrowse);
    auto* accNameRow = new QHBoxLayout;
    accNameRow->addWidget(m_accName, 1);
    accNameRow->addWidget(m_accTest);
    auto* accForm = new QFormLayout(accounting);
    accForm->addRow(QStringLiteral("Ana Makina"), m_accServer);
    accForm->addRow(QStringLiteral("Veritabanı Yolu"), accFolderRow);
    accForm->addRow(QStringLiteral("Veritabanı Düzeni"), m_accLayout);
    accForm->addRow(QStringLiteral("Kimlik Sorgu Klasörü"), m_identityFolder);
    accForm->addRow(QStringLiteral("Veritabanı Dosyası"), accNameRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(accounting);
    layout->addWidget(m_output);
    layout->addLayout(buttons);
    resize(600, 520);

    // The year is watched too, because the per-year accounting name includes it.
    for (QLineEdit* e : { m_server, m_folder, m_year })
        connect(e, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompose);
    connect(browseButton, &QToolButton::clicked, this, &TFRMSYSTEM::browse);
    for (QLineEdit* e : { m_accServer, m_accFolder })
        connect(e, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompose);
    // Switching the layout changes the accounting name, so it recomposes like the text fields.
    connect(m_accLayout, &QComboBox::currentIndexChanged, this, &TFRMSYSTEM::recompose);
    connect(m_accTest, &QPushButton::clicked, this, &TFRMSYSTEM::testAccounting);
    connect(accBrowse, &QToolButton::clicked, this, [this] {
        const QString folder = fileDialogs().folder(this, QStringLiteral("Muhasebe Veritabanı Yolu"), m_accFolder->text());
        if (!folder.isEmpty())
            m_accFolder->setText(folder);
    });
    connect(m_test, &QPushButton::clicked, this, &TFRMSYSTEM::test);
    connect(m_defaults, &QPushButton::clicked, this, &TFRMSYSTEM::defaults);
    connect(m_save, &QPushButton::clicked, this, &TFRMSYSTEM::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(Cancelled); });
}

void TFRMSYSTEM::prepare()
{
    const services::ProgramSettings s = services::loadProgramSettings();
    m_year->setText(s.yil);
    m_folder->setText(s.yol);
    m_server->setText(s.srv);
    // Loading the settings also sets the session's working year to the stored one, even if the
    // dialog is then cancelled.
    m_session.calyil = s.yil;
    const services::AccountingSettings a = services::readAccountingSettings();
    m_accServer->setText(a.srv);
    m_accFolder->setText(a.yol);
    // m_perYearLayout keeps the stored VTSM when oneAccountingDatabase says it is not the
    // single-database layout, so accountingValues can write that value back unchanged; otherwise
    // it holds "1", used if the user switches back to per year.
    m_perYearLayout = services::oneAccountingDatabase(a.vtsm) ? QStringLiteral("1") : a.vtsm;
    m_accLayout->setCurrentIndex(services::oneAccountingDatabase(a.vtsm) ? 1 : 0);
    // The accounting program's NYOL is written from this program's folder each time it is opened.
    m_identityFolder->setText(s.nviyol.isEmpty() ? a.nyol : s.nviyol);
    m_output->clear();
    // setText with the text already there emits no textChanged, so the names are composed here
    // explicitly.
    recompose();
}

void TFRMSYSTEM::recompose()
{
    m_fullName->setText(services::composedDatabaseName(m_server->text(), m_folder->text()));
    // The accounting name comes from the trimmed field values, the same ones that save writes.
    const services::AccountingSettings a = accountingValues();
    // An empty folder is the program's data folder, as the opening reads it.
    m_accName->setText(services::accountingDatabaseName(a.srv, a.yol.isEmpty() ? services::defaultDataFolder() : a.yol, a.vtsm, m_year->text()));
}

services::AccountingSettings TFRMSYSTEM::accountingValues() const
{
    services::AccountingSettings a;
    a.srv = m_accServer->text().trimmed();
    a.yol = m_accFolder->text().trimmed();
    // Index 1 always gives "2". Index 0 gives the kept per-year value, or "1" when none was kept;
    // for example a stored value that oneAccountingDatabase rejects is returned as it was read.
    a.vtsm = m_accLayout->currentIndex() == 1 ? QStringLiteral("2") : (m_perYearLayout.isEmpty() ? QStringLiteral("1") : m_perYearLayout);
    a.nyol = m_identityFolder->text().trimmed();
    return a;
}

void TFRMSYSTEM::testAccounting()
{
    m_output->clear();
    // The test runs on the values typed now, not on the stored ones, so a setting can be tried
    // before "F5-Kayıt".
    for (const QString& line : services::testAccountingDatabase(accountingValues(), m_year->text()).lines)
        m_output->appendPlainText(line);
}

void TFRMSYSTEM::browse()
{
    // The user picks a file, but only its folder is kept, since the file name is fixed; a
    // cancelled chooser returns an empty string and leaves the folder unchanged.
    const QString file = fileDialogs().openFile(this, QStringLiteral("Veritabanı Dosyası"), m_folder->text(),
        QStringLiteral("Veritabanı (PERSONEL.GDB);;GDB (*.GDB *.gdb)"));
    if (!file.isEmpty())
        m_folder->setText(QFileInfo(file).absolutePath());
}

void TFRMSYSTEM::test()
{
    m_output->clear();
    // The output is cleared first so it shows only this run's lines.
    for (const QString& line : services::testDatabaseSettings(m_server->text(), m_folder->text()))
        m_output->appendPlainText(line);
}

void TFRMSYSTEM::defaults()
{
    // Refusing the question changes nothing.
    if (!messages().ask(this, QStringLiteral("DİKKAT! Mevcut Verilerin Değiştirilmesi Programın Çalışmasını "
                                             "Engelleyebilir. Onaylıyormusunuz.?")))
        return;
    // Only the year and folder are reset, to the current calendar year and the default folder; the
    // server stays, and nothing is written until "F5-Kayıt".
    m_year->setText(QString::number(QDate::currentDate().year()));
    m_folder->setText(services::defaultSettingsFolder());
}

void TFRMSYSTEM::save()
{
    // A refusal here stops before anything is written, and the dialog stays open.
    const QString refusal = services::checkDatabaseSettings(m_year->text(), m_server->text(), m_folder->text());
    if (!refusal.isEmpty()) {
        messages().warning(this, refusal);
        return;
    }
    const services::AccountingSettings accountingSettings = accountingValues();
    // The accounting settings are written before the payroll ones, so an error from
    // saveDatabaseSettings leaves them already saved while the dialog stays open.
    services::saveAccountingSettings(accountingSettings);
    // The identity folder is set on the session before the session is passed to
    // saveDatabaseSettings.
    m_session.nviyol = accountingSettings.nyol;
    const QString error = services::saveDatabaseSettings(m_session, m_year->text(), m_server->text(), m_folder->text());
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    closeWith(Saved);
}

} // namespace ui
