// Time to create a payroll database with N demo workers (default 10000): bench_init_demo [N]
#include "db/connection.h"
#include "db/payroll_database.h"
#include "services/shell/demo_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without an argument, 10000 workers.
    const int workers = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The temporary folder and the database in it are removed when dir goes out of scope on
    // return.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QElapsedTimer t;
    t.start();
    QString error = db::createPayrollDatabase(path, QString());
    // The timer keeps running; demo time is later taken as the total minus this schema time.
    const qint64 created = t.elapsed();
    if (error.isEmpty()) {
        db::Connection c(QStringLiteral("bench"));
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
        QSqlDatabase d = c.database();
        if (error.isEmpty())
            error = services::addDemoData(d, { workers, 2026, 3 });
    }
    // Creation, opening and demo data run in that order and stop at the first error, which is
    // printed with exit code 1.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("schema and reference rows: %lld ms\n%d demo workers: %lld ms\ntotal: %lld ms\n",
        static_cast<long long>(created), workers, static_cast<long long>(t.elapsed() - created),
        static_cast<long long>(t.elapsed()));
    return 0;
}
