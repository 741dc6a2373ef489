#pragma once
// TQRPBANYAZ2 "BANKA ÖDEME LİSTESİ": the bank list grouped by unit, each unit closed by "Bölüm Toplamı",
// the list by "Genel Toplam", signed by "Muhasebe Yetkilisi". The amounts are the payable amounts the
// files write.
#ifndef Q_MOC_RUN
#include "services/files/bank_list.h"
#endif
#include "reports/report.h"

#include <memory>

namespace reports {

// The list's rows as the printout and its workbook read them.
RowSet bankListRows(const services::BankList& list);

// `institution` heads the page; `period` is "OCAK 2024".
std::unique_ptr<Report> makeBankListReport(const services::BankList& list, const QString& institution, const QString& period);

} // namespace reports
