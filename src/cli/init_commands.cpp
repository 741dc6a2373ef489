// init and init-accounting: databases of a new installation.
#include "cli/commands.h"
#include "cli/options.h"

#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/settings.h"
#include "services/demo_data.h"

#include <QDate>
#include <QElapsedTimer>

namespace cli {

int runInit(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("demo") });
    if (!o.ok() || o.value(QStringLiteral("db")).isEmpty()) {
        err(o.error().isEmpty() ? QStringLiteral("Kullanım: bordro-cli init --db PATH [--demo N]") : o.error());
        return Usage;
    }
    const QString path = o.value(QStringLiteral("db"));
    int demo = 0;
    if (o.has(QStringLiteral("demo"))) {
        bool number = false;
        demo = o.value(QStringLiteral("demo")).toInt(&number);
        if (!number || demo < 1 || demo > services::kMaxDemoWorkers) {
            err(QStringLiteral("DİKKAT! --demo 1 ile %1 arasında bir sayı olmalı.").arg(services::kMaxDemoWorkers));
            return Usage;
        }
    }
    QElapsedTimer timer;
    timer.start();
    const QString password = db::databasePassword();
    QString error = db::createPayrollDatabase(path, password);
    if (!error.isEmpty()) {
        err(error);
        return Refused;
    }
    if (demo > 0) {
        const QDate today = QDate::currentDate();
        db::Connection c(QStringLiteral("cli-demo"));
        error = c.open({ path, QStringLiteral("SYSDBA"), password });
        if (error.isEmpty()) {
            QSqlDatabase d = c.database();
            error = services::addDemoData(d, { demo, today.year(), today.month() });
        }
        if (!error.isEmpty()) {
            err(QStringLiteral("Örnek veriler yazılamadı: %1\nVeritabanı örnek verisiz olarak duruyor: %2").arg(error, path));
            return Failed;
        }
    }
    out(QStringLiteral("Veritabanı oluşturuldu: %1%2 (%3 sn)")
            .arg(path, demo > 0 ? QStringLiteral(", %1 örnek işçi").arg(demo) : QString())
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return Ok;
}

int runInitAccounting(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("vtsm") });
    const QString vtsm = o.has(QStringLiteral("vtsm")) ? o.value(QStringLiteral("vtsm")) : QStringLiteral("1");
    if (!o.ok() || o.value(QStringLiteral("db")).isEmpty() || (vtsm != QLatin1String("1") && vtsm != QLatin1String("2"))) {
        err(o.error().isEmpty() ? QStringLiteral("Kullanım: bordro-cli init-accounting --db PATH [--vtsm 1|2]") : o.error());
        return Usage;
    }
    const QString path = o.value(QStringLiteral("db"));
    const QString error = db::createAccountingDatabase(path, db::databasePassword(), vtsm);
    if (!error.isEmpty()) {
        err(error);
        return Refused;
    }
    out(QStringLiteral("Muhasebe veritabanı oluşturuldu: %1 (VTSM %2)").arg(path, vtsm));
    return Ok;
}

} // namespace cli
