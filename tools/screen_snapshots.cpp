// Pictures of what a clerk sees, for comparing two versions of the program side by side:
//   screen-snapshots FOLDER OUTDIR
// FOLDER holds the payroll database PERSONEL.GDB (sign-in switched off); the program's settings are written
// under HOME, so run it with a private HOME. Writes main_window.png, TFRMMBOR.png and the rate screens
// TFRMKANTAN.png and TFRMVERTAN.png into OUTDIR; with
// --more also the monthly screen's second page, the single-worker view, the summary and a file dialog.
#include "db/connection.h"
#include "ui/definitions/rate_legal_screen.h"
#include "ui/definitions/rate_tax_screen.h"
#include "ui/payroll/monthly_payroll_screen.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "ui/payroll/worker_breakdown.h"
#include "ui/shell/main_window.h"
#include "ui/toolkit/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3 && !(argc == 4 && QByteArray(argv[3]) == "--more")) {
        std::fprintf(stderr, "screen-snapshots FOLDER OUTDIR [--more]\n");
        return 2;
    }
    const bool more = argc == 4;
    if (more)
        ui::installTurkishTranslations(app);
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

    // The rate screens on the working year's first half.
    session.donem = QStringLiteral("1");
    ui::TFRMKANTAN legal(session, db::payrollConnection().database(), &window);
    legal.activate();
    legal.show();
    app.processEvents();
    ok = legal.grab().save(out + QStringLiteral("/TFRMKANTAN.png")) && ok;
    legal.hide();
    ui::TFRMVERTAN tax(session, db::payrollConnection().database(), &window);
    tax.activate();
    tax.show();
    app.processEvents();
    ok = tax.grab().save(out + QStringLiteral("/TFRMVERTAN.png")) && ok;
    tax.hide();
    if (!more)
        return ok ? 0 : 1;

    if (auto* pages = monthly.findChild<QTabWidget*>()) {
        pages->setCurrentIndex(1);
        app.processEvents();
        ok = monthly.grab().save(out + QStringLiteral("/TFRMMBOR-2.png")) && ok;
        pages->setCurrentIndex(0);
    }
    ui::TFRMPBOR1 single(&monthly);
    ui::BreakdownData d;
    d.worker = monthly.currentWorker();
    d.line = monthly.currentLine();
    d.inputs = monthly.inputs();
    single.open(d, [d](int) { return d; });
    single.show();
    app.processEvents();
    ok = single.grab().save(out + QStringLiteral("/TFRMPBOR1.png")) && ok;
    single.hide();

    // The summary opens modally: picture it once it is up, then close it.
    ui::TFRMMICMAL summary(db::payrollConnection().database(), &window);
    QTimer::singleShot(300, [&] {
        ok = summary.grab().save(out + QStringLiteral("/TFRMMICMAL.png")) && ok;
        summary.closeWith(QDialog::Accepted);
    });
    summary.open(1, QStringLiteral("2026"), 3, 0, monthly.periodText());

    QFileDialog files(&window, QStringLiteral("PDF olarak kaydet"), folder, QStringLiteral("PDF (*.pdf)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.show();
    app.processEvents();
    ok = files.grab().save(out + QStringLiteral("/file_dialog.png")) && ok;
    return ok ? 0 : 1;
}
