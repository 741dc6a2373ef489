/*
 * Loads everything one monthly run needs for a selection: institution, half-year rates, earning
 * and deduction setup, unions, the listed workers and their overtime, year-to-date sums and
 * orders. It then serves each worker's month inputs to the engine's HESAPLA. A failure or refusal
 * is kept in the object and stops the load. computeWithinRange and storedWageRefusal turn a worker
 * whose wage or amounts are out of range into a refusal text.
 */
#include "services/payroll/payroll_inputs.h"

#include "db/column_rules.h"
#include "db/payroll_input_rows.h"
#include "db/rate_rows.h"
#include "services/payroll/monthly_run.h"
#include "services/shell/calendar.h"

namespace services {

using core::Money;

PayrollInputs PayrollInputs::load(const QSqlDatabase& database, const Selection& s)
{
    PayrollInputs in;
    in.m_selection = s;
    // A month outside 1 to 12, or a year whose text is not four characters long, stops the load
    // before any query runs.
    if (s.month < 1 || s.month > 12 || s.year.size() != 4) {
        in.m_error = QStringLiteral("DİKKAT! Geçersiz bordro dönemi.");
        return in;
    }
    db::PayrollInputRows rows(database);
    db::Error error;
    in.m_context.institution = rows.institution(error);

    // The rates of the payroll month's half-year, whatever today's date is.
    const db::RateRows rates(database);
    // Each read runs only while the previous one succeeded: the tax rates after the legal rates,
    // and the legal rates after the institution.
    const std::optional<engine::LegalRates> legal = error.ok() ? rates.legal(s.year, halfYear(s.month), error) : std::nullopt;
    const std::optional<engine::TaxRates> tax = error.ok() ? rates.tax(s.year, halfYear(s.month), error) : std::nullopt;
    in.m_queries = 2;
    if (!error.ok()) {
        in.m_error = error.text();
        return in;
    }
    // A month without its rates would be stored with no premiums and no taxes: refuse it.
    const QString period = QStringLiteral("(%1 yılı %2. dönem)").arg(s.year, halfYear(s.month));
    // Legal rates whose four premium rates are all zero count as missing.
    if (!legal || (legal->shi.isZero() && legal->shd.isZero() && legal->issizI.isZero() && legal->issizD.isZero())) {
        in.m_error = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n%1").arg(period);
        in.m_refused = true;
        return in;
    }
    if (!tax) {
        in.m_error = QStringLiteral("LÜTFEN VERGİ ORANLARINI GİRİNİZ...\n%1").arg(period);
        in.m_refused = true;
        return in;
    }
    in.m_mealNormal = legal->yemek, in.m_mealContract = legal->yemek1;
    engine::RateLoad load = engine::ORANLAR(legal, tax);
    in.m_context.rates = load.rates;
    in.m_rateWarnings = load.warnings;

    // Types with HNO outside 1 to 14 are skipped. Names are kept only for HNO 5 to 14, at indexes
    // 0 to 9.
    for (const db::EarningTypeRow& t : rows.earningTypes(error)) {
        if (t.hno < 1 || t.hno > 14)
            continue;
        (t.normal ? in.m_normalTypes : in.m_contractTypes).hno(t.hno) = t.type;
        if (t.hno > 4)
            (t.normal ? in.m_names.normal : in.m_names.contract)[size_t(t.hno - 5)] = t.name;
    }
    const db::DeductionSlots deductions = rows.deductionSlots(error);
    for (size_t i = 0; i < deductions.active.size(); ++i) {
        in.m_context.deductionSlots[i] = deductions.active[i];
        in.m_names.deductions[i] = deductions.names[i];
    }
    in.m_unions = rows.unions(error);
    in.m_workers = rows.workers(payrollScope(s), s.sort, error, s.worker);
    in.m_overtime = rows.overtime(s.year, s.month, error);
    in.m_yearToDate = rows.yearToDate(s.year, s.month, error);
    in.m_garnishments = rows.garnishments(s.year, s.month, error);
    in.m_serviceDebts = rows.serviceDebts(error);
    in.m_queries += rows.statements();
    // Every read shares one error, so the text left here is that of the first read that failed.
    in.m_error = error.text();
    return in;
}

bool PayrollInputs::reloadWorker(const QSqlDatabase& database, size_t index, QString* error)
{
    if (index >= m_workers.size())
        return false;
    db::PayrollScope scope = payrollScope(m_selection);
    scope.unit = m_workers[index].bkod;
    db::Error e;
    std::vector<WorkerEntry> one = db::PayrollInputRows(database).workers(scope, m_selection.sort, e, m_workers[index].pkayno);
    // A successful query must return exactly one row. Any other count means the worker has left
    // the list.
    if (e.ok() && one.size() != 1)
        e = db::Error::other(QStringLiteral("DİKKAT! %1 artık bordroda değil.").arg(m_workers[index].adsoy));
    if (!e.ok()) {
        if (error)
            *error = e.text();
        return false;
    }
    // Only the entry at `index` is replaced. On any failure the list is left unchanged.
    m_workers[index] = std::move(one.front());
    return true;
}

// 'S' takes the meal rate of yemek1; every other MTUR takes the rate of yemek.
core::Money PayrollInputs::mealRate(char mtur) const { return mtur == 'S' ? m_mealContract : m_mealNormal; }

engine::MonthInputs PayrollInputs::monthInputs(const WorkerEntry& w) const
{
    engine::MonthInputs m;
    const auto overtime = m_overtime.constFind(db::unitWorkerKey(w.bkod, w.pkayno));
    if (overtime != m_overtime.cend())
        m.overtime = overtime.value();
    const auto u = m_unions.constFind(w.senkod);
    if (u != m_unions.cend())
        m.unionRow = u.value();
    m.yearToDate = m_yearToDate.value(w.pkayno);
    m.garnishmentOrders = m_garnishments.value(w.pkayno);
    m.serviceDebtOrders = m_serviceDebts.value(w.pkayno);
    return m;
}

engine::PayrollLine PayrollInputs::compute(const WorkerEntry& w) const
{
    return engine::HESAPLA(m_context, types(w.unit.mtur), w.unit, w.worker, monthInputs(w));
}

namespace {

