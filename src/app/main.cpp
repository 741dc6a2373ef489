// bordro: the desktop program.
#include "services/shell/version_check.h"
#include "ui/shell/main_window.h"
#include "ui/shell/single_instance.h"
#include "ui/shell/splash_screen.h"
#include "ui/shell/termination.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KEVRA"));
    QApplication::setApplicationName(QStringLiteral("ISCI"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ui::installTurkishTranslations(app);

    ui::TSPLASH splash;
    splash.showNow();

    // No message box over the splash: it closes first.
    if (!ui::takeInstanceLock()) {
        splash.close();
        ui::messages().warning(nullptr, ui::kAlreadyRunningMessage);
        splash.showNow();
    }
    splash.setVersionCaption(QStringLiteral("Ver:") + services::kProgramVersion + QLatin1Char('.') + services::kBuildLabel);
    splash.repaint();

    ui::TFRMMENU window;
    // Closes as "ÇIKIŞ" does: the window state is written back and both connections are closed.
    const auto closeProgram = [&window] {
        window.close();
        QCoreApplication::exit(0);
    };
    ui::closeOnTerminationSignals(closeProgram);
    window.openDatabase();
    ui::closeOnTerminationSignals(closeProgram);
    splash.close();
    window.show();
    // The start-up sequence also runs on activation; a window manager that never activates it must not
    // leave the program without its sequence.
    QTimer::singleShot(0, &window, [&window] { window.runStartupSequence(); });
    if (window.terminated())
        return 0;
    return app.exec();
}
