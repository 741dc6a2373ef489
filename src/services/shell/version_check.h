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
    Refused, // older without steps, malformed, unreadable, other users attached, no backup: nothing changed
    StepFailed, // a step failed: VER stays at the last completed step, the next start resumes there
};

struct VersionCheckResult {
    VersionOutcome outcome = VersionOutcome::Refused;
    QString version; // PTANIM.VER as read
    QStringList messages; // in the order they are shown
    QString backupPath; // the backup taken before the first step
    std::vector<int> pending; // the steps that run (or would run), in order
};

// "22.008" gives 22008; nothing for any text that is not two digits, a point and three digits.
std::optional<int> versionNumber(const QString& text);

// One upgrade step: its number (23002) and its work; returns an empty string on success.
struct UpgradeStep {
    int number = 0;
    std::function<QString(QSqlDatabase&)> run;
};
const std::vector<UpgradeStep>& upgradeSteps();

// What runs before the first step: the backup (the dated file beside the database when unset) and a
// progress line for the window that shows the work.
struct BackupTaken {
    bool ok = false;
    QString path;
    QString reason;
};
struct UpgradeGuards {
    std::function<BackupTaken(QSqlDatabase&)> backup;
    std::function<void(const QString&)> progress;
};

// Before the first step: no other user attachment, then a backup; either failing refuses with nothing
// changed. Every step failure stops the run.
VersionCheckResult VERKONT(QSqlDatabase database, const std::vector<UpgradeStep>& steps = upgradeSteps(),
    const UpgradeGuards& guards = {});

// What VERKONT would do, changing nothing: UpToDate, TooNew, Refused (with its message), or Upgraded with
// the pending steps.
VersionCheckResult planVersion(QSqlDatabase database, const std::vector<UpgradeStep>& steps = upgradeSteps());

// Every use of a payroll database other than the upgrade: empty when VER is the program's, else the
// refusal to show (an older database is upgraded by the administrator's command, never on the side).
QString outdatedSchemaRefusal(QSqlDatabase database);

QString stepNumberText(int number);

inline const QString kProgramTooOldMessage = QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız..");
inline const QString kRestartMessage = QStringLiteral("Program yeniden başlayacak");
inline const QString kBackupRefusal = QStringLiteral("DİKKAT! Veritabanının yedeği alınamadı; güncelleme yapılmadı.");

// Host of the maker's line services (version notes on port 1965): the environment variable
// KEVRA_SERVIS_HOST, else SERVIS in the deployment file KEVRA/KURULUM.ini, else SERVIS in the user's
// KEVRA/ISCI settings. Empty when none is configured.
QString serviceHost();
inline constexpr quint16 kServicePort = 1965;

} // namespace services
