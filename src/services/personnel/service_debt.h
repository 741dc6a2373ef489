#pragma once
// The service-debt items of a worker (HIZBOR, screen TFRMHIZBOR): the running ones listed, every one
// totalled, and what the stored payrolls deducted for them.
#include "services/personnel/instalment_items.h"

namespace services {

inline const QString& kServiceDebtAmountMissing = kItemAmountMissing;

// ALTTOPLAM of TFRMHIZBOR: "Toplam Tutar :", "Ödenen Tutar :", "Kalan :".
using ServiceDebtTotals = InstalmentTotals;
inline ServiceDebtTotals serviceDebtTotals(const QSqlDatabase& database, int pkayno, QString* error)
{
    return instalmentTotals(database, db::InstalmentTable::ServiceDebt, pkayno, error);
}

// The heading of TFRMHIZBOR: the worker's name and SSN; both empty when there is no such person.
struct ServiceDebtWorker {
    QString name;
    QString ssn;
};
ServiceDebtWorker serviceDebtWorker(const QSqlDatabase& database, int pkayno, QString* error);

// The rows of TFRMHIZBOR: PKAYNO, HARNO, BASTAR ("GG.AA.YYYY"), ACIK, TUTAR, KESTUT (money units), DUR ("D",
// "T"). Only running items are listed; one set to "Tamamlandı" is kept and no longer listed. An item
// needs a positive total.
class ServiceDebtSource : public InstalmentItemSource {
public:
    ServiceDebtSource(QSqlDatabase database, Session& session, int pkayno);

    // A new item the clerk never filled in: dropped on saving rather than refused.
    static bool untouched(const Record& row);

protected:
    db::Error listed(std::vector<db::InstalmentItem>& items) override;
};

} // namespace services
