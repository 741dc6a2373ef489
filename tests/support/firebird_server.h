#pragma once
// A Firebird server on 127.0.0.1:3050 for the tests that need what only a server shows. Started as user
// firebird with a fresh SYSDBA password, stopped by its PID.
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
    void stop();

private:
    QString m_unavailable;
    QString m_password;
    qint64 m_pid = 0;
    QTemporaryDir m_lock;
    QTemporaryDir m_data;
};

// True when something accepts connections on 127.0.0.1:port.
bool portOpen(int port);

} // namespace testing_support
