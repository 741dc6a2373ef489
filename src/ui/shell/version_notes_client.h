#pragma once
// The maker's version-notes service: sends "VER", an empty line, the product code "ZOLT" and the
// version, then reads lines until a line of a single "@".
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

namespace ui {

class VersionNotesClient : public QObject {
    Q_OBJECT
public:
    explicit VersionNotesClient(QObject* parent = nullptr);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void start(const QString& host, quint16 port, const QString& version);
    void abort();

signals:
    void lineReceived(const QString& line);
    void finished();
    void failed(const QString& message);

private:
    void readLines();
    void fail(const QString& message);

    QTcpSocket m_socket;
    QTimer m_timer;
    int m_timeoutMs = 15000;
    QString m_version;
    bool m_done = true;
};

} // namespace ui
