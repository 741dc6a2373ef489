#pragma once
// The special payrolls (overtime, bonus): one row of its own per worker, unit and month, taxed and
// insured on top of what the worker's other rows of the month already carry.
#include "engine/income_tax.h"
#include "engine/insurance.h"
#include "engine/month_inputs.h"
#include "engine/rate_set.h"

namespace engine {

// The overtime payroll's amounts by ISCKANOR.FMDUR: "S" all hours at the hourly wage, "G" all at the
// daily wage, "D" weekday and Saturday hourly, Sunday and holiday daily; any other method pays nothing.
// This differs from the overtime merged into the monthly line (FMHESABI).
struct OvertimeAmounts {
    Money yevsaat; // daily wage / hours a day
    Money fmhi, fmct, fmpz, fmby;
    bool hourlyWithoutHours = false; // an hourly method needs GUNSAAT > 0
    Money total() const { return fmhi + fmct + fmpz + fmby; }
};
OvertimeAmounts overtimePayrollAmounts(const OvertimeHours& hours, Money yevmiye, Money gunSaat, const LegalRates& legal);

// The part of a special payment that still fits under the insurance ceiling after what the worker's
// other rows of the month are already insured for (salary, other overtime and bonus rows, all units).
Money premiumRoom(Money base, Money insuredBefore, Money stav);

// The minimum-wage exemption left to a special row: the month's exemption serves the salary first, then
// the other rows of the month in turn; a row takes what is left.
struct ExemptionShare {
    Money gelver1, gelverkes;
    Money damver1, damverkes;
};
struct ExemptionInputs {
    bool applies = false; // ASUCISTISNA "E" and not part-time
    Money monthTax; // GELVER1 of the monthly rule
    Money monthStamp; // ASUCR x DVER
    Money usedTax; // what the worker's other rows of the month used: their tax less the tax deducted
    Money usedStamp;
};
ExemptionShare exemptionShare(Money incomeTax, Money stampTax, const ExemptionInputs& exemption);

// What the database knows of the worker besides the row itself.
struct SpecialContext {
    Money cumulativeTaxBase; // GVMAT of the year before this row, all units
    Money insuredBefore; // insurance base of the worker's other rows in the insurance month
    ExemptionInputs exemption;
    bool unemploymentInsured = false; // the worker's ISSIG
    char mtur = 'N'; // the unit's staff kind, for the first-bracket rule of contracted staff
};

struct SpecialSwitches {
    bool insurance = true; // "Sigorta Kesintisi" "Var"
    bool unemployment = true; // "İşsizlik S." "Var": only turns the worker's own ISSIG off
};

struct SpecialLine {
    Money yevtut; // the pay: overtime amounts, or days x daily wage
    Money extras; // KAZ1..KAZ3 of an overtime row
    Money sskmatrah;
    Premiums premiums;
    Money geltop;
    Money gvmat;
    Money gelver;
    Rate gvor;
    Money saktut;
    Money yemtut, sendika; // difference rows: the meal pay and the union dues
    Money dvmat, damver;
    ExemptionShare exemption;
    Money kestop, net;
};

// Overtime row: the gross carries the employer's premiums, which are deducted again.
SpecialLine overtimeLine(const OvertimeAmounts& amounts, Money extras, const SpecialContext& context,
    const SpecialSwitches& switches, const RateSet& rates);

// Bonus row: `disability` is the deduction of the worker's degree when "Sakatlık İndirimi" is ticked.
SpecialLine bonusLine(Money days, Money yevmiye, Money deduction, Money disability, const SpecialContext& context,
    const SpecialSwitches& switches, const RateSet& rates);
// The same on a pay already known: the education aid is taxed and insured as a bonus of that amount.
SpecialLine bonusPayLine(Money pay, Money deduction, Money disability, const SpecialContext& context,
    const SpecialSwitches& switches, const RateSet& rates);

} // namespace engine
