/*
 * Compares the database's stored schema version with the program's and, when it is older, upgrades
 * it step by step. planVersion only reads the version and lists the pending step numbers. VERKONT
 * acts on that plan: it refuses while other connections are attached or no backup could be taken,
 * then runs the steps in order and adds the later columns and rights. outdatedSchemaRefusal reuses
 * the plan where no upgrade may run, and serviceHost reads a host setting from the environment or
 * the settings files.
 */
#include "services/shell/version_check.h"

#include "db/connection.h"
#include "db/institution_rows.h"
#include "db/user_rows.h"
#include "db/schema_upgrade.h"
#include "services/shell/backup.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSettings>

namespace services {

QString stepNumberText(int number)
{
    // For example, 1023 pads to "01023" and becomes "01.023"; 123456 needs no padding and gives
    // "12.3456".
    const QString digits = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char('.') + digits.mid(2);
}

std::optional<int> versionNumber(const QString& text)
{
    // Only two digits, a dot and three digits pass. "01.023" gives 1*1000 + 23 = 1023, while
    // "1.023" or "01.0230" give no number.
    static const QRegularExpression shape(QStringLiteral("^\\d\\d\\.\\d\\d\\d$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return text.left(2).toInt() * 1000 + text.mid(3).toInt();
}

const std::vector<UpgradeStep>& upgradeSteps()
{
    // Built once, on the first call. Each step wraps a schema step and returns an empty text on
    // success, else the error's detail, or its text when the detail is empty.
    static const std::vector<UpgradeStep> steps = [] {
        std::vector<UpgradeStep> list;
        for (const db::SchemaStep* s : db::schemaSteps())
            list.push_back({ db::schemaStepNumber(*s), [s](QSqlDatabase& d) {
                                const db::Error e = db::runSchemaStep(d, *s);
                                if (e.ok())
                                    return QString();
                                return e.detail.isEmpty() ? e.text() : e.detail;
                            } });
        return list;
    }();
    return steps;
}

VersionCheckResult planVersion(QSqlDatabase database, const std::vector<UpgradeStep>& steps)
{
    VersionCheckResult r;
    db::Error failure;
    const std::optional<QString> stored = db::InstitutionRows(database).version(failure);
    if (!failure.ok()) {
        r.messages << QStringLiteral("DİKKAT! Veritabanı sürümü okunamadı. Program çalışamaz..\n") + failure.text();
        return r;
    }
    if (!stored) {
        r.messages << QStringLiteral("DİKKAT! Kurum tanımları (PTANIM) bulunamadığından veritabanı sürümü okunamadı. "
                                     "Program çalışamaz..");
        return r;
    }
    r.version = *stored;
    const std::optional<int> n = versionNumber(r.version);
    if (!n) {
        r.messages << QStringLiteral("DİKKAT! Veritabanı sürümü (%1) tanınmıyor. Program bu veritabanıyla çalışamaz..")
                          .arg(r.version.isEmpty() ? QStringLiteral("boş") : r.version);
        return r;
    }
    // A stored version above the program's means the program is older than the database.
    if (*n > kProgramSchemaVersion) {
        r.outcome = VersionOutcome::TooNew;
        r.messages << kProgramTooOldMessage;
        return r;
    }
    if (*n == kProgramSchemaVersion) {
        r.outcome = VersionOutcome::UpToDate;
        return r;
    }
    // Every step above the stored version runs, in order; the version is read once.
    for (const UpgradeStep& step : steps)
        if (*n < step.number)
            r.pending.push_back(step.number);
    // For example, stored 1020 with steps 1021, 1022 and 1023 and program version 1023 plans all
    // three. If the last pending number is below the program's version, no run of steps reaches it
    // and nothing is planned.
    if (r.pending.empty() || r.pending.back() < kProgramSchemaVersion) {
        r.pending.clear();
        r.messages << QStringLiteral("DİKKAT! Veritabanı sürümü (%1) bu programın sürümünden (%2) eski. "
                                     "Bu sürümden güncelleme yapılamıyor; program çalışamaz..")
                          .arg(r.version, stepNumberText(kProgramSchemaVersion));
        return r;
    }
    // Upgraded here only means an upgrade is planned; VERKONT turns it into the real result.
    r.outcome = VersionOutcome::Upgraded;
    return r;
}

namespace {

    // What a database made before the program's later columns and right codes lacks: the columns, then
    // every user's rows of the later right codes in one unit of work.
    db::Error addLateParts(QSqlDatabase& database)
    {
        // The columns are added outside the unit of work; only the missing rights rows are
        // committed together.
        if (db::Error e = db::addLateColumns(database); !e.ok())
            return e;
        db::UnitOfWork unit(database);
        if (!unit.started())
            return unit.failure();
        int added = 0;
        if (db::Error e = db::UserRows(database).addMissingRights(added); !e.ok())
            return e;
        const QString failure = unit.commit();
        return failure.isEmpty() ? db::Error {} : db::Error::other(failure);
    }

} // namespace

VersionCheckResult VERKONT(QSqlDatabase database, const std::vector<UpgradeStep>& steps, const UpgradeGuards& guards)
{
    VersionCheckResult r = planVersion(database, steps);
    if (r.outcome == VersionOutcome::UpToDate) {
        // A database made before the later columns gains them; a failure leaves the program running on
        // it (a screen that needs the column says so).
        if (const db::Error e = addLateParts(database); !e.ok())
            r.messages << e.text();
        return r;
    }
    // Any other outcome, such as a version that is too new, unreadable or unreachable, is returned
    // as planned without touching the database.
    if (r.outcome != VersionOutcome::Upgraded)
        return r;
    // Set first so every refusal below reports Refused; only a step failure or full success
    // changes it.
    r.outcome = VersionOutcome::Refused;
    auto progress = [&](const QString& text) {
        if (guards.progress)
            guards.progress(text);
    };

    // The steps change a shared database for everyone: nobody else may be in it, and there must be a
    // way back.
    db::Error failure;
    const int others = db::otherAttachments(database, failure);
    if (!failure.ok()) {
        r.messages << QStringLiteral("DİKKAT! Veritabanının bağlantıları okunamadı; güncelleme yapılmadı.\n")
                + failure.text();
        return r;
    }
    // For example, one other attachment refuses the upgrade, and the message gives the count 1.
    if (others > 0) {
        r.messages << QStringLiteral("DİKKAT! Veritabanını kullanan %1 bağlantı daha var. "
                                     "Güncelleme için diğer kullanıcılar programdan çıkmalı.")
                          .arg(others);
        return r;
    }
    progress(QStringLiteral("Veritabanının yedeği alınıyor..."));
    BackupTaken backup;
    // guards.backup lets a caller supply its own backup. Otherwise takeBackup runs, and the reason
    // is its message without the first line.
    if (guards.backup) {
        backup = guards.backup(database);
    } else {
        const BackupResult b = takeBackup(database);
        backup = { b.ok, b.path, b.message.section(QLatin1Char('\n'), 1, -1) };
    }
    if (!backup.ok) {
        r.messages << (backup.reason.isEmpty() ? kBackupRefusal : kBackupRefusal + QLatin1Char('\n') + backup.reason);
        return r;
    }
    r.backupPath = backup.path;

    // Steps run in the plan's order and stop at the first failure. The success lines of earlier
    // steps stay in the messages, and nothing here undoes those steps.
    for (const int number : r.pending) {
        // The step is found because the plan's numbers were taken from this same list.
        const auto step = std::find_if(steps.begin(), steps.end(), [number](const UpgradeStep& s) { return s.number == number; });
        progress(stepNumberText(number) + QStringLiteral(" güncellemeleri yapılıyor..."));
        const QString error = step->run(database);
        if (!error.isEmpty()) {
            r.outcome = VersionOutcome::StepFailed;
            r.messages << QStringLiteral("DİKKAT! Hata oluştuğundan %1 Güncellemeleri Yapılamadı.\n%2")
                              .arg(stepNumberText(number), error);
            return r;
        }
        r.messages << stepNumberText(number) + QStringLiteral(" Güncellemeleri Başarıyla Yapıldı.");
    }
    // The later columns and rights are added after the last step, and a failure here counts as a
    // step failure.
    if (const db::Error e = addLateParts(database); !e.ok()) {
        r.outcome = VersionOutcome::StepFailed;
        r.messages << QStringLiteral("DİKKAT! Hata oluştuğundan ek sütunlar eklenemedi.\n%1").arg(e.text());
        return r;
    }
    r.outcome = VersionOutcome::Upgraded;
    r.messages << kRestartMessage;
    return r;
}

QString outdatedSchemaRefusal(QSqlDatabase database)
{
    // Uses the plan only, so nothing is written. An upgradable database is refused with a pointer
    // to the command-line upgrade.
    const VersionCheckResult plan = planVersion(database);
    switch (plan.outcome) {
    case VersionOutcome::UpToDate: return {};
    case VersionOutcome::Upgraded:
        return QStringLiteral("DİKKAT! Veritabanı sürümü (%1) güncel değil; önce 'bordro-cli upgrade' çalıştırınız.")
            .arg(plan.version);
    case VersionOutcome::TooNew:
    case VersionOutcome::Refused:
    case VersionOutcome::StepFailed: break;
    }
    // Other outcomes pass on the plan's own messages, one per line.
    return plan.messages.join(QLatin1Char('\n'));
}

QString serviceHost()
{
    // The environment variable overrides both settings files. The system-wide deployment file is
    // read before the user's own, and an empty text is returned when none sets a host.
    const QString env = qEnvironmentVariable("KEVRA_SERVIS_HOST");
    if (!env.isEmpty())
        return env;
    const QSettings deployment(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("KEVRA"),
        QStringLiteral("KURULUM"));
    const QString host = deployment.value(QStringLiteral("SERVIS")).toString();
    if (!host.isEmpty())
        return host;
    const QSettings user(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QStringLiteral("ISCI"));
    return user.value(QStringLiteral("SERVIS")).toString();
}

} // namespace services
