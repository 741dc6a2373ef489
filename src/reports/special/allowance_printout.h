#pragma once
// TQRASGIND, "ASGARİ GEÇİM İNDİRİMİNE AİT BORDRO" ("EK: 2"): per worker the allowance rate and yearly
// base, the twelve months and the allowance benefited, with the yearly gross minimum wage; its columns
// are also the workbook's.
#include "reports/report.h"
#include "services/special/allowance_list.h"

#include <memory>

namespace reports {

// The list's rows by column: ADSOY, BKOD, BIRIM, ORAN (percent), ASGMAT, AY1..AY12, TOPLAM.
RowSet allowanceRows(const services::AllowanceList& list);
std::unique_ptr<Report> makeAllowanceList(const services::AllowanceList& list);

} // namespace reports
