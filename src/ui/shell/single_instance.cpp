#include "ui/shell/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace ui {

bool takeInstanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    if (lock)
        return true;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto candidate = std::make_unique<QLockFile>(folder + QStringLiteral("/VORNIK.EXE.lock"));
    // A copy that crashed leaves a stale lock; QLockFile recognises it by its process id.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    return true;
}

} // namespace ui
