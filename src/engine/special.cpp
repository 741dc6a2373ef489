/*
 * Computes the rows of the special payrolls. overtimePayrollAmounts turns overtime hours into four
 * amounts by the legal method. overtimeLine and bonusPayLine then build a SpecialLine, and
 * bonusLine first multiplies days by the daily wage. Both line builders follow the same order:
 * insure caps the base with premiumRoom and computes premiums, the premiums set the gross and the
 * income-tax base, and tax computes income and stamp tax on top of the year's cumulative base
 * before exemptionShare takes off what is left of the month's exemption. The deduction total and
 * the net come last, from the taxes still deducted after the exemption.
 */
#include "engine/special.h"

namespace engine {

using core::YUVARLA1;

OvertimeAmounts overtimePayrollAmounts(const OvertimeHours& h, Money w, Money gunSaat, const LegalRates& legal)
{
    using core::product;
    OvertimeAmounts out;
    // 'S' and 'D' pay at least some hours at the hourly wage, so they need the hours of a day; 'G'
    // uses only the daily wage.
    const bool hourly = legal.fmDur == 'S' || legal.fmDur == 'D';
    // With an hourly method and no positive hours a day, every amount stays zero and only the flag
    // is set. This also keeps quotient from dividing by zero.
    if (hourly && gunSaat <= Money {}) {
        out.hourlyWithoutHours = true;
        return out;
    }
    if (hourly)
        out.yevsaat = core::quotient(w, gunSaat);
    // For 'G' yevsaat is never set, so hw is zero there and only w is used.
    const Money hw = out.yevsaat;
    switch (legal.fmDur) {
    case 'S':
        // Each amount is hours × wage × legal factor, rounded by YUVARLA1. For example, 10 weekday
        // hours at an hourly wage of 50 with a factor of 1.5 give a product of 750 before
        // rounding.
        out.fmhi = YUVARLA1(product(h.weekday, hw, legal.fmHiYev));
        out.fmct = YUVARLA1(product(h.saturday, hw, legal.fmCtYev));
        out.fmpz = YUVARLA1(product(h.sunday, hw, legal.fmHsYev));
        out.fmby = YUVARLA1(product(h.holiday, hw, legal.fmByYev));
        break;
    case 'G':
        out.fmhi = YUVARLA1(product(h.weekday, w, legal.fmHiYev));
        out.fmct = YUVARLA1(product(h.saturday, w, legal.fmCtYev));
        out.fmpz = YUVARLA1(product(h.sunday, w, legal.fmHsYev));
        out.fmby = YUVARLA1(product(h.holiday, w, legal.fmByYev));
        break;
    case 'D':
        out.fmhi = YUVARLA1(product(h.weekday, hw, legal.fmHiYev));
        out.fmct = YUVARLA1(product(h.saturday, hw, legal.fmCtYev));
        out.fmpz = YUVARLA1(product(h.sunday, w, legal.fmHsYev));
        out.fmby = YUVARLA1(product(h.holiday, w, legal.fmByYev));
        break;
    // Any other method leaves all four amounts at zero.
    default:
        break;
    }
    return out;
}

Money premiumRoom(Money base, Money insuredBefore, Money stav)
{
    // The room is clamped at zero once insuredBefore reaches stav. For example, stav 1000 and
    // insuredBefore 800 leave 200: a base of 300 insures 200, and a base of 150 insures 150.
    const Money room = core::max(Money {}, stav - insuredBefore);
    // The outer max keeps a negative base from giving a negative insured amount.
    return core::max(Money {}, core::min(base, room));
}

ExemptionShare exemptionShare(Money incomeTax, Money stampTax, const ExemptionInputs& e)
{
    ExemptionShare out;
    // Without the exemption, gelver1 and damver1 stay zero and the full taxes are deducted.
    if (e.applies) {
        // For example, monthTax 100 with usedTax 70 leaves 30. An income tax of 50 then has 20
        // deducted.
        out.gelver1 = core::max(Money {}, e.monthTax - e.usedTax);
        out.damver1 = core::max(Money {}, e.monthStamp - e.usedStamp);
    }
    // When the exemption left exceeds the tax, the tax deducted is zero, not negative.
    out.gelverkes = core::max(Money {}, incomeTax - out.gelver1);
    out.damverkes = core::max(Money {}, stampTax - out.damver1);
    return out;
}

namespace {

