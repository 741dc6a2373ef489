/*
 * Starts a private Firebird server for the tests and stops it again. The constructor checks for
 * root and the installed package, picks a free loopback port and gives three temporary folders to
 * user firebird. It then builds a root folder that links to the installation and has its own
 * configuration and security database, sets a random SYSDBA password with isql while no server
 * runs, and launches the server detached as firebird. Any failed step stores its reason in
 * m_unavailable and returns. stop() ends the process by PID and is called by the destructor and
 * after a failed start.
 */
#include "support/firebird_server.h"

#include <QDir>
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
#include <unistd.h>

namespace testing_support {

namespace {

    // Fixed paths of the installed Firebird 3.0. The constructor reports the server as unavailable
    // when the server or the security database is missing.
    const char* const kServer = "/usr/sbin/firebird";
    const char* const kSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
    const char* const kInstalledRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

    // The folder gets the firebird owner and group and mode 0770. chmod runs only if chown
    // succeeded, and both must succeed.
    bool giveToFirebird(const QString& path, uid_t uid, gid_t gid)
    {
        return chown(QFile::encodeName(path).constData(), uid, gid) == 0
            && chmod(QFile::encodeName(path).constData(), 0770) == 0;
    }

    // The server and its tools run from the test's own root, not the installation's or the program's.
    QProcessEnvironment serverEnvironment(const QString& root, const QString& lockFolder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // FIREBIRD makes the server and isql read their configuration from the test's root, and
        // FIREBIRD_LOCK keeps the lock files in the test's own folder.
        env.insert(QStringLiteral("FIREBIRD"), root);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
        return env;
    }

    // Plugins and messages linked from the installation; the character-set module copied (it is only
    // loaded from a real file); configuration and security database of our own.
    bool buildRoot(const QString& root, int port, uid_t uid, gid_t gid)
    {
        const QString installed = QString::fromLatin1(kInstalledRoot);
        // An entry missing from the installation is skipped, but one that exists and cannot be
        // linked fails the build.
        for (const char* entry : { "plugins", "lib", "UDF", "firebird.msg", "plugins.conf" })
            if (QFile::exists(installed + u'/' + QLatin1String(entry))
                && !QFile::link(installed + u'/' + QLatin1String(entry), root + u'/' + QLatin1String(entry)))
                return false;
        if (!QDir().mkpath(root + QStringLiteral("/intl")))
            return false;
        // These two files must exist: a missing file fails the copy and so the whole build.
        for (const char* entry : { "intl/libfbintl.so", "intl/fbintl.conf" })
            if (!QFile::copy(installed + u'/' + QLatin1String(entry), root + u'/' + QLatin1String(entry)))
                return false;
        const QString security = root + QStringLiteral("/security3.fdb");
        if (!QFile::copy(QString::fromLatin1(kSecurityDb), security))
            return false;
        QFile conf(root + QStringLiteral("/firebird.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // The server listens only on loopback at the chosen port and uses the root's copy of the
        // security database.
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2\n"
                                  "GuardianOption = 0\n")
                       .arg(port)
                       .arg(security)
                       .toLocal8Bit());
        conf.close();
        // Left empty, so the server has no database aliases.
        QFile databases(root + QStringLiteral("/databases.conf"));
        if (!databases.open(QIODevice::WriteOnly))
            return false;
        databases.close();
        // Files created or copied as root go to firebird. Linked entries stay as the installation
        // has them.
        for (const QString& file : { security, root + QStringLiteral("/firebird.conf"), root + QStringLiteral("/databases.conf"),
                 root + QStringLiteral("/intl"), root + QStringLiteral("/intl/libfbintl.so"), root + QStringLiteral("/intl/fbintl.conf") })
            if (chown(QFile::encodeName(file).constData(), uid, gid) != 0)
                return false;
        return true;
    }

} // namespace

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads. Returns 0
// when the socket cannot be made or bound.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
        && getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
        port = ntohs(addr.sin_port);
    close(s);
    return port;
}

