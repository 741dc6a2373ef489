#pragma once
// Stamp tax on pay and its minimum-wage exemption.
#include "engine/earnings.h"
#include "engine/institution.h"
#include "engine/rate_set.h"

namespace engine {

// Merged overtime, the DV items and the extra compensation.
Money DVMATRAHHESAPLA(const EarningTypes& types, Money fazmes, const EarningItems& items, Money ektaz);

struct StampTax {
    Money dvmat, dver;
    Money dvmat1, dver1; // the exemption base is the gross minimum wage
    Money damverkes; // DVER - DVER1, never below zero
};
StampTax stampTax(Money dvmat, bool partTime, const InstitutionSwitches& institution, const TaxRates& tax);

} // namespace engine
