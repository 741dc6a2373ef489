#pragma once
// Storing a payroll of any kind (salary, difference, bonus, overtime): the guards, the rows, the rows of
// workers no longer listed and the audit row, as one unit of work. The guards run inside the unit that
// writes, and a row that carries a voucher number is never rewritten, so a voucher booked from another
// workstation while the run computes is seen and refused.
#include "db/payroll_rows.h"
#include "services/progress.h"

#include <functional>

namespace services {

// One row to store: its unit and worker, its values by ISCMAAS column, and what else the row changes in
// the same unit of work (order balances and the like).
struct PayrollRowWrite {
    int bkod = 0;
    int pkayno = 0;
    QString label; // code and name, to name the worker in a failure
    db::RowValues values;
    std::function<QString(QSqlDatabase&)> alsoWrite;
};

struct PayrollWriteRequest {
    db::PayrollScope scope;
    bool replaceExisting = false; // the clerk answered Yes to the question of a stored month
    QString monthName; // "MART": the question names the month
    // Writes the audit row inside the unit of work: kind "Y" new, "D" replaced.
    std::function<QString(QSqlDatabase&, const QString& kind)> audit;
    // Rows written so far; a stop request rolls everything back (status Stopped).
    Progress progress;
    // Runs after the guards, inside the unit of work, before the first row is written.
    std::function<void()> afterGuards;
    // The salary payroll refuses a month once a later one is stored; a special payroll of an earlier
    // month may still be made.
    bool laterMonthGuard = true;
    // Rows of the scope not written again are removed (workers no longer listed). A recomputation of
    // the stored rows keeps them: a row added meanwhile elsewhere is not lost.
    bool removeUnwritten = true;
};

struct PayrollWriteOutcome {
    enum class Status { Written, NeedsConfirmation, Refused, Failed, Stopped };
    Status status = Status::Failed;
    QString message;
    QString auditKind; // "Y" or "D"
    int rows = 0;
};

// The rows come from `produce`, called once per row index from 0 to count-1 inside the unit of work.
PayrollWriteOutcome writePayroll(QSqlDatabase database, const PayrollWriteRequest& request, int count,
    const std::function<PayrollRowWrite(int)>& produce);

// The guards' messages.
QString laterMonthMessage();
QString bookedVoucherMessage(qint64 yevno);
QString busyMonthMessage();
// The same, naming the month and the unit that another workstation is writing.
QString busyMonthMessage(const db::PayrollScope& scope, const QString& monthName);

} // namespace services
