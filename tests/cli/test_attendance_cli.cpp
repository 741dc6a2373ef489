// attendance, service-debt, notification and severance as a script runs them: results, refusals and
// exit codes, and nothing written by a refused command.
#include "support/test_database.h"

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

// Unlike the archive test's helper, no offscreen platform is set; HOME and XDG_CONFIG_HOME still
// point into the temporary folder.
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

TEST(AttendanceCli, CommandsAnswerWithTheirLinesAndExitCodes)
{
    testing_support::TestDatabase t { 16 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    QSqlDatabase d = t.database();
    // Only this worker, the lowest record number in unit 1, is shaped for the cases below.
    const int pk = scalar(d, QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toInt();
    const QString worker = QString::number(pk);
    {
        QSqlQuery q(d);
        // Clears HIZBOR and the worker's payroll rows, plus every row of the month the
        // notification case asks for, so the row inserted below is its only source.
        q.exec(QStringLiteral("DELETE FROM HIZBOR"));
        q.exec(QStringLiteral("DELETE FROM ISCMAAS WHERE PKAYNO=%1 OR (YIL='2026' AND AY=1)").arg(pk));
        // Entry and exit dates that the severance run later reports as a service length of 10 Yıl
        // -0 Ay -0 Gün.
        q.exec(QStringLiteral("UPDATE SICIL SET IGTAR='2016-01-04', ICTAR='2026-01-03' WHERE PKAYNO=%1").arg(pk));
        // The notification's 60.000,00 and 45.000,50 come from this row's GELTOP and NET; the
        // later Yıl Tutarı of 500.000,00 equals the 50000 ceiling set before that run times its 10
        // years.
        q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEVMIYE, GELTOP, NET) VALUES (1, %1, '1', '2026', 1, 2000, 60000, 45000.5)").arg(pk));
        // No 2026 ceiling, so the first severance case is refused.
        q.exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=NULL WHERE YIL='2026'"));
    }
    QFile file(home.filePath(QStringLiteral("p.tsv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A tab-separated import for the worker in unit 1, SG 27 and KG2 4; checked afterwards as
    // "27/4".
    file.write("PKAYNO\tBKOD\tSG\tKG2\n" + worker.toUtf8() + "\t1\t27\t4\n");
    file.close();
    QFile missing(home.filePath(QStringLiteral("m.tsv")));
    ASSERT_TRUE(missing.open(QIODevice::WriteOnly));
    // The same worker in unit 99, where no attendance row exists, so the import is refused with
    // exit code 3.
    missing.write("PKAYNO\tBKOD\tSG\n" + worker.toUtf8() + "\t99\t27\n");
    missing.close();
    const QStringList db { "--db", t.path() };
    // Rows not marked MDUR 'H'; the transfer to every unit must report and change exactly this
    // many.
    const int active = scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE MDUR<>'H'")).toInt();

    // The cases run in order against one database, so later ones see earlier ones' writes: the
    // debt is listed after it is added, the ceiling after it is set.
    const struct {
        const char* name;
        QStringList args;
        int code;
        QString shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "transfer to every unit", QStringList { "attendance", "set" } + db + QStringList { "--sg", "30", "--cg", "29", "--yg", "21", "--kg", "1=3" },
            0, QStringLiteral("SATIR\t%1").arg(active) },
        { "a day count out of the month", QStringList { "attendance", "set" } + db + QStringList { "--sg", "32", "--cg", "1", "--yg", "1" }, 2,
            QStringLiteral("DİKKAT! Sigorta Günü 0 ile 31 arasında olmalıdır.") },
        { "a slot out of range", QStringList { "attendance", "set" } + db + QStringList { "--sg", "3", "--cg", "1", "--yg", "1", "--kg", "11=2" },
            2, QStringLiteral("--kg 11=2") },
        { "import", QStringList { "attendance", "import" } + db + QStringList { "--file", file.fileName() }, 0, QStringLiteral("SATIR\t1") },
        { "import of a row that is not there", QStringList { "attendance", "import" } + db + QStringList { "--file", missing.fileName() }, 3,
            QStringLiteral("99 biriminde puantaj kaydı yok") },
        { "a debt without a total", QStringList { "service-debt", "add" } + db
              + QStringList { "--pkayno", worker, "--total", "0", "--monthly", "100", "--start", "01.02.2026" },
            3, QStringLiteral("DİKKAT.. Tutar Giriniz") },
        { "a debt", QStringList { "service-debt", "add" } + db
              + QStringList { "--pkayno", worker, "--total", "1200,50", "--monthly", "100", "--start", "01.02.2026", "--text", "askerlik" },
            0, QStringLiteral("HARNO\t") },
        { "the debts", QStringList { "service-debt", "list" } + db + QStringList { "--pkayno", worker }, 0,
            QStringLiteral("\t2026-02-01\taskerlik\t1200.50\t100.00\tD\nToplam Tutar\t1.200,50\nÖdenen Tutar\t0,00\nKalan\t1.200,50") },
        { "notification", QStringList { "notification" } + db + QStringList { "--year", "2026", "--month", "1" }, 0,
            QStringLiteral("Tahakkuk Toplamı\t60.000,00\nEle Geçen\t45.000,50") },
        { "severance without a ceiling", QStringList { "severance" } + db + QStringList { "--pkayno", worker, "--unit", "1" }, 3,
            QStringLiteral("DİKKAT! 2026/1. dönem kıdem tazminatı tavanı girilmemiş.") },
        { "the ceiling set", QStringList { "rates", "set" } + db + QStringList { "--year", "2026", "--half", "2", "--set", "KIDTAV=65000,25" },
            0, QString() },
        { "the ceiling listed", QStringList { "rates", "list" } + db + QStringList { "--year", "2026" }, 0, QStringLiteral("\tKIDTAV") },
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE tags any failure with the case name.
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        // An empty expected text, as in the "the ceiling set" case, matches any output.
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(c.shown)) << r.out.toStdString() << r.err.toStdString();
    }
    // The transfer set CG 29 and KG1 3 (from --kg 1=3) on every active row.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE MDUR<>'H' AND CG=29 AND KG1=3")).toInt(), active);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT CAST(SG AS INTEGER)||'/'||KG2 FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=1"), { pk }).toString(),
        QStringLiteral("27/4"));
    // One debt only: the refused one without a total wrote nothing.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM HIZBOR")).toInt(), 1);
    // The comma-written 65000,25 is stored as 65000.25 in the second half's row.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT KIDTAV FROM ISCKANOR WHERE YIL='2026' AND DNM='2'")).toDouble(), 65000.25);

    // The first half gets its own ceiling straight in the database before severance runs again.
    QSqlQuery(d).exec(QStringLiteral("UPDATE ISCKANOR SET KIDTAV=50000 WHERE YIL='2026' AND DNM='1'"));
    const Result r = run(QStringList { "severance" } + db + QStringList { "--pkayno", worker, "--unit", "1", "--pdf", home.filePath("k.pdf") },
        home.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Hizmet Şüresi\t10 Yıl -0 Ay -0 Gün\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Yıl Tutarı\t500.000,00\n"))) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath("k.pdf")));
}

} // namespace
