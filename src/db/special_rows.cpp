/*
 * Builds and runs the SQL for the special payrolls. This covers the stored ISCMAAS rows joined
 * with the registry, the unit and the worker's per-unit record, sums over the workers' other rows,
 * the PTANIM defaults, and the ISCFMES hours and bonus days. Read methods take an Error by
 * reference and query only while it is ok, so a caller can chain several reads and check once.
 * Writers return their Error. Each condition is appended to the SQL text at the moment its value
 * is pushed, so text and values must be added together for the placeholders to line up.
 */
#include "db/special_rows.h"

#include <QSqlError>

namespace db {

namespace {

    // Bonus payrolls (kind "3") sort by EMSNO by registry number, and every other kind sorts by
    // SSN.
    QString orderBy(RowOrder order, bool bonus)
    {
        switch (order) {
        case RowOrder::RegistryNo: return bonus ? QStringLiteral("S.EMSNO") : QStringLiteral("S.SSN");
        case RowOrder::Name: return QStringLiteral("(S.ADI||' '||S.SOYADI) COLLATE PXW_TURK");
        case RowOrder::Code: break;
        }
        // PKOD is the decimal text of the code: length first gives the numeric order.
        return QStringLiteral("CHAR_LENGTH(M.PKOD), M.PKOD");
    }

    // LEFT JOINs keep a payroll row even when its registry, unit or per-unit record is missing.
    // The unit join takes only TUR 'I' units, so any other unit gives an empty BIRIM and MTUR. The
    // text ends in a space so a WHERE can follow directly.
    const QString kRowSelect = QStringLiteral(
        "SELECT M.BKOD, M.PKAYNO, M.YIL, M.AY, M.TUR, M.PKOD, M.YEVMIYE, M.CG, M.KES1, M.FMHI1, M.FMCT1, M.FMPZ1, "
        "M.FMBY1, M.KAZ1, M.KAZ2, M.KAZ3, M.KAZA1, M.KAZA2, M.KAZA3, M.YEVNO, M.ODE, M.ODENO, M.ODETAR, "
        "M.YG, M.YEMEK, M.KAZ4, M.KAZ5, M.KAZ6, M.KAZ7, M.KAZ8, M.KAZ9, M.KAZ10, M.KAZA4, M.KAZA5, M.KAZA6, M.KAZA7, "
        "M.KAZA8, M.KAZA9, M.KAZA10, M.SENDIKA, "
        "(S.ADI||' '||S.SOYADI) ADSOY, S.SSN, S.TCKNO, S.EMSNO, S.BHN, U.BIRIM, U.MTUR, B.ISSIG, B.SAKDER, B.KISZAMAN "
        "FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
        "LEFT JOIN BIRIM U ON U.BKOD=M.BKOD AND U.TUR='I' "
        "LEFT JOIN ISCBORBIL B ON B.PKAYNO=M.PKAYNO AND B.BKOD=M.BKOD ");

