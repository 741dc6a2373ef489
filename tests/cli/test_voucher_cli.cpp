// voucher preview / transfer / recover / words as a script runs them: exit codes, the lines printed, a
// transfer that dies between its two phases, two transfers at once, and the accounting database on a
// server.
#include "support/firebird_server.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::rowsText;
using testing_support::scalar;

// Outcome of one child process: exit code (-1 after a crash), standard output and standard error
// decoded as UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Starts from the system environment but points HOME and XDG_CONFIG_HOME into the test's temporary
// folder. An empty password adds nothing, so KEVRA_SYSDBA_PASSWORD is set only when a server
// password is given.
QProcessEnvironment environment(const QString& home, const QString& password = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("KEVRA_SYSDBA_PASSWORD"), password);
    return env;
}

// Runs the program from the temporary home and waits up to 120000 ms (two minutes). A crash maps
// to -1, so it can never match an expected code such as 0 or 3.
Result run(const QString& program, const QStringList& args, const QString& home, const QString& password = {})
{
    QProcess p;
    p.setProcessEnvironment(environment(home, password));
    p.setWorkingDirectory(home);
    p.start(program, args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

// Every voucher call goes through the same program, environment and working directory.
Result cli(const QStringList& args, const QString& home, const QString& password = {})
{
    return run(QStringLiteral(BORDRO_CLI), args, home, password);
}

class VoucherCli : public ::testing::Test {
protected:
    // The order matters. The fixture must be usable before the voucher samples go in, and the
    // accounting database ACC.GDB is made inside the temporary home with argument "2".
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_EQ(testing_support::addVoucherSamples(t.database()), QString());
        acc = home.path() + QStringLiteral("/ACC.GDB");
        ASSERT_EQ(testing_support::makeVoucherAccounting(acc, QStringLiteral("2")), QString());
    }
    // Builds "voucher <sub> --db <payroll> --acc-db <acc> --year 2026 --month 3" and appends
    // `more`. For example, args("preview", {"--mode","1"}) ends in "--month 3 --mode 1".
    QStringList args(const char* sub, std::initializer_list<QString> more) const
    {
        QStringList a { QStringLiteral("voucher"), QString::fromLatin1(sub), QStringLiteral("--db"), t.path(), QStringLiteral("--acc-db"), acc,
            QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3") };
        for (const QString& m : more)
            a << m;
        return a;
    }
    // Adds "--mode 1 --unit 1", then any extra options such as "--yes" after them.
    QStringList unit1(const char* sub, std::initializer_list<QString> more = {}) const
    {
        QStringList a = args(sub, { QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("--unit"), QStringLiteral("1") });
        for (const QString& m : more)
            a << m;
        return a;
    }
    // Opens the accounting database on its own connection name. It returns "(no database)" when
    // that fails, so comparisons fail visibly. Otherwise it gives one "YEVNO|count" line per
    // YEVMIYE group followed by the MUHHAR row count. "0\n" means nothing is booked; "1|1\n7\n"
    // means YEVNO 1 with one row and seven MUHHAR rows.
    QString vouchers()
    {
        db::Connection c(QStringLiteral("voucher-cli-check"));
        if (!c.open({ acc, QStringLiteral("SYSDBA"), QString() }).isEmpty())
            return QStringLiteral("(no database)");
        return rowsText(c.database(), QStringLiteral("SELECT YEVNO,COUNT(*) FROM YEVMIYE GROUP BY YEVNO"))
            + rowsText(c.database(), QStringLiteral("SELECT COUNT(*) FROM MUHHAR"));
    }

    // Members are built in declaration order: the fixture, then the temporary home. acc is filled
    // in SetUp.
    testing_support::TestDatabase t { 0 };
    QTemporaryDir home;
    QString acc;
};

TEST_F(VoucherCli, ExitCodesNameTheProblem)
{
    // Each case pairs a command line with its expected exit code and a piece of text standard
    // error must contain.
    const struct {
        QStringList args;
        int code;
        const char* shown;
    } cases[] = {
        { args("preview", { "--mode", "1" }), 2, "--unit" },
        { args("preview", { "--mode", "9" }), 2, "nakit türü" },
        { args("preview", { "--mode", "8" }), 2, "--unit" }, // the education aid is one unit's payroll
        { args("preview", { "--mode", "8", "--unit", "1" }), 3, "DİKKAT! Nakit Tanımları Yapılmamış.." },
        { args("preview", { "--mode", "5", "--unit", "1" }), 2, "--unit yalnız 1-4" },
        { args("preview", { "--mode", "5", "--staff", "X" }), 2, "--staff X" },
        { args("preview", { "--mode", "2", "--unit", "2" }), 3, "DİKKAT! Nakit Tanımları Yapılmamış.." },
        { { "voucher", "words", "12a" }, 2, "tutar" },
        { { "voucher", "frobnicate" }, 2, "alt komut" },
        { { "voucher", "transfer", "--db", t.path(), "--acc-db", home.path() + "/YOK.GDB", "--year", "2026", "--month", "3", "--mode", "1",
              "--unit", "1" },
            1, "DİKKAT! Muhasebe veritabanına bağlanılamadı." },
    };
    // Every case must fail before printing anything on standard output.
    for (const auto& c : cases) {
        const Result r = cli(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.shown))) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Not even the transfer aimed at a missing accounting database booked a voucher.
    EXPECT_EQ(vouchers(), QStringLiteral("0\n"));
}

TEST_F(VoucherCli, PreviewPrintsTheLinesTotalsAndWords)
{
    const Result r = cli(unit1("preview"), home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(u'\n');
    // At least the header, the voucher lines and the totals block.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("SIRA\tHESNO\tBKAYNO\tKURUMSAL\tFONKSIYONEL\tFT\tEKONOMIK\tBORC\tALACAK\tTUR\tDUR\tCKOD\tACIK"));
    EXPECT_EQ(lines[1], QStringLiteral("1\t630.01.03.01.01\t20\t46.01.32.01\t03.01.00.00\t2\t01.03.01\t1850.00\t0.00\tB\tT\t\tTANIM 1"));
    EXPECT_EQ(lines[3], QStringLiteral("3\t333.03.01\t0\t\t\t\t333.03.01\t0.00\t150.00\tA\tK\t101\tTANIM 3"));
    // The totals agree with each other: ALACAK 2690.00 is KESINTI 290.00 plus ODENECEK 2400.00.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nTAHAKKUK\t1975.00\nBORC\t3775.00\nALACAK\t2690.00\nKESINTI\t290.00\nODENECEK\t2400.00\n")));
    // The first words line spells out BORC, 3775.00.
    EXPECT_TRUE(r.out.contains(QStringLiteral("YAZIYLA1\tÜçBinYediyüzYetmişBeş.TL Bütçe Gideri Tahakkuk Etmiştir.\n")));
    // The second words line spells out ODENECEK, 2400.00. YEVNO stays empty because a preview
    // books nothing.
    EXPECT_TRUE(r.out.contains(QStringLiteral("YAZIYLA2\tİkiBinDörtyüz.TL Aldım\nYEVNO\t\n")));
    // A questionable budget record only warns on standard error; the preview still exits 0.
    EXPECT_TRUE(r.err.contains(QStringLiteral("UYARI: 2. tanımın (630.01.03.03.01) bütçe kaydı 11"))) << r.err.toStdString();
    // A preview leaves no work lines and books nothing.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCQRNAK")).toInt(), 0);
    EXPECT_EQ(vouchers(), QStringLiteral("0\n"));

    // The amounts cover a comma decimal, large whole numbers, a zero lira part (only ".TL Beş.KR"
    // remains) and a negative sign.
    const struct {
        const char* amount;
        const char* words;
    } words[] = { { "1234,56", "BinİkiyüzOtuzDört.TL ElliAltı.KR" }, { "1001250", "BirMilyonBinİkiyüzElli.TL" },
        { "0.05", ".TL Beş.KR" }, { "-2000000", "EksiİkiMilyon.TL" } };
    for (const auto& w : words) {
        // words takes no database options and converts only the given amount.
        const Result wr = cli({ QStringLiteral("voucher"), QStringLiteral("words"), QString::fromLatin1(w.amount) }, home.path());
        EXPECT_EQ(wr.code, 0);
        EXPECT_EQ(wr.out.trimmed(), QString::fromUtf8(w.words)) << w.amount;
    }
}

TEST_F(VoucherCli, ARepeatedTransferNeedsYesAndKeepsTheNumber)
{
    const Result first = cli(unit1("transfer"), home.path());
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The first transfer books voucher 1 with record 1 and 7 lines.
    EXPECT_EQ(first.out.trimmed(), QStringLiteral("YEVNO\t1\nKAYNO\t1\nSATIR\t7"));
    const Result asked = cli(unit1("transfer"), home.path());
    // Without --yes, a repeat transfer is a question, so it exits 3.
    EXPECT_EQ(asked.code, 3);
    EXPECT_TRUE(asked.err.contains(QStringLiteral("DİKKAT! Bu Bordro için Muhasebeye Aktarma Yapılmıştır. Onaylıyormusunuz"))) << asked.err.toStdString();
    const Result again = cli(unit1("transfer", { QStringLiteral("--yes") }), home.path());
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    // With --yes the YEVNO stays 1 and only KAYNO advances to 2.
    EXPECT_EQ(again.out.trimmed(), QStringLiteral("YEVNO\t1\nKAYNO\t2\nSATIR\t7"));
    // Still one YEVNO group and 7 MUHHAR rows after two 7-line transfers, so the repeat did not
    // add a second set of lines.
    EXPECT_EQ(vouchers(), QStringLiteral("1|1\n7\n"));
    const Result preview = cli(unit1("preview"), home.path());
    // The preview now ends with the stored YEVNO instead of an empty one.
    EXPECT_TRUE(preview.out.trimmed().endsWith(QStringLiteral("YEVNO\t1"))) << preview.out.toStdString();
}

TEST_F(VoucherCli, ATransferThatDiesBetweenItsPhasesIsEndedByRecover)
{
    // The helper program gets the payroll and accounting paths and must report PREPARED, leaving
    // both sides of the transfer pending.
    const Result child = run(QStringLiteral(VOUCHER_CHILD), { t.path(), acc }, home.path());
    ASSERT_EQ(child.code, 0) << child.err.toStdString();
    ASSERT_EQ(child.out.trimmed(), QStringLiteral("PREPARED"));
    // Both parts wait in limbo; the screen and the command say so.
    const Result blocked = cli(unit1("transfer", { QStringLiteral("--yes") }), home.path());
    // Only a non-zero code is required while the pending parts exist.
    EXPECT_NE(blocked.code, 0);
    const Result recovered = cli({ QStringLiteral("voucher"), QStringLiteral("recover"), QStringLiteral("--db"), t.path(), QStringLiteral("--acc-db"), acc },
        home.path());
    ASSERT_EQ(recovered.code, 0) << recovered.err.toStdString();
    EXPECT_TRUE(recovered.out.contains(QStringLiteral("BORDRO\t"))) << recovered.out.toStdString();
    EXPECT_TRUE(recovered.out.contains(QStringLiteral("MUHASEBE\t"))) << recovered.out.toStdString();
    EXPECT_FALSE(recovered.out.contains(QStringLiteral("ROLLBACK"))) << recovered.out.toStdString();
    // COZULEN 2 counts both pending parts as resolved. No ROLLBACK line may appear, because both
    // were committed.
    EXPECT_TRUE(recovered.out.contains(QStringLiteral("COZULEN\t2"))) << recovered.out.toStdString();
    // Both parts were promised, so both were kept: the voucher and its stamp.
    EXPECT_EQ(vouchers(), QStringLiteral("1|1\n7\n"));
    // The payroll rows of mode 1, unit 1, carry the stamp YEVNO 1, YEVKAYNO 1.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT DISTINCT YEVNO,YEVKAYNO FROM ISCMAAS WHERE TUR='1' AND BKOD=1")),
        QStringLiteral("1|1\n"));
    const Result nothing = cli({ QStringLiteral("voucher"), QStringLiteral("recover"), QStringLiteral("--db"), t.path(), QStringLiteral("--acc-db"), acc },
        home.path());
    // A second recover finds nothing pending.
    EXPECT_TRUE(nothing.out.contains(QStringLiteral("COZULEN\t0")));
}

TEST_F(VoucherCli, TwoTransfersAtOnceMakeOneVoucher)
{
    // Both processes are started before either is waited for, so the two transfers can overlap.
    QProcess a, b;
    for (QProcess* p : { &a, &b }) {
        p->setProcessEnvironment(environment(home.path()));
        p->setWorkingDirectory(home.path());
    }
    const QStringList combined = args("transfer", { QStringLiteral("--mode"), QStringLiteral("5"), QStringLiteral("--staff"), QStringLiteral("N") });
    a.start(QStringLiteral(BORDRO_CLI), combined);
    b.start(QStringLiteral(BORDRO_CLI), combined);
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    // Counts the processes that exited 0; at least one must succeed.
    const int done = (a.exitCode() == 0) + (b.exitCode() == 0);
    EXPECT_GE(done, 1) << a.readAllStandardError().toStdString() << b.readAllStandardError().toStdString();
    // The one that came second either found the first's stamp (refused with its number) or waited on
    // the rows and was told they were busy; never a second voucher.
    EXPECT_EQ(vouchers().section(u'\n', 0, 0), QStringLiteral("1|1"));
    // Across units 1 and 2 the stored payroll rows carry a single YEVNO, 1.
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT DISTINCT YEVNO FROM ISCMAAS WHERE TUR='1' AND BKOD IN (1,2)")), QStringLiteral("1\n"));
}

TEST(VoucherCliServer, TheAccountingDatabaseOnALoopbackServer)
{
    testing_support::FirebirdServer server;
    // A non-empty unavailable() means no server could be started. Under CI that fails the test;
    // elsewhere it is skipped.
    if (!server.unavailable().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << server.unavailable().toStdString();
        GTEST_SKIP() << server.unavailable().toStdString();
    }
    testing_support::TestDatabase t { 0 };
    ASSERT_TRUE(t.error().isEmpty());
    ASSERT_EQ(testing_support::addVoucherSamples(t.database()), QString());
    QTemporaryDir home;
    // The accounting database is addressed as host:path on the test server.
    const QString acc = server.host() + u':' + server.dataFolder() + QStringLiteral("/DFTX2026.GDB");
    // The server password reaches the CLI only through KEVRA_SYSDBA_PASSWORD in the child's
    // environment.
    const Result made = cli({ QStringLiteral("init-accounting"), QStringLiteral("--db"), acc, QStringLiteral("--vtsm"), QStringLiteral("1") }, home.path(),
        server.password());
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QStringList transfer { QStringLiteral("voucher"), QStringLiteral("transfer"), QStringLiteral("--db"), t.path(), QStringLiteral("--acc-db"), acc,
        QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--mode"), QStringLiteral("6") };
    const Result r = cli(transfer, home.path(), server.password());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("YEVNO\t1\nKAYNO\t1\nSATIR\t2"));
    db::Connection c(QStringLiteral("voucher-server-check"));
    ASSERT_EQ(c.open({ acc, QStringLiteral("SYSDBA"), server.password() }), QString());
    // Two lines: a debit of 300 on 630.01.03.05.01 and a credit of 255 on 103.01.
    EXPECT_EQ(rowsText(c.database(), QStringLiteral("SELECT HARNO,HKOD,BORC,ALACAK FROM MUHHAR ORDER BY HARNO")),
        QStringLiteral("1|630.01.03.05.01|300|0\n2|103.01|0|255\n"));
    EXPECT_EQ(rowsText(t.database(), QStringLiteral("SELECT DISTINCT YEVNO FROM ISCMAAS WHERE TUR='3'")), QStringLiteral("1\n"));
    // The check connection is closed before the server is stopped.
    c.close();
    server.stop();
}

} // namespace
