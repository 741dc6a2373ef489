/*
 * Builds the stamp-tax base, taxes it at DVER, and takes off the exemption computed on the gross
 * minimum wage asucr.
 */
#include "engine/stamp_tax.h"

namespace engine {

using core::YUVARLA1;

Money DVMATRAHHESAPLA(const EarningTypes& types, Money fazmes, const EarningItems& items, Money ektaz)
{
    return fazmes + sumFlagged(types, &EarningType::dv, items) + ektaz;
}

StampTax stampTax(Money dvmat, bool partTime, const InstitutionSwitches& institution, const TaxRates& tax)
{
    StampTax out;
    out.dvmat = dvmat;
    out.dvmat1 = tax.asucr;
    out.dver = YUVARLA1(dvmat * tax.dver);
    // A part-time worker or an institution without the exemption keeps dver1 at zero, so the full
    // tax is deducted.
    if (institution.asucIstisna && !partTime) {
        out.dver1 = YUVARLA1(out.dvmat1 * tax.dver);
    }
    out.damverkes = core::max(out.dver - out.dver1, Money {});
    return out;
}

} // namespace engine
