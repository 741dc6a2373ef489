// Every command that writes a file, against every target that must not take its output: the database
// (by path and through a link), a device, the same file twice, an existing file without --yes and a full
// disk. Each is refused with its exit status and leaves the target as it was.
#include "support/bank_month.h"
#include "support/cli_process.h"
#include "support/full_disk.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::scalar;

using Result = testing_support::CliResult;

// Short name for runCli, with the suite's home folder passed on every call.
Result cli(const QStringList& args, const QString& home) { return testing_support::runCli(args, home); }

// A file that cannot be opened, including one that does not exist, reads as an empty array, so a
// comparison with "old" then fails.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// lstat does not follow links, so a symbolic link to a character device is not reported as a
// device. The check therefore proves /dev/full itself was not replaced by a regular file or a
// link.
bool isDevice(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A database file still is one: its header page, and the size of a database rather than of a printout.
bool stillDatabase(const QString& path)
{
    // A file of fewer than 20 bytes fails the check, and that includes a missing or unreadable
    // one, since contents() returns empty; a file smaller than 64 KiB fails too.
    const QByteArray head = contents(path).left(20);
    return head.size() == 20 && head.at(0) == 1 && QFileInfo(path).size() >= 64 * 1024;
}

// One output command: its arguments with the two targets put in (`second` empty for commands with one
// output), and whether it writes a second file of its own choosing (the declaration's workbook).
struct Command {
    const char* name;
    // Builds the full argument list from the two targets; an empty second leaves the command with
    // a single output option.
    std::function<QStringList(const QString& first, const QString& second)> args;
    // True for the commands built with pair, which take both --pdf and --xlsx. Only these are
    // tried against the targets that name a second output.
    bool twoOutputs;
};

// One database, one home folder and the data every command reads are built once for the suite and
// shared by all its tests.
class OutputGuard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new testing_support::TestDatabase(12, 2026, 3);
        ASSERT_TRUE(s_db->error().isEmpty()) << s_db->error().toStdString();
        // The bank's text file needs the institution's customer number and branch.
        testing_support::bankExec(s_db->database(), QStringLiteral("UPDATE PTANIM SET KMUSNO='123456', SBKOD='0412', BDTUR='T'"));
        // Every run gets this folder as its home, and accounting() places the accounting database
        // inside it.
        s_home = new QTemporaryDir;
        // The 2026/3 payroll run fills ISCMAAS, which unit(), worker() and storedRows() read.
        // Bonus create and mapping standard both take unit(), so they have to follow this run.
        const Result run = cli({ "run", "--db", s_db->path(), "--year", "2026", "--month", "3", "--yes" }, s_home->path());
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const Result bonus = cli({ "bonus", "create", "--db", s_db->path(), "--year", "2026", "--month", "3", "--unit", unit(), "--yes" },
            s_home->path());
        ASSERT_EQ(bonus.code, 0) << bonus.err.toStdString();
        // init-accounting creates the file that accounting() names. The tests later aim outputs at
        // it and expect it to stay a database.
        const Result acc = cli({ "init-accounting", "--db", accounting() }, s_home->path());
        ASSERT_EQ(acc.code, 0) << acc.err.toStdString();
        const Result mapping = cli({ "mapping", "standard", "--db", s_db->path(), "--year", "2026", "--unit", unit(), "--kind", "1",
                                       "--staff", "1", "--yes" },
            s_home->path());
        ASSERT_EQ(mapping.code, 0) << mapping.err.toStdString();
        // A leaver, for the severance form.
        testing_support::bankExec(s_db->database(), QStringLiteral("UPDATE SICIL SET ICTAR='2026-03-31' WHERE PKAYNO=?"), { worker() });
        // leave() is empty when IZIN has no row, and the leave form command needs a HARNO to
        // print.
        ASSERT_FALSE(leave().isEmpty());
    }
    // Both objects belong to the suite and are deleted once, after its last test.
    static void TearDownTestSuite()
    {
        delete s_home;
        delete s_db;
    }

    // unit() and worker() query on each call, so every command built after SetUpTestSuite gets the
    // same lowest unit and that unit's lowest worker.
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
    static int storedRows() { return scalar(s_db->database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt(); }

    // Each lambda captures d, month and pair by value. It calls unit(), worker(), leave() and
    // accounting() only when invoked, so rebuilding the list per test yields the same arguments as
    // long as the data does not change.
    static std::vector<Command> commands()
    {
        const QString d = s_db->path();
        const QStringList month { "--db", d, "--year", "2026", "--month", "3" };
        // With an empty b the command gets only --pdf a. With both, it gets --pdf a and --xlsx b,
        // so a bad second output can be tried while the first one is harmless.
        auto pair = [](const QString& a, const QString& b) { return b.isEmpty() ? QStringList { "--pdf", a } : QStringList { "--pdf", a, "--xlsx", b }; };
        return {
            { "print", [=](auto a, auto b) { return QStringList { "print" } + month + QStringList { "--form", "short" } + pair(a, b); }, true },
            { "list", [=](auto a, auto b) { return QStringList { "list" } + month + QStringList { "--list", "staff" } + pair(a, b); }, true },
            { "union-list", [=](auto a, auto b) { return QStringList { "union-list", "--db", d, "--from", "01.01.2026", "--to", "31.12.2026" } + pair(a, b); }, true },
            { "bank-list", [=](auto a, auto b) { return QStringList { "bank-list" } + month + pair(a, b); }, true },
            { "insured", [=](auto a, auto b) { return QStringList { "insured", "--db", d } + pair(a, b); }, true },
            { "wages simulate", [=](auto a, auto b) { return QStringList { "wages", "simulate" } + month + QStringList { "--rate", "5" } + pair(a, b); }, true },
            { "archive", [=](auto a, auto b) { return QStringList { "archive", "--db", d, "--year", "2026", "--form", "short" } + pair(a, b); }, true },
            { "history", [=](auto a, auto) { return QStringList { "history", "--db", d, "--unit", unit(), "--worker", worker(), "--pdf", a }; }, false },
            { "leave pay", [=](auto a, auto) { return QStringList { "leave", "pay", "--db", d, "--pkayno", worker(), "--days", "5", "--pdf", a }; }, false },
            { "worker payroll", [=](auto a, auto) { return QStringList { "worker", "payroll" } + month + QStringList { "--unit", unit(), "--pkayno", worker(), "--pdf", a }; }, false },
            { "worker detail", [=](auto a, auto) { return QStringList { "worker", "detail", "--db", d, "--pkayno", worker(), "--pdf", a }; }, false },
            { "leave form", [=](auto a, auto) { return QStringList { "leave", "form", "--db", d, "--harno", leave(), "--pdf", a }; }, false },
            { "severance", [=](auto a, auto) { return QStringList { "severance", "--db", d, "--pkayno", worker(), "--unit", unit(), "--pdf", a }; }, false },
            { "bonus export", [=](auto a, auto) { return QStringList { "bonus", "export" } + month + QStringList { "--xlsx", a }; }, false },
            { "registry export", [=](auto a, auto) { return QStringList { "registry", "export", "--db", d, "--file", a }; }, false },
            { "bank-file", [=](auto a, auto) { return QStringList { "bank-file" } + month + QStringList { "--mode", "1", "--out", a }; }, false },
            { "voucher preview", [=](auto a, auto) { return QStringList { "voucher", "preview" } + month + QStringList { "--acc-db", accounting(), "--mode", "1", "--unit", unit(), "--pdf", a }; }, false },
        };
    }

    static testing_support::TestDatabase* s_db;
    static QTemporaryDir* s_home;
};

