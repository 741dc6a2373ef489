// list, union-list and pension-list as a script runs them: exit codes, the printed totals, and that bad
// choices leave no file behind.
#include "support/test_database.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The exit code, standard output and standard error of one run of the program.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

Result run(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so any settings the program reads
    // or writes stay there; offscreen lets it run without a display.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    // BORDRO_CLI names the program to run, and the working directory is the home folder as well.
    p.start(QStringLiteral(BORDRO_CLI), args);
    // Waits up to 120 seconds; a crash gives code -1, which no case expects.
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(PayrollListCli, ExitCodesTotalsAndNoFileForABadChoice)
{
    testing_support::TestDatabase t { 12 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home;
    const QString pdf = home.filePath(QStringLiteral("l.pdf"));
    const QStringList db { "--db", t.path() };
    const QStringList month = db + QStringList { "--year", "2026", "--month", "3" };
    const QStringList out { "--pdf", pdf };
    // The month's payroll is run first so the lists have stored rows to list.
    ASSERT_EQ(run(QStringList { "run" } + month + QStringList { "--yes" }, home.path()).code, 0);
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "bank list", QStringList { "list", "--list", "bank", "--add-difference" } + month + out, 0, "TOPLAM\t" },
        { "education aid list of a month without one", QStringList { "list", "--list", "education" } + month + out, 0,
            "LISTE\tEğitim Yardımı Listesi\n" },
        { "notice outside kind T", QStringList { "list", "--list", "notice" } + month + out, 3, "KURUM TÜRÜ \"T\"" },
        { "unknown unit", QStringList { "list", "--list", "bank", "--unit", "99" } + month + out, 3, "99 KODLU BİRİM BULUNAMADI" },
        { "unknown union", QStringList { "list", "--list", "union", "--union", "99" } + month + out, 3, "99 KODLU SENDİKA BULUNAMADI" },
        { "month 13", QStringList { "list", "--list", "bank", "--db", t.path(), "--year", "2026", "--month", "13" } + out, 2, "--month 13" },
        { "unknown list", QStringList { "list", "--list", "nothing" } + month + out, 2, "--list nothing" },
        { "staff with a unit", QStringList { "list", "--list", "bank", "--unit", "1", "--staff", "contract" } + month + out, 2, "--staff" },
        { "union with another list", QStringList { "list", "--list", "bank", "--union", "1" } + month + out, 2, "--union" },
        { "no date", QStringList { "union-list", "--from", "31.02.2026", "--to", "31.03.2026" } + db + out, 2, "Tarih formatı uygun değil" },
        { "unknown worker", QStringList { "pension-list", "--from", "01.01.2026", "--to", "31.03.2026", "--worker", "999" } + db + out, 3,
            "999 KAYIT NOLU PERSONEL BULUNAMADI" },
    };
    for (const auto& c : cases) {
        // Removed before each case so that its existence afterwards shows whether this case wrote
        // it; only a case with code 0 may.
        QFile::remove(pdf);
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << c.name << "\n" << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(pdf), c.code == 0) << c.name;
    }
    // A stored education aid (kind "5") is added to the bank list's total only with --add-education.
    const int bkod = testing_support::scalar(t.database(),
        QStringLiteral("SELECT FIRST 1 M.BKOD FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' AND B.AKTIF='A' "
                       "WHERE M.TUR='1' AND M.YIL='2026' AND M.AY=3 AND B.MTUR<>'D' ORDER BY M.BKOD"))
                         .toInt();
    ASSERT_GT(bkod, 0);
    {
        QSqlQuery q(t.database());
        // Copies the first kind-1 row of that unit as a kind-5 row with NET 123.45, SSKMATRAH 150
        // and CG 0.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,PKOD,NET,SSKMATRAH,CG) SELECT FIRST 1 BKOD,PKAYNO,'5',"
                                          "YIL,AY,PKOD,123.45,150,0 FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 AND BKOD=%1")
                                .arg(bkod)));
    }
    auto bankTotal = [&](const QStringList& extra) {
        // --yes is needed because every call writes the same PDF over the previous one.
        const Result r = run(QStringList { "list", "--list", "bank", "--unit", QString::number(bkod), "--yes" } + month + out + extra, home.path());
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        const qsizetype at = r.out.indexOf(QStringLiteral("TOPLAM\t"));
        // Reads the text after "TOPLAM\t" up to the end of its line, drops the '.' separators and
        // turns ',' into a decimal point, so "12.345,67" becomes 12345.67. It returns -1 when no
        // total is printed.
        return at < 0 ? -1.0 : r.out.mid(at + 7).section(u'\n', 0, 0).remove(u'.').replace(u',', u'.').toDouble();
    };
    // The two totals must differ by exactly the inserted NET, within 0.001.
    EXPECT_NEAR(bankTotal({ "--add-education" }) - bankTotal({}), 123.45, 0.001);
    // Removed so that the union-list run below writes a new file and needs no --yes.
    QFile::remove(pdf);

    const Result u = run(QStringList { "union-list", "--from", "01.03.2026", "--to", "31.03.2026", "--order", "name" } + db + out, home.path());
    EXPECT_EQ(u.code, 0) << u.err.toStdString();
    EXPECT_TRUE(u.out.contains(QStringLiteral("KAYIT\t"))) << u.out.toStdString();
}

} // namespace
