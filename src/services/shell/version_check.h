#pragma once
// VERKONT: the schema version of the payroll database against the program's. The ordered upgrade steps
// plug in at `upgradeSteps()`; until they exist an older database is refused, never run on.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace services {

inline constexpr int kProgramSchemaVersion = 23002;
// The program's own version and build label, shown in the status bar and the splash.
inline const QString kProgramVersion = QStringLiteral("24.001");
inline const QString kBuildLabel = QStringLiteral("G2");

enum class VersionOutcome {
    UpToDate, // start-up goes on
    Upgraded, // steps ran; the program restarts
    TooNew, // the program is older than the database: DURDUR "1", the program ends
    Refused, // older without steps, malformed, unreadable, or a failed step: the program ends
};

struct VersionCheckResult {
    VersionOutcome outcome = VersionOutcome::Refused;
    QString version; // PTANIM.VER as read
    QStringList messages; // in the order they are shown
};

// "22.008" gives 22008; nothing for any text that is not two digits, a point and three digits.
std::optional<int> versionNumber(const QString& text);

// One upgrade step: its number (23002) and its work; returns an empty string on success.
struct UpgradeStep {
    int number = 0;
    std::function<QString(QSqlDatabase&)> run;
};
const std::vector<UpgradeStep>& upgradeSteps();

VersionCheckResult VERKONT(QSqlDatabase database, const std::vector<UpgradeStep>& steps = upgradeSteps());

inline const QString kProgramTooOldMessage = QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız..");
inline const QString kRestartMessage = QStringLiteral("Program yeniden başlayacak");

// Host of the maker's line services (version notes on port 1965): the environment variable
// KEVRA_SERVIS_HOST, else SERVIS in the deployment file KEVRA/KURULUM.ini, else SERVIS in the user's
// KEVRA/ISCI settings. Empty when none is configured.
QString serviceHost();
inline constexpr quint16 kServicePort = 1965;

} // namespace services
