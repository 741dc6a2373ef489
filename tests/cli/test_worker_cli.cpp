// worker add|set|remove|move|raise|slots and print --pkayno as a script runs them: exit codes, the lines
// printed and what lands in the database; refused lines change nothing.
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

// The program defaults to the CLI but can be replaced, which lets pdftotext reuse the same
// environment. A crash maps to -1.
Result run(const QStringList& args, const QString& home, const QString& program = QStringLiteral(BORDRO_CLI))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(program, args);
    p.waitForFinished(120000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

class WorkerCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // runAll returns an empty list on success. Setting YEVMIYE to 100.05 in unit 1 gives the
        // rounding example used by the raise test.
        ASSERT_TRUE(testing_support::runAll(t.database(),
            { QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='D' WHERE HNO=5 AND PTUR='N'"),
                QStringLiteral("UPDATE ISCHESTUR SET DUR='V', TUR='S' WHERE HNO=6 AND PTUR='N'"),
                QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=100.05 WHERE BKOD=1") })
                        .isEmpty());
    }
    QString rows()
    {
        // Fingerprint of the selected ISCBORBIL columns ordered by unit and PKAYNO, followed by
        // the IZLEM row count.
        return testing_support::rowsText(t.database(),
                   QStringLiteral("SELECT BKOD, PKAYNO, PKOD, MDUR, YEVMIYE, KAZD1, KAZS2, SG FROM ISCBORBIL ORDER BY BKOD, PKAYNO"))
            + scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZLEM")).toString();
    }
    // Every worker call starts "worker <verb> --db <path>"; cases stream their options after it
    // with <<.
    QStringList base(const char* verb) { return { QStringLiteral("worker"), QString::fromLatin1(verb), QStringLiteral("--db"), t.path() }; }

    testing_support::TestDatabase t { 18 };
    QTemporaryDir home;
};

TEST_F(WorkerCli, RefusedAndBadLinesChangeNothing)
{
    // outsider is the lowest SICIL PKAYNO with no unit-1 row; member is the lowest PKAYNO in unit
    // 1.
    const QString outsider = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL WHERE PKAYNO NOT IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1)")).toString();
    const QString member = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE BKOD=1")).toString();
    // The member gets a second row in unit 2 to be refused by the move.
    ASSERT_TRUE(testing_support::runAll(t.database(), { QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD, MDUR) VALUES (%1, 2, '98', 'E')").arg(member) }).isEmpty());
    // Taken after the extra unit-2 row, so only the cases' effects are compared.
    const QString before = rows();
    const struct {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        { base("add") << "--unit" << "1" << "--pkayno" << member << "--pkod" << "5", 3, "DİKKAT!  Mükerrer Kayıt..." },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "12A", 2, "rakamlardan" },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "1234567890", 2, "en çok 9" },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider, 2, "--pkod" },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "5" << "--set" << "SG=32", 2, "0 ile 31" },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "5" << "--set" << "YEVMIYE=-1", 2, "eksi" },
        { base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "5" << "--set" << "PKAYNO=3", 2, "değiştirilemez" },
        { base("set") << "--unit" << "1" << "--pkayno" << member << "--set" << "MHALI=Q", 2, "MHALI" },
        { base("set") << "--unit" << "1" << "--pkayno" << outsider << "--set" << "SG=3", 3, "kaydı bulunamadı" },
        { base("remove") << "--unit" << "1" << "--pkayno" << member, 3, "BU KAYIT SİLİNECEK Mİ" },
        { base("move") << "--unit" << "1" << "--pkayno" << member << "--to" << "2", 3, "kaydı var" },
        { base("raise") << "--unit" << "1" << "--rate" << "on", 2, "Oran geçersiz" },
        { base("raise") << "--unit" << "1" << "--rate" << "-100,5", 2, "-100" },
        { base("raise") << "--unit" << "1" << "--rate" << "5" << "--column" << "KAZD2", 3, "Sadece Değişken Kazançlar" },
        { base("raise") << "--unit" << "1" << "--rate" << "5" << "--column" << "KIRA", 2, "YEVMIYE ya da KAZD" },
        { base("slots") << "--unit" << "1" << "--slot" << "1" << "--switch" << "E", 3, "sabit" },
        { base("slots") << "--unit" << "1" << "--slot" << "3" << "--amount" << "5", 3, "kullanılmıyor" },
        { base("slots") << "--unit" << "1" << "--slot" << "1", 2, "--amount" },
        { QStringList { "worker", "fly", "--db", t.path() }, 2, "bilinmeyen işlem" },
    };
    // Every case must fail with its code and message and print nothing on standard output.
    for (const auto& c : cases) {
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(WorkerCli, DoneLinesWriteInOneGo)
{
    const QString outsider = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL WHERE PKAYNO NOT IN (SELECT PKAYNO FROM ISCBORBIL WHERE BKOD=1)")).toString();
    // The active unit-1 rows (MDUR other than 'H') counted before the add, so the added row is the
    // +1 below.
    const int inUnit = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND MDUR<>'H'")).toInt();
    // A comma-decimal wage and a day.month.year date. They come back as MDUR E and KIDEMTAR
    // 2020-02-01.
    Result r = run(base("add") << "--unit" << "1" << "--pkayno" << outsider << "--pkod" << "41" << "--set" << "YEVMIYE=200,10" << "--set" << "KIDEMTAR=01.02.2020", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("EKLENDI\t%1\n").arg(outsider));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT PKOD||'/'||MDUR||'/'||KIDEMTAR FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { outsider }).toString(),
        QStringLiteral("41/E/2020-02-01"));

    // Every active row of the unit, 100,05 + 10% = 110,055 → 110,06 (the added one 200,10 → 220,11).
    r = run(base("raise") << "--unit" << "1" << "--rate" << "10", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("DEGISEN\t%1\n").arg(inUnit + 1));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND YEVMIYE=110.06")).toInt(), inUnit);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { outsider }).toDouble(), 220.11);

    // Slot 1 --wage over the PKOD range 41 to 41 reaches only the added worker. It copies that
    // worker's raised YEVMIYE into KAZD1.
    r = run(base("slots") << "--unit" << "1" << "--slot" << "1" << "--wage" << "--pkod-from" << "41" << "--pkod-to" << "41", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("DEGISEN\t1\n"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KAZD1 FROM ISCBORBIL WHERE BKOD=1 AND PKAYNO=?"), { outsider }).toDouble(), 220.11);
    r = run(base("slots") << "--unit" << "1" << "--slot" << "2" << "--switch" << "E", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Switching slot 2 on touches every active row of the unit, the added one included.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=1 AND KAZS2='E'")).toInt(), inUnit + 1);

    // The worker goes through move, set (new PKOD and MDUR=H) and remove --yes. After that no row
    // is left in unit 1 or 6.
    r = run(base("move") << "--unit" << "1" << "--pkayno" << outsider << "--to" << "6", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = run(base("set") << "--unit" << "6" << "--pkayno" << outsider << "--pkod" << "7" << "--set" << "MDUR=H", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT PKOD||MDUR FROM ISCBORBIL WHERE BKOD=6 AND PKAYNO=?"), { outsider }).toString(), QStringLiteral("7H"));
    r = run(base("remove") << "--unit" << "6" << "--pkayno" << outsider << "--yes", home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD IN (1, 6) AND PKAYNO=?"), { outsider }).toInt(), 0);
}

TEST_F(WorkerCli, PrintsOneStoredRecord)
{
    // The month must be run first so that ISCMAAS holds unit 1's stored records to print.
    Result r = run({ "run", "--db", t.path(), "--year", "2026", "--month", "3", "--unit", "1" }, home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString pkayno = scalar(t.database(), QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE BKOD=1")).toString();
    const QString name = scalar(t.database(), QStringLiteral("SELECT SOYADI FROM SICIL WHERE PKAYNO=?"), { pkayno }).toString();
    // Another worker's surname from the same unit, used to show that the print holds one record
    // only.
    const QString other = scalar(t.database(), QStringLiteral("SELECT MAX(S.SOYADI) FROM ISCMAAS M JOIN SICIL S ON S.PKAYNO=M.PKAYNO WHERE M.BKOD=1 AND M.PKAYNO<>?"), { pkayno }).toString();
    for (const char* form : { "detail", "short" }) {
        const QString pdf = home.path() + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(form));
        r = run({ "print", "--db", t.path(), "--year", "2026", "--month", "3", "--pkayno", pkayno, "--kind", "1", "--form", form, "--pdf", pdf }, home.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // pdftotext writes the PDF's text to standard output ("-"), so the name can be searched
        // there.
        const Result text = run({ pdf, "-" }, home.path(), QStringLiteral("/usr/bin/pdftotext"));
        EXPECT_TRUE(text.out.contains(name)) << form;
        // Skipped when both surnames are equal, since the absence check could not then be told
        // apart.
        if (name != other) {
            EXPECT_FALSE(text.out.contains(other)) << form;
        }
    }
    r = run({ "print", "--db", t.path(), "--year", "2026", "--month", "4", "--pkayno", pkayno, "--form", "detail", "--pdf", home.path() + "/x.pdf" }, home.path());
    // Month 4 has no stored record, so the print exits 3.
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    r = run({ "print", "--db", t.path(), "--year", "2026", "--month", "3", "--pkayno", pkayno, "--form", "payslip", "--pdf", home.path() + "/y.pdf" }, home.path());
    // An unknown form name is a usage error and exits 2.
    EXPECT_EQ(r.code, 2) << r.err.toStdString();
}

} // namespace
