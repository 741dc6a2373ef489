#include "db/allowance_rows.h"

namespace db {

AllowanceRows::AllowanceRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Table AllowanceRows::monthRows(const QString& year, int month, int bkod, Error& error) const
{
    QVariantList values { month, year };
    QString sql = QStringLiteral(
        "SELECT M.BKOD, M.PKOD, M.PKAYNO, B.BIRIM, (S.ADI||' '||S.SOYADI) ADSOY, M.MHALI, M.ESI, M.COC1, M.COC2, M.DIGCOC, "
        "M.VIADE FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
        "WHERE M.TUR='1' AND M.AY=? AND M.YIL=? AND M.VIADE>0");
    if (bkod != 0) {
        sql += QStringLiteral(" AND M.BKOD=?");
        values << bkod;
    }
    sql += QStringLiteral(" ORDER BY M.BKOD, CHAR_LENGTH(M.PKOD), M.PKOD");
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

Table AllowanceRows::earlierMonths(const QString& year, int month, int bkod, Error& error) const
{
    // By the worker's record number and the salary kind: a bonus row, or another worker who held the
    // same code earlier in the year, is not his allowance.
    QVariantList values { year, month, month };
    QString sql = QStringLiteral(
        "SELECT E.BKOD, E.PKAYNO, E.AY, SUM(E.VIADE) VIADE FROM ISCMAAS E WHERE E.TUR='1' AND E.YIL=? AND E.AY<? "
        "AND EXISTS (SELECT 1 FROM ISCMAAS M WHERE M.BKOD=E.BKOD AND M.PKAYNO=E.PKAYNO AND M.TUR='1' AND M.YIL=E.YIL "
        "AND M.AY=? AND M.VIADE>0)");
    if (bkod != 0) {
        sql += QStringLiteral(" AND E.BKOD=?");
        values << bkod;
    }
    sql += QStringLiteral(" GROUP BY E.BKOD, E.PKAYNO, E.AY");
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

} // namespace db
