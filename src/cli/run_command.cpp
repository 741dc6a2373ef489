// run: the monthly salary payroll of a month without a screen.
#include "cli/commands.h"
#include "cli/options.h"

#include "db/connection.h"
#include "db/settings.h"
#include "services/calendar.h"
#include "services/database_service.h"
#include "services/monthly_run.h"
#include "services/session_settings.h"

#include <QLocale>

namespace cli {

int runPayroll(const QStringList& args)
{
    Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit") },
        { QStringLiteral("yes") });
    services::Selection selection;
    if (!o.ok() || o.value(QStringLiteral("db")).isEmpty() || !o.period(selection)) {
        err(o.error().isEmpty()
                ? QStringLiteral("Kullanım: bordro-cli run --db PATH --year YYYY --month M [--unit BKOD] [--yes]")
                : o.error());
        return Usage;
    }
    const services::PayrollOpenResult opened = services::openPayrollDatabase(o.value(QStringLiteral("db")));
    if (!opened.ok) {
        err(opened.message);
        return Failed;
    }
    QSqlDatabase d = db::payrollConnection().database();
    const services::PayrollInputs inputs = services::PayrollInputs::load(d, selection);
    if (!inputs.error().isEmpty()) {
        err(inputs.error());
        return Failed;
    }
    for (engine::Warning w : inputs.rateWarnings())
        err(QString::fromUtf8(engine::warningText(w)));

    // Runs from the command line are audited like the screen's, under the user of the settings.
    services::Session session;
    QString error = services::TANIMOKU(d, session);
    if (!error.isEmpty()) {
        err(error);
        return Failed;
    }
    session.usr = db::loadProgramSettings().usr;
    session.usracik = QStringLiteral("bordro-cli");

    services::RunOptions options;
    options.audit = services::monthlyRunAudit(session);
    options.replaceExisting = o.has(QStringLiteral("yes"));
    options.unitText = selection.unit == 0 ? QStringLiteral("Tümü") : QString::number(selection.unit);
    const services::RunOutcome r = services::YAZHAZIRLA(d, inputs, options);
    switch (r.status) {
    case services::RunOutcome::Status::NeedsConfirmation:
        err(r.message + QStringLiteral("\n(Onaylamak için --yes)"));
        return Refused;
    case services::RunOutcome::Status::Refused:
    case services::RunOutcome::Status::Empty:
        err(r.message);
        return Usage;
    case services::RunOutcome::Status::Failed:
        err(r.message);
        return Failed;
    case services::RunOutcome::Status::Written: break;
    }
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    auto money = [&](const char* name) { return tr.toString(r.totals.values.value(QLatin1String(name)), 'f', 2); };
    out(QStringLiteral("%1 %2 maaş bordrosu: %3 personel yazıldı.").arg(services::monthName(selection.month), selection.year).arg(r.rows));
    out(QStringLiteral("GELTOP %1\nKESTOP %2\nNET    %3").arg(money("GELTOP"), money("KESTOP"), money("NET")));
    return Ok;
}

} // namespace cli
