// bank-list, bank-file and bank-mail as a script runs them: the exit codes of the options a mode hides,
// of bad values, of a missing folder and of refused IBANs, and the file and totals of a good run.
#include "support/bank_month.h"
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Outcome of one child process. code is the exit code only after a normal exit and -1 after a
// crash, so a test that expects 0 to 3 fails on a crash. out and err are the whole standard output
// and standard error, decoded as UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Runs BORDRO_CLI with HOME and XDG_CONFIG_HOME pointed into the given folder and that folder as
// the working directory. Anything the program resolves from those variables or from relative paths
// therefore lands in the temporary home. The input bytes are written and the write channel is
// closed at once, so the child's standard input hits end of file. A command that reads it does not
// block; with no input it sees an empty stream. The wait is capped at two minutes.
Result run(const QStringList& args, const QString& home, const QByteArray& input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(BankCli, ExitCodesAndTheFileOfAGoodRun)
{
    testing_support::TestDatabase t(0, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(t.database()));
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("banka.txt"));
    // month holds the shared period options. salary adds mode 1 and a payment date for the cases
    // that need a salary run instead of the mode-0 list.
    const QStringList month { "--db", t.path(), "--year", "2026", "--month", "3" };
    const QStringList salary = month + QStringList { "--mode", "1", "--payment-date", "15.03.2026" };
    // An education-aid row (kind "5"): on the mode-0 list only with --add-education.
    testing_support::bankExec(t.database(),
        QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, NET, SSKMATRAH) VALUES (72, 2, '5', '2026', 3, '10', 120, 180)"));

    // Each case sets the expected exit code and one fragment. The fragment must appear on standard
    // output when the code is 0 and on standard error otherwise, so one field checks both the
    // totals of a good run and the message of a refusal.
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "text file with both additions", QStringList { "bank-file" } + salary + QStringList { "--add-difference", "--add-overtime", "--out", out },
            0, "ROWS\t4\nTOTAL\t4.200,51" },
        { "overtime in mode 0 would be paid twice", QStringList { "bank-file" } + month + QStringList { "--add-overtime", "--out", out }, 2,
            "--add-overtime" },
        { "bonus outside mode 0", QStringList { "bank-file" } + salary + QStringList { "--add-bonus", "--out", out }, 2, "--add-bonus" },
        { "education outside mode 0", QStringList { "bank-file" } + salary + QStringList { "--add-education", "--out", out }, 2,
            "--add-education: yalnızca --mode 0 ile verilir" },
        { "IBAN option without the template kind", QStringList { "bank-file" } + salary + QStringList { "--iban", "--out", out }, 2, "--iban" },
        { "not a date", QStringList { "bank-file" } + month + QStringList { "--payment-date", "31.02.2026", "--out", out }, 2, "Ödeme Tarihi" },
        { "line break in the description", QStringList { "bank-file" } + month + QStringList { "--description", "A\nB", "--out", out }, 2,
            "satır sonu" },
        { "missing bank folder", QStringList { "bank-file" } + salary + QStringList { "--folder", home.filePath(QStringLiteral("yok")) }, 1,
            "DİKKAT! Belirtilen Klasör Bulunamadı." },
        { "the folder's month file", QStringList { "bank-file" } + salary + QStringList { "--folder", home.path() }, 0,
            "/MART/ISC_123456002.TXT" },
        { "list", QStringList { "bank-list" } + month + QStringList { "--pdf", home.filePath(QStringLiteral("l.pdf")) }, 0, "ROWS\t7" },
        { "list with the education aid", QStringList { "bank-list" } + month + QStringList { "--add-education", "--pdf", home.filePath(QStringLiteral("le.pdf")) },
            0, "ROWS\t8" },
        { "mail without the password on standard input", QStringList { "bank-mail", "--db", t.path(), "--file", out }, 2, "--password-stdin" },
    };
    // Every case shares one home and one database. Only the first case is expected to succeed
    // while writing to out; the others that name out must stop with code 2. So the file read below
    // is the first case's file.
    for (const auto& c : cases) {
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err.toStdString();
        // The stream searched follows the expected code, not the actual one. A case that wrongly
        // succeeds is then searched on standard output for its error text and fails here too.
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << c.name << "\n" << r.out.toStdString() << r.err.toStdString();
    }
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must end with a CRLF-terminated trailer whose tail repeats the first case's
    // 4.200,51 total without the thousands dot.
    EXPECT_TRUE(f.readAll().endsWith("T0000004000000000004200,51\r\n"));

    // An account the Ziraat workbook writes as an IBAN that is not one: refused, nothing written.
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE PTANIM SET BDTUR='E'"));
    // Gives worker 5 account text that is not a valid IBAN. The refusal must name the worker with
    // that text in parentheses.
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE SICIL SET BHN='TR12 3456' WHERE PKAYNO=5"));
    const QString xls = home.filePath(QStringLiteral("x.xls"));
    const Result refused = run(QStringList { "bank-file" } + salary + QStringList { "--out", xls }, home.path());
    // Exit code 3 is the refusal code. Because x.xls must not exist afterwards, the refusal has to
    // come before the file is created.
    EXPECT_EQ(refused.code, 3) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("ELİF AK (TR12 3456)")));
    EXPECT_FALSE(QFile::exists(xls));
}

} // namespace

namespace {

// A paid worker without an account number is named by the list and the file, and at the list's foot.
TEST(BankCli, APaidWorkerLeftOutForWantOfAnAccountIsNamed)
{
    testing_support::TestDatabase t(0, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(t.database()));
    // Clears worker 5's account, so a paid worker has nowhere to be paid.
    testing_support::bankExec(t.database(), QStringLiteral("UPDATE SICIL SET BHN=NULL WHERE PKAYNO=5"));
    QTemporaryDir home;
    // This period has no --payment-date, unlike salary in the first test.
    const QStringList salary { "--db", t.path(), "--year", "2026", "--month", "3", "--mode", "1" };
    const QString pdf = home.filePath(QStringLiteral("liste.pdf"));
    // bank-list and bank-file must report the same total of the included rows and the same
    // left-out lines.
    for (const QStringList& args : { QStringList { "bank-list" } + salary + QStringList { "--pdf", pdf },
             QStringList { "bank-file" } + salary + QStringList { "--out", home.filePath(QStringLiteral("banka.txt")) } }) {
        const Result r = run(args, home.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("TOTAL\t3.200,01\n"))) << r.out.toStdString();
        // The left-out lines close standard output. Each one is tab-separated: the marker, the
        // record number, the name and the amount. A final line gives their sum.
        EXPECT_TRUE(r.out.endsWith(QStringLiteral("EKSIK\t7\tELİF AK\t650,50\nEKSIK_TOPLAM\t650,50\n"))) << r.out.toStdString();
    }
    // With "-", pdftotext writes the extracted text to standard output. If the tool is missing,
    // the wait fails and the assertion stops the test; it is not skipped.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Hesap numarası olmayan 1 işçi listeye alınmadı (toplam 650,50):"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("7 ELİF AK 650,50"))) << printed.toStdString();
}

} // namespace
