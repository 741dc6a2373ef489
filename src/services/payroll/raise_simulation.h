#pragma once
// The daily wages of the units and a raise tried on the month's payroll before it is written: the new
// daily wage of each chosen worker (a percent as "Artış Yap" rounds it, an amount per day, a floor), the
// month computed by the monthly engine with it, and the old and new figures per worker, per unit and in
// total. Only applyRaise writes, the new wages with their audit rows in one unit of work.
#include "services/payroll/payroll_inputs.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace services {

// One line of the daily wage list.
struct WageRow {
    int pkayno = 0;
    int bkod = 0;
    QString pkod, adsoy, birim, pozisyon;
    int ukod = 0;
    core::Money kidem; // seniority in years
    core::Money yevmiye;
    // The month's wage of the list: YEVMIYE x 30, the monthly wage the program's forms use for a daily wage
    // (as the severance form's "Yevmiye Tutarı"); the list is of no month, so no days or earnings enter.
    core::Money aylik() const { return yevmiye * 30; }
};

// The active workers of `unit` (0: every active unit) in the unit's order and then by code. Empty with
// `error` set when the read fails.
std::vector<WageRow> wageList(const QSqlDatabase& database, int unit, QString* error);

// What a raise is. Rate and amount may both be given: the percent first, then the amount.
struct RaiseTerms {
    std::optional<core::Money> rate; // percent, as "Artış Yap" takes it (not below -100)
    std::optional<core::Money> amount; // per day, in kuruş, not negative
    std::optional<core::Money> floor; // no new daily wage below it
    std::vector<int> units; // BKOD; empty: every unit
    std::vector<int> positions; // UKOD; empty: every position

    bool covers(int bkod, int ukod) const;
    // The new daily wage of `old`: raised(old, rate) + amount, then at least the floor, to the kuruş. A worker
    // with no daily wage is not paid by the day and keeps none.
    core::Money newWage(core::Money old) const;
};

// Reads the typed values of a raise (empty texts are absent); the first problem, empty when all is well.
QString readRaiseTerms(const QString& rate, const QString& amount, const QString& floor, RaiseTerms& terms);

// Gross, net and the employer's cost (gross + employer insurance and unemployment shares) of a line.
struct WageFigures {
    core::Money geltop, net, maliyet;
    WageFigures& operator+=(const WageFigures& o)
    {
        geltop += o.geltop;
        net += o.net;
        maliyet += o.maliyet;
        return *this;
    }
};

struct SimulatedWorker {
    int pkayno = 0, bkod = 0, ukod = 0;
    QString pkod, adsoy, birim;
    core::Money oldWage, newWage;
    WageFigures before, after;
};

struct SimulatedUnit {
    int bkod = 0;
    QString birim;
    int workers = 0;
    WageFigures before, after;
    core::Money monthly() const { return after.maliyet - before.maliyet; }
    core::Money yearly() const { return monthly() * 12; }
};

struct RaiseSimulation {
    QString error; // a failure or a refusal of the program's rules
    bool refused = false;
    std::vector<SimulatedWorker> workers; // the chosen workers in the run's order
    std::vector<SimulatedUnit> units; // in the order the workers meet them
    WageFigures before, after;
    core::Money monthly() const { return after.maliyet - before.maliyet; }
    core::Money yearly() const { return monthly() * 12; }
    bool ok() const { return error.isEmpty(); }
};

// The month of `month` (its year and month; its unit narrows the read when the terms name one unit)
// computed with the old and the new daily wages of the chosen workers. Writes nothing.
RaiseSimulation simulateRaise(const QSqlDatabase& database, const Selection& month, const RaiseTerms& terms);

struct RaiseApplied {
    QString error;
    bool refused = false;
    int changed = 0; // workers whose daily wage changed
    RaiseSimulation simulation; // what was applied
};

// The simulation, then its new daily wages written as "Artış Yap" writes them: through the unit's worker
// grid with an audit row per changed worker, every unit in one unit of work. With `shown` (what the screen
// showed the clerk) the raise is refused, nothing written, when the wages have changed since.
RaiseApplied applyRaise(QSqlDatabase database, Session& session, const Selection& month, const RaiseTerms& terms,
    const RaiseSimulation* shown = nullptr);

} // namespace services
