#pragma once
// The military service debt of a worker (screen TFRMASKBOR, command "military-debt"): the days of his
// service times the daily earning he chooses between the insurance floor and ceiling of the half-year he
// applies in, times the institution's rate; spread into monthly instalments it becomes one running
// service-debt item that the monthly run deducts like any other.
#include "core/money.h"
#include "core/period.h"
#include "engine/military_debt.h"
#include "services/shell/workspace.h"

#include <QDate>
#include <QString>
#include <optional>

namespace services {

inline const QString kMilitaryDebtText = QStringLiteral("ASKERLİK BORÇLANMASI");

struct MilitaryDebtRequest {
    int pkayno = 0;
    int days = 0; // entered; 0: counted from the dates
    QDate from, to; // the service, both days included
    QDate applied; // the application: its half-year gives the floor and the ceiling
    std::optional<core::Money> daily; // none: the floor
};

struct MilitaryDebtFigures {
    int pkayno = 0;
    QString name, ssn;
    QDate from, to, applied;
    int days = 0;
    core::Money floor, ceiling; // daily, of the half-year
    core::Money daily, rate, debt; // rate in percent
};

struct MilitaryDebtOutcome {
    MilitaryDebtFigures figures;
    QString refusal; // a rule refused it: the text to show; nothing computed
    Error error; // reading failed
    bool ok() const { return refusal.isEmpty() && error.ok(); }
};

MilitaryDebtOutcome computeMilitaryDebt(const Workspace& workspace, const MilitaryDebtRequest& request);

// The instalments as the monthly run will deduct them; `refusal` says why there are none.
std::optional<engine::InstalmentPlan> planMilitaryDebt(core::Money debt, int count, core::Period start, QString& refusal);

struct MilitaryDebtSave {
    int harno = 0; // the item written
    engine::InstalmentPlan plan;
    QString refusal; // nothing written
    Error error; // nothing written
    QString note; // written, but the institution deducts service debts by hand
    bool ok() const { return refusal.isEmpty() && error.ok(); }
};

// One running service-debt item (HIZBOR) from the first of the start month, its total the debt and its
// instalment the plan's, with its audit row in one unit of work.
MilitaryDebtSave saveMilitaryDebt(const Workspace& workspace, const MilitaryDebtFigures& figures, int count, core::Period start);

// PTANIM.ABORAN.
core::Money militaryDebtRate(const Workspace& workspace, Error& error);

} // namespace services
