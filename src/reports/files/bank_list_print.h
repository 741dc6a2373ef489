#pragma once
// TQRPBANYAZ2 "BANKA ÖDEME LİSTESİ": the bank list grouped by unit, each unit closed by "Bölüm Toplamı",
// the list by "Genel Toplam", signed by "Muhasebe Yetkilisi". The bank files' list prints the payable
// amounts the files write; the payroll lists of institution kind "K" print their bank and bonus rows on it.
#ifndef Q_MOC_RUN
#include "services/files/bank_list.h"
#endif
#include "reports/list_form.h"

#include <memory>

namespace reports {

// What fills the grouped bank form around its rows.
struct GroupedBankForm {
    QString institution; // the institution line under "T.C."
    QString period; // "Ait Olduğu Ay"; empty: no such line
    QString amountColumn; // the row's payable amount, printed as "Net"
    ListSignature accountant { QStringLiteral("Muhasebe Yetkilisi"), {}, {} };
    QString sheetName = QStringLiteral("BANKA ÖDEME LİSTESİ");
};

// The form over rows with BKOD, BIRIMADI (the unit's name), SSN, TCKNO, ADSOY, BHN, SSKMATRAH and the
// amount column. Each amount is rounded to the kuruş once, so the totals are the sums of the printed rows.
ListDeclaration groupedBankList(const GroupedBankForm& form);

// The list's rows as the printout and its workbook read them.
RowSet bankListRows(const services::BankList& list);

// `institution` heads the page; `period` is "OCAK 2024".
std::unique_ptr<Report> makeBankListReport(const services::BankList& list, const QString& institution, const QString& period);

} // namespace reports
