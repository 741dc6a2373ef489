#pragma once
// One worker's payroll line of the month: every value the monthly run writes to ISCMAAS, and what the
// caller must store back.
#include "engine/deductions.h"
#include "engine/earnings.h"
#include "engine/income_tax.h"
#include "engine/insurance.h"
#include "engine/overtime.h"
#include "engine/stamp_tax.h"
#include "engine/warnings.h"

namespace engine {

struct PayrollLine {
    char mtur = 'N'; // the unit's personnel type

    // Earnings
    SlotAmounts kaz {}; // KAZ1..KAZ10
    Wage wage; // YEVTUT, KIDTUT
    FamilyAllowances family; // AILEYRD, COCYRD, COCYRD1, ACOCYRD
    Money ektazm; // EKTAZ as entered
    Meal meal; // YEMEK (rate), YEMTUT
    Overtime overtime; // FMHI1.., FMHI.., FAZMES

    // Insurance
    InsuranceBase insurance; // SSKMATRAH, KANEK, FARK
    Premiums premiums; // SIGHI, SIGHD, ISSIZI, ISSIZD
    Money geltop;

    // Taxes and allowance
    IncomeTax incomeTax; // GVMAT, TOPMAT, GVOR, GELVER, GVMAT1, TOPMAT1, GVOR1, GELVER1, GELVERKES
    Money disability; // the disability deduction amount
    Money saktut;
    Money asgindmat;
    Money viade; // also ASGIND
    StampTax stampTax; // DVMAT, DAMVER, DVMAT1, DAMVER1, DAMVERKES

    // Deductions
    UnionDues unionDues; // SENDIKA, SENADI
    Money bestut; // BES
    Garnishment garnishment; // ICRA, ICRANO; ISCBORBIL.ICRA and IODEME to store
    Money kirakes; // KIRA
    ServiceDebt serviceDebt; // HIZBOR; ISCBORBIL.HIZBOR to store
    Money ozind; // OZIN
    SpecialDeductions special;
    Money ozelkes; // rounded after KESTOP was formed
    Money kestop;
    Money net;

    Warnings warnings;

    Money yevkid() const { return wage.yevtut + wage.kidtut; }
    Money hborkanek() const { return serviceDebt.amount + insurance.kanek; }
};

} // namespace engine
