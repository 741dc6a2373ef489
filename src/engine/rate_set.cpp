/*
 * Builds a year's RateSet from the loaded rate rows and derives the net minimum wage from it.
 */
#include "engine/rate_set.h"

namespace engine {

Money netMinimumWage(const LegalRates& legal, const TaxRates& tax)
{
    // Each employee premium is rounded to the kuruş on its own before it is subtracted.
    return tax.asucr - core::YUVARLA1(tax.asucr * legal.issizI) - core::YUVARLA1(tax.asucr * legal.shi);
}

RateLoad ORANLAR(const std::optional<LegalRates>& legal, const std::optional<TaxRates>& tax, const RateSet& previous)
{
    RateLoad load;
    if (!legal) {
        // The previous set is kept whole, including its net minimum wage.
        load.rates = previous;
        load.warnings.push_back(Warning::NoLegalRates);
        return load;
    }
    load.rates.legal = *legal;
    if (tax) {
        load.rates.tax = *tax;
    } else {
        // The tax rates stay at zero, so asucr is zero and so is the net minimum wage.
        load.warnings.push_back(Warning::NoTaxRates);
    }
    load.rates.netMinimumWage = netMinimumWage(load.rates.legal, load.rates.tax);
    return load;
}

} // namespace engine
