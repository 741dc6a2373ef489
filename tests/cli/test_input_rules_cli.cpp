// One way in: every entry path of the command line (rates, worker set, registry, definitions, the files of
// hours, days, amounts and attendance) refuses what its column cannot hold, the same key twice in one
// file and an input that is no file or too big; nothing is changed when it does. A factor keeps its six
// decimals from every entry to the store and back out, and a run meets stored amounts it cannot compute
// with a refusal naming the worker, never an abort.
#include "support/cli_process.h"
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

using Result = testing_support::CliResult;

// Each test gets its own test database and its own temporary home. Files written by one case stay
// in home for later steps of the same test.
class InputRulesCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // SetUp picks the lowest BKOD that has rows with MDUR='E', then the lowest such PKAYNO in
        // that unit. month holds the --db, --year, --month and --unit arguments for March 2026
        // that the monthly commands share.
        unit = scalar(t.database(), QStringLiteral("SELECT MIN(BKOD) FROM ISCBORBIL WHERE MDUR='E'")).toInt();
        worker = scalar(t.database(),
            QStringLiteral("SELECT MIN(PKAYNO) FROM ISCBORBIL WHERE MDUR='E' AND BKOD=?"), { unit })
                     .toInt();
        month = { "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit) };
    }

    Result cli(const QStringList& args) { return testing_support::runCli(args, home.path()); }
    QString file(const QString& name) const { return QDir(home.path()).filePath(name); }
    // The parent directories are made first, so names such as "twice/ORANLAR.tsv" work. Any
    // earlier content is truncated, and the full path is returned for use as a --file or --dir
    // argument.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QDir(home.path()).mkpath(QFileInfo(file(name)).path());
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return file(name);
    }
    // Every table an entry path writes, as text.
    QString everything()
    {
        QString text;
        for (const char* sql :
            { "SELECT * FROM SICIL ORDER BY PKAYNO", "SELECT * FROM ISCBORBIL ORDER BY PKAYNO, BKOD",
                "SELECT * FROM ISCKANOR ORDER BY YIL, DNM", "SELECT * FROM VEROR ORDER BY YIL, DON",
                "SELECT * FROM ISCFMES ORDER BY BKOD, YIL, AY, PKAYNO",
                "SELECT * FROM ISCMAAS ORDER BY BKOD, PKAYNO, TUR, YIL, AY" })
            text += testing_support::rowsText(t.database(), QString::fromLatin1(sql));
        return text;
    }
    double number(const char* sql) { return scalar(t.database(), QString::fromLatin1(sql)).toDouble(); }

    testing_support::TestDatabase t { 20 };
    QTemporaryDir home;
    int unit = 0, worker = 0;
    QStringList month;
};

