#pragma once
// The warning when the program already runs for this user; a second copy may still go on.
#include <QString>

namespace ui {

inline const QString kAlreadyRunningMessage
    = QStringLiteral("Dikkat! İŞÇİ Proragramı zaten çalışıyor....\nBirden Fazla Çalıştıramazsınız.");

// Takes the process-wide lock in the user's runtime folder; false when another copy holds it.
bool takeInstanceLock();

} // namespace ui
