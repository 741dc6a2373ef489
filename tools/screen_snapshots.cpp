// Pictures of what a clerk sees, for comparing two versions of the program side by side:
//   screen-snapshots FOLDER OUTDIR
// FOLDER holds the payroll database PERSONEL.GDB (sign-in switched off); the program's settings are written
// under HOME, so run it with a private HOME. Writes main_window.png and TFRMMBOR.png into OUTDIR.
#include "ui/payroll/monthly_payroll_screen.h"
#include "ui/shell/main_window.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "screen-snapshots FOLDER OUTDIR\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
        s.setValue(QStringLiteral("YOL"), folder);
        s.setValue(QStringLiteral("YIL"), QStringLiteral("2026"));
    }
    ui::TFRMMENU window;
    window.openDatabase();
    if (!window.runStartupSequence())
        return 1;
    window.resize(1100, 720);
    window.show();
    app.processEvents();
    bool ok = window.grab().save(out + QStringLiteral("/main_window.png"));

    services::Session session = window.session();
    session.calyil = QStringLiteral("2026");
    session.ay = 3;
    session.ibkod = 1;
    ui::TFRMMBOR monthly(session, &window);
    monthly.activate();
    monthly.resize(1280, 760);
    monthly.show();
    app.processEvents();
    ok = monthly.grab().save(out + QStringLiteral("/TFRMMBOR.png")) && ok;
    return ok ? 0 : 1;
}
