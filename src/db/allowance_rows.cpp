/*
 * Reads the allowance list's data: salaryRows streams the qualifying ISCMAAS rows to a callback
 * one at a time, and the two name readers each return a whole table, skipping their query when the
 * error passed in already holds a failure, so several calls can share one check.
 */
#include "db/allowance_rows.h"

#include <QSqlQuery>

namespace db {

AllowanceRows::AllowanceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error AllowanceRows::salaryRows(const QString& year, int month, int bkod, const std::function<void(const AllowanceSalaryRow&)>& each) const
{
    // The month is bound twice, once for each month placeholder, with the year first and BKOD
    // appended last, as in the text.
    QVariantList values { year, month, month };
    QString sql = QStringLiteral("SELECT M.BKOD, M.PKAYNO, M.AY, M.VIADE, M.PKOD, M.MHALI, M.ESI, M.COC1, M.COC2, M.DIGCOC FROM ISCMAAS M "
                                 "WHERE M.TUR='1' AND M.YIL=? AND ((M.AY<? AND M.VIADE<>0) OR (M.AY=? AND M.VIADE>0))");
    if (bkod != 0) {
        sql += QStringLiteral(" AND M.BKOD=?");
        values << bkod;
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const Error error = execute(q, sql, values);
    if (!error.ok())
        return error;
    // Read through once, a row at a time: the year of a large unit is not held twice.
    AllowanceSalaryRow r;
    while (q.next()) {
        r.bkod = q.value(0).toInt();
        r.pkayno = q.value(1).toInt();
        r.month = q.value(2).toInt();
        r.viade = moneyOf(q.value(3));
        // r is reused across rows: on rows of earlier months the family fields keep whatever the
        // last row of the month set, so the callback should read them only when r.month equals
        // month.
        if (r.month == month) {
            r.pkod = q.value(4).toString().trimmed();
            r.mhali = q.value(5).toString().trimmed();
            r.esi = q.value(6).toString().trimmed();
            r.coc1 = q.value(7).toInt();
            r.coc2 = q.value(8).toInt();
            r.digcoc = q.value(9).toInt();
        }
        each(r);
    }
    return {};
}

Table AllowanceRows::unitNames(Error& error) const
{
    Table table;
    if (error.ok())
        error = readTable(m_db, QStringLiteral("SELECT BKOD, BIRIM FROM BIRIM WHERE TUR='I'"), {}, table);
    return table;
}

Table AllowanceRows::workerNames(Error& error) const
{
    Table table;
    if (error.ok())
        error = readTable(m_db, QStringLiteral("SELECT PKAYNO, (ADI||' '||SOYADI) ADSOY FROM SICIL"), {}, table);
    return table;
}

} // namespace db
