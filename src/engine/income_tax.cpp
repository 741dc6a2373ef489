#include "engine/income_tax.h"

namespace engine {

using core::YUVARLA1;

namespace {
    bool flatRule(Money k, char mtur, const TaxRates& tax)
    {
        return k < tax.ust[0] || (mtur == 'S' && tax.sozPerVor) || (mtur == 'B' && tax.bskYrdVor);
    }

    // A table without limits (no VEROR row) has no brackets: everything falls to the first rate.
    bool hasBrackets(const TaxRates& tax)
    {
        for (const Money& limit : tax.ust) {
            if (!limit.isZero()) {
                return true;
            }
        }
        return false;
    }
} // namespace

BracketTax GELIRVERGISI(Money base, Money cumulativeBefore, char mtur, const TaxRates& tax)
{
    const Money k = base + cumulativeBefore;
    if (!hasBrackets(tax) || flatRule(k, mtur, tax)) {
        return { base * tax.oran[0], tax.oran[0], false };
    }
    // Bracket of the cumulative base: the first limit it stays below; at or above UST3 the last one.
    std::size_t reached = 1;
    while (reached < 3 && k >= tax.ust[reached]) {
        ++reached;
    }
    BracketTax out;
    out.rate = tax.oran[reached];
    out.aboveTopBracket = k >= tax.ust[3];
    if (base <= Money {}) {
        out.tax = base * out.rate;
        return out;
    }
    // Walk from the earlier bases up to the reached bracket, each part at its own rate. With one limit
    // crossed or none this is the split at the lower limit of the reached bracket.
    Money from = cumulativeBefore;
    for (std::size_t b = 0; b <= reached; ++b) {
        const Money upper = b < reached ? tax.ust[b] : k;
        if (upper <= from) {
            continue;
        }
        out.tax += (upper - from) * tax.oran[b];
        from = upper;
    }
    return out;
}

Money GVMATRAHHESAPLA(const EarningTypes& types, const Unit& unit, const InstitutionSwitches& institution,
    Money fazmes, const EarningItems& items, const TaxBaseDeductions& deductions)
{
    EarningItems gross = items;
    if (unit.mtur == 'S') {
        gross.meal = Money {};
    }
    Money base = fazmes + sumFlagged(types, &EarningType::gv, gross);
    base -= deductions.sighi + deductions.reduction + deductions.hborc + deductions.ozind + deductions.issizi;
    if (institution.senGver) {
        base -= deductions.sentut;
    }
    base -= sumFlagged(types, &EarningType::ind, items);
    return base;
}

IncomeTax incomeTax(Money gvmat, Money topmat, Money topmat1, bool partTime, char mtur,
    const InstitutionSwitches& institution, const RateSet& rates, Warnings& warnings)
{
    IncomeTax out;
    out.gvmat = gvmat;
    out.topmat = topmat;
    out.gvmat1 = rates.netMinimumWage;
    bool above = false;
    if (institution.asucIstisna) {
        out.topmat1 = topmat1;
        if (!partTime) {
            const BracketTax exemption = GELIRVERGISI(out.gvmat1, topmat1, mtur, rates.tax);
            out.gver1 = YUVARLA1(exemption.tax);
            out.gvor1 = exemption.rate;
            above = exemption.aboveTopBracket;
        }
    }
    const BracketTax tax = GELIRVERGISI(gvmat, topmat, mtur, rates.tax);
    out.gver = YUVARLA1(tax.tax);
    out.gvor = tax.rate;
    if (tax.aboveTopBracket || above) {
        warnings.push_back(Warning::AboveTopBracket);
    }
    out.gelverkes = core::max(out.gver - out.gver1, Money {});
    return out;
}

Money SAKTUT(Money disability, Rate gvor)
{
    return YUVARLA1(disability * gvor);
}

} // namespace engine