// These stay null until SetUpTestSuite runs.
testing_support::TestDatabase* OutputGuard::s_db = nullptr;
QTemporaryDir* OutputGuard::s_home = nullptr;

TEST_F(OutputGuard, NoCommandWritesOverADatabaseADeviceOrItsOtherOutput)
{
    QTemporaryDir dir;
    // The link names end in .pdf, so each target looks like an output file while it resolves to a
    // database.
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(s_db->path(), link));
    const QString accLink = dir.filePath(QStringLiteral("acc.pdf"));
    ASSERT_TRUE(QFile::link(accounting(), accLink));
    // The ISCMAAS row count before any command; it is compared after each one to show a refused
    // run stored nothing.
    const int rows = storedRows();
    for (const Command& c : commands()) {
        // ok.out is a harmless first output. It must never be created, because a bad second output
        // has to fail the whole command before anything is written.
        const QString ok = dir.filePath(QStringLiteral("ok.out"));
        // "/./ok.out" names the same file as ok.out but spelled differently, so the refusal is
        // expected even though the two strings differ.
        struct {
            const char* what;
            QString first, second;
        } targets[] = {
            { "the database", s_db->path(), {} },
            { "a link to the database", link, {} },
            { "the accounting database", accounting(), {} },
            { "a link to the accounting database", accLink, {} },
            { "a device", QStringLiteral("/dev/full"), {} },
            { "the second output on the database", ok, c.twoOutputs ? s_db->path() : QString() },
            { "both outputs on one file", ok, c.twoOutputs ? dir.path() + QStringLiteral("/./ok.out") : QString() },
        };
        for (const auto& t : targets) {
            // Targets that name a second output apply only to commands with two outputs. For the
            // others they would amount to a plain, allowed output on ok.out, which the check after
            // the loop forbids.
            if (QString::fromUtf8(t.what).contains(QLatin1String("output")) && !c.twoOutputs)
                continue;
            const Result r = cli(c.args(t.first, t.second), s_home->path());
            // Every target is a usage error, exit code 2, with a message on standard error.
            EXPECT_EQ(r.code, 2) << c.name << " / " << t.what << "\n" << r.out.toStdString() << r.err.toStdString();
            EXPECT_FALSE(r.err.isEmpty()) << c.name << " / " << t.what;
        }
        // After all targets, both databases must still look like databases, both links still be
        // links, /dev/full still be a device, ok.out be absent and ISCMAAS be unchanged.
        EXPECT_TRUE(stillDatabase(s_db->path())) << c.name;
        EXPECT_TRUE(stillDatabase(accounting())) << c.name;
        EXPECT_TRUE(QFileInfo(link).isSymLink() && QFileInfo(accLink).isSymLink()) << c.name;
        EXPECT_TRUE(isDevice(QStringLiteral("/dev/full"))) << c.name;
        EXPECT_FALSE(QFile::exists(ok)) << c.name;
        EXPECT_EQ(storedRows(), rows) << c.name;
    }
}

