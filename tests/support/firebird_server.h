#pragma once
// A Firebird server on loopback for the tests that need what only a server shows. It runs from a root
// folder of its own (configuration, a copy of the security database, a free port), as user firebird with
// a fresh SYSDBA password, and is stopped by its PID: nothing of the machine's installation changes.
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // Empty when the server runs; otherwise why it could not be started (the test skips or fails on it).
    const QString& unavailable() const { return m_unavailable; }
    const QString& password() const { return m_password; }
    qint64 pid() const { return m_pid; }
    // A folder the server may create database files in.
    QString dataFolder() const { return m_data.path(); }
    int port() const { return m_port; }
    // "127.0.0.1/port": put before ":/path" to name a database on this server.
    QString host() const { return QStringLiteral("127.0.0.1/%1").arg(m_port); }
    void stop();

private:
    QString m_unavailable;
    QString m_password;
    qint64 m_pid = 0;
    int m_port = 0;
    QTemporaryDir m_root;
    QTemporaryDir m_lock;
    QTemporaryDir m_data;
};

// True when something accepts connections on 127.0.0.1:port.
bool portOpen(int port);
// A port on 127.0.0.1 that nothing listens on now.
int freePort();

} // namespace testing_support
