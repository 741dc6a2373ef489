// Backups beside the database and restoring them into new databases; what fails leaves nothing behind.
#include "db/connection.h"
#include "services/shell/backup.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// backupFileName keeps the database's folder, including a host:port prefix, and replaces the
// extension with _yyyyMMdd-HHmmss_version.fbk, so 09:30 becomes 093000. takeBackup without a path
// writes such a file beside the database.
TEST(Backup, DatedFileBesideTheDatabaseOwnerOnlyAndRestoredIntoANewDatabase)
{
    testing_support::TestDatabase t(12);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    EXPECT_EQ(services::backupFileName(QStringLiteral("/veri/PERSONEL.GDB"), QDateTime(QDate(2025, 3, 14), QTime(9, 30)),
                  QStringLiteral("22.008")),
        QStringLiteral("/veri/PERSONEL_20250314-093000_22.008.fbk"));
    EXPECT_EQ(services::backupFileName(QStringLiteral("srv/3051:/veri/PERSONEL.GDB"),
                  QDateTime(QDate(2025, 3, 14), QTime(9, 30)), QStringLiteral("23.002")),
        QStringLiteral("srv/3051:/veri/PERSONEL_20250314-093000_23.002.fbk"));

    const services::BackupResult b = services::takeBackup(t.database());
    ASSERT_TRUE(b.ok) << b.message.toStdString();
    const QFileInfo file(b.path);
    EXPECT_EQ(file.absolutePath(), QFileInfo(t.path()).absolutePath());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("PERSONEL_"))) << b.path.toStdString();
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral("_23.002.fbk"))) << b.path.toStdString();
    // No permission bit may be set apart from read and write for the owner.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), 0);
    // The reported size is the file's size on disk.
    EXPECT_EQ(b.size, file.size());
    EXPECT_GT(b.size, 0);

    // A second backup in the same second gets a name of its own; both are listed, newest first.
    const services::BackupResult again = services::takeBackup(t.database());
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    // The same second gives a different name.
    EXPECT_NE(again.path, b.path);
    const std::vector<services::BackupFile> listed = services::earlierBackups(t.path());
    ASSERT_EQ(listed.size(), 2u);

    const QString restored = t.folder() + QStringLiteral("/geri/YENI.GDB");
    const services::RestoreResult r = services::restoreBackup(b.path, restored, QString());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The restore reports the version held in the backup.
    EXPECT_EQ(r.version, QStringLiteral("23.002"));
    {
        // A fresh connection name for each run, because Qt connection names must be unique; the
        // restored database stays open alongside the original.
        db::Connection c(QStringLiteral("restored-") + QUuid::createUuid().toString());
        ASSERT_EQ(c.open({ restored, QStringLiteral("SYSDBA"), QString() }), QString());
        // The row count of each of these tables must match the source database.
        for (const char* table : { "SICIL", "ISCBORBIL", "ISCHESTUR", "ISCKANOR", "USERS", "ILCE" }) {
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table));
            EXPECT_EQ(scalar(c.database(), sql).toInt(), scalar(t.database(), sql).toInt()) << table;
        }
    }

    // Restore never replaces a file: the existing one stays as it was.
    const QByteArray before = [&] {
        // An empty array if the file cannot be read.
        QFile f(restored);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // refused marks a request turned down outright, unlike the failures in the next test.
    const services::RestoreResult twice = services::restoreBackup(b.path, restored, QString());
    EXPECT_FALSE(twice.ok);
    EXPECT_TRUE(twice.refused);
    EXPECT_TRUE(twice.message.contains(QStringLiteral("zaten var"))) << twice.message.toStdString();
    QFile after(restored);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST(Backup, FailuresSayWhyAndLeaveNoFile)
{
    testing_support::TestDatabase t;
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    const QString folder = t.folder();
    const QStringList before = QDir(folder).entryList(QDir::Files);

    struct Case {
        const char* name;
        QString out;
    } cases[] = {
        { "a folder under a file", folder + QStringLiteral("/PERSONEL.GDB/x.fbk") },
        { "a folder that does not exist", folder + QStringLiteral("/yok/x.fbk") },
        { "an existing file is never written over", t.path() },
    };
    // Each output path fails: a folder under a file, a missing folder, or the database file
    // itself.
    for (const Case& c : cases) {
        const services::BackupResult b = services::takeBackup(t.database(), c.out);
        EXPECT_FALSE(b.ok) << c.name;
        EXPECT_TRUE(b.message.startsWith(QStringLiteral("DİKKAT! Veritabanının yedeği alınamadı.\n"))) << b.message.toStdString();
    }
    // The folder's file list is unchanged, so a failed backup leaves no partial file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    // The database still holds its 28 ISCHESTUR rows after being named as the backup target.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCHESTUR")).toInt(), 28);

    // A file that is not a backup: the service's reason, no new database.
    QFile notBackup(folder + QStringLiteral("/metin.fbk"));
    ASSERT_TRUE(notBackup.open(QIODevice::WriteOnly));
    notBackup.write("bu bir yedek değil\n");
    notBackup.close();
    const QString target = folder + QStringLiteral("/YENI.GDB");
    // A text file with a .fbk name is not refused but fails, and the target is not created.
    const services::RestoreResult r = services::restoreBackup(notBackup.fileName(), target, QString());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("DİKKAT! Yedek geri yüklenemedi.\n"))) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    // A backup path that does not exist fails and creates no target.
    const services::RestoreResult missing = services::restoreBackup(folder + QStringLiteral("/yok.fbk"), target, QString());
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
