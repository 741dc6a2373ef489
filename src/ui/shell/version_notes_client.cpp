/*
 * Fetches version notes over TCP. start connects, the request is written once the socket is
 * connected, and each complete line is emitted until a line holding only "@" ends the exchange
 * with finished. A single-shot timer, restarted on every line, turns silence into failed. m_done
 * makes finished, failed and abort final, so one start reports at most one outcome.
 */
#include "ui/shell/version_notes_client.h"

namespace ui {

VersionNotesClient::VersionNotesClient(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(QStringLiteral("Versiyon servisi yanıt vermedi.")); });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        const QByteArray request = "VER\r\n\r\nZOLT\r\n" + m_version.toUtf8() + "\r\n";
        m_socket.write(request);
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &VersionNotesClient::readLines);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // The server closing after its last line is not a failure if the end mark came.
        if (!m_done)
            fail(m_socket.errorString());
    });
}

void VersionNotesClient::start(const QString& host, quint16 port, const QString& version)
{
    // Aborting first drops any earlier connection; m_done is cleared only after that.
    abort();
    m_version = version;
    m_done = false;
    m_timer.start(m_timeoutMs);
    m_socket.connectToHost(host, port);
}

void VersionNotesClient::abort()
{
    m_done = true;
    m_timer.stop();
    m_socket.abort();
}

void VersionNotesClient::readLines()
{
    while (!m_done && m_socket.canReadLine()) {
        QString line = QString::fromUtf8(m_socket.readLine());
        // Strips both CR and LF so that a line ending in \r\n compares equal to "@".
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line == QLatin1String("@")) {
            m_done = true;
            m_timer.stop();
            m_socket.disconnectFromHost();
            emit finished();
            return;
        }
        m_timer.start(m_timeoutMs);
        emit lineReceived(line);
    }
}

void VersionNotesClient::fail(const QString& message)
{
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    m_socket.abort();
    emit failed(message);
}

} // namespace ui
