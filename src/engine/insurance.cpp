/*
 * Computes the insurance side of a payroll line. insuranceExemptParts splits meal and allowances
 * into insurable and exempt parts, and SSKMATRAHHESAPLA adds the flagged insurable items into a
 * base. applyStatus caps that base, applies the worker's status and prorates it together with the
 * reduction from taxReduction. premiums prices a given base.
 */
#include "engine/insurance.h"

namespace engine {

using core::YUVARLA1;

namespace {
    constexpr Rate mealShare = Rate::fromUnits(23'650'000); // 23.65 %
    constexpr Rate childShare = Rate::fromUnits(2'000'000); // 2 %
    constexpr Rate familyShare = Rate::fromUnits(10'000'000); // 10 %
    constexpr Rate floorShortfallPremium = Rate::fromUnits(37'000'000); // 37 %
    constexpr Money thirty = Money::lira(30);
} // namespace

ExemptParts insuranceExemptParts(char sdur, const Meal& meal, Money yg, const FamilyAllowances& family, Money stab)
{
    ExemptParts out;
    // Under '1' the exempt parts are measured from the floor STAB. Example: STAB 20,000 gives
    // 4,730 × 15 / 30 = 2,365 exempt meal for 15 meal days, so a YEMTUT of 3,000 leaves 635
    // insurable.
    if (sdur == '1') {
        if (!meal.yemtut.isZero()) {
            const Money exemptMeal = core::mulDiv(YUVARLA1(stab * mealShare), yg, thirty);
            out.insurableMeal = meal.yemtut >= exemptMeal ? meal.yemtut - exemptMeal : Money {};
        }
        if (!family.children().isZero()) {
            out.exemptChild = YUVARLA1(stab * childShare);
            // All or nothing: an exempt part larger than the allowance it is taken from becomes
            // zero, so the whole allowance stays insurable.
            if (out.exemptChild > family.children()) {
                out.exemptChild = Money {};
            }
        }
        if (!family.aileyrd.isZero()) {
            out.exemptFamily = YUVARLA1(stab * familyShare);
            if (family.aileyrd < out.exemptFamily) {
                out.exemptFamily = Money {};
            }
        }
    } else if (sdur == '2') {
        // Under '2' the insurable meal is 23.65 % of the meal itself.
        out.insurableMeal = YUVARLA1(meal.yemtut * mealShare);
        // The two child allowances at 2 % each, summed before the one rounding.
        out.exemptChild = YUVARLA1((family.cocyrd + family.cocyrd1) * childShare);
        out.exemptFamily = YUVARLA1(family.aileyrd * familyShare);
    }
    return out;
}

Money SSKMATRAHHESAPLA(const EarningTypes& types, const Unit& unit, const InstitutionSwitches& institution,
    Money fazmes, const Wage& wage, const ExemptParts& exempt, const FamilyAllowances& family,
    const SlotAmounts& slotList)
{
    EarningItems items;
    items.wage = wage.insurableWage;
    items.meal = unit.mtur == 'S' ? Money {} : exempt.insurableMeal;
    // The family and child items enter the base less their exempt parts.
    items.family = family.aileyrd - exempt.exemptFamily;
    items.child = family.children() - exempt.exemptChild;
    items.kaz = slotList;
    const Money start = institution.fmSskMat ? fazmes : Money {};
    return start + sumFlagged(types, &EarningType::sig, items);
}

TaxReduction taxReduction(const Worker& w, const LegalRates& legal)
{
    TaxReduction out { legal.indirim, Money {} };
    // Disability degrees 1 to 3 add their own deduction. Any other degree leaves only the general
    // deduction and a zero disability part.
    if (w.sakder >= 1 && w.sakder <= 3) {
        out.disability = legal.sakder[static_cast<std::size_t>(w.sakder - 1)];
        out.reduction = legal.indirim + out.disability;
    }
    return out;
}

InsuranceBase applyStatus(Money base, const Worker& w, const LegalRates& legal, Money reduction)
{
    InsuranceBase out { base, Money {}, Money {}, reduction };
    if (out.sskmatrah > legal.stav) {
        out.sskmatrah = legal.stav;
    }
    switch (w.durum) {
    case '1':
        // Status '1' raises the base to the floor and charges 37 % on the gap. For example, 18,000
        // against a floor of 20,000 gives 740.
        if (out.sskmatrah < legal.stab) {
            out.kanek = YUVARLA1((legal.stab - out.sskmatrah) * floorShortfallPremium);
            out.sskmatrah = legal.stab;
        }
        break;
    case '2':
        if (out.sskmatrah > legal.stab) {
            const Rate share = w.gazi ? legal.shiGazi : legal.shi;
            // Status '2' keeps the base above the floor. Its premium difference is negative, taken
            // on the gap at the employee unemployment and insurance shares.
            out.fark = YUVARLA1((legal.stab - out.sskmatrah) * (legal.issizI + share));
        }
        break;
    case '3':
        // Status '3' fixes the base at the floor, '4' at the ceiling and '5' at zero; any other
        // status keeps the capped base.
        out.sskmatrah = legal.stab;
        break;
    case '4':
        out.sskmatrah = legal.stav;
        break;
    case '5':
        out.sskmatrah = Money {};
        break;
    default:
        break;
    }
    // A non-zero RG prorates the base, kanek and the reduction by paid days over 30, so 20 days
    // turn 30,000 into 20,000. fark is left as it is.
    if (!w.rg.isZero()) {
        const Money paid = w.paidDays();
        const auto byDays = [&](Money m) { return core::mulDiv(m, paid, thirty); };
        out.sskmatrah = byDays(out.sskmatrah);
        out.kanek = YUVARLA1(byDays(out.kanek));
        out.reduction = YUVARLA1(byDays(out.reduction));
    }
    return out;
}

Premiums premiums(Money base, const Worker& w, const LegalRates& legal, const Unit& unit)
{
    Premiums out;
    // Veterans keep the ordinary employer share: SHDGAZI is shown but not charged.
    out.sighd = YUVARLA1(base * (unit.sigDestek ? legal.shd - legal.shdOran : legal.shd));
    out.sighi = YUVARLA1(base * (w.gazi ? legal.shiGazi : legal.shi));
    out.sigh = out.sighi + out.sighd;
    // Unemployment premiums are charged only to insured workers and stay zero otherwise.
    if (w.issig) {
        out.issizi = YUVARLA1(base * legal.issizI);
        out.issizd = YUVARLA1(base * legal.issizD);
        out.issiz = out.issizi + out.issizd;
    }
    return out;
}

} // namespace engine
