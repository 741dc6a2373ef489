#pragma once
// One stored payroll record (a worker, a month and a payroll kind) as the detailed or the short payroll
// form prints it: "Detay Yaz" and "Kısa Yaz" of the record detail screen and `print --pkayno`.
#include "reports/payroll/payroll_print.h"

namespace reports {

// The record's print under its own unit, with the month's rates and the record's own slot names; a
// record that does not exist is refused (`refused` set), never printed empty. The rows are filled
// whenever the record exists, also when the month's rates are missing (then `error` says so).
// With `bkod` set the record is the one of that unit (a worker paid in two units has a record in each).
PayrollPrint storedRecordPrint(const QSqlDatabase& database, const QString& year, int month, int kind, int pkayno,
    QString* error, bool* refused, int bkod = 0);

} // namespace reports
