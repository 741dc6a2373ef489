#pragma once
// "KIDEM TAZMİNATI HESABI": the one-page printout of a computed severance (the "Yazdır" of TFRMKIDTAZ and
// `severance --pdf`).
#include "reports/report.h"
#include "services/special/severance.h"

#include <QDate>
#include <memory>

namespace reports {

// The captions and values of the page, in order: the worker's part, then the amounts.
struct SeveranceLine {
    QString caption;
    QString value;
};
std::vector<SeveranceLine> severancePersonLines(const services::Severance& s);
std::vector<SeveranceLine> severanceAmountLines(const services::Severance& s);

std::unique_ptr<Report> makeSeveranceForm(const services::Severance& s, const QString& institution, const QDate& printed);

} // namespace reports
