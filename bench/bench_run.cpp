// The monthly run against the floor any run must pay: bench_run [N] [--place disk|tmpfs]  (default 10000
// workers, the database on the disk and then on tmpfs).
//   The floor holds the same work done bare: the run's inputs read with one plain query each (the worker
//   list's columns of the same rows, the month's overtime hours, the year's stored rows the sums and orders
//   come from, the open orders, the small definition tables, the month's stored keys), then the N ISCMAAS
//   rows of the run's width written with one prepared statement in one transaction: inserted new, then
//   written over themselves (every stored column the run sets, those it clears included).
//   The run is the whole of it as bordro-cli does it (inputs, engine, write, totals, commit) on a new month
//   and again over the stored month. Each is set against the floor of the same kind of write; a place's
//   figure is the worse of the two, and the worse place is printed last.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/payroll_input_rows.h"
#include "db/query.h"
#include "bare_rows.h"
#include "bench_places.h"
#include "services/shell/demo_data.h"
#include "services/payroll/monthly_run.h"
#include "services/payroll/payroll_record.h"
#include "services/shell/calendar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

double fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return -1;
}

// The run's inputs read bare, one plain query each: the same columns of the same rows.
bool bareInputs(QSqlDatabase& d, const services::Selection& s)
{
    QVariantList values;
    const QString workers = db::PayrollInputRows::workerListQuery(services::payrollScope(s), values);
    const QVariantList period { s.year, s.month };
    return readThrough(d, QStringLiteral("SELECT SDUR, FMSSKMAT, SENGVER, ASUCISTISNA, FMDUR, TUR, GUNSAAT, IKESDUR, HBORKESDUR FROM PTANIM"))
        && readThrough(d, QStringLiteral("SELECT * FROM ISCKANOR WHERE YIL=? AND DNM=?"), { s.year, services::halfYear(s.month) })
        && readThrough(d, QStringLiteral("SELECT * FROM VEROR WHERE YIL=? AND DON=?"), { s.year, services::halfYear(s.month) })
        && readThrough(d, QStringLiteral("SELECT HNO, PTUR, TUR, AG, GT, KAZ1, SIG, GV, IND, DV, ADI FROM ISCHESTUR WHERE DUR='V'"))
        && readThrough(d, QStringLiteral("SELECT HARNO, KESADI FROM ISCKES WHERE AKTIF='E'"))
        && readThrough(d, QStringLiteral("SELECT SENKOD, ORN, HTUR, HESAP, SENDIKA FROM SENDIKA WHERE TUR='I'"))
        && readThrough(d, QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I'"))
        && readThrough(d, workers, values)
        && readThrough(d, QStringLiteral("SELECT BKOD, PKAYNO, FMGUN, FMCT, FMPZ, FMBY FROM ISCFMES WHERE YIL=? AND AY=?"), period)
        && readThrough(d,
            QStringLiteral("SELECT PKAYNO, TUR, AY, GVMAT, GVMAT1, HIZBOR, ICRA, ICRANO FROM ISCMAAS WHERE YIL=? AND "
                           "((TUR<>'1' AND AY<=?) OR (TUR='1' AND AY<?))"),
            { s.year, s.month, s.month })
        && readThrough(d, QStringLiteral("SELECT PKAYNO, HARNO, TUTAR, KESTUT FROM ICRA WHERE DUR='D'"))
        && readThrough(d, QStringLiteral("SELECT PKAYNO, BASTAR, TUTAR, KESTUT FROM HIZBOR WHERE DUR='D'"))
        && readThrough(d, QStringLiteral("SELECT BKOD, PKAYNO FROM ISCMAAS WHERE YIL=? AND AY=? AND TUR='1'"), period);
}

double measure(const BenchPlace& place, int workers)
{
    QTemporaryDir dir(benchFolder(place));
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    if (!error.isEmpty())
        return fail(error);
    db::Connection c(QStringLiteral("bench-") + place.name);
    error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    if (!error.isEmpty())
        return fail(error);

    // The bare write, with the run's own columns and a real record's values.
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
    // A row written over itself sets every stored column: those the run does not carry are cleared.
    const QStringList cleared = otherStoredColumns(d, QStringLiteral("ISCMAAS"), columns);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const qsizetype yearColumn = columns.indexOf(QStringLiteral("YIL"));
    const qsizetype workerColumn = columns.indexOf(QStringLiteral("PKAYNO"));
    const qsizetype unitColumn = columns.indexOf(QStringLiteral("BKOD"));
    QStringList assignments;
    for (const QString& column : columns)
        assignments << column + QStringLiteral("=?");
    for (const QString& column : std::as_const(cleared))
        assignments << column + QStringLiteral("=NULL");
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

    // The floor: the inputs read bare, then the same rows written bare, once new and once over themselves.
    qint64 readMs = 0;
    auto bare = [&](const QString& year, bool update) -> qint64 {
        record[yearColumn] = year;
        QElapsedTimer t;
        t.start();
        if (!bareInputs(d, s))
            return fail(QStringLiteral("bare read")), -1;
        readMs = t.elapsed();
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

    // The whole run as bordro-cli does it: on a month not stored (its rows are removed untimed), then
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

    qint64 insertMs = -1, updateMs = -1, firstMs = -1, rerunMs = -1, inputsMs = -1, bareReadMs = -1;
    for (int round = 0; round < rounds; ++round) {
        const QString year = QString::number(1990 + round);
        qint64 ms[4] = {};
        qint64 reads[4] = {};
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
                return -1;
            reads[step] = step < 2 ? readMs : loadMs;
        }
        std::printf("round %d%s: floor of a new month %lld (read %lld), of the stored month %lld (read %lld) | run of a "
                    "new month %lld (inputs %lld), over the stored month %lld (inputs %lld) ms\n",
            round, round == 0 ? " (warm-up)" : "", static_cast<long long>(ms[0]), static_cast<long long>(reads[0]),
            static_cast<long long>(ms[1]), static_cast<long long>(reads[1]), static_cast<long long>(ms[2]),
            static_cast<long long>(reads[2]), static_cast<long long>(ms[3]), static_cast<long long>(reads[3]));
        if (round == 0)
            continue;
        best(insertMs, ms[0]);
        best(updateMs, ms[1]);
        best(firstMs, ms[2]);
        best(rerunMs, ms[3]);
        best(bareReadMs, std::min(reads[0], reads[1]));
        best(inputsMs, std::min(reads[2], reads[3]));
    }
    std::printf("queries to gather the run's inputs: %d (best %lld ms; read bare %lld ms)\n", queries,
        static_cast<long long>(inputsMs), static_cast<long long>(bareReadMs));
    const double first = insertMs > 0 ? double(firstMs) / double(insertMs) : 0.0;
    const double rerun = updateMs > 0 ? double(rerunMs) / double(updateMs) : 0.0;
    std::printf("new month: run %lld ms / read and insert %lld ms = %.2f\n", static_cast<long long>(firstMs),
        static_cast<long long>(insertMs), first);
    std::printf("stored month: run %lld ms / read and update %lld ms = %.2f\n", static_cast<long long>(rerunMs),
        static_cast<long long>(updateMs), rerun);
    std::fflush(stdout);
    return std::max(first, rerun);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "run/floor ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, arguments.size() > 1 ? arguments.at(1).toInt() : 10000);
    });
}
