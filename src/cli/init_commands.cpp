// init and init-accounting: databases of a new installation.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/shell/database_service.h"
#include "services/shell/demo_data.h"

#include <QDate>
#include <QElapsedTimer>

namespace cli {

// Creates the databases of a new installation: runInit makes the payroll database at --db and can
// fill it with demo workers, and runInitAccounting makes the accounting database with VTSM 1 or 2.
// Each checks all its options first, then calls one service, and prints one confirmation line.
int runInit(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("demo") });
    o.require(QStringLiteral("db"));
    // Zero when --demo is absent, which skips the demo step; a given count must lie between 1 and
    // kMaxDemoWorkers.
    const int demo = o.integer(QStringLiteral("demo"), 1, services::kMaxDemoWorkers, 0, QStringLiteral("örnek işçi sayısı"));
    if (!o.ok())
        return usageError(QStringLiteral("init"), o.error());
    const QString path = o.value(QStringLiteral("db"));
    QElapsedTimer timer;
    timer.start();
    QString error = services::createPayrollDatabase(path);
    // A database that could not be created exits Refused (3), not Failed.
    if (!error.isEmpty()) {
        err(error);
        return Refused;
    }
    if (demo > 0) {
        // The payroll database already exists at this point, so a failure here exits Failed and
        // the message says the database stays, only without demo data.
        error = services::addDemoWorkers(path, demo, QDate::currentDate());
        if (!error.isEmpty()) {
            err(QStringLiteral("Örnek veriler yazılamadı: %1\nVeritabanı örnek verisiz olarak duruyor: %2").arg(error, path));
            return Failed;
        }
    }
    // Elapsed milliseconds shown as seconds with one decimal, e.g. 2345 ms prints "2.3".
    out(QStringLiteral("Veritabanı oluşturuldu: %1%2 (%3 sn)")
            .arg(path, demo > 0 ? QStringLiteral(", %1 örnek işçi").arg(demo) : QString())
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return Ok;
}

int runInitAccounting(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("vtsm") });
    o.require(QStringLiteral("db"));
    // VTSM defaults to "1"; any other text than "1" or "2", e.g. --vtsm 3, is turned into a usage
    // error.
    const QString vtsm = o.has(QStringLiteral("vtsm")) ? o.value(QStringLiteral("vtsm")) : QStringLiteral("1");
    if (vtsm != QLatin1String("1") && vtsm != QLatin1String("2"))
        o.fail(QStringLiteral("--vtsm %1: 1 ya da 2 olmalı").arg(vtsm));
    if (!o.ok())
        return usageError(QStringLiteral("init-accounting"), o.error());
    const QString path = o.value(QStringLiteral("db"));
    const QString error = services::createAccountingDatabase(path, vtsm);
    if (!error.isEmpty()) {
        err(error);
        return Refused;
    }
    out(QStringLiteral("Muhasebe veritabanı oluşturuldu: %1 (VTSM %2)").arg(path, vtsm));
    return Ok;
}

} // namespace cli
