/*
 * Reads what the severance calculation needs for one worker: registry data with the unit name, the
 * latest salary payroll row, and one year's leave figures. Each method runs its own query on the
 * held connection and fills a struct the caller passes in. person and lastMonthly report a missing
 * row through found, and leave keeps its defaults for whatever is missing.
 */
#include "db/severance_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

SeveranceRows::SeveranceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error SeveranceRows::person(int pkayno, int bkod, SeverancePerson& p, bool& found) const
{
    // found is cleared first, so every early return reports not found.
    found = false;
    QSqlQuery q(m_db);
    // The unit name comes from a scalar subquery on BKOD, so an unknown unit leaves birim empty
    // without dropping the worker's row.
    const Error e = execute(q,
        QStringLiteral("SELECT S.ADI, S.SOYADI, S.SSN, S.IGTAR, S.ICTAR, S.KGT, "
                       "(SELECT B.BIRIM FROM BIRIM B WHERE B.BKOD=?) FROM SICIL S WHERE S.PKAYNO=?"),
        { bkod, pkayno });
    // A query error is returned with found false. No row returns an ok Error, also with found
    // false.
    if (!e.ok() || !q.next())
        return e;
    found = true;
    // The outer trim removes the joining space when either name is empty.
    p.adsoy = (q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed()).trimmed();
    p.ssn = q.value(2).toString().trimmed();
    p.igtar = q.value(3).toDate();
    p.ictar = q.value(4).toDate();
    p.kgt = q.value(5).toDate();
    p.birim = q.value(6).toString().trimmed();
    return {};
}

Error SeveranceRows::lastMonthly(int pkayno, int bkod, SeveranceMonthly& m, bool& found) const
{
    found = false;
    QString sql = QStringLiteral("SELECT FIRST 1 YIL, AY, YEVMIYE, YEMTUT, AILEYRD, COCYRD, COCYRD1");
    for (int k = 1; k <= 10; ++k)
        sql += QStringLiteral(", KAZ%1").arg(k);
    for (int k = 1; k <= 10; ++k)
        sql += QStringLiteral(", KAZA%1").arg(k);
    // Sorts by latest year, then latest month. Within that month the requested unit's row comes
    // first, then other units by BKOD, so a worker with no row in bkod still gets a row from
    // another unit.
    sql += QStringLiteral(" FROM ISCMAAS WHERE PKAYNO=? AND TUR='1' "
                          "ORDER BY YIL DESC, AY DESC, CASE WHEN BKOD=? THEN 0 ELSE 1 END, BKOD");
    QSqlQuery q(m_db);
    const Error e = execute(q, sql, { pkayno, bkod });
    if (!e.ok() || !q.next())
        return e;
    found = true;
    m.yil = q.value(0).toString().trimmed();
    m.ay = q.value(1).toInt();
    m.yevmiye = moneyOf(q.value(2));
    m.yemtut = moneyOf(q.value(3));
    m.aileyrd = moneyOf(q.value(4));
    m.cocyrd = moneyOf(q.value(5));
    m.cocyrd1 = moneyOf(q.value(6));
    for (int k = 0; k < 10; ++k) {
        // Columns 7 to 16 are KAZ1 to KAZ10, and 17 to 26 are KAZA1 to KAZA10, following the order
        // the two loops built.
        m.kaz[static_cast<size_t>(k)] = moneyOf(q.value(7 + k));
        m.kaza[static_cast<size_t>(k)] = q.value(17 + k).toString().trimmed();
    }
    return {};
}

Error SeveranceRows::leave(int pkayno, int year, SeveranceLeave& l) const
{
    // The reset means a year without an IZINMIKTAR row leaves entitled false and gun and devir at
    // their defaults.
    l = {};
    QSqlQuery q(m_db);
    // YIL is bound as text, the year's decimal digits.
    Error e = execute(q, QStringLiteral("SELECT GUN, DEVIR FROM IZINMIKTAR WHERE PKAYNO=? AND YIL=?"), { pkayno, QString::number(year) });
    if (!e.ok())
        return e;
    if (q.next()) {
        l.entitled = true;
        l.gun = moneyOf(q.value(0));
        l.devir = moneyOf(q.value(1));
    }
    // Leave is assigned to a year by its start date alone, so a leave that begins in December
    // counts wholly in that year. An error here is returned, but the IZINMIKTAR values already
    // read are kept.
    e = execute(q, QStringLiteral("SELECT SUM(MIKTAR) FROM IZIN WHERE PKAYNO=? AND BASTAR>=? AND BASTAR<=?"),
        { pkayno, QDate(year, 1, 1), QDate(year, 12, 31) });
    if (e.ok() && q.next())
        l.taken = moneyOf(q.value(0));
    return e;
}

} // namespace db
