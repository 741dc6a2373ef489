// The payroll lists over a year of N workers (default 10000): bench_lists [N]. Twelve salary months are
// inserted directly, with the month's difference, bonus and overtime rows of March. Measures (a) the bare
// fetch of the year's rows joined with SICIL, (b) the bank list of BORDRO LİSTELERİ for March over every
// unit with all three add switches; prints the best of three rounds, the statements each listing ran for N
// workers and for 10, then the lines of bench_archive (the archive listing with its totals; run beside
// it, prefixed "archive: "), and last "lists/fetch ratio: X" (the bank list over the bare fetch).
#include "db/connection.h"
#include "db/payroll_database.h"
#include "db/query.h"
#include "services/printouts/lists.h"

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

// (a) The floor: every row of the year with the worker's name, read to the end.
qint64 bareFetch(QSqlDatabase& d, int& rows)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(d);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT M.PKAYNO, M.BKOD, M.TUR, M.AY, M.NET, S.ADI||' '||S.SOYADI, S.BHN FROM ISCMAAS M "
                          "JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) WHERE M.YIL='2026'"));
    rows = 0;
    while (q.next())
        ++rows;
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int workers = std::max(20, argc > 1 ? std::atoi(argv[1]) : 10000);
    std::printf("workers: %d, stored rows: %d\n", workers, workers * 15);
    int small = 0;
    {
        // The statements of the same listing for 10 workers.
        QTemporaryDir dir;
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
            return 1;
        }
        int rows = 0;
        bankList(d, rows, small);
    }
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    QString error = db::createPayrollDatabase(path, QString());
    db::Connection c(QStringLiteral("bench"));
    if (error.isEmpty())
        error = c.open({ path, QStringLiteral("SYSDBA"), QString() });
    QSqlDatabase d = c.database();
    if (error.isEmpty())
        error = fill(d, workers);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qint64 fetch = -1, bank = -1;
    int fetched = 0, listed = 0, statements = 0;
    for (int round = 0; round < 3; ++round) {
        const qint64 f = bareFetch(d, fetched);
        const qint64 b = bankList(d, listed, statements);
        fetch = fetch < 0 ? f : std::min(fetch, f);
        bank = bank < 0 ? b : std::min(bank, b);
    }
    std::printf("bare fetch of the year joined with SICIL: %lld ms (%d rows, 1 statement)\n", static_cast<long long>(fetch), fetched);
    std::printf("bank list with all add switches: %lld ms (%d rows, %d statements; %d for 10 workers)\n",
        static_cast<long long>(bank), listed, statements, small);
    // The archive listing with its totals over a stored year: its own bench, run beside this one.
    const QStringList archive = runSiblingBench(QStringLiteral("bench_archive"), { QString::number(workers) });
    for (const QString& line : archive)
        std::printf("archive: %s\n", qPrintable(line));
    std::printf("lists/fetch ratio: %.2f\n", fetch > 0 ? double(bank) / double(fetch) : 0.0);
    return statements == small && !archive.isEmpty() ? 0 : 1;
}
