#pragma once
// One worker's payroll parameters in one unit (ISCBORBIL).
#include "core/money.h"

#include <array>

namespace engine {

using core::Money;

struct Worker {
    // Days of the month, four-decimal amounts; paid days are CG + IG.
    Money cg, ig, yg, rg, sg;
    char durum = '0'; // insurance status '0'..'5'
    Money yevmiye; // daily wage
    Money kidem; // seniority in years
    Money kidoran; // seniority factor; zero means no seniority pay
    int coc1 = 0, coc2 = 0; // children for the child allowance, 0-6 and over 6
    int digcoc = 0; // children for the minimum-living allowance
    char mhali = 'B'; // 'E' married, 'B' single, 'D' widowed
    char esi = 'H'; // spouse works: 'E', 'H', '.' retired
    bool acocyrd = true; // family and child allowances paid
    Money ektaz; // extra compensation
    bool gazi = false; // veteran
    bool issig = false; // unemployment insurance
    bool sendika = false; // union member
    int senkod = 0;
    int sakder = 0; // disability degree
    std::array<bool, 10> kazs {}; // the fixed amount of slot n applies
    std::array<Money, 10> kazd {}; // own amount of slot n
    std::array<Money, 10> kg {}; // own day count of slot n
    std::array<Money, 5> kes {}; // special deductions
    bool bes = false; // private pension
    Money besoran; // pension percentage of the insurance base
    bool kiszaman = false; // part-time: no minimum-wage exemption
    Money icra, kira, ozin, hizbor; // garnishment, rent, private insurance, service debt as entered

    Money paidDays() const { return cg + ig; }
};

} // namespace engine
