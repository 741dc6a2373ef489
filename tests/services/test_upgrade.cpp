// The upgrade from the schema before 18.009: the steps' results on old-shape rows, every edge case as a
// starting state and what it leads to, a failure in an early step and the run that resumes it, and the
// guards before the first step.
#include "db/connection.h"
#include "db/schema.h"
#include "services/shell/backup.h"
#include "services/shell/version_check.h"
#include "support/old_schema.h"
#include "support/test_database.h"

#include <QDir>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using services::VersionOutcome;
using testing_support::scalar;
namespace old_rows = testing_support::old_rows;

// Turns each step's number into its text form, in list order; both the order test and the expected
// success messages are built from this list.
QStringList allStepNumbers()
{
    QStringList n;
    for (const services::UpgradeStep& s : services::upgradeSteps())
        n << services::stepNumberText(s.number);
    return n;
}

// Names of the .fbk files directly in the folder; its count is the number of backups the check has
// taken.
QStringList backupsIn(const QString& folder) { return QDir(folder).entryList({ QStringLiteral("*.fbk") }, QDir::Files); }

// Runs one statement on the given connection and reports the SQL text if it fails.
void exec(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q(d);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// The step list must hold exactly these 23 numbers in this order; the resume test's message count
// depends on that number.
TEST(Upgrade, TheStepsAreTheTwentyThreeInTheirOrder)
{
    EXPECT_EQ(allStepNumbers(),
        QString::fromLatin1("18.009 18.010 18.011 18.012 19.001 19.002 20.001 20.002 20.003 20.004 20.005 20.006 "
                            "21.001 21.002 22.001 22.002 22.003 22.004 22.005 22.006 22.007 22.008 23.002")
            .split(u' '));
}

// An old-schema database goes through every step, the messages come in step order with the restart
// notice last, and each kind of old row ends up in its new shape.
TEST(Upgrade, From17950EveryStepRunsAndTheOldRowsTakeTheirNewShape)
{
    testing_support::TestDatabase t(8, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ASSERT_EQ(testing_support::makeOldSchema(t), QString());
    const QSqlDatabase d = t.database();

    const services::VersionCheckResult r = services::VERKONT(d);
    ASSERT_EQ(r.outcome, VersionOutcome::Upgraded) << r.messages.join(u'\n').toStdString();
    // One success line per step in list order, followed by the restart message.
    QStringList expected;
    for (const QString& n : allStepNumbers())
        expected << n + QStringLiteral(" Güncellemeleri Başarıyla Yapıldı.");
    expected << services::kRestartMessage;
    EXPECT_EQ(r.messages, expected);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    // The backup was taken from the database as it was.
    EXPECT_TRUE(r.backupPath.endsWith(QStringLiteral("_17.950.fbk"))) << r.backupPath.toStdString();
    EXPECT_TRUE(QFile::exists(r.backupPath));

    // Meals: the amount moves to YEMTUT, YEMEK becomes the daily rate; no meal days, no rate.
    for (const auto& m : old_rows::kMeals) {
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT YEMEK, YEMTUT FROM ISCMAAS WHERE PKAYNO=%1").arg(m.pkayno)));
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), m.yemek > 0 && m.yg > 0 ? m.yemek / m.yg : 0.0) << m.pkayno;
        if (m.yemek > 0)
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), m.yemek) << m.pkayno;
        else
            EXPECT_TRUE(q.value(1).isNull()) << m.pkayno;
    }
    // SIGHD1 is filled on the 2019 payroll rows by the employer-share copy.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT MIN(SIGHD1) FROM ISCMAAS WHERE YIL='2019'")).toDouble(), 123.45);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT TAR FROM ISCMAAS WHERE PKAYNO=9001")).toDate(), QDate(2019, 12, 15));

    // Each status sample maps its old value to its new one; on failure the old value is printed.
    for (const auto& s : old_rows::kStatus)
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT MIN(DURUM) FROM ISCBORBIL WHERE PKAYNO=?"), { s.pkayno }).toString(),
            QLatin1String(s.after))
            << s.before;

    // Twelve earning types become twelve per staff kind, the twins equal in every copied column.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR WHERE PTUR='N'")).toInt(), old_rows::kEarningTypes);
    // Each S earning type must have an N twin with the same HNO and KOD, and IS NOT DISTINCT FROM
    // makes NULL columns count as equal.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR S JOIN ISCHESTUR N ON N.HNO=S.HNO AND N.KOD=S.KOD "
                                       "AND N.PTUR='N' WHERE S.PTUR='S' AND N.ADI IS NOT DISTINCT FROM S.ADI "
                                       "AND N.GV IS NOT DISTINCT FROM S.GV AND N.DV IS NOT DISTINCT FROM S.DV "
                                       "AND N.SIG IS NOT DISTINCT FROM S.SIG AND N.IND IS NOT DISTINCT FROM S.IND "
                                       "AND N.TUR IS NOT DISTINCT FROM S.TUR AND N.AG IS NOT DISTINCT FROM S.AG "
                                       "AND N.GT IS NOT DISTINCT FROM S.GT AND N.DUR IS NOT DISTINCT FROM S.DUR "
                                       "AND N.KAZ1 IS NOT DISTINCT FROM S.KAZ1"))
                  .toInt(),
        old_rows::kEarningTypes);
    // The total is exactly twice the old count, so no type got more than one twin.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR")).toInt(), 2 * old_rows::kEarningTypes);

    // Unions: the workers' union gets the latest period's dues rate, the other kind keeps its own.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT ORN FROM SENDIKA WHERE TUR='I'")).toDouble(), old_rows::kLatestDuesRate);
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT ORN FROM SENDIKA WHERE TUR='M'")).toDouble(), old_rows::kOtherUnionRate);
    // Both unions end up with account kind A.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SENDIKA WHERE HESAP='A'")).toInt(), 2);

    // Settings row and the columns filled on existing rows.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT GUNSAAT FROM PTANIM")).toDouble(), 8.0);
    // Joining the two one-character switches must give E then M; if either one were NULL, the
    // whole text would be NULL and the check would fail.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT ASUCISTISNA||HBORKESDUR FROM PTANIM")).toString(), QStringLiteral("EM"));
    // IS DISTINCT FROM also catches NULLs, so a count of zero means every row holds the default.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE KISZAMAN IS DISTINCT FROM 'H'")).toInt(), 0);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM SICIL WHERE BMAHIYET IS DISTINCT FROM 'A'")).toInt(), 0);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM BIRIM WHERE TUR='I' AND SIGDESTEK IS DISTINCT FROM 'H'")).toInt(), 0);
    // The mapping lines are listed in HKOD order with NULL shown as a dash: the first line got
    // year 2020 and the second still has none.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT LIST(COALESCE(YIL, '-'), ',') FROM (SELECT YIL FROM ISCNAKTAN ORDER BY HKOD)"))
                  .toString(),
        QStringLiteral("2020,-"));
    // The service-debt table numbers its rows as in a new database.
    exec(d, QStringLiteral("INSERT INTO HIZBOR (PKAYNO, ACIK, TUTAR) VALUES (1, 'BORÇ', 10)"));
    EXPECT_FALSE(scalar(d, QStringLiteral("SELECT HARNO FROM HIZBOR")).isNull());

    // A second run finds it current: nothing runs, no backup.
    const services::VersionCheckResult again = services::VERKONT(d);
    EXPECT_EQ(again.outcome, VersionOutcome::UpToDate);
    EXPECT_TRUE(again.backupPath.isEmpty());
    // The file is still the one from the first run; the second run took no backup.
    EXPECT_EQ(backupsIn(t.folder()).size(), 1);
}

