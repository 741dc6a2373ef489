/*
 * Turns the active earning types and a worker's inputs into the earning amounts of a payroll line.
 * KAZDEGERAL picks each extra slot's amount and day basis, and scaleSlots then multiplies by the
 * matching day count and rounds. The wage, family and meal functions give the fixed items.
 * sumFlagged adds any of these items into a base, chosen by one flag of the earning type.
 */
#include "engine/earnings.h"

namespace engine {

using core::YUVARLA1;

namespace {
    // Day counts are held as Money, so these limits are Money values too.
    const Money thirty = Money::lira(30);
    const Money twentyNine = Money::lira(29);

    std::size_t index(int n) { return static_cast<std::size_t>(n); }
} // namespace

Slots KAZDEGERAL(const EarningTypes& types, const Worker& w)
{
    Slots slotList {};
    for (int n = 0; n < 10; ++n) {
        const auto& type = types.hno(n + 5);
        if (!type) {
            continue;
        }
        Slot& s = slotList[index(n)];
        // A fixed-amount type pays its KAZ1 only when the worker's KAZS flag for the slot is set;
        // otherwise, or for any other kind, the amount stays zero.
        if (type->tur == 'S' && w.kazs[index(n)]) {
            s.amount = type->kaz1;
        } else if (type->tur == 'D') {
            s.amount = w.kazd[index(n)];
        }
        // Monthly slots keep the blank day kind, so scaleSlots only rounds them.
        if (type->ag == 'G' || type->ag == 'S') {
            s.dayKind = type->ag;
            s.dayBasis = type->gt;
        }
    }
    return slotList;
}

bool dailyFamilyAllowances(const EarningTypes& types)
{
    const auto daily = [&](int hno) { return types.hno(hno) && types.hno(hno)->ag == 'G'; };
    return daily(3) || daily(4);
}

SlotAmounts scaleSlots(const Slots& slotList, const Worker& w)
{
    const Money paid = w.paidDays();
    // A 31-day month, and any fraction above 29, pays 30 days.
    const Money workingDays = paid <= twentyNine ? paid : thirty;
    SlotAmounts out {};
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        const Slot& s = slotList[i];
        Money amount = s.amount;
        // An hourly slot with any basis but 'D' matches no branch and keeps its amount.
        if (s.dayKind == 'G' && s.dayBasis == 'C') {
            amount = s.amount * workingDays;
        } else if (s.dayKind == 'G' && s.dayBasis == 'D') {
            amount = s.amount * w.kg[i];
        } else if (s.dayKind == 'G' && s.dayBasis == 'Y') {
            amount = s.amount * w.yg;
        } else if (s.dayKind == 'S' && s.dayBasis == 'D') {
            // Hours of the slot at a fixed 8-hour day, a tenth of the hourly wage per counted unit.
            amount = core::mulDiv(w.kg[i], w.yevmiye, Money::lira(8 * 10));
        }
        out[i] = YUVARLA1(amount);
    }
    return out;
}

Wage wageAndSeniority(const Worker& w)
{
    Wage out;
    out.yevtut = YUVARLA1(w.paidDays() * w.yevmiye);
    // Seniority pay is KIDORAN × KIDEM × paid days, and only when KIDORAN is positive.
    if (w.kidoran > Money {}) {
        out.kidtut = YUVARLA1(core::product(w.kidoran, w.kidem, w.paidDays()));
    }
    // SG days, not paid days, price the wage for insurance, and seniority pay is added on top.
    out.insurableWage = YUVARLA1(w.sg * w.yevmiye + out.kidtut);
    return out;
}

FamilyAllowances familyAllowances(const Worker& w, const LegalRates& legal, bool daily)
{
    const Money paid = w.paidDays();
    const auto byDays = [&](Money m) { return core::mulDiv(m, paid, thirty); };
    FamilyAllowances out;
    // The spouse allowance is paid only for marital status 'E' with ESI 'H'.
    if (w.mhali == 'E' && w.esi == 'H') {
        out.aileyrd = legal.ayrdp;
    }
    if (daily) {
        out.aileyrd = byDays(out.aileyrd);
    }
    // Child allowances are the per-child rates times COC1 and COC2, for status 'E' or 'D'.
    if (w.mhali == 'E' || w.mhali == 'D') {
        out.cocyrd = legal.cyrdp1 * w.coc1;
        out.cocyrd1 = legal.cyrdp2 * w.coc2;
    }
    if (daily) {
        out.cocyrd = byDays(out.cocyrd);
        out.cocyrd1 = byDays(out.cocyrd1);
    }
    // With ACOCYRD off, all three are zeroed after any day scaling.
    if (!w.acocyrd) {
        out.aileyrd = out.cocyrd = out.cocyrd1 = Money {};
    }
    out.aileyrd = YUVARLA1(out.aileyrd);
    out.cocyrd = YUVARLA1(out.cocyrd);
    out.cocyrd1 = YUVARLA1(out.cocyrd1);
    out.total = out.aileyrd + out.cocyrd + out.cocyrd1;
    return out;
}

Meal mealAllowance(const Worker& w, const LegalRates& legal, const Unit& unit)
{
    Meal out;
    // Contracted units ('S') take the rate YEMEK1.
    out.rate = unit.mtur == 'S' ? legal.yemek1 : legal.yemek;
    out.yemtut = YUVARLA1(w.yg * out.rate);
    return out;
}

Money sumFlagged(const EarningTypes& types, bool EarningType::*flag, const EarningItems& items)
{
    Money sum;
    for (int hno = 1; hno <= 14; ++hno) {
        const auto& type = types.hno(hno);
        // The member pointer picks the base (sig, gv, ind or dv). Inactive types and types with
        // the flag off add nothing.
        if (!type || !((*type).*flag)) {
            continue;
        }
        switch (hno) {
        case 1:
            sum += items.wage;
            break;
        case 2:
            sum += items.meal;
            break;
        case 3:
            sum += items.family;
            break;
        case 4:
            sum += items.child;
            break;
        // HNO 5..14 map to kaz[0..9].
        default:
            sum += items.kaz[index(hno - 5)];
        }
    }
    return sum;
}

} // namespace engine
