/*
 * Computes a worker's military service debt, splits it into monthly instalments and saves it as
 * one service-debt item. computeMilitaryDebt checks the worker, the days (entered or counted from
 * the dates), the application date, the floor and ceiling of the application's half-year and the
 * rate, in that order, stopping at the first refusal or read failure. The engine then checks the
 * daily earning against the bounds and gives the debt. saveMilitaryDebt takes those figures, plans
 * the instalments through planMilitaryDebt and writes the item through ServiceDebtSource, adding
 * notes where the monthly run's deductions will not follow the plan.
 */
#include "services/personnel/military_debt.h"

#include "core/decimal_text.h"
#include "db/military_debt_rows.h"
#include "db/rate_rows.h"
#include "services/definitions/institution.h"
#include "services/personnel/children.h"
#include "services/personnel/service_debt.h"

namespace services {

using core::Money;

namespace {

    // Copies the fields one by one; it is only called with dates already checked as valid.
    engine::CivilDate civil(const QDate& d) { return { d.year(), d.month(), d.day() }; }

    QString amountText(Money m) { return QString::fromStdString(core::writeMoney(m)); }

} // namespace

Money militaryDebtRate(const Workspace& workspace, Error& error)
{
    Money rate;
    error = db::militaryDebtRate(workspace, rate);
    return rate;
}

MilitaryDebtOutcome computeMilitaryDebt(const Workspace& workspace, const MilitaryDebtRequest& request)
{
    MilitaryDebtOutcome out;
    MilitaryDebtFigures& f = out.figures;
    // The request is echoed into the figures before any check, so a refused outcome still carries
    // what was entered.
    f.pkayno = request.pkayno;
    f.from = request.from;
    f.to = request.to;
    f.applied = request.applied;
    QString error;
    const ServiceDebtWorker worker = serviceDebtWorker(workspace, request.pkayno, &error);
    if (!error.isEmpty()) {
        out.error = Error::other(error);
        return out;
    }
    // An empty name with no read error is taken as the worker not existing.
    if (worker.name.isEmpty()) {
        out.refusal = QStringLiteral("DİKKAT! %1 numaralı personel bulunamadı.").arg(request.pkayno);
        return out;
    }
    f.name = worker.name;
    f.ssn = worker.ssn;
    // Entered days take precedence; the dates are used only when days is 0 or less.
    if (request.days > 0) {
        f.days = request.days;
    } else {
        // Both dates must be valid, and serviceDays must give a count, otherwise the refusal below
        // names both ways of entering the service.
        const std::optional<int> days = request.from.isValid() && request.to.isValid()
            ? engine::serviceDays(civil(request.from), civil(request.to))
            : std::nullopt;
        if (!days) {
            out.refusal = QStringLiteral("DİKKAT! Askerlik başlangıç ve bitiş tarihlerini (bitiş başlangıçtan önce olmamalı) ya da gün sayısını giriniz.");
            return out;
        }
        f.days = *days;
    }
    if (!request.applied.isValid()) {
        out.refusal = QStringLiteral("DİKKAT! Başvuru tarihini giriniz.");
        return out;
    }
    const QString year = QString::number(request.applied.year());
    // Months 1 to 6 give half "1" and 7 to 12 give "2": an application on 15 July of a year reads
    // that year's second-half rates.
    const QString half = request.applied.month() <= 6 ? QStringLiteral("1") : QStringLiteral("2");
    db::Error e;
    const std::optional<engine::LegalRates> legal = db::RateRows(workspace).legal(year, half, e);
    if (!e.ok()) {
        out.error = e;
        return out;
    }
    // Missing rates and a zero or negative floor or ceiling share one refusal, since the engine
    // needs both bounds.
    if (!legal || legal->stab <= Money {} || legal->stav <= Money {}) {
        out.refusal = QStringLiteral("DİKKAT! %1 yılı %2. dönem için sigorta prime esas kazanç alt ve üst sınırı girilmemiş.").arg(year, half);
        return out;
    }
    f.rate = militaryDebtRate(workspace, e);
    if (!e.ok()) {
        out.error = e;
        return out;
    }
    // The daily floor is derived from the half-year's lower bound, and the daily earning defaults
    // to it when none was chosen.
    f.floor = engine::dailyInsuranceAmount(legal->stab);
    f.daily = request.daily.value_or(f.floor);
    engine::MilitaryDebt debt;
    switch (engine::militaryDebt(f.days, f.daily, legal->stab, legal->stav, f.rate, debt)) {
    case engine::MilitaryDebtRefusal::None: break;
    case engine::MilitaryDebtRefusal::NoDays: out.refusal = QStringLiteral("DİKKAT! Gün sayısı 0'dan büyük olmalı."); break;
    case engine::MilitaryDebtRefusal::NoRate:
        out.refusal = QStringLiteral("DİKKAT! Borçlanma oranı (Genel Tanımlar) 0'dan büyük olmalı.");
        break;
    // Both out-of-range cases give the same message, with the bounds the engine reported.
    case engine::MilitaryDebtRefusal::BelowFloor:
    case engine::MilitaryDebtRefusal::AboveCeiling:
        out.refusal = QStringLiteral("DİKKAT! Günlük kazanç %1 ile %2 arasında olmalı.").arg(amountText(debt.floor), amountText(debt.ceiling));
        break;
    }
    // These are copied after the switch in every case, so a refused outcome carries the engine's
    // bounds for the screen.
    f.floor = debt.floor;
    f.ceiling = debt.ceiling;
    f.debt = debt.debt;
    return out;
}

std::optional<engine::InstalmentPlan> planMilitaryDebt(Money debt, int count, core::Period start, QString& refusal)
{
    refusal.clear();
    // A count below 1 is refused here, before the engine is asked; an empty engine result means
    // the debt cannot be split into that many instalments.
    if (count < 1) {
        refusal = QStringLiteral("DİKKAT! Taksit sayısı 1 ya da daha çok olmalı.");
        return std::nullopt;
    }
    std::optional<engine::InstalmentPlan> plan = engine::instalmentPlan(debt, count, start.year(), start.month());
    if (!plan)
        refusal = QStringLiteral("DİKKAT! %1 borç %2 taksitte kesilemez; taksit sayısını azaltınız.").arg(amountText(debt)).arg(count);
    return plan;
}

MilitaryDebtSave saveMilitaryDebt(const Workspace& workspace, const MilitaryDebtFigures& figures, int count, core::Period start)
{
    MilitaryDebtSave out;
    // Only figures from a successful computation pass: a positive debt and a worker number.
    if (figures.debt <= Money {} || figures.pkayno <= 0) {
        out.refusal = QStringLiteral("DİKKAT! Önce borcu hesaplayınız.");
        return out;
    }
    const std::optional<engine::InstalmentPlan> plan = planMilitaryDebt(figures.debt, count, start, out.refusal);
    if (!plan)
        return out;
    out.plan = *plan;
    ServiceDebtSource source(workspace, workspace.session(), figures.pkayno);
    // The run deducts a worker's running items together (their instalments summed up to what remains of
    // them all), so with another item running the months differ from this item's plan.
    std::vector<Record> running;
    // The worker's existing items are read before the new one is saved, so this list never holds
    // the item written here.
    out.error = source.load(running);
    if (!out.error.ok())
        return out;
    Record r = source.blank();
    // The item starts on the first day of the start month, whatever day was chosen.
    r.setValue(QStringLiteral("BASTAR"), textOfDate(QDate(start.year(), start.month(), 1)));
    r.setValue(QStringLiteral("ACIK"), kMilitaryDebtText);
    r.setValue(QStringLiteral("TUTAR"), moneyValue(figures.debt));
    r.setValue(QStringLiteral("KESTUT"), moneyValue(plan->monthly));
    RecordChanges changes;
    changes.added.push_back(r);
    out.error = source.save(changes);
    if (!out.error.ok())
        return out;
    // The item number is taken from the added record after save.
    out.harno = changes.added.front().value(QStringLiteral("HARNO")).toInt();
    QStringList notes;
    InstitutionData settings;
    // The manual-deduction note is added only when the institution settings load and HBORKESDUR is
    // not "O"; if they fail to load, no note is added.
    if (loadInstitution(workspace, settings).ok()
        && settings.values.value(QStringLiteral("HBORKESDUR")).toString().trimmed() != QLatin1String("O"))
        notes << QStringLiteral("Hizmet borçlanması kesintisi Genel Tanımlar'da elle girilecek şekilde: aylık bordro taksiti "
                                "kendiliğinden kesmez.");
    if (!running.empty())
        notes << QStringLiteral("Personelin devam eden başka hizmet borçlanması var: bordro taksitleri birlikte keser, aylar "
                                "bu plandan farklı olur.");
    // Notes are joined one per line; with none the note stays empty.
    out.note = notes.join(u'\n');
    return out;
}

} // namespace services
