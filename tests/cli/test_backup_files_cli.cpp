// backup and restore as processes: a restore of a cut-off backup ends with its reason instead of waiting
// for an answer, and no backup or restore, failed or killed, leaves a file under the name it was given.
#include "support/cli_process.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using Result = testing_support::CliResult;

void start(QProcess& p, const QString& home, const QStringList& args) { testing_support::startCli(p, home, args); }
Result finish(QProcess& p, int timeoutMs = 120000) { return testing_support::finishCli(p, timeoutMs); }

Result cli(const QString& home, const QStringList& args, int timeoutMs = 120000)
{
    QProcess p;
    start(p, home, args);
    return finish(p, timeoutMs);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class BackupFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        t.close();
        backup = work.path() + QStringLiteral("/tam.fbk");
        const Result r = cli(home.path(), { QStringLiteral("backup"), QStringLiteral("--db"), t.path(), QStringLiteral("--out"), backup });
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        ASSERT_GT(QFileInfo(backup).size(), 0);
        target = QDir(work.path()).filePath(QStringLiteral("geri"));
        ASSERT_TRUE(QDir().mkpath(target));
    }
    testing_support::TestDatabase t { 8000, 2026, 3 };
    QTemporaryDir home, work;
    QString backup, target;
};

TEST_F(BackupFiles, ACutOffBackupIsRefusedWithoutWaitingAndLeavesNoFile)
{
    const struct {
        const char* name;
        double keep; // the part of the backup kept
    } cuts[] = { { "cut in the middle", 0.5 }, { "cut near the end", 0.9 }, { "only its start", 0.05 } };
    for (const auto& c : cuts) {
        QFile whole(backup);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        const QString cut = work.path() + QStringLiteral("/kesik.fbk");
        QFile part(cut);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly | QIODevice::Truncate));
        part.write(bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * c.keep)));
        part.close();
        const QString restored = target + QStringLiteral("/KESIK.GDB");
        // Standard input stays open, as in a terminal: nothing may wait on it.
        QProcess p;
        start(p, home.path(), { QStringLiteral("restore"), QStringLiteral("--backup"), cut, QStringLiteral("--db"), restored });
        const Result r = finish(p, 60000);
        EXPECT_EQ(r.code, 1) << c.name << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("DİKKAT! Yedek geri yüklenemedi.\n"))) << c.name << r.err.toStdString();
        EXPECT_TRUE(filesIn(target).isEmpty()) << c.name << filesIn(target).join(u' ').toStdString();
    }
}

TEST_F(BackupFiles, AKilledRestoreOrBackupLeavesNothingUnderItsName)
{
    const QString restored = target + QStringLiteral("/YENI.GDB");
    const QString again = work.path() + QStringLiteral("/yeni.fbk");
    const struct {
        const char* name;
        QStringList args;
        QString made;
    } jobs[] = {
        { "restore", { QStringLiteral("restore"), QStringLiteral("--backup"), backup, QStringLiteral("--db"), restored }, restored },
        { "backup", { QStringLiteral("backup"), QStringLiteral("--db"), t.path(), QStringLiteral("--out"), again }, again },
    };
    for (const auto& job : jobs) {
        for (const int afterMs : { 100, 300, 600 }) {
            QFile::remove(job.made);
            QProcess p;
            start(p, home.path(), job.args);
            ASSERT_TRUE(p.waitForStarted(10000));
            QThread::msleep(static_cast<unsigned long>(afterMs));
            if (p.state() == QProcess::Running)
                ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
            const Result r = finish(p, 60000);
            // Killed midway: no file under the name. Done before the kill: a whole one. A kill after the
            // work is renamed to its name (a restore still checks the new database then) leaves the whole
            // file too: a backup under the name restores, a restored database under it opens as one.
            if (r.code != 0 && QFile::exists(job.made)) {
                const QString check = work.path() + QStringLiteral("/kontrol-%1.GDB").arg(afterMs);
                const Result whole = job.made == again
                    ? cli(home.path(), { QStringLiteral("restore"), QStringLiteral("--backup"), again, QStringLiteral("--db"), check })
                    : cli(home.path(), { QStringLiteral("backup"), QStringLiteral("--db"), restored, QStringLiteral("--out"),
                                           work.path() + QStringLiteral("/kontrol-%1.fbk").arg(afterMs) });
                EXPECT_EQ(whole.code, 0) << job.name << " killed after " << afterMs << " ms left a broken file: "
                                         << whole.err.toStdString();
            }
        }
        // The next run into the folder finishes, and the work files a killed one left are gone.
        QFile::remove(job.made);
        const Result r = cli(home.path(), job.args);
        ASSERT_EQ(r.code, 0) << job.name << r.err.toStdString();
        const QStringList left = filesIn(QFileInfo(job.made).absolutePath()).filter(QStringLiteral(".kevra-"));
        EXPECT_TRUE(left.isEmpty()) << job.name << left.join(u' ').toStdString();
    }
    // What the killed and the finished backups left restores whole.
    const Result r = cli(home.path(), { QStringLiteral("restore"), QStringLiteral("--backup"), again, QStringLiteral("--db"),
                                          target + QStringLiteral("/SON.GDB") });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

TEST_F(BackupFiles, ABackupIsNeverWrittenOverADatabaseOrADevice)
{
    const QString other = work.path() + QStringLiteral("/BASKA.GDB");
    ASSERT_TRUE(QFile::copy(t.path(), other));
    const struct {
        const char* name;
        QString out;
        const char* says;
    } targets[] = {
        { "the database itself", t.path(), "üzerine yazılmaz" },
        { "another database", other, "bir veritabanı dosyası" },
        { "a device", QStringLiteral("/dev/null"), "aygıt" },
    };
    for (const auto& c : targets) {
        QFile before(c.out);
        const qint64 size = before.size();
        const Result r = cli(home.path(), { QStringLiteral("backup"), QStringLiteral("--db"), t.path(), QStringLiteral("--out"), c.out });
        EXPECT_EQ(r.code, 2) << c.name << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.name << r.err.toStdString();
        EXPECT_EQ(QFile(c.out).size(), size) << c.name;
    }
}

} // namespace
