// bordro-cli upgrade, backup and restore, and the refusal of an out-of-date database by the other commands.
#include "db/connection.h"
#include "support/old_schema.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

Result cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(300000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

QStringList args(std::initializer_list<const char*> list, const QString& db)
{
    QStringList a;
    for (const char* s : list)
        a << QString::fromUtf8(s);
    return a << QStringLiteral("--db") << db;
}

TEST(CliUpgrade, OldDatabaseIsRefusedUntilUpgradedThenRunsAndPrints)
{
    // The arguments 20, 2026 and 3 are passed through to the fixture as they stand. The assertion
    // treats an empty error() as a database that is ready.
    testing_support::TestDatabase t(20, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // makeOldSchema reports success with an empty string. After it runs, the database must carry
    // the version "17.950", which the refusal message and the check below quote.
    ASSERT_EQ(testing_support::makeOldSchema(t), QString());
    const QString db = t.path();
    // Reused unchanged by the run and print calls, before and after the upgrade, so both sides
    // address the same payroll month.
    const QStringList period { QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--month"), QStringLiteral("3") };

    // Every other command refuses it, and none upgrades it.
    for (const QStringList& a : { args({ "run" }, db) + period,
             args({ "print" }, db) + period + QStringList { QStringLiteral("--form"), QStringLiteral("short"), QStringLiteral("--pdf"), t.folder() + QStringLiteral("/a.pdf") },
             args({ "rates", "list" }, db) }) {
        // Each command must exit with 3 and print the exact refusal that names the stored version.
        // The command line goes into the failure output so a failing case can be told apart.
        const Result r = cli(a);
        EXPECT_EQ(r.code, 3) << a.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.err.trimmed(), QStringLiteral("DİKKAT! Veritabanı sürümü (17.950) güncel değil; önce 'bordro-cli upgrade' çalıştırınız."));
    }
    // Read through the fixture's own connection after all three refusals. The unchanged "17.950"
    // shows that none of the refusing commands upgraded anything on its own.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("17.950"));

    // --check names the steps and changes nothing.
    Result r = cli(args({ "upgrade" }, db) + QStringList { QStringLiteral("--check") });
    // --check exits 3 while steps are pending and 0 once the database is current (see the second
    // --check below), so a script can rely on the exit code alone.
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("VER\t17.950\nADIM\t18.009\nADIM\t18.010\n"))) << r.out.toStdString();
    // The 23 steps run from 18.009 to 23.002. The same count fixes the expected size of the real
    // upgrade's output further down.
    EXPECT_EQ(r.out.count(QStringLiteral("ADIM\t")), 23);
    EXPECT_TRUE(r.out.contains(QStringLiteral("ADIM\t23.002\n")));

    // The fixture's own connection counts as another user.
    r = cli(args({ "upgrade" }, db));
    // The fixture still holds its connection, so the upgrade is refused. The empty *.fbk listing
    // shows that no backup is taken when the upgrade does not go ahead.
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("DİKKAT! Veritabanını kullanan 1 bağlantı daha var."))) << r.err.toStdString();
    EXPECT_TRUE(QDir(t.folder()).entryList({ QStringLiteral("*.fbk") }).isEmpty());

    // Closing the fixture's connection removes the other user, so the next upgrade may proceed.
    t.close();
    r = cli(args({ "upgrade" }, db));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(u'\n');
    // One YEDEK line naming the backup, one line per step (23), and the closing restart line.
    ASSERT_EQ(lines.size(), 1 + 23 + 1) << r.out.toStdString();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("YEDEK\t") + t.folder() + QStringLiteral("/PERSONEL_")));
    // The second tab-separated field of the first line is the backup path, and that file must
    // exist.
    EXPECT_TRUE(QFile::exists(lines.first().section(u'\t', 1)));
    EXPECT_EQ(lines.at(1), QStringLiteral("18.009 Güncellemeleri Başarıyla Yapıldı."));
    EXPECT_EQ(lines.last(), QStringLiteral("Program yeniden başlayacak"));

    // Current now: no backup, no step.
    r = cli(args({ "upgrade" }, db));
    // On a current database the upgrade prints only the VER line and takes no backup. The *.fbk
    // count therefore stays at the one made above.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("VER\t23.002"));
    EXPECT_EQ(cli(args({ "upgrade" }, db) + QStringList { QStringLiteral("--check") }).code, 0);
    EXPECT_EQ(QDir(t.folder()).entryList({ QStringLiteral("*.fbk") }).size(), 1);

    // The old single row of tax rates has no period until the clerk gives it one.
    r = cli(args({ "run" }, db) + period);
    // After the upgrade the old tax-rate row has no YIL/DON yet, so run refuses with the tax-rates
    // message until the row is updated below.
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("LÜTFEN VERGİ ORANLARINI GİRİNİZ"))) << r.err.toStdString();
    {
        // A separately named connection opens as SYSDBA with an empty password. The block ends its
        // lifetime before the CLI is run again.
        db::Connection c(QStringLiteral("clerk"));
        ASSERT_EQ(c.open({ db, QStringLiteral("SYSDBA"), QString() }), QString());
        ASSERT_TRUE(QSqlQuery(c.database()).exec(QStringLiteral("UPDATE VEROR SET YIL='2026', DON='1'")));
    }
    r = cli(args({ "run" }, db) + period);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    r = cli(args({ "print" }, db) + period
        + QStringList { QStringLiteral("--form"), QStringLiteral("short"), QStringLiteral("--pdf"), t.folder() + QStringLiteral("/a.pdf") });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // More than 1000 bytes is a rough sign that the PDF holds a rendered form rather than an empty
    // file.
    EXPECT_GT(QFile(t.folder() + QStringLiteral("/a.pdf")).size(), 1000);
}

