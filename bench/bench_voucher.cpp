// The salary voucher of a unit of N workers (default 10000) with one per-worker definition, against a
// bare insert of N voucher lines: bench_voucher [N]. (a) N rows inserted into MUHHAR through the
// two-database attachment in one transaction with one prepared statement; (b) the voucher computed
// (services::VoucherService::compute, work lines written) and transferred (voucher, its N+2 lines and
// the stamp on N payroll rows in one two-phase transaction); (c) for comparison, the same rows written bare:
// N work lines and N voucher lines by prepared inserts and the stamp by one update, in one transaction.
// The figure is (b) against (c): the work lines, voucher lines and stamp are all required, so the floor is
// all of them written bare; (b) against (a) is printed beside it. The databases are on the disk and then on
// tmpfs (bench_voucher [N] [--place disk|tmpfs]). Prints the best of the rounds, the statements the
// computation read for N workers and for 10, each place's ratio and last "voucher/same-writes ratio: X",
// the worse of them.
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "db/two_database_transaction.h"
#include "services/accounting/voucher.h"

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

// One unit of `workers` salary rows and its list: the wages, one garnishment line per worker, the net.
QString fill(QSqlDatabase& d, int workers)
{
    QString e = exec(d, QStringLiteral("INSERT INTO BIRIM (BKOD,TUR,BIRIM,MTUR,AKTIF) VALUES (1,'I','MERKEZ','N','A')"));
    const char* definitions[] = {
        "INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,TUR,DUR,HESAP,HESAPDUR,YIL,SNO) VALUES (1,'1','630.01.03.01.01','B','T','YEVTUT','T','2026',1)",
        "INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,TUR,DUR,HESAP,HESAPDUR,YIL,SNO) VALUES (1,'1','333.03.01','A','K','ICRA','A','2026',2)",
        "INSERT INTO ISCNAKTAN (BKOD,NAKTUR,HKOD,TUR,DUR,HESAP,HESAPDUR,YIL,SNO) VALUES (1,'1','103.01','A','C','NET','T','2026',3)",
    };
    for (const char* sql : definitions)
        if (e.isEmpty())
            e = exec(d, QString::fromLatin1(sql));
    db::UnitOfWork work(d);
    db::RowStatement insert(d);
    db::Error error = insert.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,YEVTUT,ICRA,NET) VALUES (1,?,'1','2026',3,?,?,?)"));
    for (int p = 1; p <= workers && error.ok(); ++p)
        error = insert.run({ p, 1000.0 + p, double(1 + p % 50), 1000.0 + p - double(1 + p % 50) });
    if (!error.ok())
        return error.text();
    return e.isEmpty() ? work.commit() : e;
}

// Reads every row of the tables a round changed, so that the old versions its clean-up left are collected
// there and not charged to the next round.
QString collect(QSqlDatabase& d, const QStringList& tables)
{
    for (const QString& table : tables) {
        QSqlQuery q(d);
        if (const db::Error e = db::execute(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); !e.ok())
            return e.text();
    }
    return {};
}

// One bare round through its own two-database attachment: N voucher lines, and with `allWrites` also N
// work lines and the stamp on the payroll rows; `ms` from attaching to the commit.
QString bareWrites(const QString& payrollPath, const QString& accountingPath, int workers, bool allWrites, qint64& ms)
{
    db::TwoDatabaseTransaction tx;
    QElapsedTimer timer;
    timer.start();
    db::Error e = tx.attach({ payrollPath, QStringLiteral("SYSDBA"), QString() }, { accountingPath, QStringLiteral("SYSDBA"), QString() });
    if (e.ok())
        e = tx.start();
    for (int n = 1; allWrites && n <= workers && e.ok(); ++n)
        e = tx.execute(db::TwoDatabaseTransaction::Payroll,
            QStringLiteral("INSERT INTO ISCQRNAK (USRNO,BAGNO,SIRA,MTUR,HESNO,BKAYNO,K1,K2,K3,K4,K5,F1,F2,F3,F4,FT,E1,E2,E3,E4,BORC,ALACAK,"
                           "DUR,TUR,CKOD,ACIK) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            { 0, 1, n, QStringLiteral("1"), QStringLiteral("333.03.01"), 0, QString(), QString(), QString(), QString(), QString(), QString(),
                QString(), QString(), QString(), QString(), QStringLiteral("333"), QStringLiteral("03"), QStringLiteral("01"), QString(), 0.0,
                double(1 + n % 50), QStringLiteral("K"), QStringLiteral("A"), QVariant(), QString() });
    for (int n = 1; n <= workers && e.ok(); ++n)
        e = tx.execute(db::TwoDatabaseTransaction::Accounting,
            QStringLiteral("INSERT INTO MUHHAR (KAYNO,HARNO,HKOD,BKAYNO,BORC,ALACAK) VALUES (?,?,?,?,?,?)"),
            { 1, n, QStringLiteral("333.03.01"), 0, 0.0, double(1 + n % 50) });
    if (allWrites && e.ok())
        e = tx.execute(db::TwoDatabaseTransaction::Payroll,
            QStringLiteral("UPDATE ISCMAAS SET YEVNO=?, ODE='1', YEVKAYNO=? WHERE TUR='1' AND AY=3 AND YIL='2026' AND BKOD=1"), { 1, 1 });
    if (e.ok())
        e = tx.commit();
    ms = timer.elapsed();
    return e.ok() ? QString() : e.text();
}

struct Round {
    qint64 ms = 0;
    qint64 computeMs = 0;
    int queries = 0;
    QString error;
};

