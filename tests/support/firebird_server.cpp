#include "support/firebird_server.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

    const char* const kServer = "/usr/sbin/firebird";
    const char* const kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";

    bool giveToFirebird(const QString& path, uid_t uid, gid_t gid)
    {
        return chown(QFile::encodeName(path).constData(), uid, gid) == 0
            && chmod(QFile::encodeName(path).constData(), 0770) == 0;
    }

    // The server and its tools must see the installed configuration, not the program's private one.
    QProcessEnvironment serverEnvironment(const QString& lockFolder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD"));
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        return env;
    }

} // namespace

bool portOpen(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool open = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return open;
}

FirebirdServer::FirebirdServer()
{
    if (geteuid() != 0) {
        m_unavailable = QStringLiteral("starting a Firebird server needs root");
        return;
    }
    const passwd* user = getpwnam("firebird");
    if (!user || !QFile::exists(QString::fromLatin1(kServer)) || !QFile::exists(QString::fromLatin1(kSecurityDb))) {
        m_unavailable = QStringLiteral("Firebird server package is not installed");
        return;
    }
    if (portOpen(3050)) {
        m_unavailable = QStringLiteral("another server already listens on 127.0.0.1:3050");
        return;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    QProcess::execute(QStringLiteral("install"),
        { QStringLiteral("-d"), QStringLiteral("-o"), QStringLiteral("firebird"), QStringLiteral("-g"),
            QStringLiteral("firebird"), QStringLiteral("-m"), QStringLiteral("0770"), QStringLiteral("/run/firebird3.0") });
    if (!giveToFirebird(m_lock.path(), uid, gid) || !giveToFirebird(m_data.path(), uid, gid)) {
        m_unavailable = QStringLiteral("cannot prepare folders for user firebird");
        return;
    }

    // A fresh SYSDBA password, set while the server is down.
    m_password = QStringLiteral("t%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(QStringLiteral("/tmp/firebird")));
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QString::fromLatin1(kSecurityDb) });
    isql.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n")
                   .arg(m_password)
                   .toLatin1());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_unavailable = QStringLiteral("cannot set the SYSDBA password: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return;
    }

    QProcess server;
    server.setProcessEnvironment(serverEnvironment(m_lock.path()));
    server.setProgram(QStringLiteral("setpriv"));
    server.setArguments({ QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
        QStringLiteral("--init-groups"), QString::fromLatin1(kServer) });
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    if (!server.startDetached(&m_pid)) {
        m_unavailable = QStringLiteral("cannot start the server");
        return;
    }
    for (int i = 0; i < 100 && !portOpen(3050); ++i)
        QThread::msleep(100);
    if (!portOpen(3050)) {
        stop();
        m_unavailable = QStringLiteral("the server did not start listening");
    }
}

FirebirdServer::~FirebirdServer() { stop(); }

void FirebirdServer::stop()
{
    if (m_pid <= 0)
        return;
    const pid_t pid = static_cast<pid_t>(m_pid);
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) {
        waitpid(pid, nullptr, WNOHANG);
        QThread::msleep(100);
    }
    if (kill(pid, 0) == 0)
        kill(pid, SIGKILL);
    m_pid = 0;
}

} // namespace testing_support
