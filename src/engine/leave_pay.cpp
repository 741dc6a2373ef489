#include "engine/leave_pay.h"

#include "engine/stamp_tax.h"

namespace engine {

using core::YUVARLA1;

LeavePay leavePay(Money days, Money yevmiye, Rate taxRate, const LegalRates& legal)
{
    LeavePay out;
    out.days = days;
    out.yevmiye = yevmiye;
    out.gvor = taxRate;
    out.tutar = YUVARLA1(core::product(days, yevmiye));
    out.ceiling = YUVARLA1(core::product(days, legal.stav) / 30);
    out.sskmatrah = core::max(Money {}, core::min(out.tutar, out.ceiling));
    // Every leave pay carries the unemployment premium; no veteran rates, no employer support.
    Worker insured;
    insured.issig = true;
    out.premiums = premiums(out.sskmatrah, insured, legal, Unit {});
    const Premiums& p = out.premiums;
    out.geltop = out.tutar + p.sighd + p.issizd;
    out.gvmat = out.tutar - p.sighi - p.issizi;
    out.gelver = YUVARLA1(out.gvmat * taxRate);
    // Stamp tax on the gross pay, as on the monthly payroll; no minimum-wage exemption on leave pay.
    TaxRates stamp;
    stamp.dver = kLeavePayStampRate;
    out.damver = stampTax(out.tutar, false, InstitutionSwitches {}, stamp).damverkes;
    out.kestop = out.gelver + out.damver + p.sigh + p.issiz;
    out.net = out.geltop - out.kestop;
    return out;
}

} // namespace engine
