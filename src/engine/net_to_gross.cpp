/*
 * Turns a net contract wage into a daily gross wage. Under the minimum-wage exemption, the exempt
 * income tax and the minimum wage's stamp tax come off the net first. The net is then divided by
 * the fixed net share and by the working days.
 */
#include "engine/net_to_gross.h"

#include "engine/income_tax.h"

namespace engine {

namespace {
    // (85.241 - 12.9) / 100 held to four decimals, 0.7234: the share of gross a contract worker takes home.
    constexpr std::int64_t netShareTenThousandths = 7'234;
    constexpr Rate stampOnMinimumWage = Rate::fromUnits(759'000); // 7.59 per mille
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
    // With no working days, yevmiye stays empty and only the warning is returned.
    if (in.cg <= Money {}) {
        out.warnings.push_back(Warning::NoWorkingDays);
        return out;
    }
    // net × 10000 / 7234, so a net of 7234 becomes a gross of 10000.
    const Money gross = core::mulDiv(net, 10'000, netShareTenThousandths);
    out.yevmiye = core::YUVARLA1(core::quotient(gross, in.cg));
    return out;
}

} // namespace engine
