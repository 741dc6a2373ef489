#include "engine/overtime.h"

namespace engine {

using core::YUVARLA1;

namespace {
    long double ld(Money m) { return m.toLongDouble(); }
    Money kurus(long double lira) { return YUVARLA1(Money::fromLongDouble(lira)); }
} // namespace

Overtime FMHESABI(const std::optional<OvertimeHours>& hours, Money yevmiye, const LegalRates& legal,
    const InstitutionSwitches& institution, Warnings& warnings)
{
    Overtime out;
    if (!institution.overtimeMerged || !hours) {
        return out;
    }
    out.hours = *hours;
    const long double w = ld(yevmiye);
    const long double hi = ld(hours->weekday), ct = ld(hours->saturday), pz = ld(hours->sunday),
                      by = ld(hours->holiday);
    const bool hourly = legal.fmDur == 'S' || legal.fmDur == 'D';
    if (hourly && institution.gunSaat <= Money {}) {
        // Without hours per day there is no hourly rate; the day-based parts are still paid.
        warnings.push_back(Warning::NoHoursPerDay);
    }
    const long double h = ld(institution.gunSaat);
    const bool kindT = institution.tur == 'T';
    switch (legal.fmDur) {
    case 'S': {
        // The weekday multiplier enters the hourly rate, and again the weekday amount outside kind "T".
        out.yevsaat = h > 0 ? Money::fromLongDouble(w / h * ld(legal.fmHiYev)) : Money {};
        const long double ys = ld(out.yevsaat);
        if (kindT) {
            out.hitut = kurus(hi * ys * 1.5L);
            out.cttut = kurus(ct * ys * ld(legal.fmCtYev) * 1.75L);
            out.pztut = kurus(pz * ys * ld(legal.fmHsYev));
            out.bytut = kurus(by * ys * ld(legal.fmByYev));
        } else {
            out.hitut = kurus(hi * ys * ld(legal.fmHiYev));
            out.cttut = kurus(ct * w * ld(legal.fmCtYev));
            out.pztut = kurus(pz * w * ld(legal.fmHsYev));
            out.bytut = kurus(by * w * ld(legal.fmByYev));
        }
        break;
    }
    case 'G':
        out.hitut = kurus(hi * w * ld(legal.fmHiYev));
        out.cttut = kurus(ct * w * ld(legal.fmCtYev));
        out.pztut = kurus(pz * w * ld(legal.fmHsYev));
        out.bytut = kurus(by * w * ld(legal.fmByYev));
        break;
    case 'D': {
        out.yevsaat = h > 0 ? Money::fromLongDouble(w / h) : Money {};
        const long double ys = ld(out.yevsaat);
        out.hitut = kurus(hi * ys * ld(legal.fmHiYev));
        out.cttut = kurus(ct * (kindT ? ys : w) * ld(legal.fmCtYev));
        out.pztut = kurus(pz * w * ld(legal.fmHsYev));
        out.bytut = kurus(by * w * ld(legal.fmByYev));
        break;
    }
    default:
        break;
    }
    out.fazmes = out.hitut + out.cttut + out.pztut + out.bytut;
    return out;
}

} // namespace engine
