#pragma once
// "YEVMİYE LİSTESİ": the daily wages by unit and position with the month's wage; and the raise tried on
// a month ("ZAM SİMÜLASYONU"): per worker the old and new daily wage, gross, net and employer's cost, per
// unit the subtotals, and the monthly and yearly difference. Their columns are also the workbook's.
#include "reports/report.h"
#include "services/payroll/raise_simulation.h"

#include <memory>

namespace reports {

// BKOD, BIRIM, PKOD, ADSOY, POZISYON, KIDEM (years), YEVMIYE, AYLIK.
RowSet wageRows(const std::vector<services::WageRow>& rows);
std::unique_ptr<Report> makeWageList(const std::vector<services::WageRow>& rows, const QString& unitText);

// BKOD, BIRIM, PKOD, ADSOY, ESKI_YEVMIYE, YENI_YEVMIYE, ESKI_GELTOP, YENI_GELTOP, ESKI_NET, YENI_NET,
// ESKI_MALIYET, YENI_MALIYET, FARK.
RowSet raiseRows(const services::RaiseSimulation& simulation);
// `terms`: the raise as the clerk chose it, under the title.
std::unique_ptr<Report> makeRaiseSimulationList(const services::RaiseSimulation& simulation, const QString& period, const QString& terms);

} // namespace reports
