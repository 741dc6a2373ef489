// The payroll lists over a year of N workers (default 10000): bench_lists [N] [--place disk|tmpfs]. Twelve
// salary months are inserted directly, with the month's difference, bonus and overtime rows of March; the
// database on the disk and then on tmpfs. Measures (a) the floor: what the bank list reads, one plain
// query each (the institution's row, March's salary rows with the list's columns joined with SICIL and
// BIRIM, March's difference, bonus and overtime rows with the columns added to them), (b) the bank list of
// BORDRO LİSTELERİ for March over every unit with all three add switches; prints the best of three rounds,
// the statements each listing ran for N workers and for 10, then the lines of bench_archive (the archive
// listing with its totals; run beside it, prefixed "archive: "), each place's ratio and last
// "lists/fetch ratio: X" (the bank list over its floor, the worse place).
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/printouts/lists.h"

#include "bare_rows.h"
#include "bench_places.h"
#include "sibling_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

QString fill(QSqlDatabase& d, int workers)
{
    db::UnitOfWork work(d);
    db::PreparedStatement unit(d, QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (?, 'I', ?, ?, 'A')"));
    for (int b = 1; b <= 3; ++b)
        unit.run({ b, QStringLiteral("BİRİM %1").arg(b), b == 3 ? QStringLiteral("S") : QStringLiteral("N") });
    db::PreparedStatement sicil(d, QStringLiteral("INSERT INTO SICIL (PKAYNO, TUR, TCKNO, ADI, SOYADI, BHN) VALUES (?, 'I', ?, ?, ?, ?)"));
    db::RowStatement rows(d);
    db::Error e = rows.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, GVMAT, SSKMATRAH) "
                                              "VALUES (?, ?, ?, '2026', ?, ?, ?, 1000, 1000)"));
    for (int p = 1; p <= workers && e.ok(); ++p) {
        sicil.run({ p, QString::number(10000000000LL + p), QStringLiteral("İŞÇİ%1").arg(p), QStringLiteral("SOYADI%1").arg(p % 97),
            QStringLiteral("TR%1").arg(p) });
        const int bkod = 1 + p % 3;
        for (int m = 1; m <= 12 && e.ok(); ++m)
            e = rows.run({ bkod, p, QStringLiteral("1"), m, QString::number(p), 1000.0 + p % 100 });
        for (const char* tur : { "2", "3", "4" })
            if (e.ok())
                e = rows.run({ bkod, p, QString::fromLatin1(tur), 3, QString::number(p), 50.0 });
    }
    if (!e.ok())
        return e.text();
    if (!unit.error().isEmpty() || !sicil.error().isEmpty())
        return unit.error() + sicil.error();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("UPDATE PTANIM SET FMDUR='A'")))
        return QStringLiteral("PTANIM");
    return work.commit();
}

// (a) The floor: the rows the bank list reads, read to the end.
qint64 bareFetch(QSqlDatabase& d, int& rows)
{
    QElapsedTimer t;
    t.start();
    const QVariantList month { QStringLiteral("2026"), 3 };
    if (!readThrough(d, QStringLiteral("SELECT FIRST 1 * FROM PTANIM"))
        || !readThrough(d,
            QStringLiteral("SELECT M.PKAYNO, M.BKOD, M.TUR, M.PKOD, S.ADI, S.SOYADI, S.TCKNO, S.SSN, S.BHN, U.MTUR, U.BIRIM, M.NET, "
                           "M.SSKMATRAH FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) LEFT JOIN BIRIM U ON "
                           "(U.BKOD=M.BKOD AND U.TUR='I') WHERE M.YIL=? AND M.AY=? AND M.TUR='1'"),
            month)
        || !readThrough(d,
            QStringLiteral("SELECT PKAYNO, BKOD, TUR, NET, CG, SSKMATRAH, SIGHI, SIGHD, ISSIZI, ISSIZD, GVMAT, GELVER, DVMAT, DAMVER "
                           "FROM ISCMAAS WHERE YIL=? AND AY=? AND TUR IN ('2','3','4')"),
            month))
        return -1;
    QSqlQuery q(d);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YIL='2026' AND AY=3"));
    rows = q.next() ? q.value(0).toInt() : 0;
    return t.elapsed();
}

services::ListRequest bankRequest()
{
    services::ListRequest r;
    r.kind = services::ListKind::Bank;
    r.year = QStringLiteral("2026");
    r.month = 3;
    r.addBonus = r.addDifference = r.addOvertime = true;
    return r;
}

// (b) The bank list of the month over every unit with all add switches.
qint64 bankList(QSqlDatabase& d, int& rows, int& statements)
{
    QElapsedTimer t;
    t.start();
    const services::PayrollList l = services::readPayrollList(d, bankRequest());
    rows = static_cast<int>(l.rows.rows.size());
    statements = l.ok() ? l.statements : -1;
    return t.elapsed();
}


double measure(const BenchPlace& place, int workers, int& statements, int& small)
{
    std::printf("workers: %d, stored rows: %d\n", workers, workers * 15);
    {
        // The statements of the same listing for 10 workers.
        QTemporaryDir dir(benchFolder(place));
        const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
        QString error = db::createPayrollDatabase(path, QString());
        db::Connection c(QStringLiteral("small"));
        if (error.isEmpty())
            error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
        QSqlDatabase d = c.database();
        if (error.isEmpty())
            error = fill(d, 10);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return -1;
        }
        int rows = 0;
        bankList(d, rows, small);
    }
    QTemporaryDir dir(benchFolder(place));
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench-") + place.name);
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = fill(d, workers);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    qint64 fetch = -1, bank = -1;
    int fetched = 0, listed = 0;
    for (int round = 0; round < 3; ++round) {
        const qint64 f = bareFetch(d, fetched);
        const qint64 b = bankList(d, listed, statements);
        fetch = fetch < 0 ? f : std::min(fetch, f);
        bank = bank < 0 ? b : std::min(bank, b);
    }
    std::printf("bare reads of the month's rows: %lld ms (%d rows, 3 statements)\n", static_cast<long long>(fetch), fetched);
    std::printf("bank list with all add switches: %lld ms (%d rows, %d statements; %d for 10 workers)\n",
        static_cast<long long>(bank), listed, statements, small);
    std::fflush(stdout);
    return fetch > 0 ? double(bank) / double(fetch) : 0.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const int workers = std::max(20, arguments.size() > 1 && !arguments.at(1).startsWith(u'-') ? arguments.at(1).toInt() : 10000);
    // The archive listing with its totals over a stored year: its own bench, run beside this one on the same places.
    QStringList siblingArguments { QString::number(workers) };
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--place")); at >= 0 && at + 1 < arguments.size())
        siblingArguments << arguments.at(at) << arguments.at(at + 1);
    const QStringList archive = runSiblingBench(QStringLiteral("bench_archive"), siblingArguments);
    for (const QString& line : archive)
        std::printf("archive: %s\n", qPrintable(line));
    std::fflush(stdout);
    bool sameStatements = true;
    const int rc = measureOnEachPlace(arguments, "lists/fetch ratio", [&](const BenchPlace& place, const QStringList&) {
        int statements = 0, small = 0;
        const double r = measure(place, workers, statements, small);
        sameStatements = sameStatements && statements == small;
        return r;
    });
    return rc == 0 && sameStatements && !archive.isEmpty() ? 0 : 1;
}
