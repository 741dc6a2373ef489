/*
 * Runs the payroll's reads against the accounting database through execute().
 * accountingHasYearColumns first tells from the catalogue whether the yearly tables carry YIL, and
 * that answer is handed to AccountingRows, whose methods add the year condition to HPLAN and BIRIM
 * only in that case. GIDBUT queries always filter by the year. Every AccountingRows method clears
 * its output before querying and returns the query's error.
 */
#include "db/accounting_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

Error accountingHasYearColumns(const QSqlDatabase& accounting, bool& yearColumns)
{
    QSqlQuery q(accounting);
    const Error error = execute(q,
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='YEVMIYE' AND RDB$FIELD_NAME='YIL'"));
    // yearColumns is false on a failed query as well as on a missing column, so the returned error
    // must be checked before the flag is trusted.
    yearColumns = error.ok() && q.next() && q.value(0).toInt() > 0;
    return error;
}

AccountingRows::AccountingRows(QSqlDatabase accounting, int year, bool yearColumns)
    : m_db(std::move(accounting))
    , m_year(year)
    , m_yearColumns(yearColumns)
{
}

Error AccountingRows::personnelBudgetLines(const QList<qint64>& kaynos, QHash<qint64, BudgetLine>& lines) const
{
    lines.clear();
    // Firebird takes at most 1500 values in one IN list.
    constexpr qsizetype chunk = 1000;
    // 2,500 record numbers become three queries of 1,000, 1,000 and 500; an empty list runs none
    // and returns success with no lines.
    for (qsizetype from = 0; from < kaynos.size(); from += chunk) {
        const QList<qint64> part = kaynos.mid(from, chunk);
        QStringList marks;
        QVariantList values;
        for (qint64 k : part) {
            marks << QStringLiteral("?");
            values << k;
        }
        // The year goes last because YIL=? is the final placeholder, after the IN list.
        values << m_year;
        QSqlQuery q(m_db);
        const Error error = execute(q,
            QStringLiteral("SELECT KAYNO,KKOD,FKOD,FTIP,EKOD FROM GIDBUT G WHERE KAYNO IN (%1) "
                           "AND (EKOD LIKE '01%' OR EKOD LIKE '02%') AND YIL=?")
                .arg(marks.join(u',')),
            values);
        // An error in a later chunk returns with the earlier chunks' lines already in the hash.
        if (!error.ok())
            return error;
        while (q.next()) {
            BudgetLine l;
            l.kayno = q.value(0).toLongLong();
            l.kkod = q.value(1).toString().trimmed();
            l.fkod = q.value(2).toString().trimmed();
            l.ftip = q.value(3).toString().trimmed();
            l.ekod = q.value(4).toString().trimmed();
            // Keyed by record number, so a later row with the same KAYNO replaces the earlier one.
            lines.insert(l.kayno, l);
        }
    }
    return {};
}

Error AccountingRows::accountName(const QString& hkod, QString& name) const
{
    name.clear();
    QSqlQuery q(m_db);
    const Error error = m_yearColumns
        ? execute(q, QStringLiteral("SELECT ACIK FROM HPLAN WHERE HKOD=? AND YIL=?"), { hkod, m_year })
        : execute(q, QStringLiteral("SELECT ACIK FROM HPLAN WHERE HKOD=?"), { hkod });
    // No matching row leaves the name empty, as cleared above, and still returns success.
    if (error.ok() && q.next())
        name = q.value(0).toString().trimmed();
    return error;
}

namespace {
    Error codeNames(QSqlQuery& q, std::vector<AccountingChoice>& out)
    {
        // Column 0 is the code and column 1 the name; rows are appended, so each caller clears the
        // vector first.
        while (q.next())
            out.push_back({ q.value(0).toString().trimmed(), q.value(1).toString().trimmed() });
        return {};
    }
} // namespace

Error AccountingRows::units(std::vector<AccountingChoice>& units) const
{
    units.clear();
    QSqlQuery q(m_db);
    const Error error = m_yearColumns
        ? execute(q, QStringLiteral("SELECT BKOD,BIRIM FROM BIRIM WHERE YIL=? ORDER BY BIRIM"), { m_year })
        : execute(q, QStringLiteral("SELECT BKOD,BIRIM FROM BIRIM ORDER BY BIRIM"));
    return error.ok() ? codeNames(q, units) : error;
}

Error AccountingRows::payees(std::vector<AccountingChoice>& payees) const
{
    payees.clear();
    QSqlQuery q(m_db);
    // The current accounts are read without a year condition, whatever the layout.
    const Error error = execute(q, QStringLiteral("SELECT CKOD,CARI FROM CARI ORDER BY CARI"));
    return error.ok() ? codeNames(q, payees) : error;
}

Error AccountingRows::budgetChoices(const QString& kkod, const QString& ekod, std::vector<BudgetLine>& lines) const
{
    lines.clear();
    QString sql = QStringLiteral("SELECT G.KAYNO,G.KKOD,G.FKOD,G.FTIP,G.EKOD,G.ODENEK,E.ACIK FROM GIDBUT G "
                                 "LEFT JOIN EKNKOD E ON(E.EKOD=G.EKOD) "
                                 "WHERE G.KKOD=? AND (G.EKOD LIKE '01%' OR G.EKOD LIKE '02%') AND G.YIL=?");
    // Values follow the placeholders: kkod, then the year, then EKOD only when a code was given.
    QVariantList values { kkod, m_year };
    if (!ekod.isEmpty()) {
        sql += QStringLiteral(" AND G.EKOD=?");
        values << ekod;
    }
    sql += QStringLiteral(" ORDER BY G.KKOD,G.FKOD,G.FTIP,G.EKOD");
    QSqlQuery q(m_db);
    const Error error = execute(q, sql, values);
    if (!error.ok())
        return error;
    while (q.next()) {
        BudgetLine l;
        l.kayno = q.value(0).toLongLong();
        l.kkod = q.value(1).toString().trimmed();
        l.fkod = q.value(2).toString().trimmed();
        l.ftip = q.value(3).toString().trimmed();
        l.ekod = q.value(4).toString().trimmed();
        l.odenek = moneyOf(q.value(5));
        l.name = q.value(6).toString().trimmed();
        lines.push_back(l);
    }
    return {};
}

Error AccountingRows::economicCodes(std::vector<AccountingChoice>& codes) const
{
    codes.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT DISTINCT G.EKOD,E.ACIK FROM GIDBUT G LEFT JOIN EKNKOD E ON(E.EKOD=G.EKOD) "
                       "WHERE (G.EKOD LIKE '01%' OR G.EKOD LIKE '02%') AND G.YIL=? ORDER BY 2"),
        { m_year });
    return error.ok() ? codeNames(q, codes) : error;
}

} // namespace db
