// upgrade, backup, restore: the schema upgrade and the backups of a payroll database; and the refusal of
// an out-of-date database by every other command that opens one.
#include "cli/terminal_progress.h"
#include "cli/commands.h"
#include "cli/options.h"

#include "services/files/output.h"
#include "services/shell/program_settings.h"
#include "services/shell/backup.h"
#include "services/shell/database_service.h"
#include "services/shell/version_check.h"

#include <QFileInfo>

namespace cli {

int runUpgrade(const QStringList& args)
{
    Options o(args, { QStringLiteral("db") }, { QStringLiteral("check") });
    o.require(QStringLiteral("db"));
    if (!o.ok())
        return usageError(QStringLiteral("upgrade"), o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    if (o.has(QStringLiteral("check"))) {
        const services::VersionCheckResult plan = services::planVersion(d);
        out(QStringLiteral("VER\t%1").arg(plan.version));
        for (const int step : plan.pending)
            out(QStringLiteral("ADIM\t%1").arg(services::stepNumberText(step)));
        for (const QString& m : plan.messages)
            err(m);
        return plan.outcome == services::VersionOutcome::UpToDate ? Ok : Refused;
    }
    const services::VersionCheckResult r = services::VERKONT(d);
    if (!r.backupPath.isEmpty())
        out(QStringLiteral("YEDEK\t%1").arg(r.backupPath));
    switch (r.outcome) {
    case services::VersionOutcome::UpToDate:
        out(QStringLiteral("VER\t%1").arg(r.version));
        return Ok;
    case services::VersionOutcome::Upgraded:
        for (const QString& m : r.messages)
            out(m);
        return Ok;
    case services::VersionOutcome::StepFailed:
        for (qsizetype i = 0; i + 1 < r.messages.size(); ++i)
            out(r.messages.at(i));
        err(r.messages.last());
        return Failed;
    case services::VersionOutcome::TooNew:
    case services::VersionOutcome::Refused: break;
    }
    for (const QString& m : r.messages)
        err(m);
    return Refused;
}

int runBackup(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("out") });
    o.require(QStringLiteral("db"));
    if (o.has(QStringLiteral("out")))
        o.require(QStringLiteral("out"));
    if (!o.ok())
        return usageError(QStringLiteral("backup"), o.error());
    // A database, a device, a pipe or a folder given as the backup is a usage error, as for every output;
    // an existing file is never replaced (there is no --yes), which the backup itself refuses.
    const QString named = o.value(QStringLiteral("out"));
    services::rememberDatabaseFile(o.value(QStringLiteral("db")));
    if (!named.isEmpty() && !services::isRemoteDatabase(o.value(QStringLiteral("db"))) && QFileInfo(QFileInfo(named).absolutePath()).isDir())
        if (const QString refusal = services::outputRefusal(named); !refusal.isEmpty())
            return usageError(QStringLiteral("backup"), refusal);
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    TerminalProgress progress;
    const services::Progress shown = progress.progress();
    const services::BackupResult r = services::takeBackup(*workspace, o.value(QStringLiteral("out")),
        [&](const QString& line) { shown.step(QStringLiteral("Yedek alınıyor: ") + line.left(60)); });
    if (!r.ok) {
        err(r.message);
        return Failed;
    }
    out(QStringLiteral("YEDEK\t%1").arg(r.path));
    out(QStringLiteral("VER\t%1").arg(r.version));
    out(QStringLiteral("BOYUT\t%1").arg(r.size));
    return Ok;
}

int runRestore(const QStringList& args)
{
    Options o(args, { QStringLiteral("backup"), QStringLiteral("db") });
    o.require(QStringLiteral("backup"));
    o.require(QStringLiteral("db"));
    if (!o.ok())
        return usageError(QStringLiteral("restore"), o.error());
    TerminalProgress progress;
    const services::Progress shown = progress.progress();
    const services::RestoreResult r
        = services::restoreBackup(o.value(QStringLiteral("backup")), o.value(QStringLiteral("db")), services::databasePassword(),
            [&](const QString& line) { shown.step(QStringLiteral("Geri yükleniyor: ") + line.left(60)); });
    if (!r.ok) {
        err(r.message);
        return r.refused ? Refused : Failed;
    }
    out(QStringLiteral("VER\t%1").arg(r.version));
    return Ok;
}

int refuseOutdatedDatabase(const QStringList& args)
{
    // Only commands that work on an existing payroll database; the ones that make, save or upgrade
    // one, or touch no database, are left alone.
    static const QStringList exempt { QStringLiteral("init"), QStringLiteral("init-accounting"),
        QStringLiteral("settings"), QStringLiteral("upgrade"), QStringLiteral("backup"), QStringLiteral("restore") };
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    if (args.isEmpty() || exempt.contains(args.first()) || at < 0 || at + 1 >= args.size())
        return Ok;
    // A database that does not open is the command's own failure to report.
    const services::PayrollOpenResult opened = services::openPayrollDatabase(args.at(at + 1));
    if (!opened.ok)
        return Ok;
    const QString refusal = services::outdatedSchemaRefusal(services::payrollWorkspace());
    services::closePayrollDatabase();
    if (refusal.isEmpty())
        return Ok;
    err(refusal);
    return Refused;
}

} // namespace cli
