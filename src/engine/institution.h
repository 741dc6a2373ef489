#pragma once
// The institution settings (PTANIM) and the unit (BIRIM) that the calculation reads.
#include "core/money.h"

namespace engine {

struct InstitutionSwitches {
    char sdur = ' '; // insurance-exempt parts: '1' from the floor, '2' shares of the amounts, else none
    bool fmSskMat = true; // merged overtime is part of the insurance base (FMSSKMAT not "H")
    bool senGver = true; // union dues lower the income-tax base (SENGVER not "H")
    bool asucIstisna = false; // minimum-wage exemption of income and stamp tax (ASUCISTISNA "E")
    bool overtimeMerged = false; // FMDUR "M": overtime is paid with the salary
    char tur = ' '; // institution kind, first character of PTANIM.TUR
    core::Money gunSaat; // hours per day
    bool garnishmentAutomatic = false; // IKESDUR "O"
    bool serviceDebtAutomatic = false; // HBORKESDUR "O"
};

struct Unit {
    char mtur = 'N'; // 'N' normal, 'S' contracted, 'G' temporary, 'D' other, 'B' deputy mayor
    bool sigDestek = false; // employer premium support
};

} // namespace engine
