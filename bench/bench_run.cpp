// The monthly run against the floor any run must pay: bench_run [N]  (default 10000 workers)
//   (a) N ISCMAAS rows of the same width, one prepared statement, one transaction, same driver;
//   (b) the whole run as bordro-cli does it: list, sums, engine, delete, insert, commit.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "services/shell/demo_data.h"
#include "services/payroll/monthly_run.h"
#include "services/payroll/payroll_record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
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
        QVector<QVariant> record;
        QStringList columns;
        for (const auto& [name, value] : services::payrollRecord(probe, probe.workers().front(), probe.compute(probe.workers().front()))) {
            columns << name;
            record << value;
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const qsizetype yearColumn = columns.indexOf(QStringLiteral("YIL"));
        const qsizetype workerColumn = columns.indexOf(QStringLiteral("PKAYNO"));
        // Disk and cache noise is large next to the difference measured: after a warm-up round that is not
        // counted, each side takes the best of five, on the same connection and the same write settings.
        const int rounds = 6;
        qint64 insertMs = -1;
        for (int round = 0; round < rounds; ++round) {
            record[yearColumn] = QString::number(1990 + round);
            QElapsedTimer t;
            t.start();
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
            if (!error.isEmpty())
                return fail(error);
            const qint64 ms = t.elapsed();
            std::printf("bare insert of %d rows: %lld ms%s\n", workers, static_cast<long long>(ms), round == 0 ? " (warm-up)" : "");
            if (round > 0)
                insertMs = insertMs < 0 ? ms : std::min(insertMs, ms);
        }

        // (b) The whole run; the second and third rounds replace the month, as a rerun does.
        qint64 runMs = -1;
        int queries = 0;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer t;
            t.start();
            const services::PayrollInputs inputs = services::PayrollInputs::load(d, s);
            const qint64 loadMs = t.elapsed();
            services::RunOptions options;
            options.replaceExisting = true;
            const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, options);
            const qint64 ms = t.elapsed();
            if (r.status != services::RunOutcome::Status::Written)
                return fail(r.message);
            queries = inputs.queryCount();
            std::printf("whole run of %d workers: %lld ms (inputs %lld ms)%s\n", r.rows, static_cast<long long>(ms),
                static_cast<long long>(loadMs), round == 0 ? " (warm-up)" : "");
            if (round > 0)
                runMs = runMs < 0 ? ms : std::min(runMs, ms);
        }
        std::printf("queries to gather the run's inputs: %d\n", queries);
        std::printf("best bare insert: %lld ms\nbest whole run: %lld ms\n", static_cast<long long>(insertMs),
            static_cast<long long>(runMs));
        std::printf("run/insert ratio: %.2f\n", insertMs > 0 ? double(runMs) / double(insertMs) : 0.0);
    }
    return rc;
}
