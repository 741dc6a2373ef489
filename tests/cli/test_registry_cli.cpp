// bordro-cli registry as a script uses it: the export read back by Python's csv module, refused imports
// that leave the database as it was, the delete check, and the identity query through the stand-in.
#include "support/sample_units.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// code is the exit code, or -1 when the process did not end normally; out and err are decoded as
// UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// HOME and XDG_CONFIG_HOME point at the test's temporary folder, which is also the working
// directory, so the child resolves per-user configuration there. The same helper runs both
// bordro-cli and python3.
Result run(const QString& program, const QStringList& args, const QString& home)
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

class RegistryCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // Every command runs with home as HOME and as the working directory.
    Result cli(QStringList args) { return run(QStringLiteral(BORDRO_CLI), args, home.path()); }
    QString file(const char* name) const { return QDir(home.path()).filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The whole contents of SICIL and ISCBORBIL in a fixed order. Refused commands are checked by
    // comparing this text before and after.
    QString everything()
    {
        return testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM SICIL ORDER BY PKAYNO"))
            + testing_support::rowsText(t.database(), QStringLiteral("SELECT * FROM ISCBORBIL ORDER BY PKAYNO, BKOD"));
    }

    testing_support::TestDatabase t { 6 };
    QTemporaryDir home;
};

