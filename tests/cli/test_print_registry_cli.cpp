// The printouts that their own commands and screens make, reached by name through "print --form": the
// same pages as the command's own --pdf, with the options each needs, and a missing one refused by name.
#include "support/cli_process.h"
#include "support/test_database.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using Result = testing_support::CliResult;

// Short name for runCli, with the suite's home folder passed on every call.
Result cli(const QStringList& args, const QString& home) { return testing_support::runCli(args, home); }

// The text of a PDF; null when pdftotext is not there.
QString pdfText(const QString& path)
{
    QProcess p;
    // -layout keeps the column placement, so two PDFs compare equal only if their text is laid out
    // alike; "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    // Returns null on a timeout after 20 seconds, on a crash or on a non-zero exit.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The database, home folder and accounting database are built once for the suite, and every case
// reads unit(), worker() and leave() from them.
class PrintRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new testing_support::TestDatabase(12, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        s_home = new QTemporaryDir;
        // The 2026/3 payroll run fills ISCMAAS, which unit() and worker() read.
        const Result run = cli({ "run", "--db", s_db->path(), "--year", "2026", "--month", "3", "--yes" }, s_home->path());
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const Result acc = cli({ "init-accounting", "--db", accounting() }, s_home->path());
        ASSERT_EQ(acc.code, 0) << acc.err.toStdString();
        const Result mapping = cli({ "mapping", "standard", "--db", s_db->path(), "--year", "2026", "--unit", unit(), "--kind", "1",
                                       "--staff", "1", "--yes" },
            s_home->path());
        ASSERT_EQ(mapping.code, 0) << mapping.err.toStdString();
        // A leaver, for the severance form.
        QSqlQuery q(s_db->database());
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE SICIL SET ICTAR='2026-03-31' WHERE PKAYNO=?")));
        // Bound as an integer, since worker() returns the PKAYNO as a string.
        q.addBindValue(worker().toInt());
        ASSERT_TRUE(q.exec());
        // IZIN must hold a row for the leave-form cases to have a HARNO.
        ASSERT_FALSE(leave().isEmpty());
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        delete s_db;
    }

    static QString unit()
    {
        return scalar(s_db->database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toString();
    }
    static QString worker()
    {
        return scalar(s_db->database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND BKOD=?"), { unit() })
            .toString();
    }
    static QString leave() { return scalar(s_db->database(), QStringLiteral("SELECT MIN(HARNO) FROM IZIN")).toString(); }
    static QString accounting() { return s_home->filePath(QStringLiteral("DFTX2026.GDB")); }

    static testing_support::TestDatabase* s_db;
    static QTemporaryDir* s_home;
};

testing_support::TestDatabase* PrintRegistry::s_db = nullptr;
QTemporaryDir* PrintRegistry::s_home = nullptr;

TEST_F(PrintRegistry, EachPrintoutPrintsByNameAsItsOwnCommandPrintsIt)
{
    // The whole test is skipped without pdftotext, since every case compares PDF text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    const QString d = s_db->path();
    const QStringList db { "--db", d };
    const QStringList month { "--db", d, "--year", "2026", "--month", "3" };
    const QStringList range { "--from", "01.01.2026", "--to", "31.12.2026" };
    QTemporaryDir folder;
    struct Case {
        const char* form;
        QStringList options; // print's, after --form and --pdf
        QStringList command; // the command that prints it today, without --pdf
        const char* title;
    } cases[] = {
        { "list", month + QStringList { "--list", "staff" }, QStringList { "list" } + month + QStringList { "--list", "staff" },
            "PERSONEL İSİM LİSTESİ" },
        { "bank-list", month, QStringList { "bank-list" } + month, "BANKA" },
        { "declaration-list", month, QStringList { "sgk-declaration" } + month + QStringList { "--folder", folder.path() },
            "AYLIK BİLDİRGE LİSTESİ" },
        { "payment-order", month + QStringList { "--mode", "1", "--unit", unit(), "--acc-db", accounting() },
            QStringList { "voucher", "preview" } + month + QStringList { "--mode", "1", "--unit", unit(), "--acc-db", accounting() },
            "ÖDEME EMRİ" },
        { "worker-payroll", month + QStringList { "--unit", unit(), "--pkayno", worker() },
            QStringList { "worker", "payroll" } + month + QStringList { "--unit", unit(), "--pkayno", worker() }, "AİT OLDUĞU AY : MART 2026" },
        { "history", db + QStringList { "--unit", unit(), "--pkayno", worker() },
            QStringList { "history" } + db + QStringList { "--unit", unit(), "--worker", worker() }, "İŞÇİ BORDROSU İCMALİ" },
        { "severance", db + QStringList { "--unit", unit(), "--pkayno", worker() },
            QStringList { "severance" } + db + QStringList { "--unit", unit(), "--pkayno", worker() }, "KIDEM TAZMİNATI" },
        { "leave-form", db + QStringList { "--harno", leave() }, QStringList { "leave", "form" } + db + QStringList { "--harno", leave() },
            "İZİN" },
        { "leave-pay", db + QStringList { "--pkayno", worker(), "--days", "5" },
            QStringList { "leave", "pay" } + db + QStringList { "--pkayno", worker(), "--days", "5" }, "İZİN ÜCRETİ" },
        { "union-list", db + range, QStringList { "union-list" } + db + range, "SENDİKA" },
        { "pension-list", db + range, QStringList { "pension-list" } + db + range, "B.E.S" },
        // One worker of the range, by name; the files of the case above are replaced.
        { "union-list", db + range + QStringList { "--worker", worker(), "--order", "name", "--yes" },
            QStringList { "union-list" } + db + range + QStringList { "--worker", worker(), "--order", "name", "--yes" }, "SENDİKA" },
        { "insured", db, QStringList { "insured" } + db, "SİGORTALI" },
        // The education aid's switch reaches the lists as their own commands take it; the files above are replaced.
        { "bank-list", month + QStringList { "--add-education", "--yes" }, QStringList { "bank-list" } + month + QStringList { "--add-education", "--yes" },
            "BANKA" },
        { "list", month + QStringList { "--list", "bank", "--add-education", "--yes" },
            QStringList { "list" } + month + QStringList { "--list", "bank", "--add-education", "--yes" }, "Eğt.Yrd." },
        { "archive-short", db + QStringList { "--year", "2026", "--unit", unit() },
            QStringList { "archive" } + db + QStringList { "--year", "2026", "--unit", unit(), "--form", "short" }, "MART 2026" },
        { "archive-detail", db + QStringList { "--year", "2026", "--month", "3", "--worker", worker() },
            QStringList { "archive" } + db + QStringList { "--year", "2026", "--month", "3", "--worker", worker(), "--form", "detail" },
            "MART 2026" },
    };
    // help is run once, and every form name must appear in it indented by two spaces and followed
    // by a tab.
    const Result help = cli({ "help" }, s_home->path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_TRUE(help.out.contains(QStringLiteral("  %1\t").arg(QLatin1String(c.form)))) << help.out.toStdString();
        // Files are named after the form, so a form listed twice writes over its earlier files.
        // That is why those cases carry --yes in both their options and their command.
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.form)));
        const Result printed = cli(QStringList { "print", "--form", c.form, "--pdf", pdf } + c.options, s_home->path());
        EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
        // A failed print leaves nothing to compare, so the rest of the case is skipped.
        if (printed.code != 0)
            continue;
        // print reports the file it wrote as a "PDF\t" line on standard output.
        EXPECT_TRUE(printed.out.contains(QStringLiteral("PDF\t") + pdf)) << printed.out.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        const QString own = folder.filePath(QStringLiteral("%1-own.pdf").arg(QLatin1String(c.form)));
        const Result made = cli(c.command + QStringList { "--pdf", own }, s_home->path());
        EXPECT_EQ(made.code, 0) << made.err.toStdString();
        // The texts must match exactly, so print --form has to hand every option to the same
        // printout the own command makes. In the history case, print's --pkayno must reach what
        // history takes as --worker, and archive-short and archive-detail stand for archive with
        // --form short and --form detail.
        EXPECT_EQ(text, pdfText(own));
    }
}

