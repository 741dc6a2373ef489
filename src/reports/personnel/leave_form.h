#pragma once
// TQRIZIN, the leave form of one leave record, and TQRIZINTUT, the leave-pay sheet.
#include "db/leave_rows.h"
#include "engine/leave_pay.h"
#include "reports/report.h"

#include <QDate>
#include <QSqlDatabase>
#include <memory>

namespace reports {

struct LeaveFormData {
    QString kurum; // institution name
    QDate today;
    QString adsoy;
    QString emsno;
    db::LeaveRow leave;
};

// The form's data of leave record `harno`; `found` false when there is no such record.
LeaveFormData leaveFormData(
    const QSqlDatabase& database, int harno, const QString& kurum, const QDate& today, QString* error, bool* found);

std::unique_ptr<Report> makeLeaveForm(const LeaveFormData& data);

struct LeavePayData {
    QString adsoy;
    QDate today;
    core::Money stav; // "SSK TAVAN"
    core::Money lastBase; // "SON MAAŞ PRİMİ": SSKMATRAH of the last monthly row
    engine::LeavePay pay;
};

std::unique_ptr<Report> makeLeavePayForm(const LeavePayData& data);

} // namespace reports
