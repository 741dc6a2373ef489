#pragma once
// Leave pay of a number of leave days at the worker's last daily wage: premiums on the days' share of the
// insurance ceiling (leave days are insured days), a flat income-tax rate, stamp tax on the gross pay.
#include "engine/insurance.h"
#include "engine/rate_set.h"

namespace engine {

// The leave-pay stamp tax is the fixed 7.59 per mille, not the year's VEROR.DVER.
inline constexpr Rate kLeavePayStampRate = Rate::perMille(7.59);

struct LeavePay {
    Money days;
    Money yevmiye;
    Money tutar; // days x daily wage
    Money ceiling; // days x STAV / 30
    Money sskmatrah; // tutar, at most the ceiling
    Premiums premiums;
    Money geltop; // tutar + the employer's premiums
    Money gvmat; // tutar - the employee's premiums
    Rate gvor;
    Money gelver;
    Money damver;
    Money kestop; // both taxes and the four premiums
    Money net;
};

LeavePay leavePay(Money days, Money yevmiye, Rate taxRate, const LegalRates& legal);

} // namespace engine