TEST_F(OutputGuard, AnExistingFileIsReplacedOnlyWithYes)
{
    QTemporaryDir dir;
    for (const Command& c : commands()) {
        const QString target = dir.filePath(QStringLiteral("old.out"));
        // Removed first, because the previous command replaced it with its own output.
        QFile::remove(target);
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // The second argument is empty, so even the two-output commands get only --pdf here.
        Result r = cli(c.args(target, {}), s_home->path());
        // Without --yes an existing file is refused with exit code 3 and the message "ZATEN VAR",
        // and its three bytes stay as they were.
        EXPECT_EQ(r.code, 3) << c.name << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("ZATEN VAR"))) << c.name << "\n" << r.err.toStdString();
        EXPECT_EQ(contents(target), "old") << c.name;
        r = cli(c.args(target, {}) + QStringList { "--yes" }, s_home->path());
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err.toStdString();
        EXPECT_NE(contents(target), "old") << c.name;
        // The target must be the only file left in the folder after the replace; any other one
        // would be a temporary file left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.name << ": a temporary file stayed";
    }
}

TEST_F(OutputGuard, AFullDiskFailsTheCommandAndKeepsTheOldFile)
{
    // FullDisk supplies a folder where writes run out of space. When it cannot be prepared, the
    // test is skipped with its reason.
    testing_support::FullDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.why().toStdString();
    for (const Command& c : commands()) {
        const QString target = disk.folder() + QStringLiteral("/old.out");
        // keep returns an empty string on success, leaving "old" in the target.
        ASSERT_EQ(disk.keep(target, "old"), QString());
        const Result r = cli(c.args(target, {}) + QStringList { "--yes" }, s_home->path());
        // Even with --yes, a write that runs out of space is a failure with exit code 1, and the
        // old contents must remain.
        EXPECT_EQ(r.code, 1) << c.name << "\n" << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(contents(target), "old") << c.name;
        // A count above two means a temporary file was left in the folder.
        EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden).size(), 2) << c.name << ": a temporary file stayed";
    }
}

TEST_F(OutputGuard, TheDeclarationListNeverReplacesItsOwnWorkbook)
{
    QTemporaryDir folder;
    // sgk-declaration writes its workbook 2026Mart.xlsx into --folder in addition to the PDF named
    // by --pdf.
    const QStringList base { "sgk-declaration", "--db", s_db->path(), "--year", "2026", "--month", "3", "--folder", folder.path() };
    const QString workbook = folder.filePath(QStringLiteral("2026Mart.xlsx"));
    // Aiming the PDF at the database, the device or the workbook's own path is a usage error each
    // time, and the workbook must not appear.
    for (const QString& pdf : { s_db->path(), QStringLiteral("/dev/full"), workbook }) {
        const Result r = cli(base + QStringList { "--pdf", pdf }, s_home->path());
        EXPECT_EQ(r.code, 2) << pdf.toStdString() << "\n" << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(workbook));
    EXPECT_TRUE(stillDatabase(s_db->path()));
    const QString list = folder.filePath(QStringLiteral("liste.pdf"));
    Result r = cli(base + QStringList { "--pdf", list }, s_home->path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QByteArray book = contents(workbook);
    // "PK" is the zip signature that an xlsx file begins with.
    EXPECT_TRUE(book.startsWith("PK"));
    // A second run without --yes finds its outputs already present and is refused with exit code
    // 3, leaving the workbook byte for byte as it was.
    r = cli(base + QStringList { "--pdf", list }, s_home->path());
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_EQ(contents(workbook), book);
}

} // namespace
