// worker children|garnishment|payroll through the real program: exit codes, the lines printed, what is
// written, and the payroll line against the row "run" stores for the same worker and month.
#include "support/test_database.h"

#include "core/money.h"
#include "db/query.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Holds the exit code and the UTF-8 decoded standard output and error of one program run; run()
// leaves code at -1 when the process did not exit normally.
struct Result {
    int code = -1;
    QString out;
    QString err;
    // The value of a "NAME<TAB>value" line.
    QString line(const QString& name) const
    {
        // Returns everything after the first tab of the first line whose first tab field equals
        // name. A line with no tab matches on its whole text and yields an empty value. A name
        // never printed gives the sentinel below, which differs from an empty string. So the UYARI
        // check after --yes needs that line printed with nothing after the tab.
        for (const QString& l : out.split(u'\n'))
            if (l.section(u'\t', 0, 0) == name)
                return l.section(u'\t', 1);
        return QStringLiteral("<yok>");
    }
};

// Points HOME, XDG_CONFIG_HOME and the working directory into the test's temporary directory, so
// settings and files the program writes stay there. It waits up to 120 seconds for the process to
// finish.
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

// Reads a stored column as Money and formats it with core::toTurkishText; the payroll test expects
// each printed line to equal this text.
QString turkish(const QVariant& stored) { return QString::fromStdString(core::toTurkishText(db::moneyOf(stored))); }

