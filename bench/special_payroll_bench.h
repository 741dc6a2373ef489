#pragma once
// A special payroll of a unit of N workers against the same work done bare, for bench_special (the bonus)
// and bench_education (the education aid): the floor reads what the computation reads, one plain query
// each (the month's rows of the unit with the same columns and joins, the year's rows of its workers
// the prior bases come from, the month's rows the insurance month is taken from, the institution's
// switches, the rates, the stored keys, and the kind's own reads), then one prepared UPDATE of the N
// rows in one transaction setting the columns the payroll writer sets (the row's own and the others it
// clears). The program: services::computeSpecial and services::writeSpecial with its audit row.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/shell/demo_data.h"
#include "services/special/special_entries.h"
#include "services/special/special_payroll.h"

#include "bare_rows.h"
#include "bench_places.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>


inline QString exec(QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    db::UnitOfWork work(d);
    QSqlQuery q(d);
    const db::Error e = db::execute(q, sql, values);
    if (!e.ok())
        return e.text();
    return work.commit();
}

// Reads the rows through once so that the server collects old row versions before the next timing.
inline bool sweep(QSqlDatabase& d)
{
    QSqlQuery q(d);
    return q.exec(QStringLiteral("SELECT COUNT(*), SUM(NET) FROM ISCMAAS")) && q.next();
}

// What differs between the special payrolls a bench times: the kind, how its month is made and filled,
// and what else its computation reads.
struct SpecialBench {
    services::SpecialKind kind = services::SpecialKind::Bonus;
    const char* name = "bonus compute";
    // Makes the unit's month of the kind's rows and fills what the clerk enters; "" when done.
    std::function<QString(QSqlDatabase&, int unit)> prepareMonth;
    // The kind's own reads besides the rows, bare (the bonus has none).
    std::function<bool(QSqlDatabase&)> ownReads;
};

inline services::SpecialRequest specialMonth(services::SpecialKind kind, int unit)
{
    services::SpecialRequest r;
    r.kind = kind;
    r.year = QStringLiteral("2026");
    r.month = 3;
    r.unit = unit;
    return r;
}

// The columns a bonus or education-aid row is written with, as the payroll writer replaces it.
inline const QStringList kColumns { "PKOD", "YEVMIYE", "ODE", "ODENO", "ODETAR", "YEVTUT", "SSKMATRAH", "SIGHI", "SIGHD", "ISSIZI",
    "ISSIZD", "GELTOP", "GVMAT", "GVOR", "GELVER", "GVMAT1", "GELVER1", "GELVERKES", "DVMAT", "DAMVER", "DAMVER1",
    "DAMVERKES", "KESTOP", "NET", "CG", "KES1", "SAKDER", "SAKTUT" };
inline const QStringList kKeys { "BKOD", "PKAYNO", "YIL", "AY", "TUR" };

// What computing the month of unit 1 reads, bare: one plain query each, the same columns of the same rows.
inline bool bareReads(QSqlDatabase& d, const QString& tur)
{
    const QString year = QStringLiteral("2026");
    const QString workers = QStringLiteral("(SELECT W.PKAYNO FROM ISCMAAS W WHERE W.YIL='2026' AND W.AY=3 AND W.TUR='%1' AND W.BKOD=1)").arg(tur);
    return readThrough(d, QStringLiteral("SELECT FMSSKMAT, IKRSSKMAT FROM PTANIM"))
        && readThrough(d, QStringLiteral("SELECT * FROM ISCKANOR WHERE YIL=? AND DNM='1'"), { year })
        && readThrough(d, QStringLiteral("SELECT * FROM VEROR WHERE YIL=? AND DON='1'"), { year })
        && readThrough(d,
            QStringLiteral(
                "SELECT M.BKOD, M.PKAYNO, M.YIL, M.AY, M.TUR, M.PKOD, M.YEVMIYE, M.CG, M.KES1, M.FMHI1, M.FMCT1, M.FMPZ1, "
                "M.FMBY1, M.KAZ1, M.KAZ2, M.KAZ3, M.KAZA1, M.KAZA2, M.KAZA3, M.YEVNO, M.ODE, M.ODENO, M.ODETAR, "
                "M.YG, M.YEMEK, M.KAZ4, M.KAZ5, M.KAZ6, M.KAZ7, M.KAZ8, M.KAZ9, M.KAZ10, M.KAZA4, M.KAZA5, M.KAZA6, M.KAZA7, "
                "M.KAZA8, M.KAZA9, M.KAZA10, M.SENDIKA, S.ADI, S.SOYADI, S.SSN, S.TCKNO, S.EMSNO, S.BHN, U.BIRIM, U.MTUR, "
                "B.ISSIG, B.SAKDER, B.KISZAMAN FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                "LEFT JOIN BIRIM U ON U.BKOD=M.BKOD AND U.TUR='I' LEFT JOIN ISCBORBIL B ON B.PKAYNO=M.PKAYNO AND B.BKOD=M.BKOD "
                "WHERE M.YIL=? AND M.AY=3 AND M.TUR='%1' AND M.BKOD=1").arg(tur),
            { year })
        && readThrough(d, QStringLiteral("SELECT PKAYNO, TUR, AY, GVMAT, GVMAT1 FROM ISCMAAS WHERE YIL=? AND PKAYNO IN ") + workers, { year })
        && readThrough(d,
            QStringLiteral("SELECT PKAYNO, BKOD, TUR, AY, SSKMATRAH, GELVER, GELVERKES, DAMVER, DAMVERKES, GELVER1, DAMVER1 "
                           "FROM ISCMAAS WHERE YIL=? AND AY=3 AND PKAYNO IN ")
                + workers,
            { year })
        && readThrough(d, QStringLiteral("SELECT BKOD, PKAYNO FROM ISCMAAS WHERE YIL=? AND AY=3 AND TUR=? AND BKOD=1"), { year, tur });
}

