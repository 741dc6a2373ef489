#pragma once
// bordro-cli as a separate program, the way an administrator's script runs it: with a private home
// (its settings folder and working directory), its exit status and both outputs collected.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

struct CliResult {
    int code = -1; // -1 when it crashed, -2 when it was killed after the time allowed
    QString out;
    QString err;
};

inline QProcessEnvironment cliEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    return env;
}

inline void startCli(QProcess& p, const QString& home, const QStringList& args)
{
    p.setProcessEnvironment(cliEnvironment(home));
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
}

inline CliResult finishCli(QProcess& p, int timeoutMs = 120000)
{
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return { -2, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()) };
    }
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

// Runs it to the end with nothing on its standard input.
inline CliResult runCli(const QStringList& args, const QString& home, int timeoutMs = 120000)
{
    QProcess p;
    startCli(p, home, args);
    p.closeWriteChannel();
    return finishCli(p, timeoutMs);
}

} // namespace testing_support
