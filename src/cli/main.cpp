// bordro-cli: the program's services without a screen, for administrators, automation and tests.
#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "db/connection.h"
#include "db/firebird_service.h"
#include "db/interruption.h"
#include "services/progress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // Before any thread: SIGTERM and SIGINT stop a command the same way, whatever it is doing.
    db::watchStopSignals();
    // Printing lays out text and needs the font database of a GUI application; it never shows a window,
    // so it runs on the offscreen platform and needs no display.
    std::unique_ptr<QCoreApplication> app;
    bool printing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    for (int i = 2; i < argc; ++i)
        printing = printing || std::strcmp(argv[i], "--pdf") == 0; // any command that writes a printout
    if (printing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a desktop session there is no runtime folder; a private one keeps the platform quiet.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-bordro-" + QByteArray::number(getuid());
            QDir().mkpath(QString::fromLocal8Bit(runtime));
            QFile::setPermissions(QString::fromLocal8Bit(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("KEVRA"));
    QCoreApplication::setApplicationName(QStringLiteral("bordro-cli"));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // The pages of a long printout on a terminal.
    cli::TerminalProgress pages;
    std::optional<services::ProgressScope> shownPages;
    if (printing)
        shownPages.emplace(pages.progress());
    const int rc = db::statusAfterStop(cli::dispatch(args));
    db::releaseConnections();
    db::shutdownEngine();
    return rc;
}
