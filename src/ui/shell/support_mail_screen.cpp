/*
 * Builds the support mail form and sends it in steps. activate reads the mail settings and shows
 * the recipient or the reason mail cannot go. send checks the message, asks for the password
 * through askPassword, sends it, and clears the form on success. chooseFile and askPassword start
 * as a file dialog and the TFRMMSIFRE prompt and can be swapped, so send runs without real
 * dialogs. hasUnsavedChanges and discardChanges are GuardedDialog overrides that look only at what
 * the clerk typed.
 */
#include "ui/shell/support_mail_screen.h"

#include "services/files/mail.h"
#include "ui/shell/small_dialogs.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFRMMAIL::TFRMMAIL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("BİZE YAZIN"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_recipient = new QLabel(this);
    m_recipient->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_recipient->setWordWrap(true);
    form->addRow(QStringLiteral("Alıcı"), m_recipient);
    m_subject = new QLineEdit(this);
    m_subject->setMaxLength(100);
    m_subject->setPlaceholderText(QStringLiteral("Bize Yazın"));
    form->addRow(QStringLiteral("Konu"), m_subject);
    m_text = new QPlainTextEdit(this);
    m_text->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Mesaj"), m_text);
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(this);
    m_file->setPlaceholderText(QStringLiteral("(isteğe bağlı)"));
    auto* browse = new QPushButton(QStringLiteral("…"), this);
    browse->setMaximumWidth(32);
    browse->setToolTip(QStringLiteral("Eklenecek dosyayı seçin"));
    auto* clearFile = new QPushButton(QStringLiteral("Kaldır"), this);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    fileRow->addWidget(clearFile);
    form->addRow(QStringLiteral("Ek Dosya"), fileRow);
    layout->addLayout(form, 1);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    m_send = keyButton(QStringLiteral("F5-Gönder"), this);
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Eklenecek Dosya"), QString(), QStringLiteral("Tüm Dosyalar (*)"));
    };
    // The prompt is created on each call, and its empty password after "İptal" becomes the empty
    // result that send treats as not confirmed.
    askPassword = [this](const QString& sender) {
        TFRMMSIFRE prompt(this);
        prompt.prepare(sender);
        prompt.exec();
        return prompt.password();
    };
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = chooseFile();
        if (!chosen.isEmpty())
            m_file->setText(chosen);
    });
    connect(clearFile, &QPushButton::clicked, m_file, &QLineEdit::clear);
    connect(m_send, &QPushButton::clicked, this, &TFRMMAIL::send);
    connect(exit, &QPushButton::clicked, this, [this] { leave(QDialog::Accepted); });
    resize(620, 460);
}

void TFRMMAIL::activate()
{
    m_status->clear();
    // A settings read error replaces the recipient text and disables sending until activate runs
    // again.
    const QString error = services::readSupportMailSettings(m_workspace, m_settings);
    if (!error.isEmpty()) {
        m_recipient->setText(error);
        m_send->setEnabled(false);
        return;
    }
    // Only the settings are checked here; the message is checked when it goes.
    services::SupportMessage probe;
    // A one-character text stops the empty message from being refused, so any refusal here comes
    // from the settings alone; it is shown in place of the recipient, but sending stays enabled
    // and send checks again.
    probe.text = QStringLiteral(".");
    const QString refused = services::checkSupportMail(m_settings, probe);
    m_recipient->setText(refused.isEmpty() ? m_settings.recipient : refused);
    m_send->setEnabled(true);
}

bool TFRMMAIL::send()
{
    services::SupportMessage m;
    m.subject = m_subject->text();
    m.text = m_text->toPlainText();
    m.filePath = m_file->text().trimmed();
    // The real message is checked before the password is asked, so a refused message never opens
    // the prompt.
    if (const QString refused = services::checkSupportMail(m_settings, m); !refused.isEmpty()) {
        messages().warning(this, refused);
        if (m.text.trimmed().isEmpty())
            m_text->setFocus();
        return false;
    }
    m.password = askPassword(m_settings.sender);
    // An empty password, whether cancelled or typed empty, stops here without a message.
    if (m.password.isEmpty())
        return false;
    m_status->setText(QStringLiteral("Gönderiliyor..."));
    // The wait cursor spans only the sending call and is restored before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = services::sendSupportMail(m_settings, m);
    QApplication::restoreOverrideCursor();
    // The password characters are overwritten once sending has finished, on success and on failure
    // alike.
    m.password.fill(QLatin1Char('\0'));
    if (!error.isEmpty()) {
        // The status line keeps only the first line of the error; the message box shows all of it.
        m_status->setText(error.section(QLatin1Char('\n'), 0, 0));
        messages().error(this, error);
        return false;
    }
    m_status->setText(QStringLiteral("%1 adresine gönderildi.").arg(m_settings.recipient));
    messages().info(this, services::kMailSent);
    // Clearing the fields after a send makes hasUnsavedChanges false, so leaving does not ask
    // about the sent text.
    discardChanges();
    return true;
}

// Only the message body counts, so a subject or attached file alone, or a body of blanks, is not
// an unsaved change.
bool TFRMMAIL::hasUnsavedChanges() const { return !m_text->toPlainText().trimmed().isEmpty(); }

void TFRMMAIL::discardChanges()
{
    m_subject->clear();
    m_text->clear();
    m_file->clear();
}

} // namespace ui
