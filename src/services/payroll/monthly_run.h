#pragma once
// Storing the monthly salary payroll: the guards, the month's rows, the garnishment and service-debt
// writes and the audit row as one unit of work; then the period totals.
#include "db/payroll_rows.h"
#include "engine/net_to_gross.h"
#include "services/payroll/payroll_inputs.h"
#include "services/progress.h"

#include <QHash>
#include <functional>

namespace services {

// Sums of the stored month for the printouts (ALTTOPLAM), keyed by the totals' names.
struct PeriodTotals {
    QHash<QString, core::Money> values;
    int rows = 0;
    core::Money value(const QString& name) const { return values.value(name); }
};

// Writes the audit row inside the run's transaction; returns an empty string on success.
// kind: "Y" new month, "D" the month replaced.
using AuditHook = std::function<QString(QSqlDatabase&, const QString& kind, const QString& description)>;

struct Session;

// The run's audit entry through the audit trail (IZLKAYIT) of the session's user, section "İSCİ-MAAŞ".
AuditHook monthlyRunAudit(const Session& session);

struct RunOptions {
    bool replaceExisting = false; // the clerk answered Yes to "… AYI MAASLARI YAPILMIŞTIR …"
    QString unitText; // the unit list's text for the audit description ("Tümü" or the unit name)
    AuditHook audit;
    Progress progress;
    // Runs after the guards inside the writing unit of work (tests provoke a concurrent change here).
    std::function<void()> afterGuards;
};

struct RunOutcome {
    enum class Status { Written, NeedsConfirmation, Refused, Empty, Failed, Stopped };
    Status status = Status::Failed;
    QString message; // the program's own text for anything but Written
    int rows = 0;
    QString auditKind;
    PeriodTotals totals;
};

// YAZHAZIRLA: guards, then MAASAYAZ and ALTTOPLAM. Nothing is changed unless the status is Written.
// Missing rates and a month another workstation is writing are refusals.
RunOutcome YAZHAZIRLA(QSqlDatabase database, const PayrollInputs& inputs, const RunOptions& options);
// The same over the lines already computed for the list of `inputs` (one per listed worker, in its
// order, as the monthly screen shows them): what is stored is what was shown, nothing is computed again.
// A stored daily wage the rules refuse is refused as above.
RunOutcome YAZHAZIRLA(
    QSqlDatabase database, const PayrollInputs& inputs, const std::vector<engine::PayrollLine>& lines, const RunOptions& options);

// The totals line of a computed list: the number of workers and the sums of their incomes, deductions
// and nets.
struct ListTotals {
    int count = 0;
    core::Money geltop, kestop, net;
};
ListTotals listTotals(const std::vector<engine::PayrollLine>& lines);

// The summed columns of the totals, "COLUMN" or "COLUMN:NAME" where the printouts know the sum by
// another name ("FAZMES:FMES"): the archive sums the same columns over its own selection.
const QStringList& periodTotalColumns();

// ALTTOPLAM: the stored month's totals of the selection.
PeriodTotals ALTTOPLAM(const QSqlDatabase& database, const Selection& selection, QString* error = nullptr);

// The stored rows' scope of a selection and payroll kind.
db::PayrollScope payrollScope(const Selection& selection, const QString& kind = QStringLiteral("1"));

// BRUTNET over the selection: daily wages of the workers paid by their position's net contract wage
// (BRUTNET "E"). Returns the number of workers changed, or -1 with `error` set.
int BRUTNET(QSqlDatabase database, const Selection& selection, QString* error);
// The engine's BRUTNET for one worker of the inputs paid by the net contract wage `contractWage`.
engine::NetToGross netToGross(const PayrollInputs& inputs, const WorkerEntry& worker, core::Money contractWage);

} // namespace services
