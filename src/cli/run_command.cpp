// run: the monthly salary payroll of a month without a screen.
#include "cli/terminal_progress.h"
#include "cli/commands.h"
#include "cli/options.h"

#include "services/shell/code_lists.h"
#include "services/payroll/monthly_run.h"
#include "services/shell/calendar.h"
#include "services/shell/database_service.h"
#include "services/shell/session_settings.h"

namespace cli {

// Parses the options, loads the month's payroll inputs, reads the session settings for the audit,
// then runs YAZHAZIRLA and turns its status into an exit code. On success it prints the row count
// and the GELTOP, KESTOP and NET totals.
int runPayroll(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("staff") },
        { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    // ok() is checked after period(), so a bad period value also ends as a usage error, before any
    // database is opened.
    const services::Selection selection = o.period();
    if (!o.ok())
        return usageError(QStringLiteral("run"), o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    const services::PayrollInputs inputs = services::PayrollInputs::load(d, selection);
    // A non-empty error stops the run: refused() picks Refused over Failed as the exit code.
    if (!inputs.error().isEmpty()) {
        err(inputs.error());
        return inputs.refused() ? Refused : Failed;
    }
    // Rate warnings go to stderr but do not stop the run.
    for (engine::Warning w : inputs.rateWarnings())
        err(QString::fromUtf8(engine::warningText(w)));

    // Runs from the command line are audited like the screen's, under the user of the settings; the
    // settings are read, never written.
    if (!readSessionSettings(d))
        return Failed;
    const services::Session& session = d.session();

    services::RunOptions options;
    options.audit = services::monthlyRunAudit(session);
    // Without --yes, replaceExisting stays false; a NeedsConfirmation outcome then exits Refused
    // with a hint naming --yes.
    options.replaceExisting = o.has(QStringLiteral("yes"));
    // Unit 0 stands for every unit and is shown as kAllUnits; unit 12 is shown as "12".
    options.unitText = selection.unit == 0 ? services::kAllUnits : QString::number(selection.unit);
    // progress stays in scope until YAZHAZIRLA returns, which covers the whole time
    // options.progress is used.
    cli::TerminalProgress progress;
    options.progress = progress.progress();
    const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, options);
    // Refused and Empty exit as Refused; Failed and Stopped exit as Failed. Only Written goes on
    // to print.
    switch (r.status) {
    case services::RunOutcome::Status::NeedsConfirmation:
        err(r.message + QStringLiteral("\n(Onaylamak için --yes)"));
        return Refused;
    case services::RunOutcome::Status::Refused:
    case services::RunOutcome::Status::Empty:
        err(r.message);
        return Refused;
    case services::RunOutcome::Status::Failed:
    case services::RunOutcome::Status::Stopped:
        err(r.message);
        return Failed;
    case services::RunOutcome::Status::Written: break;
    }
    // Reads a named total from r.totals and formats it with toTurkishText; used for the three
    // total lines below.
    auto money = [&](const char* name) { return QString::fromStdString(core::toTurkishText(r.totals.value(QLatin1String(name)))); };
    out(QStringLiteral("%1 %2 maaş bordrosu: %3 personel yazıldı.").arg(services::monthName(selection.month), selection.year).arg(r.rows));
    out(QStringLiteral("GELTOP\t%1\nKESTOP\t%2\nNET\t%3").arg(money("GELTOP"), money("KESTOP"), money("NET")));
    return Ok;
}

} // namespace cli
