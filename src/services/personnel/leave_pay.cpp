/*
 * Reads the legal rates of a year and half-year and a worker's name and last monthly payroll row,
 * then computes leave pay from the days and tax rate typed on the screen. leavePayRates keeps a
 * read failure (message only) apart from rates not entered for the period (refused set).
 * computeLeavePay runs its checks in a fixed order and returns the first message, calling the
 * engine only when every check passes. Nothing is written.
 */
#include "services/personnel/leave_pay.h"

#include "db/child_rows.h"
#include "db/rate_rows.h"
#include "services/definitions/rates.h"
#include "services/personnel/leave.h"

namespace services {

LeavePayRates leavePayRates(const QSqlDatabase& database, const QString& year, const QString& halfYear)
{
    LeavePayRates out;
    db::Error e;
    out.legal = db::RateRows(database).legal(year, halfYear, e);
    if (!e.ok()) {
        // On a read failure the rates are emptied, so computeLeavePay later stops with this
        // message instead of computing from them.
        out.legal.reset();
        out.message = e.text();
    } else if (!out.legal) {
        out.message = QStringLiteral("LÜTFEN KANUNİ ORANLARI GİRİNİZ...\n(%1 yılı %2. dönem)").arg(year, halfYear);
        out.refused = true;
    }
    return out;
}

LeavePayWorker leavePayWorker(const QSqlDatabase& database, int pkayno, QString* error)
{
    LeavePayWorker w;
    QString tckno;
    db::Error e = db::personHeader(database, pkayno, w.adsoy, tckno, w.found);
    // The salary is read only for a worker found in the registry; otherwise w.salary keeps its
    // default and found stays false.
    if (e.ok() && w.found)
        e = db::LeaveRows(database).lastSalary(pkayno, w.salary);
    if (error)
        *error = e.text();
    return w;
}

LeavePayResult computeLeavePay(
    const LeavePayWorker& worker, const LeavePayRates& rates, const QString& daysText, const QString& taxRateText)
{
    LeavePayResult out;
    core::Money days;
    engine::Rate rate;
    if (!worker.found)
        out.message = kLeavePayNoWorker;
    // Without a monthly record every amount would be a silent zero.
    else if (!worker.salary.found)
        out.message = kLeavePayNoMonthlyRecord;
    else if (daysText.trimmed().isEmpty())
        out.message = kLeavePayNoDays;
    else if (!parseLeaveDays(daysText, days))
        out.message = kLeaveDaysWrong;
    else if (!parseTaxRate(taxRateText, rate))
        out.message = kLeavePayTaxRateWrong;
    else if (!rates.legal)
        out.message = rates.message;
    // The first failing check wins: a missing worker or monthly record is reported before anything
    // about the typed days or tax rate.
    if (!out.message.isEmpty())
        return out;
    out.pay = engine::leavePay(days, worker.salary.yevmiye, rate, *rates.legal);
    out.ok = true;
    return out;
}

bool parseTaxRate(const QString& text, engine::Rate& rate)
{
    // A percentage with at most four decimals, read exactly as every rate of the program.
    core::Money percent;
    // 100 itself is accepted; anything above it, or text parseRateNumber rejects, is refused.
    if (!parseRateNumber(text, percent) || percent > core::Money::lira(100))
        return false;
    // The percent's fixed-point units are rescaled to the rate's units per percent with integer
    // arithmetic, so no floating point enters the rate.
    rate = engine::Rate::fromUnits(percent.units() * (engine::Rate::unitsPerPercent / core::Money::scale));
    return true;
}

} // namespace services
