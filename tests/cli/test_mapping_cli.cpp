// mapping list / standard / copy-year as a script runs them, against accounting databases made by
// init-accounting in both layouts: exit codes, lines and what lands in the payroll database.
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// HOME and XDG_CONFIG_HOME point into the temporary home so no user settings apply. A process that
// does not end normally gives code -1.
Result run(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

class MappingCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // The unit samples supply the mapping row of kind 1 that the first list shows and that
        // copy-year later replaces.
        ASSERT_TRUE(testing_support::addUnitSamples(t.database()).isEmpty());
    }
    // Creates an accounting database in the given --vtsm layout and adds three GIDBUT rows with
    // the same codes: KAYNO 10 and 11 for 2025 and KAYNO 20 for 2026. The 2026 row is the one the
    // list later shows as BKAYNO 20.
    QString accounting(const QString& vtsm)
    {
        const QString path = home.path() + QStringLiteral("/ACC") + vtsm + QStringLiteral(".GDB");
        const Result r = run({ QStringLiteral("init-accounting"), QStringLiteral("--db"), path, QStringLiteral("--vtsm"), vtsm }, home.path());
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // The connection name includes vtsm, so each layout gets its own connection name.
        db::Connection c(QStringLiteral("cli-mapping-accounting-") + vtsm);
        EXPECT_EQ(c.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
        EXPECT_EQ(testing_support::runAll(c.database(),
                      { QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (10,'46.01.32.01','03.01.00.00','2','01.03.01',2025)"),
                          QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (11,'46.01.32.01','03.01.00.00','2','01.03.02',2025)"),
                          QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (20,'46.01.32.01','03.01.00.00','2','01.03.01',2026)") }),
            QString());
        return path;
    }
    // Builds "mapping <sub>" for year 2026, unit 1 and the given --kind, then appends any extra
    // options in order.
    QStringList args(const char* sub, const char* kind, std::initializer_list<QString> more = {})
    {
        QStringList a { QStringLiteral("mapping"), QString::fromLatin1(sub), QStringLiteral("--db"), t.path(), QStringLiteral("--year"),
            QStringLiteral("2026"), QStringLiteral("--unit"), QStringLiteral("1"), QStringLiteral("--kind"), QString::fromLatin1(kind) };
        for (const QString& m : more)
            a << m;
        return a;
    }

    testing_support::TestDatabase t { 5 };
    QTemporaryDir home;
};

TEST_F(MappingCli, ExitCodesAndRefusals)
{
    const struct {
        QStringList args;
        int code;
        const char* shown;
    } cases[] = {
        { args("list", "X"), 2, "--kind X" },
        { args("standard", "1"), 2, "--staff" },
        { args("standard", "1", { "--staff", "4" }), 2, "personel türü" },
        { args("standard", "1", { "--staff", "1" }), 3, "DİKKAT! Hesap Tanımlarında Bilgi Mevcuttur. Bu Kayıtlar Silinecek." },
        { args("copy-year", "1"), 3, "DİKKAT! Mevcut Tanımlar Silinecektir." },
        { args("copy-year", "1", { "--acc-db", home.path() + "/YOK.GDB", "--yes" }), 1, "DİKKAT! Muhasebe veritabanına bağlanılamadı." },
    };
    // A fresh snapshot of the unit tables is taken for each case, and every refusal must leave it
    // unchanged. That includes the cases that exit 3 at a question, because no --yes was given.
    for (const auto& c : cases) {
        const QString before = testing_support::unitTables(t.database());
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.shown))) << c.args.join(u' ').toStdString() << "\nerr: " << r.err.toStdString();
        EXPECT_EQ(testing_support::unitTables(t.database()), before) << c.args.join(u' ').toStdString();
    }
}

TEST_F(MappingCli, StandardListAndCopyYearOnBothLayouts)
{
    // A list without the accounting database: rows shown, budget columns empty, a warning.
    Result r = run(args("list", "1", { "--acc-db", home.path() + "/YOK.GDB" }), home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("SNO\tHKOD\tBKAYNO\tKKOD\tFKOD\tFTIP\tEKOD\tTUR\tDUR\tACIK\tHESAP\tHESAPDUR\n"
                                    "1\t999.99\t0\t\t\t\t\tA\tK\tESKİ 2026\tNET\tToplam\n"));
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("UYARI: DİKKAT! Muhasebe veritabanına bağlanılamadı."))) << r.err.toStdString();

    // Output reports SATIR 20 and SILINEN 0 for kind 4 with staff 2.
    r = run(args("standard", "4", { "--staff", "2" }), home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("SATIR\t20\nSILINEN\t0\n"));

    // Both layouts copy into the same payroll database, so the second pass replaces what the first
    // pass wrote.
    for (const QString& vtsm : { QStringLiteral("1"), QStringLiteral("2") }) {
        const QString acc = accounting(vtsm);
        r = run(args("copy-year", "1", { "--acc-db", acc, "--yes" }), home.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // SILINEN is 1 on the first pass, the single row the samples had and the first list
        // showed. On the second pass it is 3, the rows the first pass wrote.
        EXPECT_EQ(r.out, QStringLiteral("SATIR\t3\nSILINEN\t%1\nBUTCESIZ\t1\n").arg(vtsm == QLatin1String("1") ? 1 : 3));
        r = run(args("list", "1", { "--acc-db", acc }), home.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // With the accounting database reachable, standard error stays empty. The first row is
        // matched to the 2026 GIDBUT row (BKAYNO 20), not to the 2025 rows 10 and 11 with the same
        // codes.
        EXPECT_EQ(r.err, QString());
        EXPECT_EQ(r.out, QStringLiteral("SNO\tHKOD\tBKAYNO\tKKOD\tFKOD\tFTIP\tEKOD\tTUR\tDUR\tACIK\tHESAP\tHESAPDUR\n"
                                        "1\t630.01\t20\t46.01.32.01\t03.01.00.00\t2\t01.03.01\tB\tT\tÜCRET\tYEVTUT+KIDTUT\tAyrı Ayrı\n"
                                        "2\t630.02\t0\t\t\t\t\tB\tT\tYEMEK\tYEMEK\tToplam\n"
                                        "3\t360.01\t0\t\t\t\t\tA\tK\tGELİR VERGİSİ\tGELVER\tToplam\n"));
    }
}

} // namespace
