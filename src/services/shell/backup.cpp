#include "services/shell/backup.h"

#include "db/connection.h"
#include "db/firebird.h"
#include "db/institution_rows.h"
#include "db/interruption.h"
#include "db/output_file.h"
#include "db/payroll_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <QUuid>
#include <cstring>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace services {

namespace {

    const QString kBackupFailed = QStringLiteral("DİKKAT! Veritabanının yedeği alınamadı.");
    const QString kRestoreFailed = QStringLiteral("DİKKAT! Yedek geri yüklenemedi.");

    QString withReason(const QString& headline, const QString& reason)
    {
        return reason.isEmpty() ? headline : headline + QLatin1Char('\n') + reason;
    }

    // The folder part of a server path; its separator is the server's.
    QString folderOf(const QString& path)
    {
        const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        return slash < 0 ? QString() : path.left(slash + 1);
    }

    QString baseNameOf(const QString& path)
    {
        const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        QString name = path.mid(slash + 1);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot > 0 ? name.left(dot) : name;
    }

    // Made before the service writes into it: created only if absent (no backup is overwritten) and
    // readable by its owner only from the first byte on, since it holds personal data.
    QString createPrivateFile(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return QStringLiteral("%1 dosyası oluşturulamıyor: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        ::close(fd);
        return {};
    }

    // Work files of a restore: hidden, in the folder of the new database (so that the final rename
    // stays on one file system), named by the process that writes them. The final name only appears
    // once the service has reported completion; a process killed midway leaves only this.
    QString workFileFor(const QString& finalPath, const char* kind)
    {
        const QFileInfo f(finalPath);
        return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".kevra-%1-%2.tmp").arg(QLatin1String(kind)).arg(::getpid());
    }

    // Work files of ours left in `folder` by a process that is gone (killed while it wrote).
    void removeStaleWorkFiles(const QString& folder, const char* kind)
    {
        static const QRegularExpression pidOf(QStringLiteral("\\.kevra-[a-z]+-(\\d+)\\.tmp$"));
        const QFileInfoList found = QDir(folder).entryInfoList(
            { QStringLiteral(".*.kevra-%1-*.tmp").arg(QLatin1String(kind)) }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& f : found) {
            const QRegularExpressionMatch m = pidOf.match(f.fileName());
            const pid_t pid = m.hasMatch() ? static_cast<pid_t>(m.captured(1).toLongLong()) : 0;
            // This process has made none yet: one with its number is left by an earlier process.
            if (pid > 0 && (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)))
                QFile::remove(f.absoluteFilePath());
        }
    }

    // Gives the finished work file its final name; never replaces a file that appeared meanwhile. The
    // name is the backup's or restore's commit: a stop asked before it leaves nothing.
    QString publish(const QString& workFile, const QString& finalPath)
    {
        if (!db::enterCommit()) {
            QFile::remove(workFile);
            return db::stoppedNothingChanged();
        }
        const bool linked = ::link(QFile::encodeName(workFile).constData(), QFile::encodeName(finalPath).constData()) == 0;
        const QString why = linked ? QString() : QString::fromLocal8Bit(strerror(errno));
        db::leaveCommit(linked);
        if (!linked) {
            QFile::remove(workFile);
            return QStringLiteral("%1 adı verilemedi: %2").arg(finalPath, why);
        }
        QFile::remove(workFile);
        return {};
    }

} // namespace

bool backupsOnServer(const QString& databaseName) { return db::isRemoteName(databaseName); }

QString backupFileName(const QString& databaseName, const QDateTime& when, const QString& version)
{
    const QString host = db::hostOf(databaseName);
    const QString path = db::pathOf(databaseName);
    const QString file = folderOf(path) + baseNameOf(path) + QLatin1Char('_')
        + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('_') + version + QStringLiteral(".fbk");
    return host.isEmpty() ? file : host + QLatin1Char(':') + file;
}

BackupResult takeBackup(const QSqlDatabase& database, const QString& outFile, const db::ServiceLine& onLine)
{
    BackupResult r;
    r.time = QDateTime::currentDateTime();
    const QString name = database.databaseName();
    db::Error error;
    r.version = db::InstitutionRows(database).version(error).value_or(QString());
    if (!error.ok()) {
        r.message = withReason(kBackupFailed, error.text());
        return r;
    }
    const bool remote = db::isRemoteName(name);
    QString target = outFile.isEmpty() ? db::pathOf(backupFileName(name, r.time, r.version.isEmpty() ? QStringLiteral("0") : r.version))
                                       : outFile;
    if (!remote) {
        target = QFileInfo(target).absoluteFilePath();
        // Two backups within the same second get the second a number of its own; a named file is never
        // taken over.
        if (outFile.isEmpty())
            for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
                target = QFileInfo(target).absolutePath() + QLatin1Char('/')
                    + QFileInfo(db::pathOf(backupFileName(name, r.time, r.version))).completeBaseName()
                    + QStringLiteral("-%1.fbk").arg(n);
        // A database, a device or a folder is refused by the output guard; a backup never replaces a file.
        if (const QString refusal = db::outputRefusal(target); !refusal.isEmpty()) {
            r.message = withReason(kBackupFailed, refusal);
            return r;
        }
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            r.message = withReason(kBackupFailed, QStringLiteral("%1 dosyası oluşturulamıyor: dosya zaten var").arg(target));
            return r;
        }
    }
    // A local backup is written under a temporary name of the output writer (whose clean-up removes
    // the ones a killed backup left) and named when the service says it finished.
    const QString written = remote ? target : db::temporaryOutputName(target);
    if (!remote && written.isEmpty()) {
        r.message = withReason(kBackupFailed, db::outputNotWritten(target));
        return r;
    }
    if (!remote) {
        QString failure = createPrivateFile(written);
        if (!failure.isEmpty()) {
            r.message = withReason(kBackupFailed, failure.replace(written, target));
            return r;
        }
    }
    r.path = remote ? db::hostOf(name) + QLatin1Char(':') + target : target;
    const db::ServiceOutcome s = db::backupDatabase(name, written, database.userName(), database.password(), onLine);
    if (!s.completed) {
        if (!remote)
            QFile::remove(written); // ours, made above: a partial backup is worse than none
        r.message = withReason(kBackupFailed, s.error);
        return r;
    }
    if (!remote) {
        if (const QString failure = publish(written, target); !failure.isEmpty()) {
            r.message = withReason(kBackupFailed, failure);
            return r;
        }
    }
    r.size = remote ? s.bytesWritten : QFileInfo(target).size();
    r.ok = true;
    return r;
}

