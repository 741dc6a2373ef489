// The desktop program as a process: it stops on SIGTERM and SIGINT as "ÇIKIŞ" stops it.
#include "support/test_database.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(DesktopProcess, TerminationSignalsCloseTheProgramCleanly)
{
    testing_support::TestDatabase t(5, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    // Each signal gets a fresh home folder and settings, so one run's state cannot affect the
    // other.
    for (const int signal : { SIGTERM, SIGINT }) {
        QTemporaryDir home;
        {
            QSettings settings(home.path() + QStringLiteral("/.config/KEVRA/ISCI.ini"), QSettings::IniFormat);
            // YOL points the program at the test database's folder and YIL at 2026, so it starts
            // on that data.
            settings.setValue(QStringLiteral("YOL"), t.folder());
            settings.setValue(QStringLiteral("YIL"), QStringLiteral("2026"));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        // Lets the window open without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(QStringLiteral(BORDRO_APP), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        // Long enough for the window, the database connection and the start-up questions.
        program.waitForFinished(4000);
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(program.processId()), signal);
        const bool finished = program.waitForFinished(15000);
        // A program that ignored the signal is killed, so it does not outlive the test.
        if (!finished)
            program.kill();
        EXPECT_TRUE(finished) << "signal " << signal;
        // The default action of SIGTERM or SIGINT would end the process abnormally; a normal exit
        // with code 0 shows the signal was handled as a regular close.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(program.exitCode(), 0) << "signal " << signal;
    }
}

} // namespace
