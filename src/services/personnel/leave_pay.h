#pragma once
// Leave pay (TFRMIZINTUT): the rates of the year and half-year, read at every opening, and what the pay is
// computed from: the worker's last monthly payroll row. Stores nothing.
#include "db/leave_rows.h"
#include "engine/leave_pay.h"

#include <QSqlDatabase>
#include <optional>

namespace services {

inline const QString kLeavePayNoWorker = QStringLiteral("Lütfen Personel Giriniz");
inline const QString kLeavePayNoDays = QStringLiteral("Lütfen Gün Giriniz");
inline const QString kLeavePayNoMonthlyRecord
    = QStringLiteral("DİKKAT! Personelin aylık maaş bordrosu kaydı bulunamadı, izin ücreti hesaplanamaz.");
inline const QString kLeavePayTaxRateWrong = QStringLiteral("DİKKAT! Vergi oranı 0 ile 100 arasında olmalıdır.");

struct LeavePayRates {
    std::optional<engine::LegalRates> legal;
    QString message; // why there are none
    bool refused = false; // not entered for the period, as against a failure
};
// ISCKANOR of the year and half-year ("1" or "2").
LeavePayRates leavePayRates(const QSqlDatabase& database, const QString& year, const QString& halfYear);

struct LeavePayWorker {
    bool found = false; // the worker is in the registry
    QString adsoy;
    db::LastSalary salary; // salary.found false: no monthly record
};
LeavePayWorker leavePayWorker(const QSqlDatabase& database, int pkayno, QString* error);

// HESAPLA with the days and the tax rate as shown on the screen.
struct LeavePayResult {
    bool ok = false;
    QString message; // why nothing was computed
    engine::LeavePay pay;
};
LeavePayResult computeLeavePay(
    const LeavePayWorker& worker, const LeavePayRates& rates, const QString& daysText, const QString& taxRateText);

// "Vergi Oranı" as typed: a percent 0..100, whole or with a decimal comma.
bool parseTaxRate(const QString& text, engine::Rate& rate);

} // namespace services