// Starting states and what the check makes of them. Each starts from a new database (every column
// present) brought to `ver` by `setup`.
struct Case {
    // This is shown through SCOPED_TRACE, so a failure names the case.
    const char* name;
    // This is written into PTANIM.VER after the setup statements, just before the check runs.
    const char* ver;
    // These run on the new database in order; statements that start with ALTER go through
    // executeDdl.
    std::vector<const char*> setup;
    VersionOutcome outcome;
    const char* firstMessage; // "" for none
    const char* verAfter;
    // Each query is run after the check, and its value is compared as text.
    std::vector<std::pair<const char*, const char*>> expect; // query, its value as text
};

TEST(Upgrade, EdgeCasesFromTheirStartingStates)
{
    // One case per starting state, each run on a fresh database. The last case shows the rounding:
    // the latest period's 1.234567 lands in the union as 1.2346.
    const Case cases[] = {
        { "current: nothing runs, no message", "23.002", {}, VersionOutcome::UpToDate, "", "23.002", {} },
        { "22.008: only 23.002, its twins not doubled", "22.008", {}, VersionOutcome::Upgraded,
            "23.002 Güncellemeleri Başarıyla Yapıldı.", "23.002", { { "SELECT COUNT(*) FROM ISCHESTUR", "28" } } },
        { "newer database", "24.001", {}, VersionOutcome::TooNew, "DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız..",
            "24.001", {} },
        { "malformed", "23.2", {}, VersionOutcome::Refused, "DİKKAT! Veritabanı sürümü (23.2) tanınmıyor", "23.2", {} },
        { "20.004: letters to digits, digits and other letters stay", "20.003",
            { "UPDATE ISCBORBIL SET DURUM='T' WHERE PKAYNO=1", "UPDATE ISCBORBIL SET DURUM='4' WHERE PKAYNO=2",
                "UPDATE ISCBORBIL SET DURUM='Z' WHERE PKAYNO=3" },
            VersionOutcome::Upgraded, "20.004 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT MIN(DURUM) FROM ISCBORBIL WHERE PKAYNO=1", "3" },
                { "SELECT MIN(DURUM) FROM ISCBORBIL WHERE PKAYNO=2", "4" },
                { "SELECT MIN(DURUM) FROM ISCBORBIL WHERE PKAYNO=3", "Z" } } },
        { "20.005 with TAR present: the step still completes", "20.004", {}, VersionOutcome::Upgraded,
            "20.005 Güncellemeleri Başarıyla Yapıldı.", "23.002", {} },
        { "22.004 with HIZBOR present; the switch filled only where empty", "22.003",
            { "UPDATE PTANIM SET HBORKESDUR=NULL" }, VersionOutcome::Upgraded, "22.004 Güncellemeleri Başarıyla Yapıldı.",
            "23.002", { { "SELECT HBORKESDUR FROM PTANIM", "M" } } },
        { "22.004 keeps a switch already set", "22.003", { "UPDATE PTANIM SET HBORKESDUR='O'" }, VersionOutcome::Upgraded,
            "22.004 Güncellemeleri Başarıyla Yapıldı.", "23.002", { { "SELECT HBORKESDUR FROM PTANIM", "O" } } },
        { "22.003 with KISZAMAN present: only NULLs become H", "22.002",
            { "UPDATE ISCBORBIL SET KISZAMAN='E' WHERE PKAYNO=1", "UPDATE ISCBORBIL SET KISZAMAN=NULL WHERE PKAYNO=2" },
            VersionOutcome::Upgraded, "22.003 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT MIN(KISZAMAN) FROM ISCBORBIL WHERE PKAYNO=1", "E" },
                { "SELECT MIN(KISZAMAN) FROM ISCBORBIL WHERE PKAYNO=2", "H" } } },
        { "22.001 with ASUCISTISNA present: the payroll columns still come, the switch is left", "22.000",
            { "ALTER TABLE ISCMAAS DROP TOPMAT1, DROP GVMAT1, DROP GVOR1, DROP GELVER1, DROP DAMVER1, DROP DVMAT1",
                "UPDATE PTANIM SET ASUCISTISNA=NULL" },
            VersionOutcome::Upgraded, "22.001 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='ISCMAAS' AND RDB$FIELD_NAME IN "
                "('TOPMAT1','GVMAT1','GVOR1','GELVER1','DAMVER1','DVMAT1')",
                  "6" },
                { "SELECT COALESCE(ASUCISTISNA, '-') FROM PTANIM", "-" } } },
        { "20.002: the settings row gets its hours per day", "20.001", { "UPDATE PTANIM SET GUNSAAT=NULL" },
            VersionOutcome::Upgraded, "20.002 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT GUNSAAT FROM PTANIM", "8" } } },
        { "19.001: unions get their account kind where empty", "19.000",
            { "UPDATE SENDIKA SET HESAP=NULL WHERE SENKOD=1", "UPDATE SENDIKA SET HESAP='B' WHERE SENKOD=2" },
            VersionOutcome::Upgraded, "19.001 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT HESAP FROM SENDIKA WHERE SENKOD=1", "A" }, { "SELECT HESAP FROM SENDIKA WHERE SENKOD=2", "B" } } },
        { "20.001: a meal amount without meal days keeps the amount", "20.000",
            { "INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, YEMEK, YG, YEMTUT) VALUES (1, 9100, '1', '2019', 1, 80, 0, NULL)" },
            VersionOutcome::Upgraded, "20.001 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT YEMEK FROM ISCMAAS WHERE PKAYNO=9100", "0" }, { "SELECT YEMTUT FROM ISCMAAS WHERE PKAYNO=9100", "80" } } },
        { "18.009: no rate period leaves the unions as they are", "18.000",
            { "DELETE FROM ISCKANOR", "UPDATE SENDIKA SET ORN=3 WHERE SENKOD=1" }, VersionOutcome::Upgraded,
            "18.009 Güncellemeleri Başarıyla Yapıldı.", "23.002", { { "SELECT ORN FROM SENDIKA WHERE SENKOD=1", "3" } } },
        { "18.009: an empty rate in the latest period leaves them too", "18.000",
            { "UPDATE ISCKANOR SET SENDIKA=2", "UPDATE ISCKANOR SET SENDIKA=NULL WHERE YIL||DNM=(SELECT MAX(YIL||DNM) FROM ISCKANOR)",
                "UPDATE SENDIKA SET ORN=3 WHERE SENKOD=1" },
            VersionOutcome::Upgraded, "18.009 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT ORN FROM SENDIKA WHERE SENKOD=1", "3" } } },
        { "18.009: the latest period's rate, to four decimals", "18.000",
            { "UPDATE ISCKANOR SET SENDIKA=9", "UPDATE ISCKANOR SET SENDIKA=1.234567 WHERE YIL||DNM=(SELECT MAX(YIL||DNM) FROM ISCKANOR)" },
            VersionOutcome::Upgraded, "18.009 Güncellemeleri Başarıyla Yapıldı.", "23.002",
            { { "SELECT CAST(ORN AS NUMERIC(10,6)) FROM SENDIKA WHERE TUR='I'", "1.2346" } } },
    };
    for (const Case& c : cases) {
        // Every failure inside this loop iteration is labelled with the case name.
        SCOPED_TRACE(c.name);
        testing_support::TestDatabase t(3);
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        QSqlDatabase d = t.database();
        // Unions of both kinds for the dues-rate cases.
        exec(d, QStringLiteral("DELETE FROM SENDIKA"));
        exec(d, QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, ORN, HESAP) VALUES (1, 'I', 1, 'A')"));
        exec(d, QStringLiteral("INSERT INTO SENDIKA (SENKOD, TUR, ORN, HESAP) VALUES (2, 'M', 1, 'A')"));
        for (const char* s : c.setup) {
            const QString sql = QString::fromUtf8(s);
            if (sql.startsWith(QStringLiteral("ALTER")))
                ASSERT_EQ(db::executeDdl(d, { sql }), QString());
            else
                exec(d, sql);
        }
        exec(d, QStringLiteral("UPDATE PTANIM SET VER='%1'").arg(QLatin1String(c.ver)));

        const services::VersionCheckResult r = services::VERKONT(d);
        EXPECT_EQ(r.outcome, c.outcome) << r.messages.join(u'\n').toStdString();
        // An empty expected message means the check must produce none; otherwise the first message
        // only has to start with the expected text.
        if (*c.firstMessage == '\0') {
            EXPECT_TRUE(r.messages.isEmpty());
        } else if (!r.messages.isEmpty()) {
            EXPECT_TRUE(r.messages.first().startsWith(QString::fromUtf8(c.firstMessage))) << r.messages.first().toStdString();
        }
        EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QLatin1String(c.verAfter));
        // Only a run that upgrades leaves a backup, and then exactly one.
        EXPECT_EQ(backupsIn(t.folder()).size(), c.outcome == VersionOutcome::Upgraded ? 1 : 0);
        for (const auto& [sql, value] : c.expect)
            EXPECT_EQ(scalar(d, QString::fromUtf8(sql)).toString(), QString::fromUtf8(value)) << sql;
    }
}

