// overtime and bonus as a script runs them: the files of hours and days (also through a pipe), the
// questions `--yes` answers, and the totals printed.
#include "support/test_database.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Outcome of one command. The code stays -1 when the process did not exit normally, so a crash
// never matches an expected code such as 0, 2 or 3.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// `input` goes to the command's standard input.
Result run(const QStringList& args, const QString& home, const QByteArray& input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME point into the test's temporary directory, so settings the command
    // keeps under the user's folders go there and are shared by every run in the same test.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    // QProcess buffers this write until the process has started. Closing the write channel then
    // gives the command end-of-file, so a reader of /dev/stdin stops after the given lines, and an
    // empty input reads as an empty file.
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // Both streams are read after the process ends and decoded as UTF-8, so the Turkish messages
    // compare with the UTF-8 literals of the cases.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(SpecialCli, HoursAndDaysFromFilesOrPipesAndTheQuestions)
{
    testing_support::TestDatabase t { 20 };
    // A fatal assert here stops the test before any command runs against a database that could not
    // be made.
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    // The unit is the lowest BKOD among rows with MDUR='E', and the worker is the lowest PKAYNO in
    // that unit. Both are read from the data, not fixed, and every command then aims at March 2026
    // of that unit.
    const int unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    const int worker = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { unit }).toInt();
    const QStringList month { "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit) };
    // One tab-separated line: the worker number, then four values. The 3 in the third value is
    // what the final check expects back in FMPZ1 of the TUR='4' row.
    const QByteArray hours = QByteArray::number(worker) + "\t2\t0\t3\t0\n";
    // 1000 lies outside the 0 to 999 range in the expected message, so the run ends with code 2
    // and the error starts with the source and line, "/dev/stdin:1:".
    const QByteArray badHours = QByteArray::number(worker) + "\t1000\t0\t0\t0\n";
    // "12,50" is written with a decimal comma. The final check expects KES1 to be 12.5, so the
    // comma is read as the decimal separator.
    const QByteArray days = QByteArray::number(worker) + "\t30\t12,50\n";
    // Reading the file /dev/stdin makes the command take its lines from the pipe that run() fills.
    const QStringList pipe { "--file", "/dev/stdin" };

    // The cases run in order against one database, and each one depends on the steps before it.
    // Hours before "create" are refused. A second "create" without --yes stops with code 3 on the
    // deletion question. Transfer and compute follow the accepted hours, and bonus repeats the
    // pattern with days.
    const struct {
        const char* name;
        QStringList args;
        QByteArray input;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "hours before the month", QStringList { "overtime", "hours" } + month + pipe, hours, 2, "bu ayın mesai bilgilerinde yok" },
        { "create", QStringList { "overtime", "create" } + month, {}, 0, "ROWS\t" },
        { "create again", QStringList { "overtime", "create" } + month, {}, 3, "BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "bad hours through a pipe", QStringList { "overtime", "hours" } + month + pipe, badHours, 2, "/dev/stdin:1: DİKKAT! Saat 0 ile 999" },
        { "hours through a pipe", QStringList { "overtime", "hours" } + month + pipe, hours, 0, "ROWS\t1" },
        { "transfer", QStringList { "overtime", "transfer" } + month, {}, 0, "ROWS\t1" },
        { "compute", QStringList { "overtime", "compute" } + month, {}, 0, "ROWS\t1\nGELTOP\t" },
        { "bonus create", QStringList { "bonus", "create" } + month, {}, 0, "ROWS\t" },
        { "bonus create again", QStringList { "bonus", "create" } + month, {}, 3, "DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "days through a pipe", QStringList { "bonus", "days" } + month + pipe, days, 0, "ROWS\t1" },
        { "bonus compute", QStringList { "bonus", "compute" } + month, {}, 0, "GELTOP\t" },
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case name to every failure reported inside this iteration.
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path(), c.input);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // Output is searched on stdout for code 0 and on stderr otherwise, as a substring.
        // "ROWS\t" therefore accepts any row count, and "ROWS\t1" also matches "ROWS\t10".
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT FMPZ1 FROM ISCMAAS WHERE TUR='4' AND PKAYNO=?"), { worker }).toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT KES1 FROM ISCMAAS WHERE TUR='3' AND PKAYNO=?"), { worker }).toDouble(), 12.5);
}

} // namespace

