#include "engine/insurance.h"

namespace engine {

using core::YUVARLA1;

ExemptParts insuranceExemptParts(char sdur, const Meal& meal, Money yg, const FamilyAllowances& family, Money stab)
{
    ExemptParts out;
    if (sdur == '1') {
        if (!meal.yemtut.isZero()) {
            const Money exemptMeal = Money::fromLongDouble(
                YUVARLA1(stab * 0.2365L).toLongDouble() / 30 * yg.toLongDouble());
            out.insurableMeal = meal.yemtut >= exemptMeal ? meal.yemtut - exemptMeal : Money {};
        }
        if (!family.children().isZero()) {
            out.exemptChild = YUVARLA1(stab * 0.02L);
            if (out.exemptChild > family.children()) {
                out.exemptChild = Money {};
            }
        }
        if (!family.aileyrd.isZero()) {
            out.exemptFamily = YUVARLA1(stab * 0.1L);
            if (family.aileyrd < out.exemptFamily) {
                out.exemptFamily = Money {};
            }
        }
    } else if (sdur == '2') {
        out.insurableMeal = YUVARLA1(meal.yemtut * 0.2365L);
        out.exemptChild = YUVARLA1(
            Money::fromLongDouble(family.cocyrd.toLongDouble() * 0.02L + family.cocyrd1.toLongDouble() * 0.02L));
        out.exemptFamily = YUVARLA1(family.aileyrd * 0.1L);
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
    items.family = family.aileyrd - exempt.exemptFamily;
    items.child = family.children() - exempt.exemptChild;
    items.kaz = slotList;
    const Money start = institution.fmSskMat ? fazmes : Money {};
    return start + sumFlagged(types, &EarningType::sig, items);
}

TaxReduction taxReduction(const Worker& w, const LegalRates& legal)
{
    TaxReduction out { legal.indirim, Money {} };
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
        if (out.sskmatrah < legal.stab) {
            out.kanek = YUVARLA1((legal.stab - out.sskmatrah) * 0.37L);
            out.sskmatrah = legal.stab;
        }
        break;
    case '2':
        if (out.sskmatrah > legal.stab) {
            const Rate share = w.gazi ? legal.shiGazi : legal.shi;
            out.fark = YUVARLA1((legal.stab - out.sskmatrah) * (legal.issizI + share));
        }
        break;
    case '3':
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
    if (!w.rg.isZero()) {
        const long double paid = w.paidDays().toLongDouble();
        const auto byDays = [&](Money m) { return Money::fromLongDouble(m.toLongDouble() / 30 * paid); };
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
    if (w.issig) {
        out.issizi = YUVARLA1(base * legal.issizI);
        out.issizd = YUVARLA1(base * legal.issizD);
        out.issiz = out.issizi + out.issizd;
    }
    return out;
}

} // namespace engine