TEST(CliUpgrade, BackupAndRestoreFollowTheExitCodes)
{
    // A fresh fixture built with argument 5. It is already at 23.002, as the backup output below
    // shows.
    testing_support::TestDatabase t(5);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    const QString db = t.path();
    const QString out = t.folder() + QStringLiteral("/yedek/elle.fbk");
    // The target folder is created first, so the backup only has to write the file itself.
    QDir().mkpath(t.folder() + QStringLiteral("/yedek"));

    Result r = cli(args({ "backup" }, db) + QStringList { QStringLiteral("--out"), out });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A backup prints three lines: the YEDEK path, the database version, and BOYUT with the size.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("YEDEK\t") + out + QStringLiteral("\nVER\t23.002\nBOYUT\t"))) << r.out.toStdString();
    // A second backup to the same --out path fails with code 1 and the cannot-back-up message.
    r = cli(args({ "backup" }, db) + QStringList { QStringLiteral("--out"), out });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("DİKKAT! Veritabanının yedeği alınamadı."))) << r.err.toStdString();
    // A database path that does not exist also fails with code 1.
    r = cli(args({ "backup" }, t.folder() + QStringLiteral("/YOK.GDB")));
    EXPECT_EQ(r.code, 1);

    const QString restored = t.folder() + QStringLiteral("/GERI.GDB");
    r = cli({ QStringLiteral("restore"), QStringLiteral("--backup"), out, QStringLiteral("--db"), restored });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("VER\t23.002"));
    // Restoring onto the path the previous restore just created exits 3.
    r = cli({ QStringLiteral("restore"), QStringLiteral("--backup"), out, QStringLiteral("--db"), restored });
    EXPECT_EQ(r.code, 3);
    // A database given as the backup is refused before the restore service starts.
    r = cli({ QStringLiteral("restore"), QStringLiteral("--backup"), db, QStringLiteral("--db"), t.folder() + QStringLiteral("/X.GDB") });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("bir veritabanı yedeği değil."))) << r.err.toStdString();
    // The refused restore left no target file behind.
    EXPECT_FALSE(QFile::exists(t.folder() + QStringLiteral("/X.GDB")));
    // Leaving out --backup is a usage error and exits 2. Across these files, 2 follows bad or
    // missing options, 3 a refusal or an unanswered question, and 1 a failed operation.
    EXPECT_EQ(cli({ QStringLiteral("restore"), QStringLiteral("--db"), restored }).code, 2);

    // A newer database is refused by the upgrade as by everything else.
    QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET VER='24.001'"));
    t.close();
    r = cli(args({ "upgrade" }, db));
    // A newer version gets code 3 and the outdated-program message, not an attempt to downgrade.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.."));
    EXPECT_EQ(cli(args({ "rates", "list" }, db)).code, 3);
}

} // namespace
