#pragma once
// The bonus payroll's workbook: one row per listed worker with the payroll's own headers and widths,
// "TOPLAM" and the sum of the net amounts under the last row.
#include "services/special/special_payroll.h"

namespace reports {

// Written to a temporary file and renamed; "" on success, else "DİKKAT! Hata oluştuğundan işlem yapılamadı...".
QString writeBonusWorkbook(const services::SpecialPayroll& payroll, const QString& path);

} // namespace reports
