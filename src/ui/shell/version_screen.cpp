/*
 * A dialog that shows the version text and the notes streamed for it. Each showing clears the
 * notes and starts the client with the stored host and port and the version label's text, and each
 * received line is appended as it arrives. Failures from the client appear as error messages, and
 * the exit button aborts any request still running.
 */
#include "ui/shell/version_screen.h"

#include "ui/shell/version_notes_client.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace ui {

TFRMVERBILGI::TFRMVERBILGI(QWidget* parent)
    : GuardedDialog(parent)
    , m_client(new VersionNotesClient(this))
{
    setWindowTitle(QStringLiteral("VERSİYON BİLGİSİ"));
    auto* group = new QGroupBox(QStringLiteral("Versiyon Bilgisi"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Versiyon:"), group));
    m_version = new QLabel(group);
    m_version->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(m_version);
    row->addStretch();
    m_notes = new QPlainTextEdit(group);
    m_notes->setReadOnly(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(row);
    groupLayout->addWidget(m_notes);
    auto* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(520, 380);

    // Aborted before closing, so no later line, failure or timeout from this request reaches the
    // closed dialog.
    connect(exit, &QPushButton::clicked, this, [this] {
        m_client->abort();
        closeWith(QDialog::Accepted);
    });
    connect(m_client, &VersionNotesClient::lineReceived, m_notes, &QPlainTextEdit::appendPlainText);
    connect(m_client, &VersionNotesClient::failed, this, [this](const QString& message) { messages().error(this, message); });
}

void TFRMVERBILGI::setVersion(const QString& version) { m_version->setText(version); }

void TFRMVERBILGI::setService(const QString& host, quint16 port)
{
    m_host = host;
    m_port = port;
}

void TFRMVERBILGI::refresh()
{
    m_notes->clear();
    // Without a host nothing is started, and the notes stay empty after the message.
    if (m_host.isEmpty()) {
        messages().error(this, QStringLiteral("Versiyon servisinin adresi tanımlı değil (SERVIS)."));
        return;
    }
    // The version sent is whatever setVersion put in the label, and it may be empty.
    m_client->start(m_host, m_port, m_version->text());
}

void TFRMVERBILGI::showEvent(QShowEvent* event)
{
    GuardedDialog::showEvent(event);
    refresh();
}

} // namespace ui