RestoreResult restoreBackup(const QString& backupFile, const QString& newDatabase, const QString& password,
    const db::ServiceLine& onLine)
{
    RestoreResult r;
    const bool remote = db::isRemoteName(newDatabase);
    if (!remote) {
        if (!QFileInfo::exists(backupFile)) {
            r.message = withReason(kRestoreFailed, QStringLiteral("%1 dosyası bulunamadı.").arg(backupFile));
            return r;
        }
        // Refused before the service starts: a failed restore leaves the engine tidying up in a thread
        // of its own, and the file given is plainly not a backup (a database, say).
        if (!db::looksLikeBackup(backupFile)) {
            r.message = withReason(kRestoreFailed, QStringLiteral("%1 bir veritabanı yedeği değil.").arg(backupFile));
            return r;
        }
        const QString check = db::checkNewDatabaseFile(newDatabase);
        if (!check.isEmpty()) {
            r.refused = QFileInfo::exists(newDatabase);
            r.message = check;
            return r;
        }
    }
    const QString user = QStringLiteral("SYSDBA");
    // A local restore is made under a work name beside the new database and renamed only when the
    // service reports completion: a restore cut off (or killed) never leaves a file under the name.
    const QString finalPath = remote ? newDatabase : QFileInfo(newDatabase).absoluteFilePath();
    const QString made = remote ? newDatabase : workFileFor(finalPath, "geri");
    if (!remote)
        removeStaleWorkFiles(QFileInfo(finalPath).absolutePath(), "geri");
    const db::ServiceOutcome s = db::restoreDatabase(remote ? backupFile : QFileInfo(backupFile).absoluteFilePath(), made,
        user, password, onLine);
    bool published = false;
    auto fail = [&](const QString& reason) {
        // Only a file this restore made is removed: the work name is this process's own, and the final
        // name was checked to be free above.
        if (!remote)
            QFile::remove(published ? finalPath : made);
        r.message = withReason(kRestoreFailed, reason);
        return r;
    };
    if (!s.completed) {
        r.refused = remote && s.error.contains(QStringLiteral("already exists"));
        if (r.refused) {
            r.message = QStringLiteral("DİKKAT! %1 zaten var; mevcut veritabanının üzerine yazılmaz.").arg(newDatabase);
            return r;
        }
        return fail(s.error);
    }
    if (!remote) {
        if (const QString failure = publish(made, finalPath); !failure.isEmpty()) {
            r.refused = QFileInfo::exists(finalPath);
            r.message = withReason(kRestoreFailed, failure);
            return r;
        }
        published = true;
    }
    db::Connection c(QStringLiteral("restore-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString opened = c.open({ newDatabase, user, password });
    if (!opened.isEmpty())
        return fail(opened);
    db::Error error;
    if (!db::isPayrollDatabase(c.database(), error)) {
        c.close();
        return fail(error.ok() ? db::headlineFor(db::Error::Kind::NotPayrollDatabase) : error.text());
    }
    r.version = db::InstitutionRows(c.database()).version(error).value_or(QString());
    c.close();
    r.ok = true;
    return r;
}

std::vector<BackupFile> earlierBackups(const QString& databaseName)
{
    std::vector<BackupFile> files;
    if (db::isRemoteName(databaseName))
        return files;
    const QFileInfo db(databaseName);
    const QFileInfoList found = db.absoluteDir().entryInfoList(
        { db.completeBaseName() + QStringLiteral("_*.fbk") }, QDir::Files, QDir::Time);
    // The time in the name is when the backup began, as the screen showed it then.
    static const QRegularExpression stamp(QStringLiteral("_(\\d{8}-\\d{6})_"));
    for (const QFileInfo& f : found) {
        const QRegularExpressionMatch m = stamp.match(f.fileName());
        QDateTime when = m.hasMatch() ? QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss")) : QDateTime();
        files.push_back({ f.absoluteFilePath(), f.size(), when.isValid() ? when : f.lastModified() });
    }
    std::stable_sort(files.begin(), files.end(), [](const BackupFile& a, const BackupFile& b) { return a.time > b.time; });
    return files;
}

} // namespace services
