#include "engine/allowance.h"

namespace engine {

using core::YUVARLA1;

Money ASGINDMAT(const Worker& w, const TaxRates& tax)
{
    const Money m = tax.asucr;
    Money base;
    switch (w.mhali) {
    case 'B':
        base = m * tax.bekor;
        break;
    case 'E':
        if (w.esi == 'H' || w.esi == '.') {
            base = m * tax.ev1or + m * tax.ev2or;
        } else if (w.esi == 'E') {
            base = m * tax.ev1or;
        }
        break;
    case 'D':
        base = m * tax.ev1or;
        break;
    default:
        break;
    }
    // COC2OR is not used: the first two children both count at the first child's rate.
    if (w.digcoc <= 2) {
        base += (m * w.digcoc) * tax.cocOr[0];
    } else {
        base += (m * 2) * tax.cocOr[0];
        Rate further;
        for (int child = 3; child <= 6 && child <= w.digcoc; ++child) {
            further = further + tax.cocOr[static_cast<std::size_t>(child - 1)];
        }
        base += further * m;
    }
    return YUVARLA1(base);
}

namespace {

    Money uncapped(Money gvmat, Money asgindmat, const Worker& w, const Unit& unit, const TaxRates& tax)
    {
        Money x = core::min(gvmat, asgindmat) * tax.oran[0];
        if (unit.mtur == 'G') {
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