TEST_F(InputRulesCli, EveryEntryPathRefusesWhatItsColumnCannotHoldAndChangesNothing)
{
    // Overtime and bonus rows for the month are created before the cases, so the hours and days
    // files have a month to write into. These rows are then part of the snapshot every refusal is
    // compared with.
    ASSERT_EQ(cli(QStringList { "overtime", "create" } + month).code, 0);
    ASSERT_EQ(cli(QStringList { "bonus", "create" } + month).code, 0);
    const QByteArray w = QByteArray::number(worker);
    const QByteArray person = "TCKNO\tADI\tSOYADI\tINO\tBKOD\tPKOD\tYEVMIYE\n";
    // Builds one data row in the order of the person header: identity number, a fixed name, the
    // IBAN, the fixture's unit, PKOD 7001 and the wage.
    const auto registry = [&](const QByteArray& tckno, const QByteArray& iban, const QByteArray& wage) {
        return tckno + "\tALİ\tKAYA\t" + iban + "\t" + QByteArray::number(unit) + "\t7001\t" + wage + "\n";
    };
    const QStringList rates { "rates", "set", "--db", t.path(), "--year", "2026", "--half", "1" };
    const QStringList workerSet { "worker", "set", "--db", t.path(), "--unit", QString::number(unit),
        "--pkayno", QString::number(worker) };
    const QString registryImport = QStringLiteral("registry import");
    QFile sparse(file(QStringLiteral("big.tsv")));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // The 65 MB is one MB over the 64 MB limit the refusal names. Its case has empty content, so
    // the loop uses this file as it is and never overwrites it.
    ASSERT_TRUE(sparse.resize(65LL * 1024 * 1024)); // sparse: no 65 MB written
    sparse.close();
    const QByteArray fifteen = "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n";

    const struct {
        const char* name;
        QStringList args; // "@file" is replaced by the path of `file`
        const char* fileName;
        QByteArray content;
        int code;
        const char* says;
    } cases[] = {
        { "rates: empty where the payroll needs a value", rates + QStringList { "--set", "SHI=" }, nullptr,
            {}, 2, "SHI=: DİKKAT! Sigorta İşçi Hissesi Oranı % boş olamaz." },
        { "rates: a percent above 100", rates + QStringList { "--set", "ISSIZI=100,5" }, nullptr, {}, 2,
            "0 ile 100 arasında olmalı" },
        { "rates: seven decimals of a factor", rates + QStringList { "--set", "TAK=0,1234567" }, nullptr, {},
            2, "geçerli bir sayı değil" },
        { "worker set: an amount beyond the money range",
            workerSet + QStringList { "--set", "YEVMIYE=100000000" }, nullptr, {}, 2,
            "YEVMIYE 0 ile 99999999,99 arasında olmalı" },
        { "registry: a wage the engine cannot hold",
            { "registry", "import", "--db", t.path(), "--file", "@" }, "wage.tsv",
            person + registry("10000000214", "", "1e23"), 2, "satır 2: DİKKAT! YEVMIYE sayı değil: 1e23" },
        { "registry: a wage beyond the money range",
            { "registry", "import", "--db", t.path(), "--file", "@" }, "big-wage.tsv",
            person + registry("10000000214", "", "100000000"), 2,
            "satır 2: DİKKAT! YEVMIYE 0 ile 99999999,99 arasında olmalı" },
        { "registry: a negative wage", { "registry", "import", "--db", t.path(), "--file", "@" },
            "negative.tsv", person + registry("10000000214", "", "-5"), 2,
            "satır 2: DİKKAT! YEVMIYE eksi olamaz" },
        { "registry: an identity number of three digits",
            { "registry", "import", "--db", t.path(), "--file", "@", "--yes" }, "short.tsv",
            person + registry("123", "", "100"), 2,
            "satır 2: DİKKAT! TCKNO için geçersiz değer: 123 (11 rakam)" },
        { "registry: an identity number with a letter",
            { "registry", "import", "--db", t.path(), "--file", "@", "--yes" }, "letter.tsv",
            person + registry("1234567890A", "", "100"), 2,
            "satır 2: DİKKAT! TCKNO için geçersiz değer: 1234567890A" },
        { "registry: an IBAN that is none", { "registry", "import", "--db", t.path(), "--file", "@" },
            "iban.tsv", person + registry("10000000214", "XX12", "100"), 3,
            "satır 2: IBAN No XX12 geçerli değil" },
        { "registry: the same person and unit twice",
            { "registry", "import", "--db", t.path(), "--file", "@" }, "twice.tsv",
            person + registry("10000000214", "", "100") + registry("10000000214", "", "100"), 2,
            "dosyada iki kez var (satır 2 ve satır 3)" },
        { "registry: a device", { "registry", "import", "--db", t.path(), "--file", "/dev/zero" }, nullptr,
            {}, 2, "/dev/zero: düzenli bir dosya değil" },
        { "registry: above the size limit", { "registry", "import", "--db", t.path(), "--file", "@" },
            "big.tsv", {}, 2, "64 MB" },
        { "hours: a worker twice",
            QStringList { "overtime", "hours" } + month + QStringList { "--file", "@" }, "hours.tsv",
            w + "\t2\t0\t0\t0\n" + w + "\t5\t0\t0\t0\n", 2,
            "hours.tsv:2: PKAYNO " + w + " dosyada iki kez var (satır 1 ve satır 2)" },
        { "hours: more than 999 on a holiday",
            QStringList { "overtime", "hours" } + month + QStringList { "--file", "@" }, "holiday.tsv",
            w + "\t2\t0\t0\t1000\n", 2,
            "holiday.tsv:1: DİKKAT! Saat 0 ile 999 arasında tam sayı olmalıdır.. (FMBY)" },
        { "days: a negative deduction",
            QStringList { "bonus", "days" } + month + QStringList { "--file", "@" }, "deduction.tsv",
            w + "\t30\t-5\n", 2,
            "deduction.tsv:1: DİKKAT! Kesinti tutarı sıfır ya da pozitif bir tutar olmalıdır.. (KES1)" },
        { "hours: a device",
            QStringList { "overtime", "hours" } + month + QStringList { "--file", "/dev/zero" }, nullptr, {},
            2, "düzenli bir dosya değil" },
        { "days: a worker twice", QStringList { "bonus", "days" } + month + QStringList { "--file", "@" },
            "days.tsv", w + "\t30\t0\n" + w + "\t20\t0\n", 2, "dosyada iki kez var (satır 1 ve satır 2)" },
        { "amounts: a worker twice",
            QStringList { "difference", "amounts" } + month + QStringList { "--file", "@" }, "amounts.tsv",
            w + fifteen + "\n" + w + fifteen, 2, "dosyada iki kez var (satır 1 ve satır 3)" },
        { "attendance: a row twice", { "attendance", "import", "--db", t.path(), "--file", "@" },
            "attendance.tsv",
            "PKAYNO\tBKOD\tSG\n" + w + "\t" + QByteArray::number(unit) + "\t30\n" + w + "\t"
                + QByteArray::number(unit) + "\t20\n",
            2,
            "PKAYNO " + w + " BKOD " + QByteArray::number(unit)
                + " dosyada iki kez var (satır 2 ve satır 3)" },
        { "definitions: a period twice",
            { "definitions", "import", "--db", t.path(), "--dir", "@dir", "--yes" }, "twice/ORANLAR.tsv",
            "YIL\tDNM\tSHI\n2026\t1\t14\n2026\t1\t15\n", 2,
            "ORANLAR.tsv: YIL=2026 DNM=1 dosyada iki kez var (satır 2 ve satır 3)" },
        { "definitions: a needed rate left empty",
            { "definitions", "import", "--db", t.path(), "--dir", "@dir", "--yes" }, "empty/ORANLAR.tsv",
            "YIL\tDNM\tSHI\tSHD\n2026\t1\t\t20\n", 2,
            "ORANLAR.tsv satır 2: SHI: DİKKAT! Sigorta İşçi Hissesi Oranı % boş olamaz." },
        { "definitions: a factor with seven decimals",
            { "definitions", "import", "--db", t.path(), "--dir", "@dir", "--yes" }, "seven/ORANLAR.tsv",
            "YIL\tDNM\tTAK\n2026\t1\t0.1234567\n", 2, "ORANLAR.tsv satır 2, TAK" },
    };
    // The snapshot is taken once before all cases. Each refusal must leave every table exactly as
    // it was, so a case that wrote anything would also make every later comparison fail.
    const QString before = everything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = c.args;
        // A case with a file name gets a real path. Empty content means the file already exists
        // (big.tsv) and is left as it is. The anchored patterns replace only arguments that are
        // exactly "@dir", which becomes the file's directory for definitions import, or exactly
        // "@", which becomes the file itself.
        if (c.fileName) {
            const QString path = c.content.isEmpty() ? file(QString::fromLatin1(c.fileName))
                                                     : write(QString::fromLatin1(c.fileName), c.content);
            args.replaceInStrings(QRegularExpression(QStringLiteral("^@dir$")), QFileInfo(path).path());
            args.replaceInStrings(QRegularExpression(QStringLiteral("^@$")), path);
        }
        const Result r = cli(args);
        // Invalid input exits 2. The IBAN case expects 3 instead: without --yes the import stops
        // at a question, which the step after the loop answers.
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(everything(), before);
    }
    // The questions are answered by --yes: an IBAN that fails is taken as it is, like failing check digits.
    const Result r = cli(
        { "registry", "import", "--db", t.path(), "--file", file(QStringLiteral("iban.tsv")), "--yes" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT INO FROM SICIL WHERE TCKNO='10000000214'"))
                  .toString()
                  .trimmed(),
        QStringLiteral("XX12"));
}

