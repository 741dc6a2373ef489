#include "services/personnel/service_debt.h"

#include "db/service_debt_rows.h"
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

} // namespace services