TEST_F(RegistryCli, ExportReadBackByPythonAndRoundTrip)
{
    // A value with the separator's neighbours in it still comes back as one cell.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("UPDATE SICIL SET ADRES='Gül Sk. \"Yeni\"; No:3' WHERE PKAYNO=2") }), QString());
    // The ADRES value set above mixes a double quote and a semicolon, and must come back from
    // Python as one cell.
    Result r = cli({ "registry", "export", "--db", t.path(), "--file", file("sicil.tsv") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // One exported row per SICIL row and linked ISCBORBIL row, with a person without a unit
    // counted once by the LEFT JOIN. The export's "SATIR" line must print this count.
    const int rows = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM SICIL S LEFT JOIN ISCBORBIL B ON B.PKAYNO=S.PKAYNO")).toInt();
    EXPECT_TRUE(r.out.contains(QStringLiteral("SATIR\t%1").arg(rows))) << r.out.toStdString();

    // Python's csv.DictReader with a tab delimiter reads the export. The script prints the row
    // count, then ADRES, TUR, DTAR, BKOD and YEVMIYE of PKAYNO 2, one per line.
    const QString script = QStringLiteral(
        "import csv,sys\n"
        "rows=list(csv.DictReader(open(sys.argv[1],encoding='utf-8',newline=''),delimiter='\\t'))\n"
        "print(len(rows))\n"
        "r=[x for x in rows if x['PKAYNO']=='2'][0]\n"
        "print(r['ADRES']); print(r['TUR']); print(r['DTAR']); print(r['BKOD']); print(r['YEVMIYE'])\n");
    r = run(QStringLiteral("/usr/bin/python3"), { "-c", script, file("sicil.tsv") }, home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList got = r.out.split(u'\n');
    // Six printed lines, plus the empty string after the last newline that split leaves.
    ASSERT_GE(got.size(), 6);
    EXPECT_EQ(got.at(0).toInt(), rows);
    EXPECT_EQ(got.at(1), QStringLiteral("Gül Sk. \"Yeni\"; No:3"));
    EXPECT_EQ(got.at(2), QStringLiteral("I"));
    EXPECT_EQ(got.at(3), scalar(t.database(), QStringLiteral("SELECT DTAR FROM SICIL WHERE PKAYNO=2")).toDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(got.at(4), scalar(t.database(), QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=2")).toString());
    EXPECT_EQ(got.at(5).toDouble(), scalar(t.database(), QStringLiteral("SELECT YEVMIYE FROM ISCBORBIL WHERE PKAYNO=2")).toDouble());

    // Export, import, export: the same bytes.
    r = cli({ "registry", "import", "--db", t.path(), "--file", file("sicil.tsv") });
    // Importing rows that are already registered is refused with exit 3 and a hint to use
    // --update. With --update, the 6 rows are reported as updated.
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--update"))) << r.err.toStdString();
    r = cli({ "registry", "import", "--db", t.path(), "--file", file("sicil.tsv"), "--update" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("GUNCELLENEN\t6"))) << r.out.toStdString();
    r = cli({ "registry", "export", "--db", t.path(), "--file", file("again.tsv") });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile a(file("sicil.tsv")), b(file("again.tsv"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // An export after a full update import must be byte-identical to the first.
    EXPECT_EQ(a.readAll(), b.readAll());

    const int unit = scalar(t.database(), QStringLiteral("SELECT BKOD FROM ISCBORBIL WHERE PKAYNO=2")).toInt();
    r = cli({ "registry", "export", "--db", t.path(), "--file", file("unit.tsv"), "--unit", QString::number(unit) });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // With --unit, only the ISCBORBIL rows of that unit are exported, so SATIR equals their count.
    EXPECT_TRUE(r.out.contains(QStringLiteral("SATIR\t%1")
                                   .arg(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE BKOD=?"), { unit }).toInt())));
}

TEST_F(RegistryCli, RefusedImportsChangeNothing)
{
    const QString registered = scalar(t.database(), QStringLiteral("SELECT TCKNO FROM SICIL WHERE PKAYNO=1")).toString();
    write("bad.tsv", "TCKNO\tADI\tSOYADI\tBKOD\tPKOD\n10000000146\tALİ\tKAYA\t1\t7\n10000000078\t\tKAYA\t1\t8\n"
                     "10000000078\tVELİ\tKAYA\t1\tX9\n");
    write("unknown.tsv", "TCKNO\tADI\tSOYADI\tMAAS\n10000000146\tALİ\tKAYA\t1\n");
    // The .csv files use semicolons, and this number fails the identity check.
    write("digits.csv", "TCKNO;ADI;SOYADI\n12345678901;ALİ;KAYA\n");
    write("registered.csv", "TCKNO;ADI;SOYADI\n" + registered.toUtf8() + ";ALİ;KAYA\n");
    const struct {
        const char* file;
        QStringList extra;
        int code;
        const char* message;
    } cases[] = {
        { "bad.tsv", {}, 2, "satır 3: DİKKAT! Adı boş olamaz.\nsatır 4: PKOD yalnız rakam olmalı" },
        { "unknown.tsv", {}, 2, "satır 1: bilinmeyen sütun MAAS" },
        { "digits.csv", {}, 3, "satır 2: T.C.Kimlik No 12345678901 geçerli değil" },
        { "registered.csv", {}, 3, "kayıtlı (PKAYNO 1)" },
        { "registered.csv", { "--yes" }, 3, "--update" },
        { "missing.tsv", {}, 1, "Dosya okunamadı" },
    };
    const QString before = everything();
    for (const auto& c : cases) {
        const Result r = cli(QStringList { "registry", "import", "--db", t.path(), "--file", file(c.file) } + c.extra);
        EXPECT_EQ(r.code, c.code) << c.file << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << c.file << "\n" << r.err.toStdString();
        EXPECT_EQ(everything(), before) << c.file;
    }
    // With --yes the invalid identity number is accepted as given, and one row is added.
    const Result r = cli({ "registry", "import", "--db", t.path(), "--file", file("digits.csv"), "--yes" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("EKLENEN\t1")));
}

TEST_F(RegistryCli, DeleteAndIdentityQuery)
{
    // PKAYNO 1 is in use, so deletion exits 3 and names ISCBORBIL as the table that uses it. Row
    // 500, inserted with no links, is deleted and reported as "SILINDI\t500".
    Result r = cli({ "registry", "delete", "--db", t.path(), "--pkayno", "1" });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("DİKKAT!! Bu sicil  kullanılmıştır, silemezsiniz..\nTABLO\tISCBORBIL"))) << r.err.toStdString();
    ASSERT_EQ(testing_support::runAll(t.database(),
                  { QStringLiteral("INSERT INTO SICIL (PKAYNO,TUR,TCKNO,ADI,SOYADI) VALUES (500,'I','10000000146','X','Y')") }),
        QString());
    r = cli({ "registry", "delete", "--db", t.path(), "--pkayno", "500" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("SILINDI\t500\n"));
    EXPECT_EQ(cli({ "registry", "delete", "--db", t.path(), "--pkayno", "x" }).code, 2);

    // The stand-in in a folder of its own, answering its sample for any number.
    QTemporaryDir nvi;
    // The program built as NVI_STANDIN is copied under the file name the command runs, together
    // with its NVI-ORNEK.TXT answer, into a folder of its own.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NVI_STANDIN), nvi.filePath(QStringLiteral("Mernis.Kps.Sample.Net.WCF.EXE"))));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(NVI_STANDIN)).dir().filePath(QStringLiteral("NVI-ORNEK.TXT")),
        nvi.filePath(QStringLiteral("NVI-ORNEK.TXT"))));
    const QStringList query { "registry", "nvi", "--db", t.path(), "--nvi-folder", nvi.path() };
    // With NVIUSR cleared the query exits 3 for lack of permission. Once credentials are set, a
    // ten-digit number exits 3 as invalid, and a valid one prints the answer as key/tab lines.
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET NVIUSR=NULL") }), QString());
    r = cli(query + QStringList { "--tckno", "10000000146" });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Dikkat! NVI Giriş yetkiniz Yoktur."))) << r.err.toStdString();
    ASSERT_EQ(testing_support::runAll(t.database(), { QStringLiteral("UPDATE PTANIM SET NVIUSR='kullanici', NVIPSWD='gizli söz'") }), QString());
    r = cli(query + QStringList { "--tckno", "1000000014" });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Dikkat! TC Kimlik Numarası Hatalı")));
    r = cli(query + QStringList { "--tckno", "10000000146" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("STTCK\t10000000146\nSTAD\tAYŞE\nSTSOYAD\tYILDIRIM\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("STDTAR\t14.03.1985\n")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("ADRES\tKÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4\n"))) << r.out.toStdString();

    // "F5-Aktar" and "Kayıt": the person takes the answer; the number is someone else's, so --yes.
    const QString before = everything();
    // --accept writes the answer into SICIL row 3, with the date 14.03.1985 stored as 1985-03-14.
    // Row 4 is then refused because the number now belongs to row 3, until --yes is given.
    r = cli(query + QStringList { "--tckno", "10000000146", "--pkayno", "3", "--accept" });
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("KAYIT\t3\n")));
    EXPECT_EQ(testing_support::rowsText(t.database(), QStringLiteral("SELECT TCKNO,ADI,SOYADI,BABA,ANA,DTAR,DYER,ADRES FROM SICIL WHERE PKAYNO=3")),
        QStringLiteral("10000000146|AYŞE|YILDIRIM|MEHMET|FATMA|1985-03-14|ÇANKAYA|KÜÇÜKESAT MAH. ŞEHİT DAVUT SK. 12/4\n"));
    r = cli(query + QStringList { "--tckno", "10000000146", "--pkayno", "4", "--accept" });
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("kayıtlı: 3 AYŞE YILDIRIM"))) << r.err.toStdString();
    r = cli(query + QStringList { "--tckno", "10000000146", "--pkayno", "4", "--accept", "--yes" });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_NE(everything(), before);

    // The program leaves nothing, or never ends: exit 1.
    QDir(nvi.path()).mkdir(QStringLiteral("answers"));
    QFile none(nvi.filePath(QStringLiteral("answers/10000000078.none")));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.close();
    r = cli(query + QStringList { "--tckno", "10000000078" });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("DİKKAT! Dosya Bulunamadı.."))) << r.err.toStdString();
    QFile wait(nvi.filePath(QStringLiteral("answers/10000000078.wait")));
    ASSERT_TRUE(wait.open(QIODevice::WriteOnly));
    wait.write("600");
    wait.close();
    r = cli(query + QStringList { "--tckno", "10000000078", "--timeout", "1" });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 saniyede bitmedi"))) << r.err.toStdString();
    // home holds no copy of the program, so running it fails with exit 1.
    r = cli({ "registry", "nvi", "--db", t.path(), "--nvi-folder", home.path(), "--tckno", "10000000078" });
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("DİKKAT! NVI.EXE Eklentisi Çalıştırılamadı."))) << r.err.toStdString();
}

} // namespace
