// The minimum-living-allowance list of a unit of N workers (default 10000) in December against a plain
// read of the same rows: bench_allowance_list [N]. (a) one SELECT of the year's salary rows ("1") of the
// unit's workers, read through; (b) services::allowanceList of December, twelve months per worker.
// Prints the best of the rounds, the statements the list ran for N workers and for 10, and last
// "list/select ratio: X".
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/shell/demo_data.h"
#include "services/special/allowance_list.h"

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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int workers = std::clamp(argc > 1 ? std::atoi(argv[1]) : 10000, 20, 30000);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench"));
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
        return 1;
    }

    // (a) The floor: the year's salary rows of the unit's workers, read through once.
    auto select = [&]() -> qint64 {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(d);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.AY, M.VIADE, M.MHALI, M.ESI, M.DIGCOC FROM ISCMAAS M "
                                   "WHERE M.TUR='1' AND M.YIL='2026' AND M.BKOD=1"))) {
            error = QStringLiteral("select failed");
            return -1;
        }
        double sum = 0;
        while (q.next())
            sum += q.value(3).toDouble();
        return sum > 0 ? t.elapsed() : -1;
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
            return 1;
        }
        bestSelect = bestSelect < 0 ? a : std::min(bestSelect, a);
        bestList = bestList < 0 ? b : std::min(bestList, b);
    }
    const services::AllowanceList small = services::allowanceList(d, QStringLiteral("2026"), 12, 2);
    std::printf("workers: %zu in unit 1, %zu in unit 2\n", rows, small.rows.size());
    std::printf("select of the year's rows: %lld ms\n", static_cast<long long>(bestSelect));
    std::printf("allowance list: %lld ms\n", static_cast<long long>(bestList));
    std::printf("statements: %d for %zu workers, %d for %zu\n", queries, rows, small.queries, small.rows.size());
    std::printf("list/select ratio: %.2f\n", double(bestList) / double(std::max<qint64>(1, bestSelect)));
    return 0;
}