    // A wage beyond what 64 bits hold is read as the end of the range; it has no other text.
    QString shownWage(Money wage)
    {
        // Values beyond half the int64 range in either direction are shown as the fixed text
        // instead of a number.
        const std::int64_t u = wage.units();
        return u > INT64_MAX / 2 || u < INT64_MIN / 2 ? QStringLiteral("çok büyük")
                                                      : QString::fromStdString(core::toTurkishText(wage));
    }

} // namespace

namespace {

    // A stored daily wage the rules refuse (written before they held, or by another program).
    bool wageFits(const WorkerEntry& w)
    {
        return db::checkColumnValue(*db::columnRule(QStringLiteral("ISCBORBIL"), QStringLiteral("YEVMIYE")),
            QVariant::fromValue(w.worker.yevmiye))
            .isEmpty();
    }

    QString outOfRange(const WorkerEntry& w)
    {
        return QStringLiteral(
            "DİKKAT! %1 %2 (PKAYNO %3): bordrosu hesaplanamıyor, tutarları sınırın dışında (Yevmiye %4). "
            "Bordro yazılmadı.")
            .arg(w.pkod, w.adsoy)
            .arg(w.pkayno)
            .arg(shownWage(w.worker.yevmiye));
    }

} // namespace

std::optional<engine::PayrollLine> PayrollInputs::computeWithinRange(
    const WorkerEntry& w, QString& refusal) const
{
    // A wage rejected by the column rule skips the calculation. An overflow, range or domain
    // exception from the calculation becomes the same refusal.
    if (wageFits(w)) {
        try {
            return compute(w);
        } catch (const std::overflow_error&) {
        } catch (const std::out_of_range&) {
        } catch (const std::domain_error&) {
        }
    }
    refusal = outOfRange(w);
    return std::nullopt;
}

// Runs the same wage check as computeWithinRange, but without computing anything, for lines
// computed earlier.
QString PayrollInputs::storedWageRefusal(const WorkerEntry& w) const { return wageFits(w) ? QString() : outOfRange(w); }

} // namespace services