// A step fails; the version stays at the last step that completed, later steps do not run, and the
// next run starts again at the failed step.
TEST(Upgrade, AFailedStepStopsKeepsItsVersionAndTheNextRunResumesThere)
{
    testing_support::TestDatabase t(3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ASSERT_EQ(testing_support::makeOldSchema(t), QString());
    QSqlDatabase d = t.database();
    // 18.011's copy of the employer share meets a trigger that refuses every change of a payroll row.
    ASSERT_EQ(db::executeDdl(d,
                  { QStringLiteral("CREATE EXCEPTION E_DENEME 'deneme hatası'"),
                      QStringLiteral("CREATE TRIGGER T_DENEME FOR ISCMAAS BEFORE UPDATE AS BEGIN EXCEPTION E_DENEME; END") }),
        QString());

    const services::VersionCheckResult failed = services::VERKONT(d);
    EXPECT_EQ(failed.outcome, VersionOutcome::StepFailed);
    // The messages are the 18.009 and 18.010 successes, then the failure of 18.011.
    ASSERT_EQ(failed.messages.size(), 3) << failed.messages.join(u'\n').toStdString();
    EXPECT_EQ(failed.messages.at(1), QStringLiteral("18.010 Güncellemeleri Başarıyla Yapıldı."));
    // The failure line names the step and is followed, after a newline, by the database error.
    EXPECT_TRUE(failed.messages.last().startsWith(QStringLiteral("DİKKAT! Hata oluştuğundan 18.011 Güncellemeleri Yapılamadı.\n")));
    EXPECT_TRUE(failed.messages.last().contains(QStringLiteral("deneme hatası"))) << failed.messages.last().toStdString();
    // The step's data work rolled back; its columns (each committed on its own) stay for the next run.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("18.010"));
    // SIGHD1 is still NULL because the failed step's updates were rolled back.
    EXPECT_TRUE(scalar(d, QStringLiteral("SELECT SIGHD1 FROM ISCMAAS WHERE PKAYNO=9001")).isNull());
    // No unit has SIGDESTEK H yet, since the steps after the failure never ran.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT COUNT(*) FROM BIRIM WHERE SIGDESTEK='H'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT YEMEK FROM ISCMAAS WHERE PKAYNO=9001")).toDouble(), 300.0);

    ASSERT_EQ(db::executeDdl(d, { QStringLiteral("DROP TRIGGER T_DENEME") }), QString());
    const services::VersionCheckResult resumed = services::VERKONT(d);
    ASSERT_EQ(resumed.outcome, VersionOutcome::Upgraded) << resumed.messages.join(u'\n').toStdString();
    EXPECT_EQ(resumed.messages.first(), QStringLiteral("18.011 Güncellemeleri Başarıyla Yapıldı."));
    // This is the 23 steps minus the two done in the first run, plus the restart message.
    EXPECT_EQ(resumed.messages.size(), 23 - 2 + 1);
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT SIGHD1 FROM ISCMAAS WHERE PKAYNO=9001")).toDouble(), 123.45);
    EXPECT_GT(scalar(d, QStringLiteral("SELECT COUNT(*) FROM BIRIM WHERE SIGDESTEK='H'")).toInt(), 0);
    // Row 9001's meal amount of 300 becomes the daily rate of 10 once the meal step runs on the
    // resumed pass.
    EXPECT_DOUBLE_EQ(scalar(d, QStringLiteral("SELECT YEMEK FROM ISCMAAS WHERE PKAYNO=9001")).toDouble(), 10.0);
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
    EXPECT_EQ(backupsIn(t.folder()).size(), 2); // each run saves the database first
}

TEST(Upgrade, AnotherUserOrAFailedBackupRefusesWithNothingChanged)
{
    testing_support::TestDatabase t(3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    QSqlDatabase d = t.database();
    // Starting at 22.008 means only one step would run if the guards let it.
    exec(d, QStringLiteral("UPDATE PTANIM SET VER='22.008'"));

    {
        // A second connection to the same database file stays open only inside this block, and the
        // check must refuse while it is open.
        db::Connection other(QStringLiteral("other-") + QUuid::createUuid().toString());
        ASSERT_EQ(other.open({ t.path(), QStringLiteral("SYSDBA"), QString() }), QString());
        const services::VersionCheckResult r = services::VERKONT(d);
        EXPECT_EQ(r.outcome, VersionOutcome::Refused);
        // The refusal counts the other connections: here, one.
        EXPECT_EQ(r.messages, QStringList { QStringLiteral("DİKKAT! Veritabanını kullanan 1 bağlantı daha var. "
                                                           "Güncelleme için diğer kullanıcılar programdan çıkmalı.") });
    }
    // Neither refusal may take a backup; the first is checked here, the second at the end.
    EXPECT_TRUE(backupsIn(t.folder()).isEmpty());

    // A backup place that cannot be written: the service's failure, no step, no file.
    services::UpgradeGuards guards;
    const QString blocked = t.folder() + QStringLiteral("/PERSONEL.GDB/yedek.fbk");
    // The backup goes through the service itself; the result keeps the ok flag and the path, and
    // drops the first line of the service's message.
    guards.backup = [&](QSqlDatabase& db) {
        const services::BackupResult b = services::takeBackup(db, blocked);
        return services::BackupTaken { b.ok, b.path, b.message.section(u'\n', 1, -1) };
    };
    const services::VersionCheckResult r = services::VERKONT(d, services::upgradeSteps(), guards);
    EXPECT_EQ(r.outcome, VersionOutcome::Refused);
    ASSERT_EQ(r.messages.size(), 1);
    // The refusal starts with the fixed backup-refusal text, followed on the next line by the
    // service's detail.
    EXPECT_TRUE(r.messages.first().startsWith(services::kBackupRefusal + u'\n')) << r.messages.first().toStdString();
    // No step text may appear, which shows that no step ran.
    EXPECT_FALSE(r.messages.first().contains(QStringLiteral("Güncellemeleri")));
    // The version stays at 22.008 because the upgrade stopped before its first step.
    EXPECT_EQ(scalar(d, QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("22.008"));
    EXPECT_TRUE(backupsIn(t.folder()).isEmpty());
}

} // namespace
