#pragma once
// The legal and tax rates of one year and half-year (ISCKANOR, VEROR), as the calculation reads them.
#include "core/money.h"
#include "engine/rate.h"
#include "engine/warnings.h"

#include <array>
#include <optional>

namespace engine {

using core::Money;

// ISCKANOR: percentages already turned into fractions.
struct LegalRates {
    Rate shi, shd; // employee and employer insurance share
    Rate shiGazi, shdGazi; // the same for veterans
    Rate shdOran; // employer premium support
    Rate issizI, issizD; // unemployment insurance, employee and employer
    Money stav, stab; // insurance ceiling and floor
    std::array<Money, 3> sakder {}; // disability deduction of degrees 1..3
    Money indirim; // general deduction from the income-tax base
    Money ayrdp; // family allowance per month
    Money cyrdp1, cyrdp2; // child allowance per child, 0-6 and over 6
    Money yemek, yemek1; // meal allowance per day, normal and contracted personnel
    Rate sendika; // legal union rate, shown only
    core::Factor tak; // base-salary coefficient, six decimals as published
    Money fmHiYev, fmHsYev, fmByYev, fmCtYev; // overtime multipliers: weekday, Sunday, holiday, Saturday
    char fmDur = ' '; // overtime method: 'G' daily, 'S' hourly, 'D' other
};

// VEROR.
struct TaxRates {
    std::array<Money, 4> ust {}; // upper limits of the four brackets, cumulative over the year
    std::array<Rate, 4> oran {}; // rates of the four brackets
    Rate dver; // stamp tax (per mille / 1000)
    Money asucr; // gross monthly minimum wage
    Rate bekor, ev1or, ev2or; // minimum-living allowance: single, married self, spouse not working
    std::array<Rate, 6> cocOr {}; // minimum-living allowance per child
    Money agiust; // cap of the monthly minimum-living allowance
    bool sozPerVor = false; // contracted personnel taxed at the first bracket only
    bool bskYrdVor = false; // deputy mayors taxed at the first bracket only
};

struct RateSet {
    LegalRates legal;
    TaxRates tax;
    // Income-tax base of the minimum-wage exemption: the minimum wage less the employee's premiums.
    Money netMinimumWage;
};

struct RateLoad {
    RateSet rates;
    Warnings warnings;
};

// Net minimum wage with the premiums rounded to kuruş, as a minimum-wage worker's pay deducts them.
Money netMinimumWage(const LegalRates& legal, const TaxRates& tax);

// Without legal rates the previous set stays (the screen keeps what it loaded before); without tax
// rates every tax value is zero.
RateLoad ORANLAR(const std::optional<LegalRates>& legal, const std::optional<TaxRates>& tax,
    const RateSet& previous = {});

} // namespace engine
