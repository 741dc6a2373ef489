// Copying a unit of N workers (default 10000) with services::copyUnit against a bare INSERT ... SELECT of
// the same worker rows: bench_unit_copy [N]. Prints both times (best of seven) and their ratio.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/definitions/units.h"
#include "services/shell/demo_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Runs one statement inside its own unit of work and returns an empty string on success, otherwise
// the statement's error text or whatever the commit returns.
QString exec(QSqlDatabase& d, const QString& sql)
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql);
    if (!e.ok())
        return e.text();
    return work.commit();
}

// Reads the table through once so that the server collects the deleted rows before the next timing,
// not during it.
QString sweep(QSqlDatabase& d)
{
    QSqlQuery q(d);
    const db::Error e = db::execute(q, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL"));
    return e.ok() ? QString() : e.text();
}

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
    // Every column of ISCBORBIL except BKOD, read from the field names of a one-row query. The
    // bare insert can then copy each column while setting BKOD itself.
    QStringList columns;
    {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SELECT FIRST 1 * FROM ISCBORBIL"));
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i) != QLatin1String("BKOD"))
                columns << r.fieldName(i);
    }
    // With columns A and B this becomes INSERT INTO ISCBORBIL (BKOD,A,B) SELECT 100,A,B FROM
    // ISCBORBIL WHERE BKOD=1. Unit 100 only holds these copies, and the delete below removes them.
    const QString bare = QStringLiteral("INSERT INTO ISCBORBIL (BKOD,%1) SELECT 100,%1 FROM ISCBORBIL WHERE BKOD=1").arg(columns.join(u','));
    qint64 bestBare = -1, bestCopy = -1;
    int copied = 0;
    // Each round times the bare copy, then copyUnit. It removes what each added and sweeps before
    // the next timing, so both start from the same N rows. The first error ends the rounds.
    for (int round = 0; round < 7 && error.isEmpty(); ++round) {
        QElapsedTimer t;
        t.start();
        error = exec(d, bare);
        // Taken right after the insert's commit, so the delete and the sweep are not counted.
        const qint64 b = t.elapsed();
        if (error.isEmpty())
            error = exec(d, QStringLiteral("DELETE FROM ISCBORBIL WHERE BKOD=100"));
        if (error.isEmpty())
            error = sweep(d);
        if (!error.isEmpty())
            break;
        t.restart();
        const services::UnitResult r = services::copyUnit(d, 1, QStringLiteral("KOPYA"));
        const qint64 u = t.elapsed();
        if (r.outcome != services::Outcome::Done) {
            error = r.message;
            break;
        }
        // Reported count is from the last round.
        copied = r.workers;
        // Removing the new unit restores the single unit of N workers for the next round.
        const services::UnitResult removed = services::deleteUnit(d, r.bkod);
        if (removed.outcome != services::Outcome::Done)
            error = removed.message;
        if (error.isEmpty())
            error = sweep(d);
        // -1 means no round has finished yet, so the first round's time is taken as it is.
        bestBare = bestBare < 0 ? b : std::min(bestBare, b);
        bestCopy = bestCopy < 0 ? u : std::min(bestCopy, u);
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Copy time over bare time, e.g. 450 ms against 150 ms prints 3.00. A 0 ms bare time prints
    // 0.00.
    std::printf("workers copied: %d\nbare INSERT ... SELECT: %lld ms\nunit copy: %lld ms\nratio: %.2f\n", copied,
        static_cast<long long>(bestBare), static_cast<long long>(bestCopy),
        bestBare > 0 ? double(bestCopy) / double(bestBare) : 0.0);
    return 0;
}
