#pragma once
// TQRBORCLANMA, "ASKERLİK BORÇLANMASI": the worker, his service, the daily earning between the
// half-year's floor and ceiling, the rate, the debt and, when it is spread, the instalments month by month
// as the monthly run deducts them.
#include "reports/report.h"
#include "services/personnel/military_debt.h"

#include <QDate>
#include <memory>
#include <optional>

namespace reports {

struct MilitaryDebtLine {
    QString caption;
    QString value;
};
std::vector<MilitaryDebtLine> militaryDebtLines(const services::MilitaryDebtFigures& f);

std::unique_ptr<Report> makeMilitaryDebtForm(const services::MilitaryDebtFigures& f,
    const std::optional<engine::InstalmentPlan>& plan, const QString& institution, const QDate& printed);

struct PrintRequest;
struct PrintFailure;
// `print --form military-debt`: the worker's debt for the service of --days or --from/--to, applied on
// --date (today without it), at --daily (the floor's daily earning without it).
std::unique_ptr<Report> militaryDebtPrintout(const PrintRequest& r, PrintFailure& failure);

} // namespace reports
