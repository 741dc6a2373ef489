/*
 * Builds one difference-payroll line from the entered differences. The unrounded wage, meal and
 * slot differences form the insurance base. The rounded wage and meal, plus the slots, form the
 * gross from which the income-tax base, stamp tax and NET follow.
 */
#include "engine/difference.h"

namespace engine {

using core::YUVARLA1;

SpecialLine differenceLine(const DifferenceInputs& in, const SpecialContext& c, const DifferenceSwitches& s, const RateSet& rates)
{
    SpecialLine line;
    Money slots;
    for (const Money& k : in.kaz)
        slots += k;
    const Money yevtut = in.yevmiye * in.days;
    // With mealByDays the meal difference is per meal day, so 10 over 20 meal days gives 200;
    // otherwise YEMEK is taken as the whole difference.
    const Money yemtut = s.mealByDays ? in.yemek * in.mealDays : in.yemek;
    if (s.insurance) {
        line.sskmatrah = yevtut + yemtut + slots;
        // Only the unemployment-insurance flag comes from the context; the rest of this fresh
        // Worker stays at its defaults.
        Worker w;
        w.issig = c.unemploymentInsured;
        // No ceiling, no floor, no veteran or support rates on a difference.
        line.premiums = premiums(line.sskmatrah, w, rates.legal, Unit {});
    }
    switch (s.unionDues) {
    // A daily difference of 100 over 12 days gives 1,200 / 30 = 40 in dues.
    case DifferenceUnion::ByDays: line.sendika = YUVARLA1(core::mulDiv(in.yevmiye * in.days, 1, 30)); break;
    case DifferenceUnion::Own: line.sendika = in.ownUnion; break;
    case DifferenceUnion::Off: break;
    }
    line.yevtut = YUVARLA1(yevtut);
    line.yemtut = YUVARLA1(yemtut);
    line.extras = slots;
    // Built from the rounded wage and meal, so it can differ from sskmatrah by the rounding.
    const Money gross = line.yevtut + line.yemtut + slots;
    const Premiums& p = line.premiums;
    line.geltop = gross + p.sighd + p.issizd;
    line.gvmat = gross - p.sighi - p.issizi;
    const BracketTax t = GELIRVERGISI(line.gvmat, c.cumulativeTaxBase, c.mtur, rates.tax);
    line.gelver = YUVARLA1(t.tax);
    line.gvor = t.rate;
    line.dvmat = gross;
    line.damver = YUVARLA1(gross * rates.tax.dver);
    line.exemption = exemptionShare(line.gelver, line.damver, c.exemption);
    // Both the employee and employer premium shares are deducted, and geltop already added the
    // employer shares, so those cancel out of NET.
    line.kestop = line.exemption.gelverkes + line.exemption.damverkes + in.kes1 + p.sigh + p.issiz + line.sendika;
    line.net = line.geltop - line.kestop;
    return line;
}

} // namespace engine
