/*
 * Writes output files so that a target is only ever replaced whole. Each job writes into a hidden
 * temporary file beside its target, the file is fsynced, and it is then renamed over the target.
 * outputRefusal runs first and turns away empty names, dangling links, missing folders, folders,
 * non-regular files, remembered databases and Firebird files. writeOutputs chains refusal,
 * temporary creation, writing and placeAll, which renames every file or restores the old contents.
 * temporaryOutputName and placeOutput split these steps for a writer that creates the file itself.
 * The list of known databases is shared under a mutex.
 */
#include "db/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

    // Guards the list that rememberDatabaseFile adds to and outputRefusal reads.
    QMutex knownMutex;
    QStringList& knownDatabases()
    {
        static QStringList names;
        return names;
    }

    // The file a path names once links are resolved; a path that does not exist yet is resolved through
    // its folder. Empty when the folder does not exist.
    QString resolved(const QString& path)
    {
        // For example, "/out/../tmp/new.txt", where /tmp exists but new.txt does not, resolves to
        // "/tmp/new.txt".
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? QString() : folder + u'/' + info.fileName();
    }

    // The local path of a database name ("host:path" keeps its path).
    QString databasePath(const QString& name)
    {
        // A colon at position 0 does not count, so the whole name is kept as the path.
        const qsizetype colon = name.indexOf(u':');
        return colon > 0 ? name.mid(colon + 1) : name;
    }

    // A Firebird or InterBase database file: its first page is the header page (type 1) with a page size
    // the engine uses and an on-disk structure version it knows.
    bool isFirebirdFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Byte 0 holds the page type, and bytes 16 to 19 hold the page size and the structure
        // version.
        const QByteArray head = file.read(20);
        if (head.size() < 20 || head.at(0) != 1)
            return false;
        // A little-endian 16-bit word: the bytes 0x00 and 0x10 at offset 16 give a page size of
        // 4096.
        auto word = [&](int at) {
            return static_cast<unsigned>(static_cast<unsigned char>(head.at(at)))
                | static_cast<unsigned>(static_cast<unsigned char>(head.at(at + 1))) << 8;
        };
        const unsigned pageSize = word(16);
        // The top bit is dropped before the range check.
        const unsigned ods = word(18) & 0x7fffu;
        const bool knownSize = pageSize == 1024 || pageSize == 2048 || pageSize == 4096 || pageSize == 8192
            || pageSize == 16384 || pageSize == 32768;
        return knownSize && ods >= 8 && ods <= 13;
    }

    const QRegularExpression& temporaryPattern()
    {
        // Matches what temporaryTemplate produces, with the pid captured:
        // ".list.txt.kevra-4242-a1B2c3" captures 4242.
        static const QRegularExpression pattern(QStringLiteral("^\\..+\\.kevra-(\\d+)-[A-Za-z0-9]{6}$"));
        return pattern;
    }

    QString temporaryTemplate(const QString& folder, const QString& fileName)
    {
        // For example, folder "/out", file "list.txt" and pid 4242 give
        // "/out/.list.txt.kevra-4242-XXXXXX". QTemporaryFile replaces the six X's.
        return folder + QStringLiteral("/.") + fileName + QStringLiteral(".kevra-") + QString::number(getpid())
            + QStringLiteral("-XXXXXX");
    }

    // Temporary files of ours whose process is gone (killed while writing) are removed.
    void removeStaleTemporaries(const QString& folder)
    {
        const QDir dir(folder);
        // The glob is looser than the regex, so each entry is checked again, and only files owned
        // by the effective user are considered.
        const auto entries = dir.entryInfoList({ QStringLiteral(".*.kevra-*") }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            const QRegularExpressionMatch match = temporaryPattern().match(entry.fileName());
            if (!match.hasMatch() || entry.ownerId() != geteuid())
                continue;
            const auto pid = static_cast<pid_t>(match.captured(1).toLongLong());
            // This process's own temporaries may still be in use, so they are skipped.
            if (pid == getpid() || pid <= 0)
                continue;
            // Signal 0 only probes whether the process exists. ESRCH means it does not; any other
            // failure, such as EPERM, keeps the file.
            if (::kill(pid, 0) == -1 && errno == ESRCH)
                QFile::remove(entry.absoluteFilePath());
        }
    }

    // A new empty temporary file in `target`'s folder (so that the rename stays on one file system).
    std::unique_ptr<QTemporaryFile> besideTarget(const QString& target)
    {
        const QFileInfo info(target);
        auto file = std::make_unique<QTemporaryFile>(temporaryTemplate(info.absolutePath(), info.fileName()));
        // Opening creates the uniquely named file, and it is closed at once. The object still
        // removes the file when destroyed unless auto-remove is turned off. Returns null when the
        // file cannot be created.
        if (!file->open())
            return nullptr;
        file->close();
        return file;
    }

    bool syncPath(const QString& path, int flags)
    {
        // Used for both files and folders (with O_DIRECTORY). close runs even when fsync fails,
        // and either failure makes the result false.
        const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool synced = ::fsync(fd) == 0;
        return ::close(fd) == 0 && synced;
    }

    bool renameOver(const QString& from, const QString& to)
    {
        // std::rename replaces an existing target in a single step on POSIX.
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    }

    // A job's file on its way to its target.
    struct Pending {
        QString target; // the resolved target: a link keeps pointing at the new file
        std::unique_ptr<QTemporaryFile> temporary;
        std::unique_ptr<QTemporaryFile> old; // a copy of the target as it was, while several are placed
        bool placed = false;
    };

    // Renames every temporary file over its target, all or none: with several targets each existing one is
    // first copied aside, and when one rename fails the targets already replaced get their old contents
    // back (or are removed when they are new).
    QString placeAll(std::vector<Pending>& files, const std::function<QString(const QString&)>& beforeReplacing)
    {
        // Backups are made only when there are several files, since one rename either happens or
        // does not. Each backup gets a free name from besideTarget; the empty file is removed
        // because QFile::copy will not overwrite.
        if (files.size() > 1)
            for (Pending& f : files) {
                if (!QFileInfo(f.target).isFile())
                    continue;
                f.old = besideTarget(f.target);
                if (!f.old || !QFile::remove(f.old->fileName()) || !QFile::copy(f.target, f.old->fileName()))
                    return outputNotWritten(f.target);
            }
        // Each placed target gets its backup renamed back, and auto-remove is then disabled
        // because the backup's name no longer exists. A placed target without a backup was new and
        // is removed.
        auto restore = [&] {
            for (Pending& f : files) {
                if (!f.placed)
                    continue;
                if (f.old && renameOver(f.old->fileName(), f.target))
                    f.old->setAutoRemove(false);
                else if (!f.old)
                    QFile::remove(f.target);
            }
        };
        for (Pending& f : files) {
            // beforeReplacing can refuse a target; its message is returned after restoring the
            // targets already placed.
            QString error = beforeReplacing ? beforeReplacing(f.target) : QString();
            if (error.isEmpty() && !renameOver(f.temporary->fileName(), f.target))
                error = outputNotWritten(f.target);
            if (!error.isEmpty()) {
                restore();
                return error;
            }
            // After the rename the temporary name is gone, so auto-remove is turned off.
            f.temporary->setAutoRemove(false);
            f.placed = true;
        }
        for (Pending& f : files) {
            // Sets mode 0644 and fsyncs the folder so that the rename lasts. Failures of either
            // step are ignored.
            QFile::setPermissions(f.target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            syncPath(QFileInfo(f.target).absolutePath(), O_RDONLY | O_DIRECTORY);
        }
        return {};
    }

} // namespace

