// The monthly run against the floor any run must pay: bench_run [N]  (default 10000 workers)
//   (a) N ISCMAAS rows of the same width, one prepared statement, one transaction, same driver;
//   (b) the whole run as bordro-cli does it: list, sums, engine, delete, insert, commit.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "services/demo_data.h"
#include "services/monthly_run.h"
#include "services/payroll_record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int workers = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    if (!error.isEmpty())
        return fail(error);
    int rc = 0;
    {
        db::Connection c(QStringLiteral("bench"));
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
        QSqlDatabase d = c.database();
        if (error.isEmpty())
            error = services::addDemoData(d, { workers, 2026, 3 });
        if (!error.isEmpty())
            return fail(error);

        // (a) The bare insert, with the run's own columns and a real record's values.
        services::Selection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        const services::PayrollInputs probe = services::PayrollInputs::load(d, s);
        if (!probe.error().isEmpty() || probe.workers().empty())
            return fail(probe.error());
        QVector<QVariant> record = services::payrollRecord(probe, probe.workers().front(), probe.compute(probe.workers().front()));
        const QStringList& columns = services::payrollRecordColumns();
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const qsizetype yearColumn = columns.indexOf(QStringLiteral("YIL"));
        const qsizetype workerColumn = columns.indexOf(QStringLiteral("PKAYNO"));
        record[yearColumn] = QStringLiteral("1999");
        QElapsedTimer t;
        t.start();
        {
            db::UnitOfWork work(d);
            QSqlQuery q(d);
            if (!q.prepare(QStringLiteral("INSERT INTO ISCMAAS (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','))))
                return fail(q.lastError().text());
            for (int n = 1; n <= workers; ++n) {
                record[workerColumn] = n;
                for (int i = 0; i < record.size(); ++i)
                    q.bindValue(i, record.at(i));
                if (!q.exec())
                    return fail(q.lastError().text());
            }
            error = work.commit();
        }
        const qint64 insertMs = t.elapsed();

        // (b) The whole run.
        t.restart();
        const services::PayrollInputs inputs = services::PayrollInputs::load(d, s);
        const qint64 loadMs = t.elapsed();
        services::RunOptions options;
        options.replaceExisting = true;
        const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, options);
        const qint64 runMs = t.elapsed();
        if (r.status != services::RunOutcome::Status::Written)
            return fail(r.message);
        std::printf("workers: %d\nqueries to gather the run's inputs: %d\n", r.rows, inputs.queryCount());
        std::printf("gathering the inputs: %lld ms\n", static_cast<long long>(loadMs));
        std::printf("bare insert of %d rows: %lld ms\nwhole run: %lld ms\n", workers, static_cast<long long>(insertMs),
            static_cast<long long>(runMs));
        std::printf("run/insert ratio: %.2f\n", insertMs > 0 ? double(runMs) / double(insertMs) : 0.0);
    }
    return rc;
}
