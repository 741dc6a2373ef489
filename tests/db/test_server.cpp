// The same schema through a Firebird server on loopback, as several workstations use it.
#include "db/payroll_database.h"
#include "services/shell/backup.h"
#include "services/shell/database_service.h"
#include "services/shell/version_check.h"
#include "support/firebird_server.h"
#include "support/test_database.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each server test is skipped where no server can be started, except when the CI variable is set,
// where a missing server fails the test instead.
TEST(FirebirdServer, CreatesAndSharesADatabaseOverLoopback)
{
    testing_support::FirebirdServer server;
    if (!server.unavailable().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << server.unavailable().toStdString();
        GTEST_SKIP() << server.unavailable().toStdString();
    }
    // Names on a server take the form "host:path", with the path on the server's own data folder.
    const QString name = server.host() + u':' + server.dataFolder() + QStringLiteral("/PERSONEL.GDB");

    // A wrong password is refused and creates nothing.
    EXPECT_FALSE(db::createPayrollDatabase(name, QStringLiteral("wrong")).isEmpty());
    // Empty text means the database was created; this follows the refused attempt with the wrong
    // password.
    ASSERT_EQ(db::createPayrollDatabase(name, server.password()), QString());

    // The program's own open path: password from the deployment (environment), name "host:path".
    qputenv("KEVRA_SYSDBA_PASSWORD", server.password().toUtf8());
    // openPayrollDatabase takes its password from the environment, so the variable has to be set
    // just before this call.
    const services::PayrollOpenResult opened = services::openPayrollDatabase(name);
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    // payrollConnection() is the shared connection that the open above prepared; this test's
    // queries and commits go through it.
    QSqlDatabase first = db::payrollConnection().database();
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR")).toInt(), 28);

    // A second workstation sees what the first committed, Turkish letters intact.
    db::Connection second(QStringLiteral("second-") + QUuid::createUuid().toString());
    // Qt keeps database connections by name, so the second connection gets a fresh unique one and
    // cannot collide with the first.
    ASSERT_EQ(second.open({ name, QStringLiteral("SYSDBA"), server.password() }), QString());
    {
        // The insert is committed through a unit of work; the second connection can read the row
        // only after commit() succeeds.
        db::UnitOfWork work(first);
        QSqlQuery q(first);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, SENADI) "
                                          "VALUES (1, 1, '1', '2024', 3, 'İŞÇİ ŞÜĞÖÇ ıi')")))
            << q.lastError().text().toStdString();
        ASSERT_EQ(work.commit(), QString());
    }
    // Reading the row back over the other connection shows that the Turkish letters survive the
    // trip through the server.
    EXPECT_EQ(scalar(second.database(), QStringLiteral("SELECT SENADI FROM ISCMAAS")).toString(),
        QStringLiteral("İŞÇİ ŞÜĞÖÇ ıi"));
    // The insert gives no TAR, so the 15 March 2024 date comes from the database itself.
    EXPECT_EQ(scalar(second.database(), QStringLiteral("SELECT TAR FROM ISCMAAS")).toDate(), QDate(2024, 3, 15));

    // Both connections are closed and the password removed before the server stops, so nothing
    // holds the database or leaks into later tests.
    second.close();
    db::payrollConnection().close();
    qunsetenv("KEVRA_SYSDBA_PASSWORD");
    // The pid is saved before stop() so the failure message can still name the process.
    const qint64 pid = server.pid();
    server.stop();
    // A port that still answers after stop() means the server process outlived the test.
    EXPECT_FALSE(testing_support::portOpen(server.port())) << "server " << pid << " still listens";
}

TEST(FirebirdServer, UpgradesAndBacksUpOnTheServersOwnDisk)
{
    testing_support::FirebirdServer server;
    if (!server.unavailable().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << server.unavailable().toStdString();
        GTEST_SKIP() << server.unavailable().toStdString();
    }
    const QString name = server.host() + u':' + server.dataFolder() + QStringLiteral("/PERSONEL.GDB");
    ASSERT_EQ(db::createPayrollDatabase(name, server.password()), QString());
    qputenv("KEVRA_SYSDBA_PASSWORD", server.password().toUtf8());
    const services::PayrollOpenResult opened = services::openPayrollDatabase(name);
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    QSqlDatabase d = db::payrollConnection().database();
    // Setting the version back to 22.008 makes VERKONT find an older schema and upgrade it, with a
    // backup first.
    ASSERT_TRUE(QSqlQuery(d).exec(QStringLiteral("UPDATE PTANIM SET VER='22.008'")));

    // The server writes the backup beside the database; the name keeps the server's address.
    const services::VersionCheckResult r = services::VERKONT(d);
    ASSERT_EQ(r.outcome, services::VersionOutcome::Upgraded) << r.messages.join(u'\n').toStdString();
    // The backup name keeps the "host:" prefix, starts with PERSONEL_ and ends with the old
    // version it was taken from.
    EXPECT_TRUE(r.backupPath.startsWith(server.host() + u':' + server.dataFolder() + QStringLiteral("/PERSONEL_")))
        << r.backupPath.toStdString();
    EXPECT_TRUE(r.backupPath.endsWith(QStringLiteral("_22.008.fbk"))) << r.backupPath.toStdString();
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));

    const services::BackupResult b = services::takeBackup(d);
    ASSERT_TRUE(b.ok) << b.message.toStdString();
    EXPECT_GT(b.size, 0);
    // The upgrade's backup and this one are both found in the server's data folder, which the test
    // reads directly because the server runs on loopback.
    EXPECT_EQ(QDir(server.dataFolder()).entryList({ QStringLiteral("*.fbk") }, QDir::Files).size(), 2);

    // Restored on the server into a new database, never over an existing one.
    const QString copy = server.host() + u':' + server.dataFolder() + QStringLiteral("/KOPYA.GDB");
    // The backup is handed over through db::pathOf, and the target is given in "host:path" form.
    const services::RestoreResult restored = services::restoreBackup(db::pathOf(b.path), copy, server.password());
    ASSERT_TRUE(restored.ok) << restored.message.toStdString();
    EXPECT_EQ(restored.version, QStringLiteral("23.002"));
    // Restoring to the same name a second time is refused rather than written over the first copy.
    const services::RestoreResult again = services::restoreBackup(db::pathOf(b.path), copy, server.password());
    EXPECT_TRUE(again.refused) << again.message.toStdString();

    db::payrollConnection().close();
    qunsetenv("KEVRA_SYSDBA_PASSWORD");
    server.stop();
}

} // namespace
