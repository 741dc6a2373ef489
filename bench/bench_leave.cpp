// Bulk leave writes over one unit of N workers (default 10000), each against a bare prepared statement
// writing the same rows in one transaction: bench_leave [N]. Best of five; the last lines are the ratios,
// the attendance transfer's (measured by bench_attendance, run beside it) and the new leave year's.
// One function per measurement, so that a further bulk write is one more pair of them.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/personnel/leave.h"
#include "services/shell/demo_data.h"
#include "sibling_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 5;
const QString kYear = QStringLiteral("2027");

QString exec(QSqlDatabase& d, const QString& sql)
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql);
    if (!e.ok())
        return e.text();
    return work.commit();
}

// Removes the opened year and reads the table through, so that the server collects the deleted rows
// before the next timing, not during it.
QString reset(QSqlDatabase& d)
{
    QString error = exec(d, QStringLiteral("DELETE FROM IZINMIKTAR WHERE YIL='%1'").arg(kYear));
    QSqlQuery q(d);
    if (error.isEmpty())
        error = db::execute(q, QStringLiteral("SELECT COUNT(*) FROM IZINMIKTAR")).text();
    return error;
}

struct Entitlement {
    int pkayno;
    int devir;
};

// The rows a new leave year writes, as the program wrote them once.
std::vector<Entitlement> openedRows(QSqlDatabase& d)
{
    std::vector<Entitlement> rows;
    QSqlQuery q(d);
    db::execute(q, QStringLiteral("SELECT PKAYNO, DEVIR FROM IZINMIKTAR WHERE YIL=? ORDER BY PKAYNO"), { kYear });
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt() });
    return rows;
}

// The same rows through one prepared INSERT in one transaction.
qint64 timeBareInsert(QSqlDatabase& d, const std::vector<Entitlement>& rows, QString& error)
{
    QElapsedTimer t;
    t.start();
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    q.prepare(QStringLiteral("INSERT INTO IZINMIKTAR (PKAYNO, YIL, GUN, DEVIR) VALUES (?,?,?,?)"));
    for (const Entitlement& r : rows) {
        q.bindValue(0, r.pkayno);
        q.bindValue(1, kYear);
        q.bindValue(2, 30);
        q.bindValue(3, r.devir);
        if (!q.exec()) {
            error = db::describeError(q.lastError());
            return -1;
        }
    }
    error = work.commit();
    return t.elapsed();
}

// "Tümünü Aktar" for unit 1.
qint64 timeLeaveYear(QSqlDatabase& d, services::Session& session, int& inserted, QString& error)
{
    QElapsedTimer t;
    t.start();
    const services::BulkResult r = services::openLeaveYear(d, session, 1, kYear.toInt());
    const qint64 elapsed = t.elapsed();
    inserted = r.inserted;
    if (!r.ok())
        error = r.message;
    return elapsed;
}

// Best of the rounds of `measure`, each after a reset.
qint64 best(QSqlDatabase& d, const std::function<qint64(QString&)>& measure, QString& error)
{
    qint64 fastest = -1;
    for (int round = 0; round < kRounds && error.isEmpty(); ++round) {
        const qint64 ms = measure(error);
        if (error.isEmpty())
            error = reset(d);
        if (error.isEmpty())
            fastest = fastest < 0 ? ms : std::min(fastest, ms);
    }
    return fastest;
}

double ratio(qint64 program, qint64 bare) { return bare > 0 ? double(program) / double(bare) : 0.0; }

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int workers = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench"));
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    // Every worker into unit 1: one unit of N workers.
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=1"));
    services::Session session;
    int inserted = 0;
    std::vector<Entitlement> rows;
    if (error.isEmpty()) {
        timeLeaveYear(d, session, inserted, error);
        rows = openedRows(d);
        if (error.isEmpty())
            error = reset(d);
    }
    const qint64 bareInsert = best(d, [&](QString& e) { return timeBareInsert(d, rows, e); }, error);
    const qint64 leaveYear = best(d, [&](QString& e) { return timeLeaveYear(d, session, inserted, e); }, error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The "TÜMÜ" attendance transfer over the same number of workers: its own bench, run beside this one.
    const QStringList attendance = runSiblingBench(QStringLiteral("bench_attendance"), { QString::number(workers) });
    if (attendance.isEmpty() || !attendance.last().startsWith(QLatin1String("attendance/update ratio:"))) {
        std::fprintf(stderr, "bench_attendance did not run\n");
        return 1;
    }
    for (int i = 0; i + 1 < attendance.size(); ++i)
        std::printf("%s\n", qPrintable(attendance[i]));
    std::printf("leave-year rows: %d\nbare prepared INSERT: %lld ms\nnew leave year: %lld ms\n", inserted,
        static_cast<long long>(bareInsert), static_cast<long long>(leaveYear));
    std::printf("%s\n", qPrintable(attendance.last()));
    std::printf("leave-year/insert ratio: %.2f\n", ratio(leaveYear, bareInsert));
    return 0;
}