namespace {

// The education aid from a script: the year's amounts, the month's rows with counts proposed from the
// children, the counts from a file, the payroll and its refusals.
TEST(SpecialCli, EducationAidFromAmountsToThePayroll)
{
    testing_support::TestDatabase t { 20 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    const int unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
    const int worker = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { unit }).toInt();
    const QStringList db { "--db", t.path() };
    const QStringList year = db + QStringList { "--year", "2026" };
    // Month 9 of 2026 for the unit. The amounts commands take only the year, because the amounts
    // belong to the year rather than to the month.
    const QStringList month = year + QStringList { "--month", "9", "--unit", QString::number(unit) };
    const QStringList pipe { "--file", "/dev/stdin" };
    // The worker number as bytes; it is the first column of every counts line fed through the
    // pipe.
    const QByteArray w = QByteArray::number(worker);

    // The order matters here too. Amounts start at 0.00, and an unknown level or a negative amount
    // is a usage error (2). Counts are refused before "create", and --date is refused without
    // --from-children. A count of 21 breaks the 0 to 20 rule, and a line of three fields is too
    // short. "compute" fails with code 3 until amounts are set, then succeeds. A sixth field, 750,
    // gives a hand amount.
    const struct {
        const char* name;
        QStringList args;
        QByteArray input;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "no amounts yet", QStringList { "education", "amounts" } + year, {}, 0, "ILKOKUL\t0.00\nORTAOKUL\t0.00" },
        { "an unknown level", QStringList { "education", "amounts", "--set", "anaokulu=100" } + year, {}, 2, "--set anaokulu=100" },
        { "an amount below zero", QStringList { "education", "amounts", "--set", "lise=-5" } + year, {}, 2, "sıfır ya da pozitif" },
        { "counts before the month", QStringList { "education", "counts" } + month + pipe, w + "\t1\t0\t0\t0\n", 2,
            "bu ayın eğitim yardımı bilgilerinde yok" },
        { "create", QStringList { "education", "create", "--from-children", "--date", "15.09.2026" } + month, {}, 0, "ROWS\t" },
        { "create again", QStringList { "education", "create" } + month, {}, 3, "DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR" },
        { "a date without --from-children", QStringList { "education", "create", "--date", "15.09.2026", "--yes" } + month, {}, 2,
            "--from-children" },
        { "a count beyond the rule", QStringList { "education", "counts" } + month + pipe, w + "\t21\t0\t0\t0\n", 2,
            "/dev/stdin:1: DİKKAT! Çocuk sayısı 0 ile 20" },
        { "a line too short", QStringList { "education", "counts" } + month + pipe, w + "\t1\t0\n", 2, "/dev/stdin:1:" },
        { "counts", QStringList { "education", "counts" } + month + pipe, w + "\t1\t0\t1\t0\n", 0, "ROWS\t1" },
        { "compute without amounts", QStringList { "education", "compute" } + month, {}, 3,
            "LÜTFEN 2026 YILI EĞİTİM YARDIMI TUTARLARINI GİRİNİZ" },
        { "set amounts", QStringList { "education", "amounts", "--set", "ilkokul=1500", "--set", "lise=2500,50" } + year, {}, 0,
            "ILKOKUL\t1500.00\nORTAOKUL\t0.00\nLISE\t2500.50\nUNIVERSITE\t0.00" },
        { "compute", QStringList { "education", "compute" } + month, {}, 0, "GELTOP\t" },
        { "a hand amount", QStringList { "education", "counts" } + month + pipe, w + "\t1\t0\t1\t0\t750\n", 0, "ROWS\t1" },
        { "compute the hand amount", QStringList { "education", "compute" } + month, {}, 0, "GELTOP\t" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path(), c.input);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
    }
    // After the "a hand amount" case, the TUR='5' row's YEVTUT holds the sixth field of that line,
    // 750.
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT YEVTUT FROM ISCMAAS WHERE TUR='5' AND PKAYNO=?"), { worker }).toDouble(), 750);
    // LISE is 1, taken from the third count value of the last accepted lines ("1\t0\t1\t0").
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT LISE FROM ISCEGITIM WHERE PKAYNO=?"), { worker }).toDouble(), 1);

    // A booked voucher refuses the next payroll and leaves the rows as they were.
    QSqlQuery q(t.database());
    // Putting voucher number 81 on every TUR='5' row books them. Both compute and counts must then
    // refuse with code 3, and compute names voucher 81.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE ISCMAAS SET YEVNO=81 WHERE TUR='5'")));
    const Result booked = run(QStringList { "education", "compute" } + month, home.path());
    EXPECT_EQ(booked.code, 3);
    EXPECT_TRUE(booked.err.contains(QStringLiteral("81 Numaralı Yevmiye Kaydı"))) << booked.err.toStdString();
    // An all-zero counts line. Because the command is refused, LISE must still read 1 afterwards.
    const Result counts = run(QStringList { "education", "counts" } + month + pipe, home.path(), w + "\t0\t0\t0\t0\n");
    EXPECT_EQ(counts.code, 3);
    EXPECT_DOUBLE_EQ(scalar(t.database(), QStringLiteral("SELECT LISE FROM ISCEGITIM WHERE PKAYNO=?"), { worker }).toDouble(), 1);
}

} // namespace
