#include "services/shell/version_check.h"

#include "db/institution_rows.h"

#include <QRegularExpression>
#include <QSettings>

namespace services {

namespace {

    QString stepNumberText(int number)
    {
        const QString digits = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
        return digits.left(2) + QLatin1Char('.') + digits.mid(2);
    }

} // namespace

std::optional<int> versionNumber(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d\\d\\.\\d\\d\\d$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return text.left(2).toInt() * 1000 + text.mid(3).toInt();
}

const std::vector<UpgradeStep>& upgradeSteps()
{
    // The steps from 18.009 to 23.002 come here in their order.
    static const std::vector<UpgradeStep> steps;
    return steps;
}

VersionCheckResult VERKONT(QSqlDatabase database, const std::vector<UpgradeStep>& steps)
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
    bool ranAll = steps.empty() ? false : steps.back().number >= kProgramSchemaVersion;
    for (const UpgradeStep& step : steps) {
        if (*n >= step.number)
            continue;
        const QString error = step.run(database);
        if (!error.isEmpty()) {
            r.messages << QStringLiteral("DİKKAT! Hata oluştuğundan %1 Güncellemeleri Yapılamadı.")
                              .arg(stepNumberText(step.number));
            return r;
        }
        r.messages << stepNumberText(step.number) + QStringLiteral(" Güncellemeleri Başarıyla Yapıldı.");
    }
    if (!ranAll) {
        r.messages << QStringLiteral("DİKKAT! Veritabanı sürümü (%1) bu programın sürümünden (%2) eski. "
                                     "Bu sürümden güncelleme yapılamıyor; program çalışamaz..")
                          .arg(r.version, stepNumberText(kProgramSchemaVersion));
        return r;
    }
    r.outcome = VersionOutcome::Upgraded;
    r.messages << kRestartMessage;
    return r;
}

QString serviceHost()
{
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