void rememberDatabaseFile(const QString& name)
{
    // Empty names are ignored and duplicates are skipped.
    if (name.isEmpty())
        return;
    const QMutexLocker lock(&knownMutex);
    if (!knownDatabases().contains(name))
        knownDatabases() << name;
}

QString replaceQuestion(const QString& path)
{
    return QStringLiteral("DİKKAT! %1 DOSYASI ZATEN VAR, ÜZERİNE YAZILACAKTIR.").arg(path);
}

QString outputNotWritten(const QString& path) { return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path); }

QString outputRefusal(const QString& path)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("DİKKAT! Çıktı dosyasının adı boş.");
    const QFileInfo given(path);
    // Checked before resolving, because resolved() turns a dangling link into the link's own path,
    // and a rename would then replace the link.
    if (given.isSymLink() && !given.exists())
        return QStringLiteral("%1: bağlantının gösterdiği dosya yok; çıktı yazılmaz").arg(path);
    const QString target = resolved(path);
    if (target.isEmpty())
        return outputNotWritten(path) + QStringLiteral(" Klasör bulunamadı: %1").arg(given.absolutePath());
    const QFileInfo info(target);
    if (info.isDir())
        return QStringLiteral("%1: bir klasör; çıktı için bir dosya adı verin").arg(path);
    if (info.exists()) {
        struct stat st {};
        // stat follows links to the resolved target. Any type other than a regular file, such as a
        // device, pipe or socket, is refused.
        if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return QStringLiteral("%1: bir aygıt, boru ya da soket; çıktı yalnızca dosyaya yazılır").arg(path);
    }
    {
        const QMutexLocker lock(&knownMutex);
        // Each remembered name is stripped of its host, resolved and compared with the target
        // while the lock is held.
        for (const QString& known : knownDatabases())
            if (resolved(databasePath(known)) == target)
                return QStringLiteral("%1: açık veritabanının kendisi; üzerine yazılmaz").arg(path);
    }
    // The header is only read for files that already exist.
    if (info.exists() && isFirebirdFile(target))
        return QStringLiteral("%1: bir veritabanı dosyası; üzerine yazılmaz").arg(path);
    return {};
}