    // The ordinary shares: no veteran rates and no employer support on a special payment.
    Premiums specialPremiums(Money base, const SpecialContext& c, const SpecialSwitches& s, const LegalRates& legal)
    {
        // A fresh Worker and a default Unit, with only issig set, keep every other worker or unit
        // property out of these premiums.
        Worker w;
        w.issig = c.unemploymentInsured && s.unemployment;
        return premiums(base, w, legal, Unit {});
    }

    void insure(SpecialLine& line, Money base, const SpecialContext& c, const SpecialSwitches& s, const LegalRates& legal)
    {
        // With insurance switched off, sskmatrah and the premiums stay zero, so the gross equals
        // the pay and nothing is deducted for insurance.
        if (!s.insurance)
            return;
        line.sskmatrah = premiumRoom(base, c.insuredBefore, legal.stav);
        line.premiums = specialPremiums(line.sskmatrah, c, s, legal);
    }

    void tax(SpecialLine& line, const SpecialContext& c, const RateSet& rates, bool notBelowZero)
    {
        // The bracket depends on the cumulative base of the rows already stored, so this row's
        // base is taxed on top of it.
        const BracketTax t = GELIRVERGISI(line.gvmat, c.cumulativeTaxBase, c.mtur, rates.tax);
        line.gelver = YUVARLA1(t.tax);
        // Only bonus rows pass true; an overtime row keeps a negative result as computed.
        if (notBelowZero && line.gelver < Money {})
            line.gelver = Money {};
        line.gvor = t.rate;
        line.damver = YUVARLA1(line.dvmat * rates.tax.dver);
        // The exemption works on the rounded taxes, so its shares match the amounts shown.
        line.exemption = exemptionShare(line.gelver, line.damver, c.exemption);
    }

} // namespace

SpecialLine overtimeLine(const OvertimeAmounts& amounts, Money extras, const SpecialContext& c,
    const SpecialSwitches& s, const RateSet& rates)
{
    SpecialLine line;
    line.yevtut = amounts.total();
    line.extras = extras;
    const Money pay = line.yevtut + extras;
    insure(line, pay, c, s, rates.legal);
    const Premiums& p = line.premiums;
    // The gross carries the employer shares issizd and sighd; kestop later deducts p.issiz and
    // p.sigh.
    line.geltop = YUVARLA1(pay + p.issizd + p.sighd);
    // The income-tax base is the pay less only the employee shares.
    line.gvmat = pay - (p.issizi + p.sighi);
    // Stamp tax is on the pay, not on the gross with the employer's premiums.
    line.dvmat = pay;
    tax(line, c, rates, false);
    line.kestop = line.exemption.gelverkes + line.exemption.damverkes + p.issiz + p.sigh;
    line.net = line.geltop - line.kestop;
    return line;
}

SpecialLine bonusLine(Money days, Money yevmiye, Money deduction, Money disability, const SpecialContext& c,
    const SpecialSwitches& s, const RateSet& rates)
{
    // The pay is rounded before anything else; for example, 30 days at 100 give 3000.
    return bonusPayLine(YUVARLA1(days * yevmiye), deduction, disability, c, s, rates);
}

SpecialLine bonusPayLine(Money pay, Money deduction, Money disability, const SpecialContext& c,
    const SpecialSwitches& s, const RateSet& rates)
{
    SpecialLine line;
    line.yevtut = pay;
    insure(line, line.yevtut, c, s, rates.legal);
    const Premiums& p = line.premiums;
    line.geltop = line.yevtut + p.sighd + p.issizd;
    // The disability deduction lowers only the income-tax base; the stamp base stays the full pay.
    line.gvmat = line.yevtut - p.issizi - p.sighi - disability;
    line.dvmat = line.yevtut;
    tax(line, c, rates, true);
    // SAKTUT needs the rate gvor, which tax() sets, so it must come after tax().
    line.saktut = SAKTUT(disability, line.gvor);
    // Unlike overtime, a bonus row also deducts `deduction`.
    line.kestop = line.exemption.gelverkes + line.exemption.damverkes + deduction + p.sigh + p.issiz;
    line.net = line.geltop - line.kestop;
    return line;
}

} // namespace engine
