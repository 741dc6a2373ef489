#pragma once
// Rates and earning types shared by the engine tests: the 2024 public figures of data/rates.tsv.
#include "engine/earning_types.h"
#include "engine/rate_set.h"

namespace fixtures {

using namespace core::money_literals;
using core::Money;
using engine::Rate;

inline engine::LegalRates legal2024()
{
    engine::LegalRates l;
    l.shi = Rate::percent(14);
    l.shd = Rate::percent(20.5L);
    l.shdOran = Rate::percent(5);
    l.shiGazi = Rate::percent(10);
    l.shdGazi = Rate::percent(15);
    l.issizI = Rate::percent(1);
    l.issizD = Rate::percent(2);
    l.stab = 20'002.50_tl;
    l.stav = 150'018.90_tl;
    return l;
}

inline engine::TaxRates tax2024()
{
    engine::TaxRates t;
    t.ust = { 110'000_tl, 230'000_tl, 870'000_tl, 3'000'000_tl };
    t.oran = { Rate::percent(15), Rate::percent(20), Rate::percent(27), Rate::percent(35) };
    t.dver = Rate::perMille(7.59L);
    t.asucr = 20'002.50_tl;
    return t;
}

inline engine::RateSet rates2024()
{
    return engine::ORANLAR(legal2024(), tax2024()).rates;
}

// An active type with the given flags, monthly and variable unless changed.
inline engine::EarningType type(bool sig, bool gv, bool dv, bool ind = false)
{
    engine::EarningType t;
    t.sig = sig;
    t.gv = gv;
    t.dv = dv;
    t.ind = ind;
    return t;
}

// Wage, meal, family and child allowance in every base; no slots.
inline engine::EarningTypes generalTypes()
{
    engine::EarningTypes types;
    for (int hno = 1; hno <= 4; ++hno) {
        types.hno(hno) = type(true, true, true);
    }
    return types;
}

} // namespace fixtures
