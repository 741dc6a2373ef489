// bordro-cli as an administrator or a script uses it: exit codes, messages and what lands in the database.
#include "support/test_database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <string_view>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

using testing_support::scalar;

// Outcome of one child process. code is -1 unless the process exited normally; out and err are the
// decoded streams.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// The environment is replaced only when home is given; otherwise the child inherits the test's own
// HOME. The working directory is never set, so the child runs in the test's current directory,
// which SettingsNameTheDefaultDatabase relies on. Standard input is neither written nor closed.
Result cli(const QStringList& args, const QString& home = {})
{
    QProcess p;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(Cli, InitRefusesToOverwriteAndValidatesItsOptions)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PERSONEL.GDB");
    // --demo 25 fills the new database with sample workers, and the count must appear in the
    // output.
    Result r = cli({ QStringLiteral("init"), QStringLiteral("--db"), path, QStringLiteral("--demo"), QStringLiteral("25") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("25 örnek işçi"))) << r.out.toStdString();
    // A second init on an existing path is a refusal (code 3), not a usage error (code 2).
    r = cli({ QStringLiteral("init"), QStringLiteral("--db"), path });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("zaten var"))) << r.err.toStdString();

    // Every entry must be a usage error with code 2: init without --db, --db without a value, a
    // demo count of 30001, an unknown option, an unknown command and month 13.
    const QStringList wrong[] = {
        { QStringLiteral("init") },
        { QStringLiteral("init"), QStringLiteral("--db") },
        { QStringLiteral("init"), QStringLiteral("--db"), dir.path() + QStringLiteral("/X.GDB"), QStringLiteral("--demo"),
            QStringLiteral("30001") },
        { QStringLiteral("init"), QStringLiteral("--db"), dir.path() + QStringLiteral("/X.GDB"), QStringLiteral("--bogus") },
        { QStringLiteral("nosuchcommand") },
        { QStringLiteral("run"), QStringLiteral("--db"), path, QStringLiteral("--year"), QStringLiteral("2026"),
            QStringLiteral("--month"), QStringLiteral("13") },
    };
    for (const QStringList& args : wrong)
        EXPECT_EQ(cli(args).code, 2) << args.join(u' ').toStdString();
    // None of the X.GDB attempts may leave the file behind, so validation must finish before
    // anything is created.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/X.GDB")));
}

TEST(Cli, RunAsksBeforeReplacingRefusesOnGuardsAndPrintsTotals)
{
    testing_support::TestDatabase t(40, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    const QStringList base { QStringLiteral("run"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"),
        QStringLiteral("2026"), QStringLiteral("--month") };

    Result r = cli(base + QStringList { QStringLiteral("3") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("MART 2026 maaş bordrosu: 40 personel yazıldı."))) << r.out.toStdString();
    // The printed net is the stored sum, in Turkish format.
    const double net = scalar(t.database(), QStringLiteral("SELECT SUM(NET) FROM ISCMAAS")).toDouble();
    EXPECT_TRUE(r.out.contains(QStringLiteral("NET\t") + QLocale(QLocale::Turkish).toString(net, 'f', 2)))
        << r.out.toStdString();

    // Running the same month again is refused with code 3. The same call with --yes replaces the
    // month.
    r = cli(base + QStringList { QStringLiteral("3") });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("D İ K K A T MART AYI MAASLARI YAPILMIŞTIR."))) << r.err.toStdString();
    EXPECT_EQ(cli(base + QStringList { QStringLiteral("3"), QStringLiteral("--yes") }).code, 0);

    // Once April has been run, re-running March for unit 2 is refused with code 3 even with --yes.
    ASSERT_EQ(cli(base + QStringList { QStringLiteral("4") }).code, 0);
    r = cli(base + QStringList { QStringLiteral("3"), QStringLiteral("--yes"), QStringLiteral("--unit"), QStringLiteral("2") });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."))) << r.err.toStdString();
}

