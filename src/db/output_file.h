#pragma once
// The one way out: every file the program writes (printouts, workbooks, bank files, exports, backups)
// goes through here. A target is refused when it is a database (the open or known ones through any link,
// and every Firebird database file by its header), a device, a pipe or a folder; each file is written to
// a temporary file beside its target, every write checked and synced, and renamed over the target only
// when complete, so a full disk or a kill leaves the old file or none. Temporary files of ours left by a
// killed process are removed on the next write into the same folder.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {

// A database this process opens or was told of (payroll, accounting); "host:path" names keep their path.
void rememberDatabaseFile(const QString& name);

// Why `path` cannot take an output, as the program's message naming it; empty when it can.
QString outputRefusal(const QString& path);
// The outputs of one job: each one checked, and no two naming the same file.
QString outputRefusal(const QStringList& paths);
// Those of `paths` that name an existing file (replaced only after the question).
QStringList existingOutputs(const QStringList& paths);

// One output file: `write` fills `temporaryPath`, a new empty file beside the target, and returns its
// message on failure.
struct OutputJob {
    QString target;
    std::function<QString(const QString& temporaryPath)> write;
};

// Writes the jobs all or nothing: each to its temporary file, synced, then every target replaced; when
// one cannot be placed the ones already placed get their old contents back (or are removed when new).
// `beforeReplacing`, when set, runs before each target is replaced and stops with its message (tests
// fail a replacement there). Returns the first message, empty on success.
QString writeOutputs(const std::vector<OutputJob>& jobs,
    const std::function<QString(const QString& target)>& beforeReplacing = {});
QString writeOutput(const QString& target, const std::function<QString(const QString& temporaryPath)>& write);
// `bytes` as the whole file.
QString writeOutputBytes(const QString& target, const QByteArray& bytes);

// The question asked before an existing file is replaced, on screens and (with "--yes") on the command line.
QString replaceQuestion(const QString& path);

// The message of a file that could not be written.
QString outputNotWritten(const QString& path);

// A temporary name beside `target` for a file written by another process (the backup service), which
// the stale-file clean-up recognises as ours; the folder's stale temporaries are removed first.
QString temporaryOutputName(const QString& target);
// Renames a finished temporary file over `target` and syncs the folder; the message when it cannot.
QString placeOutput(const QString& temporaryPath, const QString& target);

} // namespace db
