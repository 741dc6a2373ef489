// units copy / units delete / mapping rollover as a script runs them: exit codes, the lines printed and
// what lands in the database; the roll-over against accounting databases made by init-accounting.
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// No input is given, so any question the command asks must be answered by --yes or ends in a
// refusal.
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

// Each test gets its own database and home, built in member order before SetUp runs, so SetUp can
// check t.error() at once.
class UnitsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ASSERT_TRUE(testing_support::addUnitSamples(t.database()).isEmpty());
        // An ISCMAAS row for unit 2 and worker 1 in March 2026. It makes deleting unit 2 refused
        // as used, while unit 3 deletes.
        ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY) VALUES (2,1,'M','2026',3)") })
                        .isEmpty());
    }
    // An accounting database as the command line makes it, with the sample budget lines.
    QString accounting(const QString& vtsm)
    {
        // The accounting database is named ACC plus vtsm, so the two layouts sit side by side in
        // the same home.
        const QString path = home.path() + QStringLiteral("/ACC") + vtsm + QStringLiteral(".GDB");
        const Result r = run({ QStringLiteral("init-accounting"), QStringLiteral("--db"), path, QStringLiteral("--vtsm"), vtsm }, home.path());
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        db::Connection c(QStringLiteral("cli-accounting-") + vtsm);
        EXPECT_EQ(c.open({ path, QStringLiteral("SYSDBA"), QString() }), QString());
        // Three GIDBUT budget lines: two for 2025 and one for 2026 with KAYNO 20. The 20 shows up
        // as BKAYNO in the rolled-over rows.
        EXPECT_EQ(testing_support::runAll(c.database(),
                      { QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (10,'46.01.32.01','03.01.00.00','2','01.03.01',2025)"),
                          QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (11,'46.01.32.01','03.01.00.00','2','01.03.02',2025)"),
                          QStringLiteral("INSERT INTO GIDBUT (KAYNO,KKOD,FKOD,FTIP,EKOD,YIL) VALUES (20,'46.01.32.01','03.01.00.00','2','01.03.01',2026)") }),
            QString());
        return path;
    }
    int count(const QString& sql) { return scalar(t.database(), sql).toInt(); }

    testing_support::TestDatabase t { 20 };
    QTemporaryDir home;
};

TEST_F(UnitsCli, LinesAndExitCodes)
{
    const QString db = t.path();
    // Cases share one database in order. The successful copy of unit 1 gets BKOD 7, and the
    // successful delete removes unit 3. A missing --db file ends with code 1 and is matched with
    // an empty string, so any stderr passes.
    const struct {
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { { "units" }, 2, "alt komut gerekli" },
        { { "units", "copy", "--db", db, "--unit", "1" }, 2, "--name" },
        { { "units", "copy", "--db", db, "--unit", "x1", "--name", "A" }, 2, "birim kodu" },
        { { "units", "copy", "--db", db, "--unit", "99", "--name", "A" }, 3, "DİKKAT! 99 Kodlu Birim Bulunamadı.." },
        { { "units", "copy", "--db", db, "--unit", "1", "--name", QString(41, u'A') }, 3, "En Çok 40 Karakter" },
        { { "units", "copy", "--db", home.path() + "/YOK.GDB", "--unit", "1", "--name", "A" }, 1, "" },
        { { "units", "copy", "--db", db, "--unit", "1", "--name", "FEN KOPYA" }, 0, "BKOD\t7\nBIRIM\tFEN KOPYA\nISCI\t" },
        { { "units", "delete", "--db", db, "--unit", "3" }, 3, "BU KAYIT SİLİNECEK Mİ" },
        { { "units", "delete", "--db", db, "--unit", "2", "--yes" }, 3, "Dikkat!! TEMİZLİK İŞLERİ MÜDÜRLÜĞÜ Kullanılmıştır, Silemezsiniz" },
        { { "units", "delete", "--db", db, "--unit", "3", "--yes" }, 0, "SILINDI\t3" },
        { { "mapping" }, 2, "alt komut gerekli" },
        { { "mapping", "rollover", "--db", db, "--year", "26" }, 2, "dört haneli" },
        { { "mapping", "rollover", "--db", db, "--year", "2020", "--yes" }, 3, "2021 ve sonraki yıllar" },
        { { "mapping", "rollover", "--db", db, "--year", "2026" }, 3, "DİKKAT! Mevcut Tanımlar Silinecektir." },
        { { "mapping", "rollover", "--db", db, "--year", "2026", "--accounting-db", home.path() + "/YOK.GDB", "--yes" }, 1,
            "DİKKAT! Muhasebe veritabanı açılamadı. Mevcut tanımlar değişmedi." },
        // None named and none where the user's accounting settings point.
        { { "mapping", "rollover", "--db", db, "--year", "2026", "--yes" }, 1, "DİKKAT! Muhasebe veritabanı açılamadı." },
    };
    for (const auto& c : cases) {
        // A snapshot of the unit tables is taken before each failing case and compared after it,
        // so no refused or failed command may change them.
        const QString before = c.code == 0 ? QString() : testing_support::unitTables(t.database());
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown)))
            << c.args.join(u' ').toStdString() << "\nout: " << r.out.toStdString() << "\nerr: " << r.err.toStdString();
        if (c.code != 0) {
            EXPECT_EQ(testing_support::unitTables(t.database()), before) << c.args.join(u' ').toStdString();
        }
    }
    // The copy carried over as many ISCBORBIL rows as unit 1 has.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=7")), count(QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BIRIM WHERE BKOD=3")), 0);
}

TEST_F(UnitsCli, RolloverAgainstBothLayoutsOfInitAccounting)
{
    // Both layouts roll over into the same database, so the second run deletes what the first one
    // stored.
    for (const QString& vtsm : { QStringLiteral("1"), QStringLiteral("2") }) {
        const Result r = run({ QStringLiteral("mapping"), QStringLiteral("rollover"), QStringLiteral("--db"), t.path(),
                                 QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--accounting-db"), accounting(vtsm),
                                 QStringLiteral("--yes") },
            home.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Each run replaces the year's lines: the one stored before, then the four of the first run.
        EXPECT_EQ(r.out, QStringLiteral("YIL\t2026\nSILINEN\t%1\nAKTARILAN\t4\nBUTCESIZ\t1\n").arg(vtsm == QLatin1String("1") ? 1 : 4));
        // The same four rows, matching AKTARILAN 4, are expected after each layout.
        EXPECT_EQ(testing_support::rowsText(t.database(), QStringLiteral("SELECT BKOD,BKAYNO,SNO FROM ISCNAKTAN WHERE YIL='2026' ORDER BY BKOD,SNO")),
            QStringLiteral("1|20|1\n1|0|2\n1|0|3\n2|20|1\n"));
    }
}

} // namespace
