#include "engine/overtime.h"
#include "engine/warnings.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;
using engine::OvertimeHours;

struct OvertimeCase {
    const char* name;
    char method; // ISCKANOR.FMDUR
    char kind; // PTANIM.TUR
    Money yevmiye;
    Money hoursPerDay;
    OvertimeHours hours;
    Money yevsaat, hitut, cttut, pztut, bytut;
};

TEST(Overtime, FourFormulasByMethodAndKind)
{
    engine::LegalRates legal;
    legal.fmHiYev = 1.6_tl; // weekday
    legal.fmCtYev = 1.25_tl; // Saturday
    legal.fmHsYev = 2_tl; // Sunday
    legal.fmByYev = 2.5_tl; // holiday
    const OvertimeHours h { 10_tl, 4_tl, 3_tl, 2_tl };
    const OvertimeCase cases[] = {
        // 10x800x1.6, 4x800x1.25, 3x800x2, 2x800x2.5
        { "daily", 'G', 'K', 800_tl, 8_tl, h, 0_tl, 12'800_tl, 4'000_tl, 4'800_tl, 4'000_tl },
        // hourly rate 800/8x1.6 = 160; weekday 10x160x1.6 (multiplier twice), the rest on the daily wage
        { "hourly", 'S', 'K', 800_tl, 8_tl, h, 160_tl, 2'560_tl, 4'000_tl, 4'800_tl, 4'000_tl },
        // kind T: 10x160x1.5, 4x160x1.25x1.75, 3x160x2, 2x160x2.5
        { "hourly kind T", 'S', 'T', 800_tl, 8_tl, h, 160_tl, 2'400_tl, 1'400_tl, 960_tl, 800_tl },
        // hourly rate 800/8 = 100; weekday 10x100x1.6, Saturday on the daily wage
        { "other", 'D', 'K', 800_tl, 8_tl, h, 100_tl, 1'600_tl, 4'000_tl, 4'800_tl, 4'000_tl },
        // kind T: Saturday 4x100x1.25 on the hourly rate
        { "other kind T", 'D', 'T', 800_tl, 8_tl, h, 100_tl, 1'600_tl, 500_tl, 4'800_tl, 4'000_tl },
        // 777.77/7.5 = 103.70267 -> 103.7027; 3x103.7027x1.6 = 497.77296
        { "other, rounded", 'D', 'K', 777.77_tl, 7.5_tl, { 3_tl, 0_tl, 0_tl, 0_tl }, 103.7027_tl, 497.77_tl, 0_tl,
            0_tl, 0_tl },
    };
    for (const auto& c : cases) {
        legal.fmDur = c.method;
        engine::InstitutionSwitches inst;
        inst.overtimeMerged = true;
        inst.tur = c.kind;
        inst.gunSaat = c.hoursPerDay;
        engine::Warnings warnings;
        const auto o = engine::FMHESABI(c.hours, c.yevmiye, legal, inst, warnings);
        EXPECT_EQ(o.yevsaat, c.yevsaat) << c.name;
        EXPECT_EQ(o.hitut, c.hitut) << c.name;
        EXPECT_EQ(o.cttut, c.cttut) << c.name;
        EXPECT_EQ(o.pztut, c.pztut) << c.name;
        EXPECT_EQ(o.bytut, c.bytut) << c.name;
        EXPECT_EQ(o.fazmes, c.hitut + c.cttut + c.pztut + c.bytut) << c.name;
        EXPECT_TRUE(warnings.empty()) << c.name;
    }
}

TEST(Overtime, NothingUnlessMergedWithHours)
{
    engine::LegalRates legal;
    legal.fmDur = 'G';
    legal.fmHiYev = 1.5_tl;
    engine::InstitutionSwitches inst;
    inst.gunSaat = 8_tl;
    engine::Warnings warnings;
    const OvertimeHours h { 10_tl, 0_tl, 0_tl, 0_tl };
    EXPECT_EQ(engine::FMHESABI(h, 800_tl, legal, inst, warnings).fazmes, 0_tl); // FMDUR not "M"
    inst.overtimeMerged = true;
    EXPECT_EQ(engine::FMHESABI(std::nullopt, 800_tl, legal, inst, warnings).fazmes, 0_tl); // no ISCFMES row
    EXPECT_EQ(engine::FMHESABI(h, 800_tl, legal, inst, warnings).fazmes, 12'000_tl);
}

TEST(Overtime, HourlyMethodWithoutHoursPerDayWarns)
{
    engine::LegalRates legal;
    legal.fmDur = 'S';
    legal.fmHiYev = 1.5_tl;
    legal.fmHsYev = 2_tl;
    engine::InstitutionSwitches inst;
    inst.overtimeMerged = true;
    engine::Warnings warnings;
    const auto o = engine::FMHESABI(OvertimeHours { 10_tl, 0_tl, 1_tl, 0_tl }, 800_tl, legal, inst, warnings);
    EXPECT_EQ(o.hitut, 0_tl);
    EXPECT_EQ(o.pztut, 1'600_tl); // Sunday is on the daily wage
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], engine::Warning::NoHoursPerDay);
}

// A warning of a missing setting names the screen and the field where it is set.
TEST(Warnings, AMissingSettingIsNamedWithWhereItIsSet)
{
    const struct {
        engine::Warning warning;
        std::string_view place;
    } cases[] = {
        { engine::Warning::NoHoursPerDay, "TANIMLAR > Genel Tanımlar > Varsayılanlar sayfasında \"Mesai Günlük Saat Hesabı\"" },
        { engine::Warning::NoTaxRates, "TANIMLAR > Vergi Oranları" },
    };
    for (const auto& c : cases)
        EXPECT_NE(engine::warningText(c.warning).find(c.place), std::string_view::npos) << engine::warningText(c.warning);
}

} // namespace

