// The minimum-living-allowance list of a unit of N workers (default 10000) in December against a plain
// read of the same rows: bench_allowance_list [N] [--place disk|tmpfs], the database on the disk and then
// on tmpfs. (a) The floor: what the list reads, one plain query each, read through: the year's salary rows
// ("1") of the unit with the list's columns, the workers' names, the units' names and the tax rates;
// (b) services::allowanceList of December, twelve months per worker. Prints the best of the rounds, the
// statements the list ran for N workers and for 10, each place's ratio and last "list/select ratio: X",
// the worse of them.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/shell/demo_data.h"
#include "services/special/allowance_list.h"

#include "bare_rows.h"
#include "bench_places.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

QString exec(QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql, values);
    if (!e.ok())
        return e.text();
    return work.commit();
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
        error = services::addDemoData(d, { workers, 2026, 12 });
    // Every worker in unit 1 but ten in unit 2, each with a salary row of every month that paid the allowance.
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=1"));
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=2 WHERE PKAYNO IN (SELECT FIRST 10 PKAYNO FROM ISCBORBIL ORDER BY PKAYNO DESC)"));
    if (error.isEmpty())
        error = exec(d, QStringLiteral("DELETE FROM ISCMAAS"));
    for (int month = 1; month <= 12 && error.isEmpty(); ++month)
        error = exec(d,
            QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, VIADE, MHALI, ESI, DIGCOC) "
                           "SELECT BKOD, PKAYNO, '1', '2026', ?, PKOD, 1000 + MOD(PKAYNO, 300), IIF(MOD(PKAYNO, 2)=0, 'E', 'B'), 'H', "
                           "MOD(PKAYNO, 5) FROM ISCBORBIL"),
            { month });
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }

    // (a) The floor: the year's salary rows of the unit's workers with the list's columns, the names and the
    // rates, read through once.
    auto select = [&]() -> qint64 {
        QElapsedTimer t;
        t.start();
        if (!readThrough(d, QStringLiteral("SELECT * FROM VEROR WHERE YIL='2026' AND DON='2'"))
            || !readThrough(d, QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I'"))
            || !readThrough(d, QStringLiteral("SELECT PKAYNO, ADI, SOYADI FROM SICIL"))
            || !readThrough(d, QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.AY, M.VIADE, M.PKOD, M.MHALI, M.ESI, M.COC1, M.COC2, "
                                              "M.DIGCOC FROM ISCMAAS M WHERE M.TUR='1' AND M.YIL='2026' AND M.BKOD=1"))) {
            error = QStringLiteral("select failed");
            return -1;
        }
        return t.elapsed();
    };
    // (b) The list of December with its twelve months.
    int queries = 0;
    size_t rows = 0;
    auto list = [&]() -> qint64 {
        QElapsedTimer t;
        t.start();
        const services::AllowanceList l = services::allowanceList(d, QStringLiteral("2026"), 12, 1);
        if (!l.error.isEmpty()) {
            error = l.error;
            return -1;
        }
        queries = l.queries;
        rows = l.rows.size();
        return t.elapsed();
    };
    qint64 bestSelect = -1, bestList = -1;
    for (int round = 0; round < 3; ++round) {
        const qint64 a = select();
        const qint64 b = list();
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return -1;
        }
        bestSelect = bestSelect < 0 ? a : std::min(bestSelect, a);
        bestList = bestList < 0 ? b : std::min(bestList, b);
    }
    const services::AllowanceList small = services::allowanceList(d, QStringLiteral("2026"), 12, 2);
    std::printf("workers: %zu in unit 1, %zu in unit 2\n", rows, small.rows.size());
    std::printf("select of the year's rows: %lld ms\n", static_cast<long long>(bestSelect));
    std::printf("allowance list: %lld ms\n", static_cast<long long>(bestList));
    std::printf("statements: %d for %zu workers, %d for %zu\n", queries, rows, small.queries, small.rows.size());
    std::fflush(stdout);
    return double(bestList) / double(std::max<qint64>(1, bestSelect));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "list/select ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, std::clamp(arguments.size() > 1 ? arguments.at(1).toInt() : 10000, 20, 30000));
    });
}
