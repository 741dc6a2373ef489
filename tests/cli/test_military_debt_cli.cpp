// military-debt as a script runs it: its lines, the refusals and usage errors with their exit codes, and
// nothing written unless --instalments is confirmed with --yes.
#include "support/cli_process.h"
#include "support/test_database.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using testing_support::CliResult;
using testing_support::runCli;
using testing_support::scalar;

TEST(MilitaryDebtCli, LinesRefusalsAndWhatIsWritten)
{
    testing_support::TestDatabase t { 4 };
    // The database must open without error before any command runs against it.
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    QSqlDatabase d = t.database();
    // The lowest PKAYNO in ISCBORBIL is the worker in every case except "no such worker", which
    // passes 30000 instead.
    const QString worker = scalar(d, QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL")).toString();
    {
        QSqlQuery q(d);
        // Emptying HIZBOR first lets items() start at 0, so any row it counts later was written by
        // a run of this test.
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM HIZBOR")));
        // 30.000,00 and 225.000,00 a month: 1.000,00 and 7.500,00 a day; the second half-year a fifth more.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCKANOR SET STAB=30000, STAV=225000 WHERE YIL='2026' AND DNM='1'")));
        // The odd 36000.3 gives a second half-year floor of 36000.3 / 30 = 1200.01 a day. Both the
        // expected TABAN line and the printout's refusal "1.200,01 ile 9.000,00" check that value,
        // and 270000 / 30 gives the 9000.00 ceiling.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCKANOR SET STAB=36000.3, STAV=270000 WHERE YIL='2026' AND DNM='2'")));
    }
    const QStringList base = QStringList { "military-debt", "--db", t.path(), "--pkayno", worker };
    // 05.03.2026 falls in the first half-year, so every case built on days is held to the 1000.00
    // to 7500.00 band.
    const QStringList days = base + QStringList { "--days", "10", "--date", "05.03.2026" };
    // items() counts HIZBOR rows through the test's own connection and is checked after every
    // case, so only the confirmed run below may leave a row.
    const auto items = [&] { return scalar(d, QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(); };

    const struct {
        const char* name;
        QStringList args;
        int code;
        QString shown; // standard output for 0, standard error otherwise
    } cases[] = {
        { "floor by default, from the dates", base + QStringList { "--from", "01.01.2020", "--to", "31.12.2020", "--date", "30.06.2026" }, 0,
            QStringLiteral("GUN\t366\nTABAN\t1000.00\nTAVAN\t7500.00\nGUNLUK_KAZANC\t1000.00\nORAN\t32.00\nBORC\t117120.00\n") },
        { "chosen daily earning in the second half-year", base + QStringList { "--days", "3", "--date", "01.07.2026", "--daily", "1.234,57" }, 0,
            QStringLiteral("GUN\t3\nTABAN\t1200.01\nTAVAN\t9000.00\nGUNLUK_KAZANC\t1234.57\nORAN\t32.00\nBORC\t1185.19\n") },
        { "below the floor", days + QStringList { "--daily", "999.99" }, 3,
            QStringLiteral("DİKKAT! Günlük kazanç 1.000,00 ile 7.500,00 arasında olmalı.") },
        { "above the ceiling", days + QStringList { "--daily", "7500.01" }, 3,
            QStringLiteral("DİKKAT! Günlük kazanç 1.000,00 ile 7.500,00 arasında olmalı.") },
        { "no rates for the half-year", base + QStringList { "--days", "10", "--date", "05.03.2031" }, 3,
            QStringLiteral("2031 yılı 1. dönem") },
        { "the question", days + QStringList { "--instalments", "3", "--start", "2026/11" }, 3, QStringLiteral("--yes") },
        // 1.185,19 by 1,98 a month is over in 599 months.
        { "a plan the run cannot meet",
            base + QStringList { "--days", "3", "--date", "01.07.2026", "--daily", "1234.57", "--instalments", "600", "--start", "2026/11", "--yes" }, 3,
            QStringLiteral("taksit sayısını azaltınız") },
        { "both days and dates", days + QStringList { "--from", "01.01.2020", "--to", "02.01.2020" }, 2, QStringLiteral("--days") },
        { "neither", base + QStringList { "--date", "05.03.2026" }, 2, QStringLiteral("--days") },
        { "a date that is not one", base + QStringList { "--days", "3", "--date", "31.02.2026" }, 2, QStringLiteral("--date 31.02.2026") },
        { "a daily earning that is not a number", days + QStringList { "--daily", "abc" }, 2, QStringLiteral("--daily abc") },
        { "no instalments", days + QStringList { "--instalments", "0", "--start", "2026/11", "--yes" }, 2, QStringLiteral("taksit") },
        { "a start month that is not one", days + QStringList { "--instalments", "3", "--start", "2026/13", "--yes" }, 2,
            QStringLiteral("--start 2026/13") },
        { "no such worker", QStringList { "military-debt", "--db", t.path(), "--pkayno", "30000", "--days", "3", "--date", "05.03.2026" }, 3,
            QStringLiteral("bulunamadı") },
    };
    // Traced for the first case: 01.01.2020 to 31.12.2020 is 366 days counting both ends, and with
    // no --daily the floor 1000.00 is the earning, so 366 × 1000.00 × 32% = 117120.00. For the
    // second case, 3 × 1234.57 × 32% = 1185.1872, printed as 1185.19.
    for (const auto& c : cases) {
        const CliResult r = runCli(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err.toStdString();
        // A successful run must print exactly the expected lines, while a refused one need only
        // contain the given text somewhere on standard error.
        if (c.code == 0)
            EXPECT_EQ(r.out.toStdString(), c.shown.toStdString()) << c.name;
        else
            EXPECT_TRUE(r.err.contains(c.shown)) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(items(), 0) << c.name;
    }

    // Confirmed: the item, its instalment rounded up so the run takes three months, and the plan.
    const QString pdf = home.filePath(QStringLiteral("a.pdf"));
    // Traced: 10 days × 1041.67 × 32% = 3333.344, so BORC is 3333.34. A third of that is 1111.113,
    // rounded up to 1111.12, which leaves 2222.22 and then 1111.10 after the first two months and
    // a last instalment of 1111.10.
    const CliResult r = runCli(days + QStringList { "--daily", "1041.67", "--instalments", "3", "--start", "2026/11", "--yes", "--pdf", pdf },
        home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Only the tail of standard output is compared, and HARNO is read back from HIZBOR, so the
    // line matches whatever number the new item got.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("BORC\t3333.34\nTAKSIT\t1111.12\nHARNO\t%1\nAY\t2026/11\t1111.12\t2222.22\n"
                                              "AY\t2026/12\t1111.12\t1111.10\nAY\t2027/01\t1111.10\t0.00\n")
                                  .arg(scalar(d, QStringLiteral("SELECT MAX(HARNO) FROM HIZBOR")).toInt())))
        << r.out.toStdString();
    EXPECT_EQ(items(), 1);
    // The stored KESTUT must equal the rounded-up instalment 1111.12, not the total 3333.34.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT KESTUT FROM HIZBOR")).toDouble(), 1111.12);
    EXPECT_TRUE(QFile::exists(pdf));

    // The registry's printout takes the same date and daily earning: the second half-year's 1.185,19.
    const QString printed = home.filePath(QStringLiteral("print.pdf"));
    const QStringList print { "print", "--db", t.path(), "--form", "military-debt", "--pkayno", worker, "--days", "3" };
    // A daily earning that does not parse is a usage error, exit code 2, and it is named as
    // "--daily abc".
    const CliResult bad = runCli(print + QStringList { "--date", "01.07.2026", "--daily", "abc", "--pdf", printed }, home.path());
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--daily abc"))) << bad.err.toStdString();
    // 1000 is exactly the first half-year's floor but lies below the 1200.01 floor of the
    // half-year that 01.07.2026 falls in, so the refusal must quote the second half-year's band.
    const CliResult below = runCli(print + QStringList { "--date", "01.07.2026", "--daily", "1000", "--pdf", printed }, home.path());
    EXPECT_EQ(below.code, 3);
    EXPECT_TRUE(below.err.contains(QStringLiteral("1.200,01 ile 9.000,00"))) << below.err.toStdString();
    // The comma decimal "1234,57" is accepted here, as "1.234,57" was by military-debt itself.
    const CliResult made = runCli(print + QStringList { "--date", "01.07.2026", "--daily", "1234,57", "--pdf", printed }, home.path());
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { printed, QStringLiteral("-") });
    // When pdftotext cannot be started or fails within 30 seconds, the PDF text check is skipped
    // rather than failed; the exit codes above have already been checked by then.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains(QStringLiteral("1.185,19")) && shown.contains(QStringLiteral("1.234,57")) && shown.contains(QStringLiteral("01.07.2026")))
        << shown.toStdString();
    // The print runs add no HIZBOR item, so the count stays at the confirmed run's one.
    EXPECT_EQ(items(), 1);
}

} // namespace
