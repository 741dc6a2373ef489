/*
 * Works out one worker's deductions: garnishment, service debt, union dues, private pension and
 * special deductions. Garnishment and service debt each come either from an automatic calculation
 * over open orders or from the amount stored on the worker, chosen by an institution switch. Only
 * the automatic path fills the store values and the payment flag, which tell the run what to write
 * back. All functions are pure: each works only on the values passed in.
 */
#include "engine/deductions.h"

#include <algorithm>
#include <cmath>

namespace engine {

using core::YUVARLA1;

namespace {
    // The instalment, but not more than remains; a total lowered below what was already deducted
    // gives nothing rather than a refund through the payroll.
    Money instalment(Money kestut, Money remaining)
    {
        // For example, an instalment of 500 with 300 remaining gives 300; with -100 remaining it
        // gives 0.
        const Money amount = kestut > remaining ? remaining : kestut;
        return core::max(amount, Money {});
    }
} // namespace

Garnishment ICRAHESAPLA(const std::vector<GarnishmentOrder>& openOrders)
{
    Garnishment out;
    // Only the open order with the lowest HARNO is served; the others wait until it is closed.
    const auto first = std::min_element(openOrders.begin(), openOrders.end(),
        [](const GarnishmentOrder& a, const GarnishmentOrder& b) { return a.harno < b.harno; });
    // No order, a non-positive HARNO or a non-positive total gives an empty result with no order
    // served.
    if (first == openOrders.end() || first->harno <= 0 || first->tutar <= Money {}) {
        return out;
    }
    out.orderServed = first->harno;
    // A zero instalment still marks the order as served, but the amount stays zero and no payment
    // is written.
    if (first->kestut > Money {}) {
        out.amount = instalment(first->kestut, first->tutar - first->alreadyDeducted);
    }
    out.storeIcra = out.amount;
    out.writePayment = out.amount > Money {};
    return out;
}

Garnishment garnishment(const Worker& w, const InstitutionSwitches& institution,
    const std::vector<GarnishmentOrder>& openOrders)
{
    if (institution.garnishmentAutomatic) {
        return ICRAHESAPLA(openOrders);
    }
    Garnishment out;
    out.amount = w.icra;
    return out;
}

ServiceDebt HBORHESAPLA(const std::vector<ServiceDebtOrder>& openOrders, Money deductedThisYear)
{
    Money total, kes;
    // Orders are not served one at a time: their instalments are added into one, capped by the
    // total of all orders less this year's deductions.
    for (const auto& order : openOrders) {
        total += order.tutar;
        kes += order.kestut;
    }
    ServiceDebt out;
    if (kes > Money {}) {
        out.amount = instalment(kes, total - deductedThisYear);
    }
    out.storeHizbor = out.amount;
    return out;
}

ServiceDebt serviceDebt(const Worker& w, const InstitutionSwitches& institution,
    const std::vector<ServiceDebtOrder>& openOrders, Money deductedThisYear)
{
    if (institution.serviceDebtAutomatic) {
        return HBORHESAPLA(openOrders, deductedThisYear);
    }
    ServiceDebt out;
    out.amount = w.hizbor;
    return out;
}

UnionDues unionDues(const Worker& w, const std::optional<UnionRow>& row, const Unit& unit, const LegalRates& legal)
{
    UnionDues out;
    if (!w.sendika || !row) {
        return out;
    }
    out.senad = row->name;
    // The union's rate is rounded to a whole number before use.
    const std::int64_t r = std::llround(row->orn);
    if (unit.mtur == 'S' || unit.mtur == 'B' || row->htur == 'S') {
        // The rate is applied to ten times TAK, so a rate of 2 gives a fifth of TAK.
        out.sentut = core::mulDiv(legal.tak, 10 * r, 100);
    } else {
        out.sentut = core::mulDiv(w.yevmiye, r, 100);
    }
    const Money paid = w.paidDays();
    const Money thirty = Money::lira(30);
    // Only unions computed per paid day ('G') are prorated: 20 paid days give two thirds of the
    // dues.
    if (row->hesap == 'G' && paid < thirty) {
        out.sentut = core::mulDiv(out.sentut, paid, thirty);
    }
    out.sentut = YUVARLA1(out.sentut);
    return out;
}

Money BESHESAPLA(const Worker& w, Money sskmatrah)
{
    if (!w.bes) {
        return {};
    }
    // BESORAN is a percentage.
    return core::YUVARLA(core::mulDiv(w.besoran, sskmatrah, Money::lira(100)));
}

SpecialDeductions specialDeductions(const Worker& w, const SpecialDeductionSlots& slotList)
{
    SpecialDeductions out;
    for (std::size_t h = 0; h < slotList.size(); ++h) {
        // Only switched-on slots take the worker's amount; the others stay zero and add nothing to
        // the total.
        if (slotList[h]) {
            out.amounts[h] = w.kes[h];
            out.total += w.kes[h];
        }
    }
    return out;
}

} // namespace engine
