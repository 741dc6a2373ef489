#pragma once
// What a calculation reports besides its values; the caller shows the texts.
#include <string_view>
#include <vector>

namespace engine {

enum class Warning {
    NoLegalRates, // no ISCKANOR row for the year and half-year
    NoTaxRates, // no VEROR row: no income tax, stamp tax or allowance
    AboveTopBracket, // the cumulative base reached UST4; taxed at OR4
    NoHoursPerDay, // merged overtime needs PTANIM.GUNSAAT for the hourly rate
    NoWorkingDays, // net-to-gross needs the working days CG
};

using Warnings = std::vector<Warning>;

// The program's own message for a warning.
std::string_view warningText(Warning w);

} // namespace engine
