// The archive listing of a year against a bare fetch of the same rows: bench_archive [N] [--place
// disk|tmpfs]. N workers (default 10000) with twelve stored salary months, inserted directly; the database
// on the disk and then on tmpfs. (a) The floor: what the listing reads, one plain query each: the units'
// names, the workers' names, the year's rows joined with SICIL with the columns the archive grid shows,
// and the year's totals (one SUM of the printed columns); (b) services::listArchive: the same rows into
// the grid's rows in the names' order and the year's totals. Prints the best of the rounds, the statements
// a listing runs for the year and for one worker, each place's ratio and last "archive/fetch ratio: X",
// the worse of them.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/printouts/archive.h"
#include "services/payroll/monthly_run.h"
#include "services/shell/demo_data.h"

#include "bare_rows.h"
#include "bench_places.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Twelve months of every worker's unit row, amounts varying by worker and month.
QString storeYear(QSqlDatabase& d)
{
    db::UnitOfWork work(d);
    std::vector<std::pair<int, int>> workers;
    {
        QSqlQuery q(d);
        if (const db::Error e = db::execute(q, QStringLiteral("SELECT BKOD, PKAYNO FROM ISCBORBIL")); !e.ok())
            return e.text();
        while (q.next())
            workers.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    }
    db::RowStatement insert(d);
    if (const db::Error e = insert.prepare(QStringLiteral(
            "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, YEVMIYE, CG, SG, YEVTUT, SSKMATRAH, SIGHI, SIGHD, ISSIZI, ISSIZD, "
            "GVMAT, GELVER, DAMVER, GELTOP, KESTOP, NET, ODE, KAZA1, KESA1) VALUES (?,?,'1','2026',?,?,?,30,30,?,?,?,?,?,?,?,?,?,?,?,?,'2','İKRAMİYE','AİDAT')"));
        !e.ok())
        return e.text();
    for (int month = 1; month <= 12; ++month)
        for (const auto& [bkod, pkayno] : workers) {
            const double wage = 1000 + (pkayno % 500) + month;
            const double gross = wage * 30;
            const db::Error e = insert.run({ bkod, pkayno, month, QString::number(pkayno), wage, gross, gross, gross * 0.14,
                gross * 0.155, gross * 0.01, gross * 0.02, gross * 0.85, gross * 0.12, gross * 0.00759, gross * 1.175,
                gross * 0.3, gross * 0.875 });
            if (!e.ok())
                return e.text();
        }
    return work.commit();
}

// The units' and workers' names, the year's rows with the grid's columns and the year's totals, read and
// dropped; the number of rows of the year.
int bareFetch(QSqlDatabase& d)
{
    QStringList sums;
    for (const QString& c : services::periodTotalColumns())
        sums << QStringLiteral("SUM(%1)").arg(c.section(u':', 0, 0));
    if (!readThrough(d, QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I'"))
        || !readThrough(d, QStringLiteral("SELECT PKAYNO, ADI, SOYADI FROM SICIL"))
        || !readThrough(d, QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS WHERE YIL=?").arg(sums.join(u',')), { QStringLiteral("2026") }))
        return -1;
    QSqlQuery q(d);
    if (!db::execute(q, QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.AY, M.TUR, M.PKOD, S.ADI||' '||S.SOYADI, S.SSN, M.YEVMIYE, M.GELTOP, "
                                       "M.KESTOP, M.NET, M.ODE, M.ODENO, M.ODETAR FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                                       "WHERE M.YIL=?"),
            { QStringLiteral("2026") })
             .ok())
        return -1;
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < 14; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

double measure(const BenchPlace& place, int workers)
{
    QTemporaryDir dir(benchFolder(place));
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench-") + place.name);
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    if (error.isEmpty())
        error = storeYear(d);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }

    services::ArchiveFilter year;
    year.year = QStringLiteral("2026");
    qint64 fetchBest = -1, listBest = -1;
    int fetched = 0, listed = 0, statements = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        fetched = bareFetch(d);
        const qint64 f = t.elapsed();
        t.restart();
        const services::ArchiveListing l = services::listArchive(d, year);
        const qint64 a = t.elapsed();
        if (!l.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(l.error));
            return -1;
        }
        listed = int(l.rows.size());
        statements = l.statements;
        fetchBest = fetchBest < 0 ? f : std::min(fetchBest, f);
        listBest = listBest < 0 ? a : std::min(listBest, a);
    }
    services::ArchiveFilter one = year;
    QSqlQuery q(d);
    q.exec(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS"));
    q.next();
    one.pkayno = q.value(0).toInt();
    const services::ArchiveListing small = services::listArchive(d, one);

    std::printf("workers: %d, stored rows of the year: %d, listed: %d\n", workers, fetched, listed);
    std::printf("bare fetch joined with SICIL: %lld ms\narchive listing with totals: %lld ms\n", static_cast<long long>(fetchBest),
        static_cast<long long>(listBest));
    std::printf("statements per listing: year %d; one worker (%zu rows) %d\n", statements, small.rows.size(), small.statements);
    std::fflush(stdout);
    return fetchBest > 0 ? double(listBest) / double(fetchBest) : 0.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "archive/fetch ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, std::max(20, arguments.size() > 1 ? arguments.at(1).toInt() : 10000));
    });
}
