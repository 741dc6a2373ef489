#pragma once
// TQRFARKBOR, the difference payroll as stored: one line per record with a positive net pay, the slot
// names of the unit's staff kind as column heads, and totals of the printed lines only.
#include "reports/payroll/payroll_print.h"

#include <array>
#include <memory>

namespace reports {

struct DifferencePrint {
    RowSet rows; // the stored rows ("2") of the month, NET ≤ 0 included
    QString year;
    int month = 0;
    UnitHeader unit; // bkod 0: "TÜMÜ"
    std::array<QString, 10> slotNames; // KAZADAL
};

// The stored month of the selection ("TÜMÜ" when its unit is 0); empty `error` on success.
DifferencePrint storedDifference(const QSqlDatabase& database, const services::Selection& selection, QString* error);
std::unique_ptr<Report> makeDifferenceList(const DifferencePrint& print);

} // namespace reports