// connect succeeds only when something listens on the port; the constructor polls this to see the
// server come up.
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
    // Each early return leaves m_pid at 0, so stop() and the destructor do nothing.
    if (geteuid() != 0) {
        m_unavailable = QStringLiteral("starting a Firebird server needs root");
        return;
    }
    const passwd* user = getpwnam("firebird");
    if (!user || !QFile::exists(QString::fromLatin1(kServer)) || !QFile::exists(QString::fromLatin1(kSecurityDb))) {
        m_unavailable = QStringLiteral("Firebird server package is not installed");
        return;
    }
    m_port = freePort();
    if (m_port == 0) {
        m_unavailable = QStringLiteral("no free port on 127.0.0.1");
        return;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    // The root, the lock folder and the data folder are all given to firebird before the root is
    // filled.
    if (!giveToFirebird(m_root.path(), uid, gid) || !giveToFirebird(m_lock.path(), uid, gid)
        || !giveToFirebird(m_data.path(), uid, gid) || !buildRoot(m_root.path(), m_port, uid, gid)) {
        m_unavailable = QStringLiteral("cannot prepare the server's folders for user firebird");
        return;
    }

    // A fresh SYSDBA password in the server's own copy of the security database, set while it is down.
    m_password = QStringLiteral("t%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(m_root.path(), m_lock.path()));
    // The security database is named by a bare file path, so isql opens it directly without a
    // server.
    isql.start(QStringLiteral("isql-fb"),
        { QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), m_root.path() + QStringLiteral("/security3.fdb") });
    isql.write(QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD '%1' USING PLUGIN Srp;\nCOMMIT;\n")
                   .arg(m_password)
                   .toLatin1());
    isql.closeWriteChannel();
    // Waits up to 30 s. A timeout or a non-zero exit ends the setup with isql's error output as
    // the reason.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        m_unavailable = QStringLiteral("cannot set the SYSDBA password: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        return;
    }
    // The engine run by isql as root may have created files the server must write.
    if (chown(QFile::encodeName(m_root.path() + QStringLiteral("/security3.fdb")).constData(), uid, gid) != 0) {
        m_unavailable = QStringLiteral("cannot give the security database to user firebird");
        return;
    }

    QProcess server;
    server.setProcessEnvironment(serverEnvironment(m_root.path(), m_lock.path()));
    // The test runs as root, so setpriv switches to user and group firebird, with its groups,
    // before starting the server.
    server.setProgram(QStringLiteral("setpriv"));
    server.setArguments({ QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
        QStringLiteral("--init-groups"), QString::fromLatin1(kServer) });
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    // The detached process's PID goes into m_pid, so stop() can end it later.
    if (!server.startDetached(&m_pid)) {
        m_unavailable = QStringLiteral("cannot start the server");
        return;
    }
    // A loaded machine (a parallel build) can take long to start it.
    for (int i = 0; i < 300 && !portOpen(m_port); ++i)
        QThread::msleep(100);
    if (!portOpen(m_port)) {
        // Ends the process that did start, so it does not outlive this object.
        stop();
        m_unavailable = QStringLiteral("the server did not start listening");
    }
}

FirebirdServer::~FirebirdServer() { stop(); }

void FirebirdServer::stop()
{
    // No server was started, or it is already stopped.
    if (m_pid <= 0)
        return;
    const pid_t pid = static_cast<pid_t>(m_pid);
    // The server was started detached, so it is not ours to reap: it is gone once it has no process or
    // only a zombie's (which holds no socket), whoever reaps it.
    const auto running = [pid] {
        // Signal 0 only checks that the process exists.
        if (kill(pid, 0) != 0)
            return false;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // In /proc/PID/stat the state letter follows the ')' that closes the command name and one
        // space. lastIndexOf is used because the name itself may contain ')'. A line that does not
        // fit this form counts as running.
        const qsizetype end = line.lastIndexOf(')');
        return end < 0 || end + 2 >= line.size() || line.at(end + 2) != 'Z';
    };
    const auto waitFor = [&running](int tenths) {
        for (int i = 0; i < tenths && running(); ++i)
            QThread::msleep(100);
    };
    // SIGTERM first with up to 10 s to exit, then SIGKILL with another 10 s.
    kill(pid, SIGTERM);
    waitFor(100);
    // Killed, it still takes a moment to let go of its port.
    if (running()) {
        kill(pid, SIGKILL);
        waitFor(100);
    }
    // Reset so that a second call, such as the destructor after an explicit stop(), does nothing.
    m_pid = 0;
}

} // namespace testing_support
