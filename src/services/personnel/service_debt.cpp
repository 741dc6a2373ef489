/*
 * Service-debt instalments of one person, built on the shared instalment source. The constructor
 * passes the debt table and the refusal shown when a row is deleted. `untouched` means both texts
 * are blank and both amounts are zero, and `listed` reads the running items. serviceDebtWorker
 * returns the name and SSN, or an empty value with the error set.
 */
#include "services/personnel/service_debt.h"

#include "db/service_debt_rows.h"
#include "db/worker_rows.h"
#include "services/personnel/children.h"

namespace services {

ServiceDebtSource::ServiceDebtSource(QSqlDatabase database, Session& session, int pkayno)
    : InstalmentItemSource(std::move(database), session, pkayno, db::InstalmentTable::ServiceDebt,
        QStringLiteral("DİKKAT! Borçlanma kaydı silinemez; Durumu \"Tamamlandı\" yapınız."))
{
}

bool ServiceDebtSource::untouched(const Record& r)
{
    return r.value(QStringLiteral("BASTAR")).toString().trimmed().isEmpty() && r.value(QStringLiteral("ACIK")).toString().trimmed().isEmpty()
        && moneyOf(r.value(QStringLiteral("TUTAR"))).isZero() && moneyOf(r.value(QStringLiteral("KESTUT"))).isZero();
}

db::Error ServiceDebtSource::listed(std::vector<db::InstalmentItem>& items)
{
    return db::ServiceDebtRows(database()).running(m_pkayno, items);
}

ServiceDebtWorker serviceDebtWorker(const QSqlDatabase& database, int pkayno, QString* error)
{
    db::Error e;
    const auto person = db::WorkerRows(database).person(pkayno, e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return person ? ServiceDebtWorker { person->adsoy(), person->ssn } : ServiceDebtWorker {};
}

} // namespace services