// Standard error on a terminal of its own (the master side is read back), as when a clerk types the command.
Result cliOnTerminal(const QStringList& args, QString& terminal)
{
    // Opens a pseudo-terminal master. If opening, granting or unlocking fails, a default Result is
    // returned, and its code of -1 fails the caller's check.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return {};
    // The child's standard error is opened on the slave device, so it is a terminal while standard
    // output stays a pipe.
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    QProcess p;
    p.setStandardErrorFile(slave);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    // After the child has ended, the master is non-blocking, so the loop drains what the child
    // wrote and stops as soon as read returns 0 or -1 instead of waiting for more.
    QByteArray seen;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, n);
    ::close(master);
    terminal = QString::fromUtf8(seen);
    // err stays empty because standard error went to the terminal, whose text is returned through
    // terminal.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()), {} };
}

TEST(Cli, ProgressGoesToStandardErrorOnlyWhenItIsATerminal)
{
    testing_support::TestDatabase t(40, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    const QStringList run { QStringLiteral("run"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"),
        QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--yes") };
    QString terminal;
    const Result onTerminal = cliOnTerminal(run, terminal);
    ASSERT_EQ(onTerminal.code, 0);
    // The progress line counts saved workers against the total and gives the percentage, here
    // 40/40 and 100.
    EXPECT_TRUE(terminal.contains(QStringLiteral("Bordro kaydediliyor... 40/40 (%100)"))) << terminal.toStdString();
    // The last bytes are a carriage return and an erase-to-end-of-line sequence, so the finished
    // run leaves no progress text on the line.
    EXPECT_TRUE(terminal.endsWith(QStringLiteral("\r\033[K"))) << "the progress line is cleared at the end";

    // Into a pipe (a script), the same run says nothing but its result, which is the same.
    const Result piped = cli(run);
    ASSERT_EQ(piped.code, 0);
    EXPECT_EQ(piped.err, QString());
    // Standard output must match the terminal run byte for byte, so progress never goes to
    // standard output.
    EXPECT_EQ(piped.out, onTerminal.out);

    // A printout's pages.
    QTemporaryDir dir;
    const QStringList print { QStringLiteral("print"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"),
        QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--form"),
        QStringLiteral("short"), QStringLiteral("--pdf"), dir.filePath(QStringLiteral("a.pdf")) };
    ASSERT_EQ(cliOnTerminal(print, terminal).code, 0);
    // While pages are built, the print progress names the page number reached; the check requires
    // it to reach the second page.
    EXPECT_TRUE(terminal.contains(QStringLiteral("Sayfalar hazırlanıyor... (2. sayfa)"))) << terminal.toStdString();
    // --yes is added because a.pdf already exists from the terminal run, and replacing an existing
    // file needs it. Only standard error is checked: it must stay silent when it is not a
    // terminal.
    EXPECT_EQ(cli(print + QStringList { QStringLiteral("--yes") }).err, QString());
}

TEST(Cli, AccountingDatabaseInBothLayouts)
{
    QTemporaryDir dir;
    // Layouts 1 and 2 are each created in their own file and checked separately.
    for (const char* vtsm : { "1", "2" }) {
        const QString path = dir.path() + QStringLiteral("/MUH%1.GDB").arg(QLatin1String(vtsm));
        const Result r = cli({ QStringLiteral("init-accounting"), QStringLiteral("--db"), path, QStringLiteral("--vtsm"),
            QString::fromLatin1(vtsm) });
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Each iteration opens its own connection under a fresh UUID name, as SYSDBA with an empty
        // password.
        db::Connection c(QUuid::createUuid().toString());
        ASSERT_EQ(c.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
        // Collects every table that has a YIL column, sorted and comma-joined. Layout 2 must give
        // five such tables and layout 1 only GIDBUT.
        const QString yearTables = scalar(c.database(),
            QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME), ',') FROM (SELECT RDB$RELATION_NAME FROM "
                           "RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME='YIL' ORDER BY RDB$RELATION_NAME)"))
                                       .toString();
        EXPECT_EQ(yearTables.toStdString(),
            std::string(vtsm) == "2" ? "BIRIM,GIDBUT,HPLAN,MUHHAR,YEVMIYE" : "GIDBUT") << vtsm;
        // Both generators must exist exactly once in either layout.
        for (const char* gen : { "GEN_YEVKAYNO", "GEN_YEVNO" })
            EXPECT_EQ(scalar(c.database(), QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME=?"),
                          { QString::fromLatin1(gen) })
                          .toInt(),
                1);
    }
    // Layout 3 does not exist and is a usage error.
    EXPECT_EQ(cli({ QStringLiteral("init-accounting"), QStringLiteral("--db"), dir.path() + QStringLiteral("/M.GDB"),
                  QStringLiteral("--vtsm"), QStringLiteral("3") })
                  .code,
        2);
}

TEST(Cli, SettingsNameTheDefaultDatabase)
{
    QTemporaryDir home;
    const Result r = cli({ QStringLiteral("settings"), QStringLiteral("--name") }, home.path());
    ASSERT_EQ(r.code, 0);
    // With an empty home, the default database is DATA/PERSONEL.GDB under the current directory.
    // Asking for it creates ISCI.ini under the config folder.
    EXPECT_EQ(r.out.trimmed(), QDir::currentPath() + QStringLiteral("/DATA/PERSONEL.GDB"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/.config/KEVRA/ISCI.ini")));
}

// The accounting database's values are shown and set beside the program's own; a bad layout is a usage error.
TEST(Cli, SettingsShowAndSetTheAccountingDatabase)
{
    QTemporaryDir home;
    const Result set = cli({ QStringLiteral("settings"), QStringLiteral("--acc-srv"), QStringLiteral("muhsrv"), QStringLiteral("--acc-yol"),
                               QStringLiteral("/veri/muhasebe"), QStringLiteral("--acc-vtsm"), QStringLiteral("2"), QStringLiteral("--nviyol"),
                               QStringLiteral("/veri/nvi") },
        home.path());
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    // The names are padded to one column. The database line joins the server and the folder with
    // DEFTERIX.GDB as server:folder/file.
    for (const char* line : { "MUH SRV      : muhsrv", "MUH YOL      : /veri/muhasebe", "MUH NYOL     : /veri/nvi", "MUH VTSM     : 2",
             "Muhasebe VT  : muhsrv:/veri/muhasebe/DEFTERIX.GDB", "NVIYOL       : /veri/nvi" })
        EXPECT_TRUE(set.out.contains(QString::fromUtf8(line))) << line << "\n" << set.out.toStdString();
    // The accounting values are written to DEFTERIX.ini in the same home, apart from ISCI.ini.
    const QSettings written(home.path() + QStringLiteral("/.config/KEVRA/DEFTERIX.ini"), QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("YOL")).toString(), QStringLiteral("/veri/muhasebe"));
    EXPECT_EQ(written.value(QStringLiteral("NYOL")).toString(), QStringLiteral("/veri/nvi"));

    const Result bad = cli({ QStringLiteral("settings"), QStringLiteral("--acc-vtsm"), QStringLiteral("3") }, home.path());
    EXPECT_EQ(bad.code, 2);
    // The message quotes the option together with its bad value.
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--acc-vtsm 3"))) << bad.err.toStdString();
    const Result shown = cli({ QStringLiteral("settings") }, home.path());
    // The value stays 2, so the refused call changed nothing.
    EXPECT_TRUE(shown.out.contains(QStringLiteral("MUH VTSM     : 2"))) << shown.out.toStdString();
}

// Options for one period in 2026. The month defaults to March, the month every TestDatabase here
// is built for.
QStringList period(const QString& db, const char* month = "3")
{
    return { QStringLiteral("--db"), db, QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"),
        QString::fromLatin1(month) };
}

TEST(Cli, PrintNeverWritesOverTheDatabaseAndWritesBothFilesOrNeither)
{
    testing_support::TestDatabase t(20, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    // Runs March first so the print has rows and the row count below has something to compare.
    ASSERT_EQ(cli(QStringList { QStringLiteral("run") } + period(t.path())).code, 0);
    const int rows = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt();
    const QString folder = t.folder();
    const QStringList print = QStringList { QStringLiteral("print") } + period(t.path())
        + QStringList { QStringLiteral("--form"), QStringLiteral("short"), QStringLiteral("--yes") };

    // The database itself, also through a link, is never an output.
    QFile::link(t.path(), folder + QStringLiteral("/link.pdf"));
    // Three outputs must all be refused with code 2: the database as the PDF, the database as the
    // workbook beside a new PDF, and the link.
    for (const QStringList& output : { QStringList { QStringLiteral("--pdf"), t.path() },
             QStringList { QStringLiteral("--pdf"), folder + QStringLiteral("/a.pdf"), QStringLiteral("--xlsx"), t.path() },
             QStringList { QStringLiteral("--pdf"), folder + QStringLiteral("/link.pdf") } }) {
        const Result r = cli(print + output);
        EXPECT_EQ(r.code, 2) << output.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("veritabanının kendisi"))) << r.err.toStdString();
    }
    // The row count is unchanged and a.pdf is absent, so the refusal comes before any output is
    // written.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS")).toInt(), rows);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/a.pdf")));

    // One path for both outputs is a usage error.
    const QString same = folder + QStringLiteral("/same");
    EXPECT_EQ(cli(print + QStringList { QStringLiteral("--pdf"), same, QStringLiteral("--xlsx"), same }).code, 2);
    EXPECT_FALSE(QFile::exists(same));

    // A workbook that cannot be written leaves no PDF behind either, and nothing temporary.
    const QString pdf = folder + QStringLiteral("/out/bordro.pdf");
    QDir().mkpath(folder + QStringLiteral("/out"));
    // The workbook's folder does not exist, so the print fails with code 1.
    Result r = cli(print + QStringList { QStringLiteral("--pdf"), pdf, QStringLiteral("--xlsx"), folder + QStringLiteral("/none/x.xlsx") });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("DİKKAT! "))) << r.err.toStdString(); // the program's line alone
    EXPECT_FALSE(r.err.contains(QStringLiteral("QPdfWriter"))) << r.err.toStdString();
    // The out folder must be empty even of hidden files, so the failed workbook takes the finished
    // PDF and any work file with it.
    EXPECT_TRUE(QDir(folder + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Both files together; an existing file is replaced only with --yes.
    const QString xlsx = folder + QStringLiteral("/out/bordro.xlsx");
    QStringList both = print;
    // --yes is removed so that the second run below meets the existing files without it.
    both.removeAll(QStringLiteral("--yes"));
    both << QStringLiteral("--pdf") << pdf << QStringLiteral("--xlsx") << xlsx;
    ASSERT_EQ(cli(both).code, 0);
    // Both files must be larger than 1000 bytes, taken as proof that they are real documents.
    EXPECT_TRUE(QFile(pdf).size() > 1000 && QFile(xlsx).size() > 1000);
    const QByteArray first = [&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Repeating the run without --yes over the existing files is a refusal with code 3.
    r = cli(both);
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ZATEN VAR"))) << r.err.toStdString();
    EXPECT_EQ(cli(both + QStringList { QStringLiteral("--yes") }).code, 0);
    // After the replacing run, the folder holds exactly the two files, so no temporary copy is
    // left beside them.
    EXPECT_EQ(QDir(folder + QStringLiteral("/out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(first.left(4), QByteArray("%PDF"));
}

TEST(Cli, ExitCodesFollowTheConventionAndUsageErrorsNameTheOption)
{
    testing_support::TestDatabase t(20, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    const QString db = t.path();
    const QString pdf = t.folder() + QStringLiteral("/x.pdf");
    struct Case {
        QStringList args;
        int code;
        // Every case must give its code and have its message inside standard error. Code 2 covers
        // bad or repeated options, code 3 refusals and code 1 failures; the last case passes a
        // folder as --db.
        QString message; // part of standard error
    } cases[] = {
        { { "run", "--db", db, "--year", "2026", "--month", "13" }, 2, "--month 13: ay 1 ile 12 arasında olmalı" },
        { { "run", "--db", db, "--year", "2026", "--month", "3", "--month", "4" }, 2, "--month: bu seçenek birden çok kez verilmiş" },
        { { "run", "--db", db, "--year", "2026" }, 2, "--month: bu seçenek gerekli" },
        { { "run", "--db", db, "--year", "2026", "--month", "3", "--staff", "some" }, 2, "--staff some: all, normal ya da contract olmalı" },
        { { "print", "--db", db, "--year", "2026", "--month", "3", "--form", "long", "--pdf", pdf }, 2, "--form long:" },
        // A month never run prints nothing: a refusal, not a failure.
        { { "print", "--db", db, "--year", "2026", "--month", "5", "--form", "short", "--pdf", pdf }, 3, "KAYITLI BORDRO BULUNAMADI" },
        // A year without rates is refused before anything is stored.
        { { "run", "--db", db, "--year", "2030", "--month", "1" }, 3, "LÜTFEN KANUNİ ORANLARI GİRİNİZ..." },
        { { "run", "--db", t.folder(), "--year", "2026", "--month", "3" }, 1, "bir klasör" },
    };
    for (const Case& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
    // The refused 2030 run stored no rows, and neither the long form nor the unrun May wrote the
    // PDF.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YIL='2030'")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(pdf));

    // --staff limits a run over all units to one staff kind.
    Result r = cli({ "run", "--db", db, "--year", "2026", "--month", "3", "--staff", "contract" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD "
                                                  "WHERE M.AY=3 AND B.MTUR<>'S'")).toInt(), 0);
    EXPECT_GT(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=3")).toInt(), 0);

    for (const QStringList& help : { QStringList { "help" }, QStringList { "--help" } }) {
        r = cli(help);
        EXPECT_EQ(r.code, 0);
        // Both the help command and --help must exit 0 and name every command and the two shared
        // options.
        for (const char* command : { "init ", "init-accounting ", "run ", "print ", "settings ", "--staff", "--yes" })
            EXPECT_TRUE(r.out.contains(QLatin1String(command))) << command;
    }
}

// Every printout of the registry prints by its name; the help lists them, and the audit list of this
// calendar month carries this month's audit row.
TEST(Cli, EveryRegisteredPrintoutPrintsByItsName)
{
    testing_support::TestDatabase t(12, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    ASSERT_EQ(cli(QStringList { QStringLiteral("run") } + period(t.path())).code, 0);
    QSqlQuery audit(t.database());
    // An audit row dated CURRENT_DATE, so it belongs to whatever month the test runs in.
    ASSERT_TRUE(audit.exec(QStringLiteral("INSERT INTO IZLEM (PRG, TARIH, SAAT, USR, ACIK, BOLUM, TUR) VALUES "
                                          "('2', CURRENT_DATE, CURRENT_TIME, 'ADMIN', 'TEMİZLİK BİRİMİ EKLENDİ', 'BİRİM', 'Y')")));
    const Result help = cli({ QStringLiteral("help") });
    for (const char* form : { "short", "detail", "payslip", "summary", "audit" }) {
        // Each form must appear in the help as two spaces, its name and a tab.
        EXPECT_TRUE(help.out.contains(QStringLiteral("  %1\t").arg(QLatin1String(form)))) << form;
        const QString pdf = t.folder() + QStringLiteral("/%1.pdf").arg(QLatin1String(form));
        QStringList args = QStringList { QStringLiteral("print") } + period(t.path())
            + QStringList { QStringLiteral("--form"), QLatin1String(form), QStringLiteral("--pdf"), pdf };
        // The audit form uses the current year and month to match the row above; every other form
        // prints March 2026.
        if (form == std::string_view("audit")) {
            args[args.indexOf(QStringLiteral("--year")) + 1] = QString::number(QDate::currentDate().year());
            args[args.indexOf(QStringLiteral("--month")) + 1] = QString::number(QDate::currentDate().month());
        }
        const Result r = cli(args);
        EXPECT_EQ(r.code, 0) << form << r.err.toStdString();
        EXPECT_GT(QFile(pdf).size(), 1000) << form;
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), { t.folder() + QStringLiteral("/audit.pdf"), QStringLiteral("-") });
    // When pdftotext is missing the test is skipped, but only after every PDF has been checked for
    // size.
    if (!text.waitForFinished(10000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("KULLANICI İŞLEM LİSTESİ"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("TEMİZLİK BİRİMİ EKLENDİ")) && out.contains(QStringLiteral("Toplam 1 kayıt"))) << out.toStdString();
}

// The rates of every period, one line each, both tables' columns, "." decimals; a period with only tax
// rates still has its line.
TEST(Cli, RatesListPrintsEveryPeriodWithBothTablesColumns)
{
    testing_support::TestDatabase t(0, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    QSqlQuery q(t.database());
    // Period 2031/1 gets a row in VEROR only, so ISCKANOR has nothing for it.
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO VEROR (YIL, DON, OR1) VALUES ('2031', '1', 15.5)")));
    Result r = cli({ QStringLiteral("rates"), QStringLiteral("list"), QStringLiteral("--db"), t.path() });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // SkipEmptyParts drops only blank lines. Splitting a line on tabs keeps its empty cells, so
    // every line has the header's width.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts); // trailing empty cells are kept
    const QStringList header = lines.first().split(u'\t');
    ASSERT_GE(header.size(), 4);
    EXPECT_EQ(header.mid(0, 2), (QStringList { QStringLiteral("YIL"), QStringLiteral("DNM") }));
    for (const char* column : { "SHI", "SHD", "STAV", "OR1", "UST1", "DVER" })
        EXPECT_TRUE(header.contains(QLatin1String(column))) << column;
    EXPECT_EQ(header.count(QStringLiteral("YIL")), 1);
    // UNION removes duplicate pairs, so a period present in both tables counts once and the output
    // must have one line per period.
    const int periods = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM (SELECT YIL, DNM FROM ISCKANOR UNION SELECT YIL, DON FROM VEROR)")).toInt();
    EXPECT_EQ(lines.size() - 1, periods);
    for (const QString& line : lines)
        EXPECT_EQ(line.split(u'\t').size(), header.size()) << line.toStdString();

    // Returns "(yok)" when no line has that year and half, so a missing period fails the
    // comparisons below.
    auto cellOf = [&](const QString& year, const QString& half, const char* column) {
        for (const QString& line : lines) {
            const QStringList cells = line.split(u'\t');
            if (cells.value(0) == year && cells.value(1) == half)
                return cells.value(header.indexOf(QLatin1String(column)));
        }
        return QStringLiteral("(yok)");
    };
    const double shd = scalar(t.database(), QStringLiteral("SELECT SHD FROM ISCKANOR WHERE YIL='2026' AND DNM='1'")).toDouble();
    // Rates are printed with '.' decimals and up to 15 significant digits, so a stored 0.5 must
    // read "0.5".
    EXPECT_EQ(cellOf(QStringLiteral("2026"), QStringLiteral("1"), "SHD"), QString::number(shd, 'g', 15));
    EXPECT_EQ(cellOf(QStringLiteral("2031"), QStringLiteral("1"), "OR1"), QStringLiteral("15.5"));
    // 2031 has no ISCKANOR row, so its SHI cell is empty but still present.
    EXPECT_EQ(cellOf(QStringLiteral("2031"), QStringLiteral("1"), "SHI"), QString());

    r = cli({ QStringLiteral("rates"), QStringLiteral("list"), QStringLiteral("--db"), t.path(), QStringLiteral("--year"), QStringLiteral("2026") });
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.split(u'\n', Qt::SkipEmptyParts).size(), 3); // the header and the two half-years
    // These are usage errors with code 2: no subcommand, list without --db, and a year that is not
    // a number.
    for (const QStringList& bad : { QStringList { "rates" }, QStringList { "rates", "list" },
             QStringList { "rates", "list", "--db", t.path(), "--year", "20x" } })
        EXPECT_EQ(cli(bad).code, 2) << bad.join(u' ').toStdString();
}

TEST(Cli, RunAndPrintLeaveTheUsersSettingsAlone)
{
    testing_support::TestDatabase t(10, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    const QString settings = home.path() + QStringLiteral("/.config/KEVRA/ISCI.ini");
    ASSERT_EQ(cli(QStringList { QStringLiteral("run") } + period(t.path()), home.path()).code, 0);
    ASSERT_EQ(cli(QStringList { QStringLiteral("print") } + period(t.path())
                      + QStringList { QStringLiteral("--form"), QStringLiteral("summary"), QStringLiteral("--pdf"),
                          t.folder() + QStringLiteral("/s.pdf") },
                  home.path())
                  .code,
        0);
    // Run and print must not create ISCI.ini, unlike the settings command, which creates it on
    // first use.
    EXPECT_FALSE(QFile::exists(settings));
}

TEST(Cli, TwoRunsAtOnceNeverFailAndTheLoserIsToldWhy)
{
    // With 2000 workers each run lasts long enough for the two processes to overlap.
    testing_support::TestDatabase t(2000, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    const QStringList args = QStringList { QStringLiteral("run") } + period(t.path()) + QStringList { QStringLiteral("--yes") };
    // March is run once first, so both racing runs replace an existing month, which is why they
    // carry --yes.
    ASSERT_EQ(cli(args).code, 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess a, b;
        a.start(QStringLiteral(BORDRO_CLI), args);
        b.start(QStringLiteral(BORDRO_CLI), args);
        ASSERT_TRUE(a.waitForFinished(120000) && b.waitForFinished(120000));
        for (QProcess* p : { &a, &b }) {
            const QString err = QString::fromUtf8(p->readAllStandardError());
            // Each process must either finish (0) or be refused (3). Only a refusal is checked for
            // the message naming the period and the other workstation.
            EXPECT_TRUE(p->exitCode() == 0 || p->exitCode() == 3) << p->exitCode() << err.toStdString();
            if (p->exitCode() == 3) {
                EXPECT_TRUE(err.startsWith(QStringLiteral("DİKKAT! 2026 yılı MART ayının bordrosu (tüm birimler) şu anda başka bir iş istasyonunda")))
                    << err.toStdString();
            }
        }
    }
    // After every race exactly 2000 March rows remain, so no overlap loses or doubles a worker.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=3")).toInt(), 2000);
}

} // namespace

namespace {

// The definition commands' lines and exit codes, and what each leaves in the database.
TEST(Cli, DefinitionCommandsFollowTheConvention)
{
    testing_support::TestDatabase t(6, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    const QString db = t.path();
    const QString files = t.folder() + QStringLiteral("/tanimlar");
    // Removes the 'S' account types so that the first "types defaults --kind S" creates them and
    // the second finds them and refuses.
    QSqlQuery(t.database()).exec(QStringLiteral("DELETE FROM ISCHESTUR WHERE PTUR='S'"));
    struct Case {
        QStringList args;
        int code;
        QString out; // part of standard output
        QString err; // part of standard error
    } cases[] = {
        { { "types", "list", "--db", db, "--kind", "N" }, 0, "5\tN\tK\tHesap Adı\tY\tD\tA\tC\tH\tE\tH\tH\t0.0000\tH", "" },
        { { "types", "defaults", "--db", db, "--kind", "S" }, 0, "OLUSTURULAN\t14", "" },
        { { "types", "defaults", "--db", db, "--kind", "S" }, 3, "", "DİKKAT! Hesap tanımları zaten var" },
        { { "types", "defaults", "--db", db, "--kind", "X" }, 2, "", "--kind X: N (normal) ya da S (sözleşmeli) olmalı" },
        { { "types", "defaults", "--db", db }, 2, "", "--kind: bu seçenek gerekli" },
        { { "types" }, 2, "", "alt komut gerekli" },
        { { "definitions", "export", "--db", db, "--dir", files }, 0, "PTANIM.tsv", "" },
        { { "definitions", "import", "--db", db, "--dir", files }, 0, "DEGISEN\t0", "" },
        { { "definitions", "import", "--db", db }, 2, "", "--dir: bu seçenek gerekli" },
        { { "definitions", "import", "--db", db, "--dir", t.folder() }, 2, "", "aktarılacak dosya yok" },
    };
    for (const Case& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << c.args.join(u' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
    // The refused second call left the 14 created rows untouched.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR WHERE PTUR='S'")).toInt(), 14);

    // A changed file: listed and refused without --yes, written with it.
    QFile positions(files + QStringLiteral("/POZISYON.tsv"));
    ASSERT_TRUE(positions.open(QIODevice::Append));
    // Appends a new POZISYON row as a tab-separated line with '.' decimals.
    positions.write("77\tKALORİFERCİ\tK77\t1500.5\t0\n");
    positions.close();
    Result r = cli({ "definitions", "import", "--db", db, "--dir", files });
    EXPECT_EQ(r.code, 3);
    // Without --yes the import lists the file and the row it would add, exits 3 and writes
    // nothing.
    EXPECT_TRUE(r.err.contains(QStringLiteral("POZISYON.tsv:")) && r.err.contains(QStringLiteral("EKLENECEK\tPKOD=77")))
        << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM POZISYON WHERE PKOD=77")).toInt(), 0);
    r = cli({ "definitions", "import", "--db", db, "--dir", files, "--yes" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // With --yes the row is stored, with 1500.5 read from the file into YEVMIYE.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM POZISYON WHERE PKOD=77")).toDouble(), 1500.5);
}

} // namespace
