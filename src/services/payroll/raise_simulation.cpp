/*
 * Lists workers' wages, reads raise terms from the clerk's text, and simulates and applies a raise
 * of the daily wage. RaiseTerms decide which workers a raise covers and what each new wage is.
 * simulateRaise computes each covered worker's month with the old and the new wage, summing the
 * figures per unit and overall. A refusal for any single worker refuses the whole simulation.
 * applyRaise runs the simulation again and checks it against the one shown. It then writes the
 * changed YEVMIYE values through each unit's WorkerGridSource inside one unit of work.
 */
#include "services/payroll/raise_simulation.h"

#include "core/decimal_text.h"
#include "db/connection.h"
#include "db/payroll_input_rows.h"
#include "services/definitions/pick_lists.h"
#include "services/personnel/worker_grid.h"

#include <QHash>
#include <algorithm>

namespace services {

std::vector<WageRow> wageList(const QSqlDatabase& database, int unit, QString* error)
{
    QString listError;
    const PickLists lists = loadPickLists(database, &listError);
    // A failed pick list read returns no rows, with the error passed on.
    if (!listError.isEmpty()) {
        if (error)
            *error = listError;
        return {};
    }
    QHash<int, QString> positions;
    for (const CodeName& p : lists.positions)
        positions.insert(p.code, p.name);
    db::PayrollScope scope;
    scope.unit = unit;
    db::Error e;
    const std::vector<db::PayrollWorker> workers = db::PayrollInputRows(database).workers(scope, db::RowOrder::Code, e);
    // On success the caller's error is set empty, so an earlier message does not remain.
    if (error)
        *error = e.ok() ? QString() : e.text();
    if (!e.ok())
        return {};
    std::vector<WageRow> out;
    out.reserve(workers.size());
    for (const db::PayrollWorker& w : workers)
        out.push_back({ w.pkayno, w.bkod, w.pkod, w.adsoy, w.birim, positions.value(w.ukod), w.ukod, w.worker.kidem, w.worker.yevmiye });
    return out;
}

bool RaiseTerms::covers(int bkod, int ukod) const
{
    const auto listed = [](const std::vector<int>& codes, int code) {
        // An empty list admits every code: no units and positions {5} covers ukod 5 in any unit.
        return codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    return listed(units, bkod) && listed(positions, ukod);
}

core::Money RaiseTerms::newWage(core::Money old) const
{
    // A zero wage stays zero, so the floor does not raise a worker without a wage.
    if (old == core::Money())
        return old;
    // raised() with a zero rate still brings a wage of more decimals to the kuruş, as "Artış Yap" stores it.
    core::Money wage = raised(old, rate.value_or(core::Money())) + amount.value_or(core::Money());
    if (floor && wage < *floor)
        wage = *floor;
    return wage;
}

QString readRaiseTerms(const QString& rate, const QString& amount, const QString& floor, RaiseTerms& terms)
{
    // All three are cleared so that a blank field does not keep a value read before.
    terms.rate.reset();
    terms.amount.reset();
    terms.floor.reset();
    if (!rate.trimmed().isEmpty()) {
        core::Money r;
        if (const QString p = parseRaiseRate(rate, r); !p.isEmpty())
            return p;
        terms.rate = r;
    }
    // Amounts per day are in kuruş: a third decimal would be lost when the wage is stored.
    core::DecimalSyntax syntax;
    syntax.form = core::DecimalForm::TurkishOrDot;
    syntax.places = 2;
    syntax.wholeDigits = 9;
    for (const auto& [text, target, name] : { std::tuple { &amount, &terms.amount, QStringLiteral("Tutar") },
             std::tuple { &floor, &terms.floor, QStringLiteral("Alt sınır") } }) {
        if (text->trimmed().isEmpty())
            continue;
        const std::optional<core::Money> read = core::readMoney(text->trimmed().toStdString(), syntax);
        if (!read)
            return QStringLiteral("DİKKAT! %1 geçersiz: %2").arg(name, text->trimmed());
        *target = *read;
    }
    // A floor alone is not a raise.
    if (!terms.rate && !terms.amount)
        return QStringLiteral("DİKKAT! Artış oranı ya da günlük tutar girilmelidir.");
    return {};
}

namespace {

    WageFigures figuresOf(const engine::PayrollLine& line)
    {
        // The third figure is geltop plus the line's sighd and issizd.
        return { line.geltop, line.net, line.geltop + line.premiums.sighd + line.premiums.issizd };
    }

} // namespace

RaiseSimulation simulateRaise(const QSqlDatabase& database, const Selection& month, const RaiseTerms& terms)
{
    RaiseSimulation out;
    Selection s = month;
    // With exactly one unit the load is narrowed to it. Otherwise the selection's unit is loaded
    // and covers() filters.
    if (terms.units.size() == 1)
        s.unit = terms.units.front();
    const PayrollInputs inputs = PayrollInputs::load(database, s);
    if (!inputs.error().isEmpty()) {
        out.error = inputs.error();
        out.refused = inputs.refused();
        return out;
    }
    for (const WorkerEntry& w : inputs.workers()) {
        if (!terms.covers(w.bkod, w.ukod))
            continue;
        SimulatedWorker r { w.pkayno, w.bkod, w.ukod, w.pkod, w.adsoy, w.birim, w.worker.yevmiye, terms.newWage(w.worker.yevmiye), {}, {} };
        QString refusal;
        // The raised wage is computed only when the old one passes. refusal then holds the message
        // of whichever computation failed.
        const std::optional<engine::PayrollLine> before = inputs.computeWithinRange(w, refusal);
        std::optional<engine::PayrollLine> after;
        if (before) {
            WorkerEntry raisedEntry = w;
            raisedEntry.worker.yevmiye = r.newWage;
            // Refused as the run refuses a stored wage beyond the rules, so nothing shown is one it would not store.
            after = inputs.computeWithinRange(raisedEntry, refusal);
        }
        // One refused worker clears every list, so no partial result is shown.
        if (!before || !after) {
            out.error = refusal;
            out.refused = true;
            out.workers.clear();
            out.units.clear();
            return out;
        }
        r.before = figuresOf(*before);
        r.after = figuresOf(*after);
        // Units appear in the order their first worker comes in the list.
        auto unit = std::find_if(out.units.begin(), out.units.end(), [&](const SimulatedUnit& u) { return u.bkod == w.bkod; });
        if (unit == out.units.end()) {
            out.units.push_back({ w.bkod, w.birim, 0, {}, {} });
            unit = out.units.end() - 1;
        }
        ++unit->workers;
        unit->before += r.before;
        unit->after += r.after;
        out.before += r.before;
        out.after += r.after;
        out.workers.push_back(std::move(r));
    }
    return out;
}

RaiseApplied applyRaise(QSqlDatabase database, Session& session, const Selection& month, const RaiseTerms& terms,
    const RaiseSimulation* shown)
{
    RaiseApplied out;
    // Simulated again on current data, so the wages written are those the rules accept now.
    out.simulation = simulateRaise(database, month, terms);
    if (!out.simulation.ok()) {
        out.error = out.simulation.error;
        out.refused = out.simulation.refused;
        return out;
    }
    if (shown) {
        const auto same = [](const SimulatedWorker& a, const SimulatedWorker& b) {
            return a.pkayno == b.pkayno && a.bkod == b.bkod && a.oldWage == b.oldWage && a.newWage == b.newWage;
        };
        // The four-iterator std::equal also needs equal lengths. Only worker, unit and the two
        // wages are compared, not the computed figures.
        if (!std::equal(shown->workers.begin(), shown->workers.end(), out.simulation.workers.begin(), out.simulation.workers.end(), same)) {
            out.error = QStringLiteral("DİKKAT! Hesaplamadan sonra işçiler ya da yevmiyeleri değişti. Lütfen yeniden hesaplayınız.");
            out.refused = true;
            return out;
        }
    }
    QHash<int, QHash<int, core::Money>> wagesByUnit; // BKOD -> PKAYNO -> new wage
    for (const SimulatedWorker& w : out.simulation.workers)
        if (w.newWage != w.oldWage)
            wagesByUnit[w.bkod].insert(w.pkayno, w.newWage);
    if (wagesByUnit.isEmpty())
        return out;

    // One unit of work over every unit's grid: each grid's own unit joins it, and a failure of any
    // leaves every wage as it was.
    db::UnitOfWork work(database);
    if (!work.started()) {
        out.error = work.error();
        return out;
    }
    QList<int> units = wagesByUnit.keys();
    // Units are saved in ascending BKOD order.
    std::sort(units.begin(), units.end());
    int changed = 0;
    for (const int bkod : units) {
        const QHash<int, core::Money>& wages = wagesByUnit.value(bkod);
        WorkerGridSource source(database, session, bkod);
        std::vector<Record> rows;
        if (const db::Error e = source.load(rows); !e.ok()) {
            out.error = e.text();
            return out;
        }
        RecordChanges changes;
        for (const Record& row : rows) {
            // The grid loads every worker of the unit; those with no new wage are skipped.
            const auto wage = wages.constFind(row.value(QStringLiteral("PKAYNO")).toInt());
            if (wage == wages.constEnd())
                continue;
            Record after = row;
            after.setValue(QStringLiteral("YEVMIYE"), moneyValue(*wage));
            // A row whose stored value already equals the new wage adds no change.
            if (after != row)
                changes.changed.push_back({ row, after });
        }
        changed += static_cast<int>(changes.changed.size());
        if (const db::Error e = source.save(changes); !e.ok()) {
            out.error = e.text();
            // Save messages that begin with "DİKKAT" are the rules' refusals.
            out.refused = out.error.startsWith(QStringLiteral("DİKKAT"));
            return out;
        }
    }
    if (const QString e = work.commit(); !e.isEmpty()) {
        out.error = e;
        return out;
    }
    out.changed = changed;
    return out;
}

} // namespace services