// TAK is published with six decimals: "rates set", "definitions import", the store, "rates list" and the
// export all keep them.
TEST_F(InputRulesCli, AFactorKeepsItsSixDecimalsEndToEnd)
{
    // The comma is accepted as the decimal sign on input, while the echo, the list and the export
    // all write a point.
    Result r
        = cli({ "rates", "set", "--db", t.path(), "--year", "2026", "--half", "1", "--set", "TAK=0,906347" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("TAK\t0.906347\n"))) << r.out.toStdString();
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so a value cut to fewer
    // decimals, such as 0.9063, would fail.
    EXPECT_DOUBLE_EQ(number("SELECT TAK FROM ISCKANOR WHERE YIL='2026' AND DNM='1'"), 0.906347);
    r = cli({ "rates", "list", "--db", t.path(), "--year", "2026" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\t0.906347\t"))) << r.out.toStdString();
    const QString dir = file(QStringLiteral("export"));
    r = cli({ "definitions", "export", "--db", t.path(), "--dir", dir });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile exported(QDir(dir).filePath(QStringLiteral("ORANLAR.tsv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_TRUE(exported.readAll().contains("\t0.906347\t"));

    // The import is checked on another period (DNM 2) with another value, so the earlier rates set
    // cannot satisfy it.
    write(QStringLiteral("in/ORANLAR.tsv"), "YIL\tDNM\tTAK\n2026\t2\t0.123457\n");
    r = cli({ "definitions", "import", "--db", t.path(), "--dir", file(QStringLiteral("in")), "--yes" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_DOUBLE_EQ(number("SELECT TAK FROM ISCKANOR WHERE YIL='2026' AND DNM='2'"), 0.123457);
}

// Amounts stored before the rules held (or by another program) stop the monthly and the bonus payroll
// with the worker named; the month is not written and the program does not abort.
TEST_F(InputRulesCli, ARunRefusesAmountsItCannotHoldAndWritesNothing)
{
    // PKOD is read once and trimmed, because the refusal must name it next to the PKAYNO.
    const QString pkod = scalar(t.database(),
        QStringLiteral("SELECT PKOD FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { worker, unit })
                             .toString()
                             .trimmed();
    // Both wages are ones the entry paths refuse, 1e23 too large and -5 negative. They are written
    // straight into the table so that the run is what meets them.
    for (const double wage : { 1e23, -5.0 }) {
        SCOPED_TRACE(wage);
        {
            // The update runs in its own transaction. The inner block ends the query before the
            // commit, and the commit comes before the child process starts so that process sees
            // the new wage.
            ASSERT_TRUE(t.database().transaction());
            QSqlQuery q(t.database());
            ASSERT_TRUE(
                q.prepare(QStringLiteral("UPDATE ISCBORBIL SET YEVMIYE=? WHERE PKAYNO=? AND BKOD=?")));
            q.addBindValue(wage);
            q.addBindValue(worker);
            q.addBindValue(unit);
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(t.database().commit());
        // The snapshot is taken after the update, so the comparison covers only what the run
        // itself might write.
        const QString before = everything();
        const Result r = cli(
            { "run", "--db", t.path(), "--year", "2026", "--month", "3", "--unit", QString::number(unit) });
        EXPECT_EQ(r.code, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("(PKAYNO %1): bordrosu hesaplanamıyor").arg(worker)))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(pkod)) << r.err.toStdString();
        EXPECT_EQ(everything(), before);
        // The bonus payroll takes the wage into its rows; its computation is refused the same way.
        ASSERT_EQ(cli(QStringList { "bonus", "create" } + month + QStringList { "--yes" }).code, 0);
        const QString rows = everything();
        const Result bonus = cli(QStringList { "bonus", "compute" } + month);
        EXPECT_EQ(bonus.code, 3) << bonus.err.toStdString();
        EXPECT_TRUE(bonus.err.contains(QStringLiteral("(PKAYNO %1): bordrosu hesaplanamıyor").arg(worker))) << bonus.err.toStdString();
        EXPECT_EQ(everything(), rows);
    }
}

} // namespace
