#pragma once
// TQRPNAK, "ÖDEME EMRİ BELGESİ": the voucher's lines with their codes and amounts, the totals, the
// amounts in words, the payee, the voucher's date and number and the unit's signatories. The list is
// drawn down to 25 lines; the empty lines are the printout's, never work lines.
#include "db/voucher_rows.h"
#include "reports/report.h"
#include "services/accounting/voucher.h"

#include <memory>

namespace reports {

struct PaymentOrder {
    std::vector<db::VoucherWorkLine> lines;
    services::VoucherTotals totals;
    QString budgetYear;
    QDate date;
    qint64 yevno = 0; // 0: not transferred yet
    QString turu, unitName;
    QString acik, ekler; // the header's description and attachments
    db::Payee payee;
    QString tas, tun, ias, iun, sas, sun; // the unit's signatories and their titles
};

// The lines the payment order reads: the debit total "… Bütçe Gideri Tahakkuk Etmiştir." and the
// cheques total "… Aldım".
QString paymentOrderAccrualWords(core::Money debit);
QString paymentOrderChequeWords(core::Money cheques);

// The printout's values from a computed voucher; the payee is read from the accounting database
// (the returned text says why it could not be, the printout goes on without it).
QString readPaymentOrder(const services::VoucherDraft& draft, const services::AccountingSide& accounting, PaymentOrder& order);

std::unique_ptr<Report> makePaymentOrder(const PaymentOrder& order);

// Lines drawn on the form.
inline constexpr int kPaymentOrderLines = 25;

} // namespace reports