QString outputRefusal(const QStringList& paths)
{
    // Holds resolved targets, so a link and its target count as the same file. Each accepted path
    // adds one entry, so the index matches paths.
    QStringList seen;
    for (const QString& path : paths) {
        if (const QString refusal = outputRefusal(path); !refusal.isEmpty())
            return refusal;
        const QString target = resolved(path);
        if (const qsizetype i = seen.indexOf(target); i >= 0)
            return QStringLiteral("%1: aynı dosyaya iki çıktı yazılamaz (%2)").arg(path, paths.at(i));
        seen << target;
    }
    return {};
}

QStringList existingOutputs(const QStringList& paths)
{
    QStringList existing;
    for (const QString& path : paths)
        if (!path.isEmpty() && QFileInfo::exists(path))
            existing << path;
    return existing;
}

QString writeOutputs(const std::vector<OutputJob>& jobs, const std::function<QString(const QString& target)>& beforeReplacing)
{
    QStringList targets;
    for (const OutputJob& job : jobs)
        targets << job.target;
    if (const QString refusal = outputRefusal(targets); !refusal.isEmpty())
        return refusal;
    // All temporaries are created first, then all are written, and only then placed. An error
    // before placeAll leaves every target untouched, and the temporaries are removed when files is
    // destroyed.
    std::vector<Pending> files;
    for (const OutputJob& job : jobs) {
        const QString target = resolved(job.target);
        removeStaleTemporaries(QFileInfo(target).absolutePath());
        files.push_back({ target, besideTarget(target), nullptr, false });
        if (!files.back().temporary)
            return outputNotWritten(job.target);
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        // jobs[i] writes into files[i], since both were filled in the same order.
        if (const QString error = jobs[i].write(files[i].temporary->fileName()); !error.isEmpty())
            return error;
        // A full disk may only show when the written pages reach it.
        if (!syncPath(files[i].temporary->fileName(), O_RDONLY))
            return outputNotWritten(jobs[i].target);
    }
    return placeAll(files, beforeReplacing);
}

QString writeOutput(const QString& target, const std::function<QString(const QString& temporaryPath)>& write)
{
    return writeOutputs({ { target, write } });
}

QString writeOutputBytes(const QString& target, const QByteArray& bytes)
{
    return writeOutput(target, [&](const QString& temporary) -> QString {
        QFile file(temporary);
        // A short write or a failed flush counts as a failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
            return outputNotWritten(target);
        file.close();
        // Closing can report an error that appeared late, so the device error is checked after
        // close.
        return file.error() == QFileDevice::NoError ? QString() : outputNotWritten(target);
    });
}

QString temporaryOutputName(const QString& target)
{
    // Falls back to the raw target when its folder cannot be resolved.
    const QFileInfo info(resolved(target).isEmpty() ? target : resolved(target));
    removeStaleTemporaries(info.absolutePath());
    // A free name of ours, left free for the other process to create.
    QTemporaryFile probe(temporaryTemplate(info.absolutePath(), info.fileName()));
    if (!probe.open())
        return {};
    return probe.fileName(); // removed with `probe`
}

QString placeOutput(const QString& temporaryPath, const QString& target)
{
    // Neither the refusal checks nor a file fsync run here; only the folder is synced after the
    // rename.
    const QString to = resolved(target).isEmpty() ? target : resolved(target);
    if (!renameOver(temporaryPath, to))
        return outputNotWritten(target);
    syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace db
