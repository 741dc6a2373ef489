// Bulk leave writes over one unit of N workers (default 10000), each against the same work done bare:
// bench_leave [N] [--place disk|tmpfs], the database on the disk and then on tmpfs. Best of five.
//   The new leave year's floor: what it reads, one plain query each (the unit's workers, the year before's
//   entitlements and the leave started in it, the same columns of the same rows), then the same rows
//   through one prepared INSERT in one transaction. The program: services::openLeaveYear with its audit row.
//   The attendance transfer is measured by bench_attendance, run beside it (its figures on both places).
// The last lines are the attendance transfer's ratio and the new leave year's of each place, then the
// worse of them as "leave-year/insert ratio: Y".
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/personnel/leave.h"
#include "services/shell/demo_data.h"
#include "bare_rows.h"
#include "bench_places.h"
#include "sibling_bench.h"

#include <QCoreApplication>
#include <QDate>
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

// The same reads, one plain query each, and the same rows through one prepared INSERT in one transaction.
qint64 timeBareInsert(QSqlDatabase& d, const std::vector<Entitlement>& rows, QString& error)
{
    QElapsedTimer t;
    t.start();
    const QString previous = QString::number(kYear.toInt() - 1);
    if (!readThrough(d, QStringLiteral("SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1"))
        || !readThrough(d, QStringLiteral("SELECT PKAYNO, YIL FROM IZINMIKTAR WHERE YIL=?"), { kYear })
        || !readThrough(d, QStringLiteral("SELECT PKAYNO, GUN, DEVIR FROM IZINMIKTAR WHERE YIL=?"), { previous })
        || !readThrough(d, QStringLiteral("SELECT PKAYNO, MIKTAR FROM IZIN WHERE BASTAR BETWEEN ? AND ?"),
            { QDate(previous.toInt(), 1, 1), QDate(previous.toInt(), 12, 31) })) {
        error = QStringLiteral("bare read");
        return -1;
    }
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
        return -1;
    }
    std::printf("leave-year rows: %d\nbare reads and prepared INSERT: %lld ms\nnew leave year: %lld ms\n", inserted,
        static_cast<long long>(bareInsert), static_cast<long long>(leaveYear));
    std::fflush(stdout);
    return ratio(leaveYear, bareInsert);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const int workers = arguments.size() > 1 && !arguments.at(1).startsWith(u'-') ? arguments.at(1).toInt() : 10000;
    // The "TÜMÜ" attendance transfer over the same number of workers: its own bench, run beside this one
    // on the same places.
    QStringList siblingArguments { QString::number(workers) };
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--place")); at >= 0 && at + 1 < arguments.size())
        siblingArguments << arguments.at(at) << arguments.at(at + 1);
    const QStringList attendance = runSiblingBench(QStringLiteral("bench_attendance"), siblingArguments);
    if (attendance.isEmpty() || !attendance.last().startsWith(QLatin1String("attendance/update ratio:"))) {
        std::fprintf(stderr, "bench_attendance did not run\n");
        return 1;
    }
    for (const QString& line : attendance)
        std::printf("attendance: %s\n", qPrintable(line));
    std::fflush(stdout);
    return measureOnEachPlace(arguments, "leave-year/insert ratio", [workers](const BenchPlace& place, const QStringList&) {
        return measure(place, workers);
    });
}
