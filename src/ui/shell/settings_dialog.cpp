#include "ui/shell/settings_dialog.h"

#include "db/settings.h"
#include "services/shell/startup.h"
#include "ui/shell/first_run_assistant.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QDate>
#include <QFileDialog>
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
    m_year->setInputMask(QStringLiteral("9999;_"));
    m_year->setMaximumWidth(80);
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
    form->addRow(QString(), m_fullName);

    m_test = keyButton(QStringLiteral("Test Et"), this);
    m_defaults = keyButton(QStringLiteral("Varsayılan Değerler"), this);
    m_save = keyButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = keyButton(QStringLiteral("F6-Vazgeç"), this);
    // Creating a new database or opening another one, as on the first start.
    m_assistant = new QPushButton(QStringLiteral("İlk Kurulum Yardımcısı..."), this);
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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_output);
    layout->addLayout(buttons);
    resize(560, 340);

    for (QLineEdit* e : { m_server, m_folder, m_year })
        connect(e, &QLineEdit::textChanged, this, &TFRMSYSTEM::recompose);
    connect(browseButton, &QToolButton::clicked, this, &TFRMSYSTEM::browse);
    connect(m_test, &QPushButton::clicked, this, &TFRMSYSTEM::test);
    connect(m_defaults, &QPushButton::clicked, this, &TFRMSYSTEM::defaults);
    connect(m_save, &QPushButton::clicked, this, &TFRMSYSTEM::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(Cancelled); });
}

void TFRMSYSTEM::prepare()
{
    const db::ProgramSettings s = db::loadProgramSettings();
    m_year->setText(s.yil);
    m_folder->setText(s.yol);
    m_server->setText(s.srv);
    m_session.calyil = s.yil;
    m_output->clear();
    recompose();
}

void TFRMSYSTEM::recompose() { m_fullName->setText(services::composedDatabaseName(m_server->text(), m_folder->text())); }

void TFRMSYSTEM::browse()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Veritabanı Dosyası"), m_folder->text(),
        QStringLiteral("Veritabanı (PERSONEL.GDB);;GDB (*.GDB *.gdb)"));
    if (!file.isEmpty())
        m_folder->setText(QFileInfo(file).absolutePath());
}

void TFRMSYSTEM::test()
{
    m_output->clear();
    for (const QString& line : services::testDatabaseSettings(m_server->text(), m_folder->text()))
        m_output->appendPlainText(line);
}

void TFRMSYSTEM::defaults()
{
    if (!messages().ask(this, QStringLiteral("DİKKAT! Mevcut Verilerin Değiştirilmesi Programın Çalışmasını "
                                             "Engelleyebilir. Onaylıyormusunuz.?")))
        return;
    m_year->setText(QString::number(QDate::currentDate().year()));
    m_folder->setText(services::defaultSettingsFolder());
}

void TFRMSYSTEM::save()
{
    const QString refusal = services::checkDatabaseSettings(m_year->text(), m_server->text(), m_folder->text());
    if (!refusal.isEmpty()) {
        messages().warning(this, refusal);
        return;
    }
    const QString error = services::saveDatabaseSettings(m_session, m_year->text(), m_server->text(), m_folder->text());
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    closeWith(Saved);
}

} // namespace ui
