#include "engine/net_to_gross.h"

#include "engine/income_tax.h"

namespace engine {

namespace {
    // (85.241 - 12.9) / 100 held to four decimals: the share of gross a contract worker takes home.
    constexpr long double netShare = 0.7234L;
    constexpr long double stampOnMinimumWage = 0.00759L;
} // namespace

NetToGross BRUTNET(const NetToGrossInput& in, const RateSet& rates)
{
    NetToGross out;
    Money net = in.sozucrt;
    if (in.asucIstisna) {
        const BracketTax exemption = GELIRVERGISI(rates.netMinimumWage, in.topmat1, in.mtur, rates.tax);
        if (exemption.aboveTopBracket) {
            out.warnings.push_back(Warning::AboveTopBracket);
        }
        net = in.sozucrt - exemption.tax - rates.tax.asucr * stampOnMinimumWage;
    }
    if (in.cg <= Money {}) {
        out.warnings.push_back(Warning::NoWorkingDays);
        return out;
    }
    const Money gross = net / netShare;
    out.yevmiye = core::YUVARLA1(gross / in.cg.toLongDouble());
    return out;
}

} // namespace engine
