/*
 * Computes the severance pay of a worker who has left, without storing anything. computeSeverance
 * checks things in this order: the person record, the hiring and exit dates, the service time, and
 * the last monthly payroll record. It then reads the severance ceiling of the exit's half-year and
 * the exit year's leave. It stops at the first problem, returning Refused with a user message when
 * data is missing, or Failed with the database error's text when a read fails. The gathered inputs
 * then go to engine::severance.
 */
#include "services/special/severance.h"

#include "db/rate_rows.h"

namespace services {

using core::Money;

namespace {

    core::CalendarDate calendar(const QDate& d) { return { d.year(), d.month(), d.day() }; }

    Severance refused(Severance s, const QString& message)
    {
        s.status = Severance::Status::Refused;
        s.message = message;
        return s;
    }

    Severance failed(Severance s, const db::Error& e)
    {
        s.status = Severance::Status::Failed;
        s.message = e.text();
        return s;
    }

} // namespace

QString severanceCeilingMissing(int year, int halfYear)
{
    return QStringLiteral("DİKKAT! %1/%2. dönem kıdem tazminatı tavanı girilmemiş.").arg(year).arg(halfYear);
}

QString serviceTimeText(const engine::ServiceTime& t)
{
    return QStringLiteral("%1 Yıl -%2 Ay -%3 Gün").arg(t.years).arg(t.months).arg(t.days);
}

// Trailing zeros after the point are trimmed, then the point becomes a comma. "14.00" gives "14"
// and "2.50" gives "2,5"; text without a point is left as it is.
QString dayText(Money days)
{
    QString text = QString::fromStdString(core::toDecimalText(days));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

Severance computeSeverance(const QSqlDatabase& database, int pkayno, int bkod)
{
    Severance s;
    db::SeveranceRows rows(database);
    bool found = false;
    if (const db::Error e = rows.person(pkayno, bkod, s.person, found); !e.ok())
        return failed(s, e);
    if (!found)
        return refused(s, kSeveranceNoPerson);
    if (!s.person.igtar.isValid())
        return refused(s, kSeveranceNoHiringDate);
    if (!s.person.ictar.isValid())
        return refused(s, kSeveranceNoExitDate);
    // serviceTime gives nothing when the exit date comes before the hiring date, and that case is
    // refused.
    const auto service = engine::serviceTime(calendar(s.person.igtar), calendar(s.person.ictar));
    if (!service)
        return refused(s, kSeveranceExitBeforeHiring);
    s.service = *service;
    if (const db::Error e = rows.lastMonthly(pkayno, bkod, s.monthly, found); !e.ok())
        return failed(s, e);
    if (!found)
        return refused(s, kSeveranceNoMonthly);

    // The ceiling of the half-year the exit falls in.
    s.ceilingYear = s.person.ictar.year();
    // halfYearOf maps the exit month to the half-year number that, with the exit year, selects the
    // ceiling.
    s.ceilingHalf = engine::halfYearOf(s.person.ictar.month());
    db::Error e;
    s.ceiling = db::RateRows(database).severanceCeiling(QString::number(s.ceilingYear), QString::number(s.ceilingHalf), e);
    if (!e.ok())
        return failed(s, e);
    // A missing ceiling is refused only when service is a year or more. Under a year, the engine
    // runs with no ceiling and the Done result can carry the under-one-year note.
    if (!s.ceiling && s.service.years >= 1)
        return refused(s, severanceCeilingMissing(s.ceilingYear, s.ceilingHalf));

    db::SeveranceLeave leave;
    if (const db::Error le = rows.leave(pkayno, s.ceilingYear, leave); !le.ok())
        return failed(s, le);
    // The exit year's entitled days, carried-over days and days taken are combined by
    // engine::unusedLeave into the unused leave days.
    s.unusedLeave = engine::unusedLeave(leave.gun, leave.devir, leave.taken);

    engine::SeveranceInputs in;
    in.yevmiye = s.monthly.yevmiye;
    in.aileyrd = s.monthly.aileyrd;
    in.cocyrd = s.monthly.cocyrd;
    in.cocyrd1 = s.monthly.cocyrd1;
    in.yemtut = s.monthly.yemtut;
    in.kaz = s.monthly.kaz;
    in.service = s.service;
    in.unusedLeave = s.unusedLeave;
    in.ceiling = s.ceiling;
    s.result = engine::severance(in);
    s.status = Severance::Status::Done;
    if (s.result.underOneYear)
        s.message = kSeveranceUnderOneYear;
    return s;
}

} // namespace services
