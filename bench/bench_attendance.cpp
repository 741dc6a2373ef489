// The "TÜMÜ" attendance transfer over N workers (default 10000) against a bare prepared UPDATE of the
// same rows in one transaction: bench_attendance [N] [--place disk|tmpfs], the database on the disk and
// then on tmpfs. The floor: one prepared UPDATE per row (the transfer reads nothing first); the program:
// services::transferAttendance over every unit, the two alternating which goes first. Prints the best of
// the rounds, the statements the transfer ran for N rows and for a unit of ten, each place's ratio and
// last "attendance/update ratio: X", the worse of them.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/personnel/attendance.h"
#include "services/shell/demo_data.h"

#include "bench_places.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString exec(QSqlDatabase& d, const QString& sql)
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql);
    if (!e.ok())
        return e.text();
    return work.commit();
}

bool sweep(QSqlDatabase& d)
{
    QSqlQuery q(d);
    return q.exec(QStringLiteral("SELECT COUNT(*), SUM(SG) FROM ISCBORBIL")) && q.next();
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
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=1, MDUR='E'"));
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=2 WHERE PKAYNO IN (SELECT FIRST 10 PKAYNO FROM ISCBORBIL ORDER BY PKAYNO DESC)"));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    std::vector<std::pair<int, int>> keys;
    {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SELECT PKAYNO, BKOD FROM ISCBORBIL WHERE MDUR<>'H'"));
        while (q.next())
            keys.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    }
    db::AttendanceValues values;
    values.sg = core::Money::lira(30);
    values.cg = core::Money::lira(28);
    values.yg = core::Money::lira(22);

    // The two alternate which goes first, five rounds each; each figure is the best round.
    qint64 bare = -1, transfer = -1;
    const auto timeBare = [&](int round) -> qint64 {
        sweep(d);
        QElapsedTimer t;
        t.start();
        db::UnitOfWork work(d);
        db::PreparedStatement update(d, QStringLiteral("UPDATE ISCBORBIL SET SG=?, CG=?, YG=?, EGUNNDN=? WHERE PKAYNO=? AND BKOD=?"));
        for (const auto& [pk, bk] : keys)
            if (!update.run({ 30.0 - round % 3, 28.0, 22.0, QStringLiteral(""), pk, bk }))
                break;
        if (!update.error().isEmpty() || !work.commit().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(update.error()));
            return -1;
        }
        return t.nsecsElapsed();
    };
    const auto timeTransfer = [&](int round) -> qint64 {
        sweep(d);
        QElapsedTimer t;
        t.start();
        values.sg = core::Money::lira(27 - round % 3);
        if (const QString e = services::transferAttendance(d, 0, values); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return -1;
        }
        return t.nsecsElapsed();
    };
    for (int round = 0; round < 10; ++round) {
        qint64 a = 0, b = 0;
        if (round % 2 == 0) {
            a = timeBare(round);
            b = timeTransfer(round);
        } else {
            b = timeTransfer(round);
            a = timeBare(round);
        }
        if (a < 0 || b < 0)
            return -1;
        bare = bare < 0 ? a : std::min(bare, a);
        transfer = transfer < 0 ? b : std::min(transfer, b);
    }
    // The statements one transfer runs, over every unit and over the unit of ten.
    services::TransferReport all, ten;
    services::transferAttendance(d, 0, values, &all);
    services::transferAttendance(d, 2, values, &ten);
    std::printf("rows: %zu\n", keys.size());
    std::printf("bare prepared UPDATE: %.1f ms\n", double(bare) / 1e6);
    std::printf("TÜMÜ transfer: %.1f ms\n", double(transfer) / 1e6);
    std::printf("statements per transfer: %d for %d rows, %d for %d rows\n", all.statements, all.rows, ten.statements, ten.rows);
    std::fflush(stdout);
    return double(transfer) / double(bare);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "attendance/update ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, std::max(20, arguments.size() > 1 ? arguments.at(1).toInt() : 10000));
    });
}
