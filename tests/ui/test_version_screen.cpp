// The version screen's line exchange with the notes service, against a small server on loopback.
#include "ui/shell/version_notes_client.h"
#include "ui/shell/version_screen.h"
#include "widget_testing.h"

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Answers every client with `reply` once it has read four request lines.
class NotesServer {
public:
    // Listening on port 0 lets the system pick a free loopback port, which port() reports.
    explicit NotesServer(QByteArray reply)
        : m_reply(std::move(reply))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = m_server.nextPendingConnection();
            // `request` is shared by all connections, and lines are taken only once they are
            // complete. The reply goes out when the count reaches exactly four, so a fifth line
            // never triggers it again.
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                while (s->canReadLine())
                    request << QString::fromUtf8(s->readLine()).trimmed();
                if (request.size() == 4)
                    s->write(m_reply);
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QStringList request;

private:
    QTcpServer m_server;
    QByteArray m_reply;
};

// Runs a local event loop until the client reports finished (true), reports failed, or five
// seconds pass (both false). Using `loop` as the connection context drops these links when the
// loop goes away.
bool waitFor(ui::VersionNotesClient* client)
{
    QEventLoop loop;
    bool finished = false;
    QObject::connect(client, &ui::VersionNotesClient::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(client, &ui::VersionNotesClient::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return finished;
}

TEST(VersionScreen, SendsFourLinesAndShowsTheNotesUpToTheEndMark)
{
    ui_testing::RecordedMessages messages;
    // The lines after the "@" end mark must never reach the notes.
    NotesServer server("24.001 sürümü\r\n- Yeni bordro ekranı\r\n\r\n@\r\nSONRA GELEN\r\n");
    ui::TFRMVERBILGI screen;
    screen.setVersion(QStringLiteral("24.001"));
    screen.setService(QStringLiteral("127.0.0.1"), server.port());
    screen.notes()->setPlainText(QStringLiteral("eski"));
    screen.refresh();
    // refresh clears the old notes at once, before any reply arrives.
    EXPECT_TRUE(screen.notes()->toPlainText().isEmpty());
    ASSERT_TRUE(waitFor(screen.client()));
    // The request is four lines: "VER", an empty line, "ZOLT" and the version set above.
    EXPECT_EQ(server.request, (QStringList { QStringLiteral("VER"), QString(), QStringLiteral("ZOLT"), QStringLiteral("24.001") }));
    // CRLF becomes LF. The empty line before "@" leaves the trailing newline, and "@" plus "SONRA
    // GELEN" are dropped.
    EXPECT_EQ(screen.notes()->toPlainText(), QStringLiteral("24.001 sürümü\n- Yeni bordro ekranı\n"));
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(VersionScreen, ConnectionFailureIsReportedAndTheScreenStays)
{
    ui_testing::RecordedMessages messages;
    // The probe listens and is destroyed at the end of the block. That leaves a port nobody
    // listens on, so connecting to it fails.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    ui::TFRMVERBILGI screen;
    screen.setVersion(QStringLiteral("24.001"));
    screen.setService(QStringLiteral("127.0.0.1"), closedPort);
    screen.refresh();
    EXPECT_FALSE(waitFor(screen.client()));
    EXPECT_EQ(messages.texts.size(), 1);

    // A server that never sends the end mark does not hold the screen forever.
    NotesServer silent("bir satır\r\n");
    // The 200 ms limit is far below waitFor's five seconds, so `failed` arrives first. The notes
    // keep the one line already received, and the timeout message is shown.
    screen.client()->setTimeout(200);
    screen.setService(QStringLiteral("127.0.0.1"), silent.port());
    screen.refresh();
    EXPECT_FALSE(waitFor(screen.client()));
    EXPECT_EQ(screen.notes()->toPlainText(), QStringLiteral("bir satır"));
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Versiyon servisi yanıt vermedi."));
}

} // namespace
