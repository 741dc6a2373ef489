/*
 * Reads the bank settings and the month's ISCMAAS payments for the bank list, and clears a
 * worker's bank-list flag. listed and withoutAccount share the query built in rowsOf and differ
 * only in the account-number condition appended to its WHERE clause. companions sums one payroll
 * kind per worker and unit.
 */
#include "db/bank_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

BankRows::BankRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error BankRows::settings(BankSettings& s) const
{
    QSqlQuery q(m_db);
    Error e = execute(q,
        QStringLiteral("SELECT TTBA, KMUSNO, SBKOD, BDTUR, TUR, KHESNO, KURUM, MAIL, MHOST, BMAIL FROM PTANIM"));
    // When PTANIM has no row the call still succeeds and `s` keeps its old contents. Only the
    // first row is read.
    if (!e.ok() || !q.next())
        return e;
    auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    // BDTUR and TUR are cut to their first character.
    s = BankSettings { t(0), t(1), t(2), t(3).left(1), t(4).left(1), t(5), t(6), t(7), t(8), t(9) };
    return e;
}

std::vector<CodeName> BankRows::paidUnits(int month, Error& error) const
{
    std::vector<CodeName> out;
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT DISTINCT M.BKOD, B.BIRIM FROM ISCMAAS M LEFT JOIN BIRIM B ON (B.BKOD=M.BKOD AND B.TUR='I') "
                       "WHERE M.NET>0 AND M.AY=? ORDER BY 2 COLLATE PXW_TURK, 1"),
        { month });
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), {} });
    return out;
}

std::vector<BankListRow> BankRows::listed(const BankListQuery& query, Error& error) const
{
    return rowsOf(query, QStringLiteral(" AND S.BHN<>''"), error);
}

std::vector<BankListRow> BankRows::withoutAccount(const BankListQuery& query, Error& error) const
{
    return rowsOf(query, QStringLiteral(" AND (S.BHN IS NULL OR S.BHN='')"), error);
}

std::vector<BankListRow> BankRows::rowsOf(const BankListQuery& query, const QString& account, Error& error) const
{
    std::vector<BankListRow> out;
    // The WHERE condition on S.MBKOD drops rows whose SICIL row is missing, despite the LEFT JOIN.
    QString sql = QStringLiteral(
        "SELECT M.PKAYNO, M.BKOD, BR.BIRIM, M.TUR, M.PKOD, S.TCKNO, S.SSN, S.ADI, S.SOYADI, S.BHN, S.INO, M.NET, "
        "M.SSKMATRAH FROM ISCMAAS M LEFT JOIN SICIL S ON (S.PKAYNO=M.PKAYNO) "
        "LEFT JOIN BIRIM BR ON (BR.BKOD=M.BKOD AND BR.TUR='I') "
        "WHERE M.AY=? AND M.YIL=? AND M.NET>0 AND S.MBKOD='E'") + account;
    // Bound in the order of AY=? then YIL=?.
    QVariantList values { query.month, query.year };
    if (!query.withBonus)
        sql += QStringLiteral(" AND M.TUR<>'3'");
    if (!query.withEducation)
        sql += QStringLiteral(" AND M.TUR<>'5'");
    // An explicit kind is combined with the exclusions, so kind "3" with withBonus false selects
    // nothing.
    if (!query.kind.isEmpty()) {
        sql += QStringLiteral(" AND M.TUR=?");
        values << query.kind;
    }
    // The row's own unit: a worker whose unit record is gone is still paid what was stored for him.
    if (query.unit != 0) {
        sql += QStringLiteral(" AND M.BKOD=?");
        values << query.unit;
    }
    // Sorting by the length of PKOD before PKOD orders numeric codes as numbers: "9" comes before
    // "10".
    sql += QStringLiteral(" ORDER BY BR.BIRIM COLLATE PXW_TURK, M.BKOD, CHAR_LENGTH(M.PKOD), M.PKOD, M.TUR, M.PKAYNO");
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    while (error.ok() && q.next()) {
        BankListRow r;
        r.pkayno = q.value(0).toInt();
        r.bkod = q.value(1).toInt();
        r.kurum = q.value(2).toString().trimmed();
        r.tur = q.value(3).toString().trimmed();
        r.pkod = q.value(4).toString().trimmed();
        r.tckno = q.value(5).toString().trimmed();
        r.ssn = q.value(6).toString().trimmed();
        r.adi = q.value(7).toString().trimmed();
        r.soyadi = q.value(8).toString().trimmed();
        r.bhn = q.value(9).toString().trimmed();
        r.ino = q.value(10).toString().trimmed();
        r.nettut = moneyOf(q.value(11));
        r.sskmatrah = moneyOf(q.value(12));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<BankCompanionRow> BankRows::companions(
    const QString& year, int month, const QString& kind, int unit, Error& error) const
{
    std::vector<BankCompanionRow> out;
    // SUM with GROUP BY PKAYNO, BKOD merges a worker's several rows of the kind in one unit into
    // one amount.
    QString sql = QStringLiteral(
        "SELECT PKAYNO, BKOD, SUM(NET) FROM ISCMAAS WHERE TUR=? AND YIL=? AND AY=?");
    QVariantList values { kind, year, month };
    if (unit != 0) {
        sql += QStringLiteral(" AND BKOD=?");
        values << unit;
    }
    sql += QStringLiteral(" GROUP BY PKAYNO, BKOD");
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    while (error.ok() && q.next())
        out.push_back({ q.value(0).toInt(), q.value(1).toInt(), kind, moneyOf(q.value(2)) });
    return out;
}

Error BankRows::takeOffList(int pkayno)
{
    QSqlQuery q(m_db);
    return execute(q, QStringLiteral("UPDATE SICIL SET MBKOD='H' WHERE PKAYNO=?"), { pkayno });
}

} // namespace db
