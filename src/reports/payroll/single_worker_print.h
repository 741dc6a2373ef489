#pragma once
// The printout of one computed worker (TFRMPBOR and TFRMPBOR1 "Yazdır"): the worker's line of the unit
// shown, the line's own values as the totals, the unit's header and signatories.
#include "reports/payroll/payroll_print.h"

namespace reports {

struct SingleWorkerPrint {
    PayrollPrint print;
    QString form; // "detail" when PTANIM.IBORTUR is "1", else "short"
    bool previewFirst = false; // PTANIM.ONIZ
};

// A non-empty `preparedBy` ("Düzenleyen Bilgisi Yaz") stands as the preparer; a non-empty `period` as the
// period text. Empty `error` on success.
SingleWorkerPrint singleWorkerPrint(const QSqlDatabase& database, const services::PayrollInputs& inputs, int pkayno, int bkod,
    const QString& preparedBy, const QString& period, QString* error);

} // namespace reports
