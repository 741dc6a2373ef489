#pragma once
// Files the user names as input (registry, definitions, hours, days, amounts, attendance, the rate
// file of the stand-in rate service): read whole but never beyond a limit, and only from a regular
// file or a pipe, so that a device such as /dev/zero cannot eat the memory; and the check that one
// file does not give the same key twice. Their rows are read by services/files/input_table.h.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace db {

inline constexpr qint64 kInputFileLimit = 64LL * 1024 * 1024;

struct InputFile {
    enum class Status { Read, Unreadable, Refused };
    Status status = Status::Read;
    QString message; // Turkish, naming the file; a refusal is a usage error
    QByteArray bytes;
    bool ok() const { return status == Status::Read; }
};

InputFile readInputFile(const QString& path, qint64 limit = kInputFileLimit);

// The same key on two lines of one file: the last would silently win, so the file is refused.
class DuplicateKeys {
public:
    // 0 the first time `key` is seen, else the line that gave it first.
    int earlier(const QString& key, int line);
    // "PKAYNO 7 dosyada iki kez var (satır 3 ve satır 9)" for a key found twice.
    static QString message(const QString& key, int first, int second);

private:
    QHash<QString, int> m_first;
};

} // namespace db
