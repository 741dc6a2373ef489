/*
 * Computes the minimum-living allowance. shares() turns marital state, spouse code and child count
 * into (count, rate) shares. allowanceBasis() multiplies each share by the minimum wage and rounds
 * only the final sum. VIADE and calculatedAllowance both take the smaller of the tax base and the
 * allowance base at the first tax rate, prorated by paid days for MTUR 'G' units. They differ only
 * in the AGIUST cap.
 */
#include "engine/allowance.h"

#include <vector>

namespace engine {

using core::YUVARLA1;

namespace {

    // One share of the base: `count` times `rate` of the minimum wage, each share a product of its own.
    struct Share {
        int count;
        Rate rate;
    };

    std::vector<Share> shares(const Worker& w, const TaxRates& tax)
    {
        std::vector<Share> out;
        switch (w.mhali) {
        case 'B':
            out.push_back({ 1, tax.bekor });
            break;
        case 'E':
            // A spouse code 'H' or '.' adds both shares, 'E' adds the first only, and any other
            // code adds no spouse share.
            if (w.esi == 'H' || w.esi == '.') {
                out.push_back({ 1, tax.ev1or });
                out.push_back({ 1, tax.ev2or });
            } else if (w.esi == 'E') {
                out.push_back({ 1, tax.ev1or });
            }
            break;
        case 'D':
            out.push_back({ 1, tax.ev1or });
            break;
        default:
            break;
        }
        // COC2OR is not used: the first two children both count at the first child's rate.
        if (w.digcoc <= 2) {
            // With no children this adds a share of count 0, which contributes nothing.
            out.push_back({ w.digcoc, tax.cocOr[0] });
        } else {
            out.push_back({ 2, tax.cocOr[0] });
            Rate further;
            // Rates of children three to six are summed into one share; children beyond the sixth
            // add nothing. For example, four children give {2, cocOr[0]} and {1,
            // cocOr[2]+cocOr[3]}.
            for (int child = 3; child <= 6 && child <= w.digcoc; ++child) {
                further = further + tax.cocOr[static_cast<std::size_t>(child - 1)];
            }
            out.push_back({ 1, further });
        }
        return out;
    }

} // namespace

AllowanceBasis allowanceBasis(const Worker& w, const TaxRates& tax)
{
    const Money m = tax.asucr;
    AllowanceBasis out;
    Money base;
    for (const Share& s : shares(w, tax)) {
        // Each share is its own product; the base is rounded only once, after the loop.
        base += (m * s.count) * s.rate;
        // The rate sums raw units times count, unrounded, so it matches the base before rounding.
        out.rate = out.rate + Rate::fromUnits(s.rate.units() * s.count);
    }
    out.base = YUVARLA1(base);
    return out;
}

Money ASGINDMAT(const Worker& w, const TaxRates& tax) { return allowanceBasis(w, tax).base; }

namespace {

    Money uncapped(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax)
    {
        Money x = core::min(gvmat, asgindmat) * tax.oran[0];
        if (unit.mtur == 'G') {
            // Prorated by paid days over 30: 15 paid days halve the amount.
            x = core::mulDiv(x, w.paidDays(), Money::lira(30));
        }
        return x;
    }

} // namespace

Money VIADE(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax)
{
    return YUVARLA1(core::min(uncapped(gvmat, asgindmat, w, unit, tax), tax.agiust));
}

Money calculatedAllowance(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax)
{
    return YUVARLA1(uncapped(gvmat, asgindmat, w, unit, tax));
}

} // namespace engine
