// bordro-cli as an administrator or a script uses it: exit codes, messages and what lands in the database.
#include "support/test_database.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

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
    Result r = cli({ QStringLiteral("init"), QStringLiteral("--db"), path, QStringLiteral("--demo"), QStringLiteral("25") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("25 örnek işçi"))) << r.out.toStdString();
    r = cli({ QStringLiteral("init"), QStringLiteral("--db"), path });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("zaten var"))) << r.err.toStdString();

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
    EXPECT_TRUE(r.out.contains(QStringLiteral("NET    ") + QLocale(QLocale::Turkish).toString(net, 'f', 2)))
        << r.out.toStdString();

    r = cli(base + QStringList { QStringLiteral("3") });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("D İ K K A T MART AYI MAASLARI YAPILMIŞTIR."))) << r.err.toStdString();
    EXPECT_EQ(cli(base + QStringList { QStringLiteral("3"), QStringLiteral("--yes") }).code, 0);

    ASSERT_EQ(cli(base + QStringList { QStringLiteral("4") }).code, 0);
    r = cli(base + QStringList { QStringLiteral("3"), QStringLiteral("--yes"), QStringLiteral("--unit"), QStringLiteral("2") });
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("DİKKAT! Belirtilen ay için yeniden bordro düzenleyemezsiniz.."))) << r.err.toStdString();
}

TEST(Cli, AccountingDatabaseInBothLayouts)
{
    QTemporaryDir dir;
    for (const char* vtsm : { "1", "2" }) {
        const QString path = dir.path() + QStringLiteral("/MUH%1.GDB").arg(QLatin1String(vtsm));
        const Result r = cli({ QStringLiteral("init-accounting"), QStringLiteral("--db"), path, QStringLiteral("--vtsm"),
            QString::fromLatin1(vtsm) });
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        db::Connection c(QUuid::createUuid().toString());
        ASSERT_EQ(c.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
        const QString yearTables = scalar(c.database(),
            QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME), ',') FROM (SELECT RDB$RELATION_NAME FROM "
                           "RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME='YIL' ORDER BY RDB$RELATION_NAME)"))
                                       .toString();
        EXPECT_EQ(yearTables.toStdString(),
            std::string(vtsm) == "2" ? "BIRIM,GIDBUT,HPLAN,MUHHAR,YEVMIYE" : "GIDBUT") << vtsm;
        for (const char* gen : { "GEN_YEVKAYNO", "GEN_YEVNO" })
            EXPECT_EQ(scalar(c.database(), QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME=?"),
                          { QString::fromLatin1(gen) })
                          .toInt(),
                1);
    }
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
    EXPECT_EQ(r.out.trimmed(), QDir::currentPath() + QStringLiteral("/DATA/PERSONEL.GDB"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/.config/KEVRA/ISCI.ini")));
}

} // namespace
