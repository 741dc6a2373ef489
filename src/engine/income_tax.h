#pragma once
// Income tax on the cumulative yearly base, the minimum-wage exemption and the disability tax value.
#include "engine/earnings.h"
#include "engine/institution.h"
#include "engine/rate_set.h"
#include "engine/warnings.h"

namespace engine {

struct BracketTax {
    Money tax; // each product held to four decimals; the caller rounds to kuruş
    Rate rate; // the bracket rate reached (GVOR)
    bool aboveTopBracket = false; // the cumulative base reached UST4
};

// Tax of the month's base I on top of the year's earlier bases. Each part of the month is taxed at the
// rate of the bracket it falls in; beyond UST4 the rate table has nothing higher, so OR4 goes on.
// Contracted personnel and deputy mayors may be taxed at the first rate only.
BracketTax GELIRVERGISI(Money base, Money cumulativeBefore, char mtur, const TaxRates& tax);

// What lowers the income-tax base besides the items flagged IND.
struct TaxBaseDeductions {
    Money sighi;
    Money issizi;
    Money reduction; // general and disability deduction, prorated
    Money hborc; // service debt
    Money ozind; // private insurance
    Money sentut; // union dues
};

// Gross part (merged overtime and the GV items; no meal for contracted personnel) less the deductions
// and the IND items (meal included for every kind). Not rounded; may be negative.
Money GVMATRAHHESAPLA(const EarningTypes& types, const Unit& unit, const InstitutionSwitches& institution,
    Money fazmes, const EarningItems& items, const TaxBaseDeductions& deductions);

struct IncomeTax {
    Money gvmat, topmat, gver;
    Rate gvor;
    Money gvmat1, topmat1, gver1; // the exemption: tax on the net minimum wage
    Rate gvor1;
    Money gelverkes; // GVER - GVER1, never below zero
};

IncomeTax incomeTax(Money gvmat, Money topmat, Money topmat1, bool partTime, char mtur,
    const InstitutionSwitches& institution, const RateSet& rates, Warnings& warnings);

// Tax value of the disability deduction at the rate just reached.
Money SAKTUT(Money disability, Rate gvor);

} // namespace engine
