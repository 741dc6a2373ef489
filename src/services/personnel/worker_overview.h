#pragma once
// One worker on one page (screen TFRMPERDETAY, `worker detail`, printout "worker-detail"): the registry
// record, the unit rows, the latest stored payroll months of every kind, the leave balance, the running
// garnishments and service debts with what remains, and the children. Reads only; figures as stored.
#ifndef Q_MOC_RUN
#include "db/instalment_rows.h"
#include "db/worker_overview_rows.h"
#endif
#include "services/personnel/instalment_items.h"
#include "services/personnel/leave.h"
#include "services/shell/code_lists.h"

#include <QDate>
#include <QSqlDatabase>
#include <vector>

namespace services {

using db::WorkerIdentity;
using db::WorkerUnitRow;
using OverviewItem = db::InstalmentItem; // an open garnishment order or a running service-debt item

inline constexpr int kOverviewMonths = 24;

// The stored rows of one month and kind (summed over the worker's units, which a move in the month makes two).
struct OverviewMonth {
    QString year;
    int month = 0;
    QString kind; // TUR
    core::Money geltop, kestop, net;
    core::Money employerCost; // GELTOP + the employer's insurance (SIGHD) and unemployment (ISSIZD) shares
};

struct OverviewChild {
    QString name;
    QDate birth;
    int age = 0; // on the day of the overview
    QString gender; // "E", "K"
};

struct WorkerOverview {
    QString error; // a failed read; the parts read before it stay
    bool found = false; // the registry has the worker
    WorkerIdentity identity;
    std::vector<WorkerUnitRow> units;
    std::vector<OverviewMonth> months; // oldest first, then kind
    int leaveYear = 0;
    LeaveBalance leave;
    std::vector<OverviewItem> garnishments; // the open orders
    InstalmentTotals garnishmentTotals;
    std::vector<OverviewItem> serviceDebts; // the running items
    InstalmentTotals serviceDebtTotals;
    std::vector<OverviewChild> children;

    QString name() const { return identity.adi + u' ' + identity.soyadi; }
    // The months' sums of the four figures, in the order GELTOP, KESTOP, NET, employer's cost.
    OverviewMonth totals() const;
};

// The worker's overview with the latest `months` stored months (months that have a payroll row of any kind;
// every kind of those months), the leave balance of `leaveYear`, ages on `today`.
WorkerOverview workerOverview(const QSqlDatabase& database, int pkayno, int months, int leaveYear, const QDate& today);

// The message when the registry has no such worker.
QString workerNotFound(int pkayno);

} // namespace services
