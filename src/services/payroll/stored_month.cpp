/*
 * Reads the stored salary totals of a month once into a hash keyed by unit and worker, compares
 * the freshly computed lines with them in memory, and turns the outcome into the screen's status
 * text.
 */
#include "services/payroll/stored_month.h"

#include "services/payroll/monthly_run.h"

#include <QSet>

namespace services {

StoredMonth readStoredMonth(const QSqlDatabase& database, const Selection& selection)
{
    StoredMonth out;
    db::Error error;
    out.rows = db::PayrollRows(database).storedAmounts(payrollScope(selection), error);
    if (!error.ok())
        out.error = error.text();
    return out;
}

MonthState compareWithStored(const StoredMonth& stored, const std::vector<WorkerEntry>& workers,
    const std::vector<engine::PayrollLine>& lines)
{
    MonthState state;
    state.storedRows = static_cast<int>(stored.rows.size());
    // With no stored rows the state stays NeverStored, however many workers are computed now.
    if (stored.rows.isEmpty())
        return state;
    QSet<qint64> seen;
    // Workers and lines pair by index up to the shorter list. A worker differs when it is absent
    // from the store, or when its gross, deduction total or net is not equal.
    for (size_t i = 0; i < workers.size() && i < lines.size(); ++i) {
        const qint64 key = db::unitWorkerKey(workers[i].bkod, workers[i].pkayno);
        seen.insert(key);
        const auto it = stored.rows.constFind(key);
        const engine::PayrollLine& l = lines[i];
        if (it == stored.rows.constEnd() || it->geltop != l.geltop || it->kestop != l.kestop || it->net != l.net)
            ++state.differing;
    }
    // A stored worker no longer listed.
    for (auto it = stored.rows.constBegin(); it != stored.rows.constEnd(); ++it)
        if (!seen.contains(it.key()))
            ++state.differing;
    // Example: two workers with new amounts plus one stored worker no longer listed give differing
    // 3 and Changed.
    state.kind = state.differing == 0 ? MonthState::Kind::Stored : MonthState::Kind::Changed;
    return state;
}

QString monthStateText(const MonthState& state)
{
    switch (state.kind) {
    case MonthState::Kind::NeverStored: return QStringLiteral("Kaydedilmedi");
    case MonthState::Kind::Stored: return QStringLiteral("Kayıtlı");
    case MonthState::Kind::Changed: return QStringLiteral("Kayıttan sonra değişti: %1 işçi").arg(state.differing);
    }
    return {};
}

} // namespace services
