#pragma once
// The printouts of one worker, record, list or date range that their own commands and screens make, as
// the registry makes them from a request: the same services and the same layout, nothing written.
#include "reports/registry.h"

namespace reports {

std::unique_ptr<Report> severancePrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> leaveFormPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> leavePayPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> historyPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> bankListPrintout(const PrintRequest& request, PrintFailure& failure);
std::vector<std::unique_ptr<Report>> payrollListPrintouts(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> unionListPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> pensionListPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> insuredPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> declarationPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> workerPayrollPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> paymentOrderPrintout(const PrintRequest& request, PrintFailure& failure);
// The payroll archive's selection (--year, and --month, --unit, --kind, --worker where given) in the short or
// the detailed payroll form with the archive's title.
std::unique_ptr<Report> archiveShortPrintout(const PrintRequest& request, PrintFailure& failure);
std::unique_ptr<Report> archiveDetailPrintout(const PrintRequest& request, PrintFailure& failure);

} // namespace reports
