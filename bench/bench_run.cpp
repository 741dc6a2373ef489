// The monthly run against the floor any run must pay: bench_run [N]  (default 10000 workers)
//   (a) N ISCMAAS rows of the same width, one prepared statement, one transaction, same driver: inserted
//       new, then written over themselves;
//   (b) the whole run as bordro-cli does it (list, sums, engine, write, commit) on a new month and again
//       over the stored month. Each run is set against the floor of the same kind of write; the figure
//       reported is the worse of the two.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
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
            record << db::storedValue(value);
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const qsizetype yearColumn = columns.indexOf(QStringLiteral("YIL"));
        const qsizetype workerColumn = columns.indexOf(QStringLiteral("PKAYNO"));
        const qsizetype unitColumn = columns.indexOf(QStringLiteral("BKOD"));
        QStringList assignments;
        for (const QString& column : columns)
            assignments << column + QStringLiteral("=?");
        // Disk and cache noise is large next to the difference measured, and it comes in spells of seconds:
        // each round times the four steps one after the other, so that a slow spell falls on both sides; after
        // a warm-up round that is not counted, each figure is the best of the rounds. Before each step the old
        // row versions left by the step before are collected untimed, so no step pays for another's garbage.
        const int rounds = 8;
        auto best = [](qint64& b, qint64 ms) { b = b < 0 ? ms : std::min(b, ms); };
        auto collect = [&]() {
            QSqlQuery q(d);
            return q.exec(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")) && q.next();
        };

        // (a) The floor: the same rows written bare, once new and once over themselves.
        auto bare = [&](const QString& year, bool update) -> qint64 {
            record[yearColumn] = year;
            QElapsedTimer t;
            t.start();
            db::UnitOfWork work(d);
            QSqlQuery q(d);
            const QString sql = update
                ? QStringLiteral("UPDATE ISCMAAS SET %1 WHERE BKOD=? AND PKAYNO=? AND TUR=? AND YIL=? AND AY=? AND "
                                 "COALESCE(YEVNO,0)=0")
                      .arg(assignments.join(u','))
                : QStringLiteral("INSERT INTO ISCMAAS (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));
            if (!q.prepare(sql))
                return fail(q.lastError().text()), -1;
            for (int n = 1; n <= workers; ++n) {
                record[workerColumn] = n;
                int i = 0;
                for (; i < record.size(); ++i)
                    q.bindValue(i, record.at(i));
                if (update) {
                    for (const QVariant& key : { record.at(unitColumn), QVariant(n), QVariant(QStringLiteral("1")), QVariant(year),
                             QVariant(3) })
                        q.bindValue(i++, key);
                }
                if (!q.exec())
                    return fail(q.lastError().text()), -1;
            }
            error = work.commit();
            if (!error.isEmpty())
                return fail(error), -1;
            return t.elapsed();
        };

        // (b) The whole run as bordro-cli does it: on a month not stored (its rows are removed untimed), then
        // again over the stored month, as a rerun replaces it.
        int queries = 0;
        qint64 loadMs = 0;
        auto whole = [&]() -> qint64 {
            QElapsedTimer t;
            t.start();
            const services::PayrollInputs inputs = services::PayrollInputs::load(d, s);
            loadMs = t.elapsed();
            services::RunOptions options;
            options.replaceExisting = true;
            const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, options);
            if (r.status != services::RunOutcome::Status::Written)
                return fail(r.message), -1;
            queries = inputs.queryCount();
            return t.elapsed();
        };

        qint64 insertMs = -1, updateMs = -1, firstMs = -1, rerunMs = -1, inputsMs = -1;
        for (int round = 0; round < rounds; ++round) {
            const QString year = QString::number(1990 + round);
            qint64 ms[4] = {};
            qint64 inputs[2] = {};
            for (int step = 0; step < 4; ++step) {
                if (step == 2) {
                    QSqlQuery q(d);
                    if (!q.exec(QStringLiteral("DELETE FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND TUR='1'")))
                        return fail(q.lastError().text());
                }
                if (!collect())
                    return fail(QStringLiteral("collect"));
                ms[step] = step < 2 ? bare(year, step == 1) : whole();
                if (ms[step] < 0)
                    return 1;
                if (step >= 2)
                    inputs[step - 2] = loadMs;
            }
            std::printf("round %d%s: bare insert %lld, bare update %lld | run of a new month %lld (inputs %lld), "
                        "run over the stored month %lld (inputs %lld) ms\n",
                round, round == 0 ? " (warm-up)" : "", static_cast<long long>(ms[0]), static_cast<long long>(ms[1]),
                static_cast<long long>(ms[2]), static_cast<long long>(inputs[0]), static_cast<long long>(ms[3]),
                static_cast<long long>(inputs[1]));
            if (round == 0)
                continue;
            best(insertMs, ms[0]);
            best(updateMs, ms[1]);
            best(firstMs, ms[2]);
            best(rerunMs, ms[3]);
            best(inputsMs, std::min(inputs[0], inputs[1]));
        }
        std::printf("queries to gather the run's inputs: %d (best %lld ms)\n", queries, static_cast<long long>(inputsMs));
        const double first = insertMs > 0 ? double(firstMs) / double(insertMs) : 0.0;
        const double rerun = updateMs > 0 ? double(rerunMs) / double(updateMs) : 0.0;
        std::printf("new month: run %lld ms / insert %lld ms = %.2f\n", static_cast<long long>(firstMs),
            static_cast<long long>(insertMs), first);
        std::printf("stored month: run %lld ms / update %lld ms = %.2f\n", static_cast<long long>(rerunMs),
            static_cast<long long>(updateMs), rerun);
        std::printf("run/floor ratio: %.2f\n", std::max(first, rerun));
    }
    return rc;
}