inline double measureSpecial(const SpecialBench& bench, const BenchPlace& place, int workers)
{
    const QString tur = services::specialKindCode(bench.kind);
    QTemporaryDir dir(benchFolder(place));
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench-") + place.name);
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = services::addDemoData(d, { workers, 2026, 3 });
    // Every worker in unit 1 but ten in unit 2: the query count of both sizes is compared.
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=1"));
    if (error.isEmpty())
        error = exec(d, QStringLiteral("UPDATE ISCBORBIL SET BKOD=2 WHERE PKAYNO IN (SELECT FIRST 10 PKAYNO FROM ISCBORBIL ORDER BY PKAYNO DESC)"));
    for (int unit : { 1, 2 })
        if (error.isEmpty())
            error = bench.prepareMonth(d, unit);
    int rows = 0;
    {
        QSqlQuery q(d);
        if (error.isEmpty() && q.exec(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='%1' AND BKOD=1").arg(tur)) && q.next())
            rows = q.value(0).toInt();
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }

    services::Session session;
    session.izl = QStringLiteral("E");
    session.udur = QStringLiteral("E");
    session.usr = QStringLiteral("BENCH");
    services::SpecialWriteOptions options;
    options.audit = services::specialAudit(session, bench.kind);
    options.unitText = QStringLiteral("1");

    QStringList assignments;
    for (const QString& column : kColumns)
        assignments << column + QStringLiteral("=?");
    for (const QString& column : otherStoredColumns(d, QStringLiteral("ISCMAAS"), kColumns + kKeys))
        assignments << column + QStringLiteral("=NULL");
    const QString update = QStringLiteral("UPDATE ISCMAAS SET %1 WHERE BKOD=? AND PKAYNO=? AND TUR='%2' AND YIL=? AND AY=? AND COALESCE(YEVNO,0)=0")
                               .arg(assignments.join(u','), tur);
    std::vector<int> keys;
    {
        QSqlQuery q(d);
        q.exec(QStringLiteral("SELECT PKAYNO FROM ISCMAAS WHERE TUR='%1' AND BKOD=1 ORDER BY PKAYNO").arg(tur));
        while (q.next())
            keys.push_back(q.value(0).toInt());
    }

    // (a) The floor: the same rows read bare, then updated bare with one prepared statement in one transaction.
    auto bare = [&](int round) -> qint64 {
        QElapsedTimer t;
        t.start();
        if (!bareReads(d, tur) || (bench.ownReads && !bench.ownReads(d))) {
            error = QStringLiteral("bare read");
            return -1;
        }
        db::UnitOfWork work(d);
        QSqlQuery q(d);
        if (!q.prepare(update)) {
            error = q.lastError().text();
            return -1;
        }
        for (int pkayno : keys) {
            int i = 0;
            q.bindValue(i++, QString::number(pkayno));
            for (; i < kColumns.size(); ++i)
                q.bindValue(i, i >= 2 && i <= 4 ? QVariant() : QVariant(1000.0 + round + i));
            for (const QVariant& key : { QVariant(1), QVariant(pkayno), QVariant(QStringLiteral("2026")), QVariant(3) })
                q.bindValue(i++, key);
            if (!q.exec()) {
                error = q.lastError().text();
                return -1;
            }
        }
        error = work.commit();
        return error.isEmpty() ? t.elapsed() : -1;
    };
    // (b) the compute of unit 1: read, compute, write with the audit row.
    int queries = 0;
    auto whole = [&]() -> qint64 {
        QElapsedTimer t;
        t.start();
        const services::SpecialPayroll p = services::computeSpecial(d, specialMonth(bench.kind, 1));
        if (!p.error.isEmpty()) {
            error = p.error;
            return -1;
        }
        const services::SpecialOutcome o = services::writeSpecial(d, p, options);
        if (!o.ok()) {
            error = o.message;
            return -1;
        }
        queries = p.queries;
        return t.elapsed();
    };

    qint64 bestBare = -1, bestWhole = -1;
    const int rounds = 6;
    for (int round = 0; round < rounds; ++round) {
        if (!sweep(d))
            return std::fprintf(stderr, "sweep\n"), -1;
        const qint64 b = bare(round);
        if (b < 0 || !sweep(d))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), -1;
        const qint64 w = whole();
        if (w < 0)
            return std::fprintf(stderr, "%s\n", qPrintable(error)), -1;
        std::printf("round %d%s: bare update %lld ms, %s %lld ms\n", round, round == 0 ? " (warm-up)" : "",
            static_cast<long long>(b), bench.name, static_cast<long long>(w));
        if (round == 0)
            continue;
        bestBare = bestBare < 0 ? b : std::min(bestBare, b);
        bestWhole = bestWhole < 0 ? w : std::min(bestWhole, w);
    }
    const services::SpecialPayroll small = services::computeSpecial(d, specialMonth(bench.kind, 2));
    std::printf("rows: %d\nstatements to compute %d rows: %d; 10 rows: %d\n", rows, rows, queries, small.queries);
    std::printf("bare reads and UPDATE: %lld ms\n%s: %lld ms\n", static_cast<long long>(bestBare), bench.name,
        static_cast<long long>(bestWhole));
    std::fflush(stdout);
    return bestBare > 0 ? double(bestWhole) / double(bestBare) : 0.0;
}