class WorkerDetailCli : public ::testing::Test {
protected:
    // Every later query and program run uses this database, so each test stops here if it could
    // not be built.
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    Result cli(QStringList args) { return run(args, home.path()); }
    QVariant value(const QString& sql, const QVariantList& values = {}) { return scalar(t.database(), sql, values); }
    // db::run returns error text, empty on success. The ASSERT ends only this helper, not the
    // calling test, so a failed setup statement is reported but the test goes on.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QString e;
        QSqlQuery q(t.database());
        e = db::run(q, sql, values);
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    }
    int unitOf(int pkayno) { return value(QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE PKAYNO=?"), { pkayno }).toInt(); }

    testing_support::TestDatabase t { 20, 2026, 3 };
    // Fresh for each test and removed with the fixture, so a PDF or settings file written by one
    // test never reaches another.
    QTemporaryDir home;
};

// Code 2 is expected for missing or malformed arguments. Code 3 is expected when the data refuses
// the request: unknown worker, no payroll info, or no rates for the month. Code 1 is expected when
// the database file does not exist.
TEST_F(WorkerDetailCli, UsageAndRefusals)
{
    const QString db = t.path();
    const struct {
        QStringList args;
        int code;
        const char* said; // on standard error
    } cases[] = {
        { { "worker" }, 2, "işlem eksik" },
        { { "worker", "fire", "--db", db }, 2, "bilinmeyen işlem" },
        { { "worker", "children", "--db", db }, 2, "--pkayno" },
        { { "worker", "children", "--db", db, "--pkayno", "x" }, 2, "PKAYNO" },
        { { "worker", "garnishment", "--db", db, "--pkayno", "1", "--year", "2026" }, 2, "--year ve --month birlikte" },
        { { "worker", "payroll", "--db", db, "--pkayno", "1" }, 2, "--unit" },
        { { "worker", "payroll", "--db", db, "--unit", "1", "--pkayno", "1", "--month", "13", "--year", "2026" }, 2, "ay" },
        { { "worker", "children", "--db", db, "--pkayno", "9999" }, 3, "personel bulunamadı" },
        { { "worker", "garnishment", "--db", db, "--pkayno", "9999" }, 3, "personel bulunamadı" },
        { { "worker", "payroll", "--db", db, "--unit", "1", "--pkayno", "9999", "--year", "2026", "--month", "3" }, 3, "bordro bilgisi yok" },
        // No rates for the month.
        { { "worker", "payroll", "--db", db, "--unit", "1", "--pkayno", "1", "--year", "2001", "--month", "3" }, 3, "ORANLARI GİRİNİZ" },
        { { "worker", "payroll", "--db", home.path() + "/YOK.GDB", "--unit", "1", "--pkayno", "1" }, 1, "" },
    };
    // An empty expected message passes any standard error, since every string contains the empty
    // one; for the missing database only the code is checked.
    for (const auto& c : cases) {
        const Result r = cli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
}

// The ages are set relative to today, so the same split holds on any run date. Children aged 6, 7
// and 1 are expected to count as 2 and 1, with a total of 3.
TEST_F(WorkerDetailCli, ChildrenCountsAndGuncelle)
{
    const QDate today = QDate::currentDate();
    exec(QStringLiteral("DELETE FROM COCUK WHERE PKAYNO=4")); // the demo's own children
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (4, 30001, 'A', ?)"), { today.addYears(-6) });
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (4, 30002, 'B', ?)"), { today.addYears(-7) });
    exec(QStringLiteral("INSERT INTO COCUK (PKAYNO, HNO, ADSOY, DTAR) VALUES (4, 30003, 'C', ?)"), { today.addYears(-1) });
    // The stored 1/0/1 disagrees with the counts the children give, which brings the warning line.
    exec(QStringLiteral("UPDATE ISCBORBIL SET COC1=1, COC2=0, DIGCOC=1 WHERE PKAYNO=4"));
    Result r = cli({ "worker", "children", "--db", t.path(), "--pkayno", "4" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.line(QStringLiteral("6 Yaş Altı:")), QStringLiteral("2"));
    EXPECT_EQ(r.line(QStringLiteral("6 Yaş Üstü:")), QStringLiteral("1"));
    EXPECT_EQ(r.line(QStringLiteral("Toplam :")), QStringLiteral("3"));
    EXPECT_EQ(r.line(QStringLiteral("UYARI")), QStringLiteral("HATA! Bordro ile uyuşmazlık var."));
    // Without --yes the mismatch is only reported.
    EXPECT_EQ(value(QStringLiteral("SELECT COC1 FROM ISCBORBIL WHERE PKAYNO=4")).toInt(), 1); // shown, not written

    // With --yes, COC1, COC2 and DIGCOC are rewritten to the two counts and the total, 2/1/3, and
    // the warning value is left empty.
    r = cli({ "worker", "children", "--db", t.path(), "--pkayno", "4", "--yes" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.line(QStringLiteral("UYARI")), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT COC1||'/'||COC2||'/'||DIGCOC FROM ISCBORBIL WHERE PKAYNO=4")).toString(), QStringLiteral("2/1/3"));
}

// Both ICRA rows count toward the total whatever their DUR: 1500 + 500 = 2000. The only ISCMAAS
// row is December 2025, with 250 against ICRANO 1, and 250 is the figure expected as paid. That
// leaves 2000 − 250 = 1750 remaining.
TEST_F(WorkerDetailCli, GarnishmentTotals)
{
    exec(QStringLiteral("UPDATE PTANIM SET IKESDUR='S'"));
    exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=5"));
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (5, 1, 1500, 250, 'D')"));
    exec(QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, TUTAR, KESTUT, DUR) VALUES (5, 2, 500, 100, 'T')"));
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, ICRA, ICRANO) VALUES (?, 5, '1', '2025', 12, 250, 1)"), { unitOf(5) });
    const Result r = cli({ "worker", "garnishment", "--db", t.path(), "--pkayno", "5", "--year", "2026", "--month", "3" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.line(QStringLiteral("Toplam İcra")), QStringLiteral("2.000,00"));
    EXPECT_EQ(r.line(QStringLiteral("Ödenen Tutar")), QStringLiteral("250,00"));
    EXPECT_EQ(r.line(QStringLiteral("Kalan")), QStringLiteral("1.750,00"));
    EXPECT_EQ(r.line(QStringLiteral("İcra Kesintisi")), QStringLiteral("250,00"));
}

// The preview is taken before run writes the month, so it cannot come from the row that run is
// about to store; the comparison shows both compute the same figures.
TEST_F(WorkerDetailCli, PayrollLineIsTheRowTheRunStores)
{
    const int pk = 6;
    const int unit = unitOf(pk);
    const QStringList args { "worker", "payroll", "--db", t.path(), "--unit", QString::number(unit), "--pkayno", QString::number(pk),
        "--year", "2026", "--month", "3" };
    const Result before = cli(args);
    ASSERT_EQ(before.code, 0) << before.err.toStdString();
    const Result stored = cli({ "run", "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit), "--yes" });
    ASSERT_EQ(stored.code, 0) << stored.err.toStdString();
    for (const char* column : { "NET", "GELTOP", "KESTOP", "SSKMATRAH", "GELVER", "DAMVER", "GELVERKES", "DAMVERKES", "ICRA", "YEVTUT" }) {
        const QVariant v = value(QStringLiteral("SELECT %1 FROM ISCMAAS WHERE PKAYNO=? AND BKOD=? AND YIL='2026' AND AY=3 AND TUR='1'")
                                     .arg(QLatin1String(column)),
            { pk, unit });
        // A missing row gives an invalid QVariant, and the ASSERT stops the test rather than
        // comparing against empty text.
        ASSERT_TRUE(v.isValid()) << column;
        EXPECT_EQ(before.line(QString::fromLatin1(column)), turkish(v)) << column;
    }

    // A worker off the payroll is computed too.
    exec(QStringLiteral("UPDATE ISCBORBIL SET MDUR='H' WHERE PKAYNO=? AND BKOD=?"), { pk, unit });
    // With the worker set to MDUR='H', the command still exits 0 and prints the same NET.
    const Result passive = cli(args);
    ASSERT_EQ(passive.code, 0) << passive.err.toStdString();
    EXPECT_EQ(passive.line(QStringLiteral("NET")), before.line(QStringLiteral("NET")));
}

// Runs in three steps. Without BRUTNET='E', the net-to-gross request is refused with 3. With it
// but without --yes, the new daily wage is offered on standard error, the code is 3 and YEVMIYE is
// untouched. With --yes, the wage is written and printed and the PDF is made.
TEST_F(WorkerDetailCli, NetToGrossNeedsYesAndPdfCarriesThePreparer)
{
    const int pk = 7;
    const int unit = unitOf(pk);
    exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'"));
    exec(QStringLiteral("UPDATE POZISYON SET SOZUCRT=20000 WHERE PKOD=1"));
    QStringList args { "worker", "payroll", "--db", t.path(), "--unit", QString::number(unit), "--pkayno", QString::number(pk),
        "--year", "2026", "--month", "3", "--net-to-gross" };
    Result r = cli(args);
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("net sözleşme ücreti"))) << r.err.toStdString();

    exec(QStringLiteral("UPDATE ISCBORBIL SET BRUTNET='E', UKOD=1, CG=30 WHERE PKAYNO=? AND BKOD=?"), { pk, unit });
    // Read before the unconfirmed run, so the check after it shows nothing was written.
    const double wage = value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, unit }).toDouble();
    r = cli(args);
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Yevmiye Güncellensin mi?"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("921,57"))) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, unit }).toDouble(), wage);

    const QString pdf = home.path() + QStringLiteral("/tek.pdf");
    r = cli(args + QStringList { "--yes", "--pdf", pdf, "--preparer", "ZEYNEP HAZIRLAYAN" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.line(QStringLiteral("YEVMIYE")), QStringLiteral("921,57"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pk, unit }).toDouble(), 921.57);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0);
    QProcess text;
    // With "-", pdftotext writes the text to standard output. If it is missing or fails, the rest
    // of the test is skipped, the overwrite check included, while the checks already made still
    // count.
    text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        GTEST_SKIP() << "pdftotext is not available";
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("ZEYNEP HAZIRLAYAN"))) << printed.toStdString();
    // An existing file is not replaced without --yes.
    r = cli({ "worker", "payroll", "--db", t.path(), "--unit", QString::number(unit), "--pkayno", QString::number(pk), "--pdf", pdf });
    EXPECT_EQ(r.code, 3);
}

} // namespace
