#pragma once
// TQRSPLST "SİGORTALI İŞÇİ LİSTESİ": the insured persons of the registry.
#include "reports/report.h"
#include "services/printouts/yearly.h"

#include <memory>

namespace reports {

std::unique_ptr<Report> makeInsuredReport(const services::InsuredList& list);

} // namespace reports
