/*
 * Lists a unit's workers with their five special deductions, read from ISCBORBIL joined to SICIL;
 * a worker without a SICIL row is left out by the inner join.
 */
#include "db/deduction_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

Error unitDeductions(const QSqlDatabase& database, int bkod, std::vector<UnitDeductionRow>& rows)
{
    rows.clear();
    QSqlQuery q(database);
    // Equal names fall back to PKAYNO, so the order is stable.
    const Error error = execute(q,
        QStringLiteral("SELECT B.PKAYNO, S.ADI||' '||S.SOYADI ADSOY, S.SSN, B.KES1, B.KES2, B.KES3, B.KES4, B.KES5 "
                       "FROM ISCBORBIL B JOIN SICIL S ON (S.PKAYNO=B.PKAYNO) WHERE B.BKOD=? "
                       "ORDER BY (S.ADI||' '||S.SOYADI) COLLATE PXW_TURK, B.PKAYNO"),
        { bkod });
    if (!error.ok())
        return error;
    while (q.next()) {
        UnitDeductionRow r;
        r.pkayno = q.value(0).toInt();
        r.adsoy = q.value(1).toString().trimmed();
        r.ssn = q.value(2).toString().trimmed();
        // KES1..KES5 sit at query columns 3 to 7.
        for (int i = 0; i < 5; ++i)
            r.kes[size_t(i)] = moneyOf(q.value(3 + i));
        rows.push_back(r);
    }
    return {};
}

} // namespace db