// Compute and transfer once; the voucher and the stamp are removed afterwards for the next round.
Round voucher(QSqlDatabase& payroll, QSqlDatabase& accounting)
{
    services::VoucherService service(payroll, services::accountingSide(accounting, QString()));
    services::VoucherRequest r;
    r.mode = 1;
    r.unit = 1;
    r.year = QStringLiteral("2026");
    r.month = 3;
    services::VoucherDraft draft;
    Round round;
    QElapsedTimer timer;
    timer.start();
    const services::VoucherResult computed = service.compute(r, draft);
    if (computed.outcome != services::Outcome::Done) {
        round.error = computed.message;
        return round;
    }
    round.computeMs = timer.elapsed();
    const services::TransferResult t = service.transfer(draft, true);
    round.ms = timer.elapsed();
    round.queries = draft.queries;
    if (t.outcome != services::Outcome::Done)
        round.error = t.message;
    service.discard(draft);
    if (round.error.isEmpty())
        round.error = exec(payroll, QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL, YEVKAYNO=NULL, ODE=NULL"));
    if (round.error.isEmpty())
        round.error = exec(accounting, QStringLiteral("DELETE FROM MUHHAR"));
    if (round.error.isEmpty())
        round.error = exec(accounting, QStringLiteral("DELETE FROM YEVMIYE"));
    if (round.error.isEmpty())
        round.error = collect(payroll, { QStringLiteral("ISCMAAS"), QStringLiteral("ISCQRNAK") });
    if (round.error.isEmpty())
        round.error = collect(accounting, { QStringLiteral("MUHHAR"), QStringLiteral("YEVMIYE") });
    return round;
}

double measure(const BenchPlace& place, int workers)
{
    QTemporaryDir dir(benchFolder(place));
    const QString payrollPath = dir.path() + QStringLiteral("/PERSONEL.GDB");
    const QString accountingPath = dir.path() + QStringLiteral("/DFTX2026.GDB");
    QString error = db::createPayrollDatabase(payrollPath, QString());
    if (error.isEmpty())
        error = db::createAccountingDatabase(accountingPath, QString(), QStringLiteral("1"));
    db::Connection payrollConnection(QStringLiteral("bench-payroll-") + place.name);
    db::Connection accountingConnection(QStringLiteral("bench-accounting-") + place.name);
    if (error.isEmpty())
        error = payrollConnection.open({ payrollPath, QStringLiteral("SYSDBA"), QString() });
    if (error.isEmpty())
        error = accountingConnection.open({ accountingPath, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase payroll = payrollConnection.database();
    QSqlDatabase accounting = accountingConnection.database();
    if (error.isEmpty())
        error = fill(payroll, workers);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }

    constexpr int rounds = 3;
    // (a) The floor: N voucher lines through the same kind of attachment, one transaction. (c) The
    // same rows the voucher writes, written bare: N work lines and N voucher lines by a prepared insert
    // each, and the stamp on the N payroll rows by one update, committed in one transaction; it shows
    // what the writes themselves cost beside the single insert of the floor.
    qint64 bare = -1, sameWrites = -1;
    for (const bool allWrites : { false, true })
        for (int i = 0; i < rounds; ++i) {
            qint64 ms = 0;
            QString e = bareWrites(payrollPath, accountingPath, workers, allWrites, ms);
            if (e.isEmpty())
                e = exec(accounting, QStringLiteral("DELETE FROM MUHHAR"));
            if (e.isEmpty() && allWrites)
                e = exec(payroll, QStringLiteral("DELETE FROM ISCQRNAK"));
            if (e.isEmpty() && allWrites)
                e = exec(payroll, QStringLiteral("UPDATE ISCMAAS SET YEVNO=NULL, YEVKAYNO=NULL, ODE=NULL"));
            if (e.isEmpty())
                e = collect(accounting, { QStringLiteral("MUHHAR") });
            if (e.isEmpty() && allWrites)
                e = collect(payroll, { QStringLiteral("ISCMAAS"), QStringLiteral("ISCQRNAK") });
            if (!e.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(e));
                return -1;
            }
            qint64& best = allWrites ? sameWrites : bare;
            best = best < 0 ? ms : std::min(best, ms);
        }
    qint64 best = -1;
    qint64 computeMs = 0;
    int queries = 0;
    for (int i = 0; i < rounds; ++i) {
        const Round r = voucher(payroll, accounting);
        if (!r.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            return -1;
        }
        if (best < 0 || r.ms < best)
            computeMs = r.computeMs;
        best = best < 0 ? r.ms : std::min(best, r.ms);
        queries = r.queries;
    }
    // The same computation over 10 workers reads as many statements.
    if (const QString e = exec(payroll, QStringLiteral("DELETE FROM ISCMAAS WHERE PKAYNO>10")); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return -1;
    }
    const Round small = voucher(payroll, accounting);
    std::printf("workers: %d\nbare insert of %d lines: %lld ms\nvoucher compute and transfer: %lld ms (compute %lld ms, transfer %lld ms)\n",
        workers, workers, static_cast<long long>(bare), static_cast<long long>(best), static_cast<long long>(computeMs),
        static_cast<long long>(best - computeMs));
    std::printf("statements to compute %d workers: %d; 10 workers: %d\n", workers, queries, small.queries);
    std::printf("the same rows written bare (work lines, voucher lines, stamp): %lld ms\n", static_cast<long long>(sameWrites));
    std::printf("voucher/insert ratio: %.2f\n", bare > 0 ? double(best) / double(bare) : 0.0);
    std::fflush(stdout);
    if (!small.error.isEmpty())
        return -1;
    return sameWrites > 0 ? double(best) / double(sameWrites) : 0.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return measureOnEachPlace(app.arguments(), "voucher/same-writes ratio", [](const BenchPlace& place, const QStringList& arguments) {
        return measure(place, std::clamp(arguments.size() > 1 ? arguments.at(1).toInt() : 10000, 20, 30000));
    });
}
