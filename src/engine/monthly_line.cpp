#include "engine/monthly_line.h"

#include "engine/allowance.h"

namespace engine {

using core::YUVARLA1;

PayrollLine HESAPLA(const RunContext& run, const EarningTypes& types, const Unit& unit, const Worker& w,
    const MonthInputs& month)
{
    const LegalRates& legal = run.rates.legal;
    const TaxRates& tax = run.rates.tax;
    const InstitutionSwitches& inst = run.institution;
    PayrollLine line;
    line.mtur = unit.mtur;

    // 3. Garnishment, rent, private insurance, service debt
    line.garnishment = garnishment(w, inst, month.garnishmentOrders);
    line.kirakes = w.kira;
    line.ozind = w.ozin;
    line.serviceDebt = serviceDebt(w, inst, month.serviceDebtOrders, month.yearToDate.serviceDebtDeducted);

    // 4. Slots and special deductions
    line.special = specialDeductions(w, run.deductionSlots);
    line.kaz = scaleSlots(KAZDEGERAL(types, w), w);

    // 5.-8. Tax reduction, wage, allowance base, family allowances, extra compensation, meal
    const TaxReduction reduction = taxReduction(w, legal);
    line.disability = reduction.disability;
    line.wage = wageAndSeniority(w);
    line.asgindmat = ASGINDMAT(w, tax);
    line.family = familyAllowances(w, legal, dailyFamilyAllowances(types));
    line.ektazm = w.ektaz;
    line.meal = mealAllowance(w, legal, unit);

    // 9.-12. Insurance
    const ExemptParts exempt = insuranceExemptParts(inst.sdur, line.meal, w.yg, line.family, legal.stab);
    line.overtime = FMHESABI(month.overtime, w.yevmiye, legal, inst, line.warnings);
    const Money base = SSKMATRAHHESAPLA(types, unit, inst, line.overtime.fazmes, line.wage, exempt, line.family, line.kaz);
    line.insurance = applyStatus(base, w, legal, reduction.reduction);
    line.premiums = premiums(line.insurance.sskmatrah, w, legal, unit);

    // 13. Gross: the employer's premiums are part of it and are deducted again in KESTOP.
    line.geltop = line.wage.yevtut + line.wage.kidtut + line.family.total + line.ektazm + line.meal.yemtut
        + line.premiums.issizd + line.premiums.sighd + line.insurance.kanek + line.insurance.fark
        + line.overtime.fazmes;
    for (const Money& k : line.kaz) {
        line.geltop += k;
    }

    // 14.-15. Union dues, private pension
    line.unionDues = unionDues(w, month.unionRow, unit, legal);
    line.bestut = BESHESAPLA(w, line.insurance.sskmatrah);

    // 16.-19. Income tax, disability value, allowance, stamp tax
    EarningItems items;
    items.wage = line.wage.yevtut;
    items.meal = line.meal.yemtut;
    items.family = line.family.aileyrd;
    items.child = line.family.children();
    items.kaz = line.kaz;
    const TaxBaseDeductions gvDeductions { line.premiums.sighi, line.premiums.issizi, line.insurance.reduction,
        line.serviceDebt.amount, line.ozind, line.unionDues.sentut };
    // Deductions from the base (a service debt, say) larger than the taxable pay leave a base of zero: a
    // negative one would turn the taxes and the allowance into pay.
    const Money gvmat = core::max(GVMATRAHHESAPLA(types, unit, inst, line.overtime.fazmes, items, gvDeductions), Money {});
    line.incomeTax = incomeTax(gvmat, month.yearToDate.topmat, month.yearToDate.topmat1, w.kiszaman, unit.mtur, inst,
        run.rates, line.warnings);
    line.saktut = SAKTUT(line.disability, line.incomeTax.gvor);
    line.viade = VIADE(gvmat, line.asgindmat, w, unit, tax);
    line.stampTax = stampTax(DVMATRAHHESAPLA(types, line.overtime.fazmes, items, line.ektazm), w.kiszaman, inst, tax);

    // 20.-23. Deductions total and net
    const bool exempted = inst.asucIstisna && !w.kiszaman;
    const Money taxPart = exempted ? line.incomeTax.gelverkes + line.stampTax.damverkes
                                   : line.incomeTax.gver + line.stampTax.dver;
    // HBORC and OZIND only lower the income-tax base.
    line.kestop = taxPart + line.unionDues.sentut + line.premiums.issiz + line.premiums.sigh + line.special.total
        + line.garnishment.amount + line.kirakes + line.insurance.kanek + line.bestut;
    line.ozelkes = YUVARLA1(line.special.total);
    line.net = YUVARLA1(line.geltop - line.kestop + line.viade);
    return line;
}

} // namespace engine
