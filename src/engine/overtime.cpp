/*
 * Prices the month's overtime hours by the year's overtime method. 'G' prices every kind per day,
 * while 'S' and 'D' form an hourly rate from the institution's hours per day. Institutions of kind
 * 'T' price some kinds differently. Each of the four amounts is rounded to the kuruş before they
 * are added into fazmes. Warnings go into the caller's list.
 */
#include "engine/overtime.h"

namespace engine {

using core::YUVARLA1;

Overtime FMHESABI(const std::optional<OvertimeHours>& hours, Money yevmiye, const LegalRates& legal,
    const InstitutionSwitches& institution, Warnings& warnings)
{
    using core::product;
    using namespace core::money_literals;
    Overtime out;
    // The early return leaves every amount at zero and the hours unset.
    if (!institution.overtimeMerged || !hours) {
        return out;
    }
    out.hours = *hours;
    const Money w = yevmiye;
    const Money hi = hours->weekday, ct = hours->saturday, pz = hours->sunday, by = hours->holiday;
    const bool hourly = legal.fmDur == 'S' || legal.fmDur == 'D';
    // The warning applies only to the hourly methods. yevsaat then stays zero, so the hourly parts
    // come out zero.
    if (hourly && institution.gunSaat <= Money {}) {
        // Without hours per day there is no hourly rate; the day-based parts are still paid.
        warnings.push_back(Warning::NoHoursPerDay);
    }
    const Money h = institution.gunSaat;
    const bool hasHours = h > Money {};
    const bool kindT = institution.tur == 'T';
    switch (legal.fmDur) {
    case 'S': {
        // The weekday multiplier enters the hourly rate, and again the weekday amount outside kind "T".
        out.yevsaat = hasHours ? core::mulDiv(w, legal.fmHiYev, h) : Money {};
        const Money ys = out.yevsaat;
        // In kind 'T', weekday hours take a further fixed 1.5, Saturday hours take the Saturday
        // multiplier × 1.75, and Sunday and holiday hours are paid at the hourly rate. In other
        // kinds, Saturday, Sunday and holiday are each priced as days of the daily wage.
        if (kindT) {
            out.hitut = YUVARLA1(product(hi, ys, 1.5_tl));
            out.cttut = YUVARLA1(product(ct, ys, legal.fmCtYev, 1.75_tl));
            out.pztut = YUVARLA1(product(pz, ys, legal.fmHsYev));
            out.bytut = YUVARLA1(product(by, ys, legal.fmByYev));
        } else {
            out.hitut = YUVARLA1(product(hi, ys, legal.fmHiYev));
            out.cttut = YUVARLA1(product(ct, w, legal.fmCtYev));
            out.pztut = YUVARLA1(product(pz, w, legal.fmHsYev));
            out.bytut = YUVARLA1(product(by, w, legal.fmByYev));
        }
        break;
    }
    // Under 'G', every count is priced as days: count × daily wage × multiplier.
    case 'G':
        out.hitut = YUVARLA1(product(hi, w, legal.fmHiYev));
        out.cttut = YUVARLA1(product(ct, w, legal.fmCtYev));
        out.pztut = YUVARLA1(product(pz, w, legal.fmHsYev));
        out.bytut = YUVARLA1(product(by, w, legal.fmByYev));
        break;
    case 'D': {
        // A plain hourly rate, wage / hours per day. Saturday is hourly only in kind 'T', and
        // Sunday and holiday stay day-based.
        out.yevsaat = hasHours ? core::quotient(w, h) : Money {};
        const Money ys = out.yevsaat;
        out.hitut = YUVARLA1(product(hi, ys, legal.fmHiYev));
        out.cttut = YUVARLA1(product(ct, kindT ? ys : w, legal.fmCtYev));
        out.pztut = YUVARLA1(product(pz, w, legal.fmHsYev));
        out.bytut = YUVARLA1(product(by, w, legal.fmByYev));
        break;
    }
    // Any other method prices nothing, so fazmes is zero while the hours are still copied.
    default:
        break;
    }
    out.fazmes = out.hitut + out.cttut + out.pztut + out.bytut;
    return out;
}

} // namespace engine