    // The workers of the scope's rows, as a subquery.
    QString scopeWorkers(const PayrollScope& s, QVariantList& values)
    {
        // Its three values go in before scopeUnitCondition pushes its own, matching the
        // placeholder order of the returned text. Callers must call it at the point where the
        // subquery sits in their SQL.
        values << s.year << s.month << s.kind;
        return QStringLiteral("(SELECT W.PKAYNO FROM ISCMAAS W WHERE W.YIL=? AND W.AY=? AND W.TUR=?")
            + scopeUnitCondition(s, values, QStringLiteral("W.BKOD")) + QStringLiteral(")");
    }

} // namespace

SpecialRows::SpecialRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Table SpecialRows::rows(const PayrollScope& s, RowOrder order, int pkayno, Error& error) const
{
    // The values match the three placeholders of the WHERE below; the worker and unit values are
    // pushed after them in the same order as their text.
    QVariantList values { s.year, s.month, s.kind };
    QString sql = kRowSelect + QStringLiteral("WHERE M.YIL=? AND M.AY=? AND M.TUR=?");
    if (pkayno != 0) {
        sql += QStringLiteral(" AND M.PKAYNO=?");
        values << pkayno;
    }
    sql += scopeUnitCondition(s, values, QStringLiteral("M.BKOD"));
    // Units are grouped by name and then BKOD, so two units with the same name stay apart, and the
    // chosen order applies within each unit.
    sql += QStringLiteral(" ORDER BY U.BIRIM COLLATE PXW_TURK, M.BKOD, ") + orderBy(order, s.kind == QLatin1String("3"));
    Table table;
    // When error already holds a failure, the query is skipped and an empty table is returned.
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

Table SpecialRows::yearRows(const PayrollScope& s, RowOrder order, int pkayno, Error& error) const
{
    QVariantList values { s.year, s.kind };
    QString sql = kRowSelect + QStringLiteral("WHERE M.YIL=? AND M.TUR=?");
    // Month 0 adds no month condition, so every month of the year is read.
    if (s.month != 0) {
        sql += QStringLiteral(" AND M.AY=?");
        values << s.month;
    }
    if (pkayno != 0) {
        sql += QStringLiteral(" AND M.PKAYNO=?");
        values << pkayno;
    }
    sql += scopeUnitCondition(s, values, QStringLiteral("M.BKOD"));
    // Worker order comes first, then month, then unit, so each worker's year reads month by month.
    sql += QStringLiteral(" ORDER BY ") + orderBy(order, s.kind == QLatin1String("3")) + QStringLiteral(", M.AY, M.BKOD");
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

Table SpecialRows::priorBases(const PayrollScope& s, Error& error) const
{
    // The values follow the placeholders: kind and month for each CUMGV branch, the month for
    // CUMGV1, the year for the outer WHERE, then the subquery's own values. With month 5 and kind
    // "4", CUMGV sums GVMAT of other kinds' rows in months up to 5 and of kind "4" rows in months
    // before 5.
    QVariantList values { s.kind, s.month, s.kind, s.month, s.month, s.year };
    const QString sql = QStringLiteral(
        "SELECT M.PKAYNO, "
        "SUM(CASE WHEN (M.TUR<>? AND M.AY<=?) OR (M.TUR=? AND M.AY<?) THEN M.GVMAT ELSE 0 END) CUMGV, "
        "SUM(CASE WHEN M.TUR='1' AND M.AY<? THEN M.GVMAT1 ELSE 0 END) CUMGV1 "
        "FROM ISCMAAS M WHERE M.YIL=? AND M.PKAYNO IN ")
        + scopeWorkers(s, values) + QStringLiteral(" GROUP BY M.PKAYNO");
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

Table SpecialRows::monthRows(const PayrollScope& s, int insuranceMonth, Error& error) const
{
    // The month and insuranceMonth fill IN (?, ?). When they are equal, the list just repeats the
    // month.
    QVariantList values { s.year, s.month, insuranceMonth };
    const QString sql = QStringLiteral(
        "SELECT M.PKAYNO, M.BKOD, M.TUR, M.AY, M.SSKMATRAH, M.GELVER, M.GELVERKES, M.DAMVER, M.DAMVERKES, "
        "M.GELVER1, M.DAMVER1 FROM ISCMAAS M WHERE M.YIL=? AND M.AY IN (?, ?) AND M.PKAYNO IN ")
        + scopeWorkers(s, values) + QStringLiteral(" ORDER BY M.PKAYNO, M.AY, M.TUR, M.BKOD");
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

std::pair<QString, QString> SpecialRows::insuranceDefaults(Error& error) const
{
    QSqlQuery q(m_db);
    if (error.ok())
        error = execute(q, QStringLiteral("SELECT FMSSKMAT, IKRSSKMAT FROM PTANIM"));
    // A failed query or a PTANIM without rows gives an empty pair. Only the first PTANIM row is
    // read.
    if (!error.ok() || !q.next())
        return {};
    return { q.value(0).toString(), q.value(1).toString() };
}

QString SpecialRows::differenceInsuranceDefault(Error& error) const
{
    QSqlQuery q(m_db);
    if (error.ok())
        error = execute(q, QStringLiteral("SELECT FARKSSKMAT FROM PTANIM"));
    if (!error.ok() || !q.next())
        return {};
    return q.value(0).toString();
}

Table SpecialRows::hours(int bkod, const QString& year, int month, RowOrder order, Error& error) const
{
    QString key;
    // ADSOY here is the select alias, and the code order uses the per-unit PKOD from ISCBORBIL.
    switch (order) {
    case RowOrder::RegistryNo: key = QStringLiteral("S.SSN"); break;
    case RowOrder::Name: key = QStringLiteral("ADSOY COLLATE PXW_TURK"); break;
    case RowOrder::Code: key = QStringLiteral("CHAR_LENGTH(B.PKOD), B.PKOD"); break;
    }
    const QString sql = QStringLiteral(
        "SELECT F.PKAYNO, B.PKOD, S.SSN, (S.ADI||' '||S.SOYADI) ADSOY, B.YEVMIYE, F.FMGUN, F.FMCT, F.FMPZ, F.FMBY, "
        "F.KAZ1, F.KAZ2, F.KAZ3, B.MDUR FROM ISCFMES F LEFT JOIN SICIL S ON S.PKAYNO=F.PKAYNO "
        "LEFT JOIN ISCBORBIL B ON B.PKAYNO=F.PKAYNO AND B.BKOD=F.BKOD "
        "WHERE F.YIL=? AND F.AY=? AND F.BKOD=? ORDER BY ")
        + key;
    Table table;
    if (error.ok())
        error = readTable(m_db, sql, { year, month, bkod }, table);
    return table;
}

Error SpecialRows::renewHours(int bkod, const QString& year, int month, int& created)
{
    QSqlQuery q(m_db);
    // Delete and insert touch only this unit and month. The insert makes one row per active worker
    // (MDUR 'E') with the current YEVMIYE and sets no hour columns.
    Error error = execute(q, QStringLiteral("DELETE FROM ISCFMES WHERE BKOD=? AND YIL=? AND AY=?"), { bkod, year, month });
    if (error.ok())
        error = execute(q,
            QStringLiteral("INSERT INTO ISCFMES (BKOD, YIL, AY, PKAYNO, YEVMIYE) "
                           "SELECT BKOD, ?, ?, PKAYNO, YEVMIYE FROM ISCBORBIL WHERE BKOD=? AND MDUR='E'"),
            { year, month, bkod });
    // The count comes from the insert statement, and is 0 when either statement failed.
    created = error.ok() ? q.numRowsAffected() : 0;
    return error;
}

Error SpecialRows::saveHours(int bkod, const QString& year, int month, const std::vector<HoursEntry>& entries)
{
    PreparedStatement update(m_db,
        QStringLiteral("UPDATE ISCFMES SET FMGUN=?, FMCT=?, FMPZ=?, FMBY=? WHERE BKOD=? AND YIL=? AND AY=? AND PKAYNO=?"));
    // One prepared statement is reused for every entry. The loop stops at the first failure, and
    // entries before it stay written. An entry that matches no row changes nothing and raises no
    // error.
    for (const HoursEntry& e : entries)
        if (!update.run({ e.weekday, e.saturday, e.sunday, e.holiday, bkod, year, month, e.pkayno }))
            return Error::other(update.error());
    return {};
}

Table SpecialRows::activeWorkers(int bkod, Error& error) const
{
    Table table;
    if (error.ok())
        error = readTable(m_db,
            QStringLiteral("SELECT PKOD, PKAYNO, YEVMIYE FROM ISCBORBIL WHERE BKOD=? AND MDUR='E' ORDER BY CHAR_LENGTH(PKOD), PKOD"),
            { bkod }, table);
    return table;
}

Error SpecialRows::saveBonusDays(int bkod, const QString& year, int month, const std::vector<BonusDaysEntry>& entries, int& booked)
{
    booked = 0;
    QSqlQuery q(m_db);
    // COALESCE(YEVNO,0)=0 leaves alone any row that carries a voucher number; a NULL YEVNO counts
    // as no voucher.
    if (!q.prepare(QStringLiteral("UPDATE ISCMAAS SET CG=?, KES1=? WHERE BKOD=? AND PKAYNO=? AND TUR='3' AND YIL=? AND AY=? "
                                  "AND COALESCE(YEVNO,0)=0")))
        return Error::fromSql(q.lastError());
    for (const BonusDaysEntry& e : entries) {
        const Error error = executePrepared(q,
            { storedValue(QVariant::fromValue(e.days)), storedValue(QVariant::fromValue(e.deduction)), bkod, e.pkayno, year, month });
        if (!error.ok())
            return error;
        // Every entry that updates no row is counted, including one that has no bonus row for this
        // unit and month.
        if (q.numRowsAffected() == 0)
            ++booked;
    }
    return {};
}

} // namespace db
