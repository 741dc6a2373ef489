// The same schema through a Firebird server on loopback, as several workstations use it.
#include "db/payroll_database.h"
#include "services/shell/database_service.h"
#include "support/firebird_server.h"
#include "support/test_database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

TEST(FirebirdServer, CreatesAndSharesADatabaseOverLoopback)
{
    testing_support::FirebirdServer server;
    if (!server.unavailable().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << server.unavailable().toStdString();
        GTEST_SKIP() << server.unavailable().toStdString();
    }
    const QString name = server.host() + u':' + server.dataFolder() + QStringLiteral("/PERSONEL.GDB");

    // A wrong password is refused and creates nothing.
    EXPECT_FALSE(db::createPayrollDatabase(name, QStringLiteral("wrong")).isEmpty());
    ASSERT_EQ(db::createPayrollDatabase(name, server.password()), QString());

    // The program's own open path: password from the deployment (environment), name "host:path".
    qputenv("KEVRA_SYSDBA_PASSWORD", server.password().toUtf8());
    const services::PayrollOpenResult opened = services::openPayrollDatabase(name);
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    QSqlDatabase first = db::payrollConnection().database();
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    EXPECT_EQ(scalar(first, QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR")).toInt(), 28);

    // A second workstation sees what the first committed, Turkish letters intact.
    db::Connection second(QStringLiteral("second-") + QUuid::createUuid().toString());
    ASSERT_EQ(second.open({ name, QStringLiteral("SYSDBA"), server.password() }), QString());
    {
        db::UnitOfWork work(first);
        QSqlQuery q(first);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, SENADI) "
                                          "VALUES (1, 1, '1', '2024', 3, 'İŞÇİ ŞÜĞÖÇ ıi')")))
            << q.lastError().text().toStdString();
        ASSERT_EQ(work.commit(), QString());
    }
    EXPECT_EQ(scalar(second.database(), QStringLiteral("SELECT SENADI FROM ISCMAAS")).toString(),
        QStringLiteral("İŞÇİ ŞÜĞÖÇ ıi"));
    EXPECT_EQ(scalar(second.database(), QStringLiteral("SELECT TAR FROM ISCMAAS")).toDate(), QDate(2024, 3, 15));

    second.close();
    db::payrollConnection().close();
    qunsetenv("KEVRA_SYSDBA_PASSWORD");
    const qint64 pid = server.pid();
    server.stop();
    EXPECT_FALSE(testing_support::portOpen(server.port())) << "server " << pid << " still listens";
}

} // namespace
