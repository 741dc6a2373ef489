// sgk-declaration as a script runs it: its bad values, the refusal without a folder, a failure that
// leaves nothing behind, and the workbook and list written under SGKYOL or --folder.
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Result of one CLI run; code stays -1 unless the process exited normally, so a crash or a hang
// never matches an expected code.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Starts the CLI at BORDRO_CLI with HOME and XDG_CONFIG_HOME pointed into the given folder, so any
// QSettings the program reads come from that folder and not the real user's; waits up to 120
// seconds and returns code, standard output and standard error.
Result run(const QStringList& args, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // The settings file written further down, under home/.config/KEVRA, is the one the child
    // process sees through this variable.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(BORDRO_CLI), args);
    p.waitForFinished(120000);
    // The exit code is taken only for a normal exit; a killed or crashed process yields -1, which
    // no case expects.
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
        QString::fromUtf8(p.readAllStandardError()) };
}

TEST(DeclarationCli, BadValuesRefusalsFailuresAndTheFilesWritten)
{
    testing_support::TestDatabase t { 12 };
    ASSERT_TRUE(t.error().isEmpty());
    QTemporaryDir home, out;
    // This folder exists before any case runs, so cases with --folder get as far as writing; the
    // "folder missing" case points at a sibling "yok" that is never made.
    const QString sgk = out.filePath(QStringLiteral("sgk"));
    ASSERT_TRUE(QDir().mkpath(sgk));
    {
        // The audit trail on, so that the written file's row can be counted.
        QSqlQuery q(t.database());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE PTANIM SET IZL='E', UDUR='E'")));
    }
    // Fills the month-3 rows of ISCMAAS that the later counts and sums read; --yes answers the
    // run's questions.
    ASSERT_EQ(run({ "run", "--db", t.path(), "--year", "2026", "--month", "3", "--yes" }, home.path()).code, 0);
    // Base arguments; each case appends its own options to these.
    const QStringList month { "sgk-declaration", "--db", t.path(), "--year", "2026", "--month", "3" };
    const QStringList folder { "--folder", sgk };
    const QString pdf = out.filePath(QStringLiteral("liste.pdf"));
    // Reads the IZLEM count afresh on each call, so it can be checked after the failures (0) and
    // after the successful write (1).
    auto audits = [&] { return scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='XML'")).toInt(); };

    // Exit 2 for a bad option value, 3 for the refusal without a folder, 1 for a failure while
    // writing. "no folder set" runs before SGKYOL is put in the settings, so neither a setting nor
    // --folder gives a folder. The empty expected text of the last case is contained in any
    // output, so only its exit code is checked.
    const struct {
        const char* name;
        QStringList args;
        int code;
        const char* shown; // on standard output for 0, else on standard error
    } cases[] = {
        { "no month", QStringList { "sgk-declaration", "--db", t.path(), "--year", "2026" }, 2, "--month: bu seçenek gerekli" },
        { "day count too large", month + folder + QStringList { "--days", "32" }, 2, "--days 32: DİKKAT! Gün 1 ile 31" },
        { "day count not a number", month + folder + QStringList { "--days", "3x" }, 2, "--days 3x" },
        { "staff kind unknown", month + folder + QStringList { "--staff", "other" }, 2, "--staff other" },
        { "line break in a field", month + folder + QStringList { "--reason", "A\nB" }, 2, "--reason: DİKKAT! Tahakkuk Nedeni" },
        { "unknown unit", month + folder + QStringList { "--unit", "99" }, 2, "--unit 99: böyle bir birim yok" },
        { "no folder set", month, 3,
            "DİKKAT! Sigorta dosyalarının yazılacağı klasör tanımlı değil... Klasörü TANIMLAR > Genel Tanımlar > Sigorta "
            "Tanımları sayfasında \"S.G.K. Dosya Yolu\" alanına yazınız." },
        { "folder missing", month + QStringList { "--folder", out.filePath(QStringLiteral("yok")) }, 1,
            "DİKKAT! Hata oluştuğundan işlem yapılamadı..." },
        { "list cannot be written", month + folder + QStringList { "--pdf", out.filePath(QStringLiteral("yok/l.pdf")) }, 1, "" },
    };
    for (const auto& c : cases) {
        // Names the failing case in any assertion message below.
        SCOPED_TRACE(c.name);
        const Result r = run(c.args, home.path());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(QString::fromUtf8(c.shown))) << r.out.toStdString() << r.err.toStdString();
    }
    // Checked after every failing case, including the one that had a usable folder but an
    // unwritable PDF path, and counting hidden files, so no partial or temporary file may remain.
    EXPECT_TRUE(QDir(sgk).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "a failed run leaves nothing";
    EXPECT_EQ(audits(), 0);

    // The folder from the user's settings; the normal staff's file and the printed list.
    {
        // Same path the child reads through XDG_CONFIG_HOME; the block ends so QSettings is
        // destroyed and writes the file before the next run.
        QSettings s(home.path() + QStringLiteral("/.config/KEVRA/ISCI.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("SGKYOL"), sgk);
    }
    // No --folder here, so the workbook can only land in sgk through the SGKYOL setting.
    const Result r = run(month + QStringList { "--staff", "normal", "--days", "31", "--add-bonus", "--pdf", pdf }, home.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Expected ROWS: month-3 rows of kind '1' with SSKMATRAH above zero, in units whose MTUR is
    // 'N'.
    const int rows = scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD "
                                                         "WHERE M.TUR='1' AND M.AY=3 AND M.SSKMATRAH>0 AND B.MTUR='N'"))
                         .toInt();
    // Expected GVMAT as text with two decimals; for example a sum of 1234.5 becomes "1234.50",
    // matching the program's output.
    const QString gvmat = QString::number(scalar(t.database(), QStringLiteral("SELECT SUM(M.GVMAT) FROM ISCMAAS M JOIN BIRIM B ON "
                                                                              "B.BKOD=M.BKOD WHERE M.TUR='1' AND M.AY=3 AND B.MTUR='N'"))
                                              .toDouble(),
        'f', 2);
    // Output must begin with exactly these three tab-separated lines, the path naming the year,
    // the month and the "-N" suffix.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("PATH\t%1/2026Mart-N.xlsx\nROWS\t%2\nGVMAT\t%3\n").arg(sgk).arg(rows).arg(gvmat)))
        << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(sgk + QStringLiteral("/2026Mart-N.xlsx")));
    EXPECT_TRUE(QFile::exists(pdf));
    // Exactly one IZLEM row, for the one file written.
    EXPECT_EQ(audits(), 1);

    // A stored education-aid row (kind "5") raises the declared tax base only with --add-education, as a
    // bonus row does only with --add-bonus.
    {
        QSqlQuery q(t.database());
        // Copies the first worker by PKAYNO into a kind '5' row with GVMAT 500, the amount the
        // cases below expect to see added.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD,PKAYNO,TUR,YIL,AY,PKOD,SSKMATRAH,GVMAT,GELVER,DAMVER) "
                                          "SELECT FIRST 1 M.BKOD, M.PKAYNO, '5', '2026', 3, M.PKOD, 600, 500, 75, 3.8 FROM ISCMAAS M "
                                          "JOIN BIRIM B ON B.BKOD=M.BKOD WHERE M.TUR='1' AND M.AY=3 AND B.MTUR='N' ORDER BY M.PKAYNO")));
    }
    // Runs the normal-staff declaration into its own folder and reads the number after "GVMAT\t"
    // (6 characters) up to the line end; returns -1 when the line is missing, so the comparison
    // fails.
    auto declaredBase = [&](const QStringList& extra, const QString& name) {
        const Result d = run(month + QStringList { "--staff", "normal", "--folder", out.filePath(name) } + extra, home.path());
        EXPECT_EQ(d.code, 0) << d.err.toStdString();
        const qsizetype at = d.out.indexOf(QStringLiteral("GVMAT\t"));
        return at < 0 ? -1.0 : d.out.mid(at + 6).section(u'\n', 0, 0).toDouble();
    };
    const struct {
        const char* name;
        QStringList extra;
        double added;
    } additions[] = { { "e0", {}, 0 }, { "e1", { "--add-bonus" }, 0 }, { "e2", { "--add-education" }, 500 },
        { "e3", { "--add-education", "--add-bonus" }, 500 } };
    for (const auto& c : additions) {
        SCOPED_TRACE(c.name);
        // Each case's folder is made first, since a missing folder fails the run with exit 1.
        ASSERT_TRUE(QDir().mkpath(out.filePath(QString::fromLatin1(c.name))));
        // For "e2", the expected base is the earlier two-decimal sum plus 500.
        EXPECT_DOUBLE_EQ(declaredBase(c.extra, QString::fromLatin1(c.name)), gvmat.toDouble() + c.added);
    }

    // A listed worker without "Belge Mahiyeti" is refused by name before anything is written.
    const QString pkayno = scalar(t.database(), QStringLiteral("SELECT FIRST 1 M.PKAYNO FROM ISCMAAS M JOIN BIRIM B ON "
                                                               "B.BKOD=M.BKOD WHERE M.TUR='1' AND M.AY=3 AND B.MTUR='N' ORDER BY M.PKAYNO"))
                               .toString();
    // Trimmed so it compares with the code as the refusal message prints it.
    const QString pkod = scalar(t.database(), QStringLiteral("SELECT FIRST 1 PKOD FROM ISCMAAS WHERE TUR='1' AND AY=3 AND PKAYNO=%1").arg(pkayno)).toString().trimmed();
    const QString name = scalar(t.database(), QStringLiteral("SELECT TRIM(ADI) || ' ' || TRIM(SOYADI) FROM SICIL WHERE PKAYNO=%1").arg(pkayno)).toString();
    {
        QSqlQuery q(t.database());
        // Only this one worker loses BMAHIYET, so the message must count exactly 1.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SICIL SET BMAHIYET=NULL WHERE PKAYNO=%1").arg(pkayno)));
    }
    const QString refusedFolder = out.filePath(QStringLiteral("mahiyetsiz"));
    ASSERT_TRUE(QDir().mkpath(refusedFolder));
    const Result noKind = run(month + QStringList { "--staff", "normal", "--folder", refusedFolder }, home.path());
    // The same exit code 3 as the refusal without a folder.
    EXPECT_EQ(noKind.code, 3) << noKind.err.toStdString();
    EXPECT_TRUE(noKind.err.contains(QStringLiteral("DİKKAT! Belge Mahiyeti girilmemiş 1 işçi var, bildirge yazılamaz:\n%1 %2\n").arg(pkod, name)))
        << noKind.err.toStdString();
    EXPECT_TRUE(noKind.err.contains(QStringLiteral("Sicil Bilgileri > \"Belge Mahiyeti\""))) << noKind.err.toStdString();
    // The refusal happens before writing: the fresh folder stays empty.
    EXPECT_TRUE(QDir(refusedFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    {
        QSqlQuery q(t.database());
        // Restored so the January run below is not refused by this worker.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SICIL SET BMAHIYET='1' WHERE PKAYNO=%1").arg(pkayno)));
    }

    // A month with nothing stored still gets its file, named by the month: January.
    const Result january = run({ "sgk-declaration", "--db", t.path(), "--year", "2026", "--month", "1" }, home.path());
    // No --folder: the folder still comes from SGKYOL. Without --staff, the file name has no "-N"
    // suffix and ROWS is 0.
    ASSERT_EQ(january.code, 0) << january.err.toStdString();
    EXPECT_TRUE(january.out.contains(QStringLiteral("2026Ocak.xlsx\nROWS\t0\n"))) << january.out.toStdString();
}

} // namespace