TEST_F(PrintRegistry, AMissingOrBadOptionIsAUsageErrorThatNamesIt)
{
    const QString d = s_db->path();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("x.pdf"));
    struct Case {
        QStringList args;
        const char* option; // as standard error names it
    } cases[] = {
        { { "print", "--db", d, "--form", "severance", "--unit", unit(), "--pdf", pdf }, "--pkayno: " },
        { { "print", "--db", d, "--form", "leave-form", "--pdf", pdf }, "--harno: " },
        { { "print", "--db", d, "--form", "union-list", "--from", "01.01.2026", "--pdf", pdf }, "--to: " },
        { { "print", "--db", d, "--year", "2026", "--month", "3", "--form", "list", "--pdf", pdf }, "--list: " },
        { { "print", "--db", d, "--year", "2026", "--month", "3", "--form", "payment-order", "--unit", unit(), "--pdf", pdf }, "--mode: " },
        { { "print", "--db", d, "--form", "archive-short", "--pdf", pdf }, "--year: " },
        // A bad value is named as its own command names it.
        { { "print", "--db", d, "--form", "leave-pay", "--pkayno", worker(), "--days", "400", "--pdf", pdf }, "--days 400" },
        { { "print", "--db", d, "--form", "leave-pay", "--pkayno", worker(), "--days", "5", "--tax-rate", "yüzde", "--pdf", pdf },
            "--tax-rate yüzde" },
        { { "print", "--db", d, "--form", "worker-payroll", "--unit", unit(), "--pkayno", worker(), "--year", "2026", "--pdf", pdf },
            "--year ve --month" },
        { { "print", "--db", d, "--year", "2026", "--month", "3", "--form", "bank-list", "--mode", "1", "--add-education", "--pdf", pdf },
            "--add-education: " },
        // The education aid's voucher (mode 8) is one unit's, as modes 1-4.
        { { "print", "--db", d, "--year", "2026", "--month", "3", "--form", "payment-order", "--mode", "8", "--pdf", pdf },
            "--unit: 1-4 ve 8" },
        { { "print", "--db", d, "--year", "2026", "--month", "3", "--form", "payment-order", "--mode", "9", "--unit", unit(), "--pdf", pdf },
            "--mode 9" },
        // A printout of a period still needs its month.
        { { "print", "--db", d, "--year", "2026", "--form", "bank-list", "--pdf", pdf }, "--month: " },
    };
    // Every case is a usage error, exit code 2. A missing option is named followed by ": ", and a
    // bad value is named as the option and value given.
    for (const Case& c : cases) {
        const Result r = cli(c.args, s_home->path());
        EXPECT_EQ(r.code, 2) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.option))) << r.err.toStdString();
    }
    // Every case uses the same path, so a single check after all of them shows that none created
    // the PDF.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
