/*
 * Reads a user-named input file into memory after checking, with stat, that it is a regular file
 * or a pipe and, for a regular file, that its size is within the limit. A pipe reports no usable
 * size, so it is checked by reading one byte past the limit. DuplicateKeys remembers the first
 * line of each key, so that callers can refuse a file that repeats one.
 */
#include "db/input_file.h"

#include <QFile>
#include <sys/stat.h>

namespace db {

InputFile readInputFile(const QString& path, qint64 limit)
{
    InputFile in;
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        in.status = InputFile::Status::Unreadable;
        in.message = QStringLiteral("%1: dosya okunamadı (dosya yok)").arg(path);
        return in;
    }
    // A pipe (--file /dev/stdin) is read like a file; devices, folders and sockets are no input.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        in.status = InputFile::Status::Refused;
        in.message = QStringLiteral("%1: düzenli bir dosya değil; okunmadı").arg(path);
        return in;
    }
    if (S_ISREG(info.st_mode) && info.st_size > limit) {
        in.status = InputFile::Status::Refused;
        in.message
            = QStringLiteral("%1: dosya %2 MB'tan büyük; okunmadı").arg(path).arg(limit / (1024 * 1024));
        return in;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        in.status = InputFile::Status::Unreadable;
        in.message = QStringLiteral("%1: dosya okunamadı (%2)").arg(path, file.errorString());
        return in;
    }
    // A pipe tells its size only at its end: read up to one byte past the limit.
    in.bytes = file.read(limit + 1);
    // Example: with the 64 MB limit, a pipe that yields 64 MB plus one byte had more to give, so
    // the partial bytes are dropped and the file is refused.
    if (in.bytes.size() > limit) {
        in.bytes.clear();
        in.status = InputFile::Status::Refused;
        in.message
            = QStringLiteral("%1: dosya %2 MB'tan büyük; okunmadı").arg(path).arg(limit / (1024 * 1024));
    }
    return in;
}

// A repeated key leaves the stored first line in place, so a third occurrence still reports the
// first line. Line numbers must be 1 or more, since 0 means the key is new.
int DuplicateKeys::earlier(const QString& key, int line)
{
    const auto found = m_first.constFind(key);
    if (found != m_first.cend())
        return found.value();
    m_first.insert(key, line);
    return 0;
}

QString DuplicateKeys::message(const QString& key, int first, int second)
{
    return QStringLiteral("%1 dosyada iki kez var (satır %2 ve satır %3)").arg(key).arg(first).arg(second);
}

} // namespace db
