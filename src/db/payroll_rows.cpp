/*
 * Reads and writes the stored payroll rows of ISCMAAS for one scope. Every query builds its filter
 * from where() and unitCondition(), so the reads, the guards, the deletes and the totals all cover
 * the same units. Writes follow a fixed order: prepare() builds the INSERT, and an UPDATE, from a
 * sample row's column names and the table catalogue; insert() and replace() then bind each row's
 * values in that same column order. remove() prepares its DELETE on first use. replace() and
 * remove() only reach rows with no voucher number, and they report through booked when nothing
 * changed.
 */
#include "db/payroll_rows.h"

#include "db/query.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

namespace {

    // One row by its key, provided no voucher is booked on it.
    const QString kUnbookedRow = QStringLiteral(" WHERE BKOD=? AND PKAYNO=? AND TUR=? AND YIL=? AND AY=? AND COALESCE(YEVNO,0)=0");

    // Returns an empty string for All, so the unit subquery then takes the active worker units of
    // both staff kinds.
    QString staffCondition(StaffKind staff)
    {
        switch (staff) {
        case StaffKind::Permanent: return QStringLiteral(" AND MTUR='N'");
        case StaffKind::Contract: return QStringLiteral(" AND MTUR='S'");
        case StaffKind::All: break;
        }
        return {};
    }

    // The units of the scope: the chosen unit, or the active worker units of the staff kind. Deletion,
    // the guards and the totals all use it, so no row outside it is touched.
    QString unitCondition(const PayrollScope& s, QVariantList& values, const QString& column)
    {
        // Example: unit 12 appends 12 to values and gives " AND BKOD=?". Unit 0 with Permanent
        // binds nothing and adds " AND MTUR='N'" inside the BIRIM subquery.
        if (s.unit != 0) {
            values << s.unit;
            return QStringLiteral(" AND %1=?").arg(column);
        }
        return QStringLiteral(" AND %1 IN (SELECT BKOD FROM BIRIM WHERE TUR='I' AND AKTIF='A'%2)")
            .arg(column, staffCondition(s.staff));
    }

    // Rows of the scope's year, month and kind.
    QString where(const PayrollScope& s, QVariantList& values, const QString& alias = {})
    {
        // Values are appended in placeholder order: year, month, kind, then the unit when one is
        // chosen. An alias such as "M." prefixes every column, the unit column included.
        values << s.year << s.month << s.kind;
        return QStringLiteral(" WHERE %1YIL=? AND %1AY=? AND %1TUR=?").arg(alias)
            + unitCondition(s, values, alias + QStringLiteral("BKOD"));
    }

    // Runs the statement unless an earlier step already failed; false when it did not run to the end.
    bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values, Error& error)
    {
        // Lets a caller chain statements on one Error: after the first failure, later calls
        // neither run nor overwrite it.
        if (error.ok())
            error = execute(q, sql, values);
        return error.ok();
    }

} // namespace

QString scopeUnitCondition(const PayrollScope& scope, QVariantList& values, const QString& column)
{
    return unitCondition(scope, values, column);
}

PayrollRows::PayrollRows(QSqlDatabase database)
    : m_db(std::move(database))
    , m_insert(m_db)
    , m_replace(m_db)
    , m_remove(m_db)
{
}

// Filters by year and kind only, not by month, so the result is the highest month across the
// scope's units. MAX over no rows is NULL, which reads as 0.
int PayrollRows::latestMonth(const PayrollScope& s, Error& error) const
{
    QVariantList values { s.year, s.kind };
    QSqlQuery q(m_db);
    if (!exec(q, QStringLiteral("SELECT MAX(AY) FROM ISCMAAS WHERE YIL=? AND TUR=?") + unitCondition(s, values, QStringLiteral("BKOD")),
            values, error))
        return 0;
    return q.next() ? q.value(0).toInt() : 0;
}

qint64 PayrollRows::bookedVoucher(const PayrollScope& s, Error& error) const
{
    QVariantList values;
    QSqlQuery q(m_db);
    if (!exec(q, QStringLiteral("SELECT MAX(YEVNO) FROM ISCMAAS") + where(s, values), values, error))
        return 0;
    // Read through double before the cast to qint64. A NULL maximum, when no row of the scope is
    // booked, reads as 0.
    return q.next() ? static_cast<qint64>(q.value(0).toDouble()) : 0;
}

QSet<qint64> PayrollRows::storedKeys(const PayrollScope& s, Error& error) const
{
    QSet<qint64> keys;
    QVariantList values;
    QSqlQuery q(m_db);
    if (exec(q, QStringLiteral("SELECT BKOD, PKAYNO FROM ISCMAAS") + where(s, values), values, error))
        while (q.next())
            keys.insert(unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()));
    return keys;
}

QHash<qint64, StoredAmounts> PayrollRows::storedAmounts(const PayrollScope& s, Error& error) const
{
    QHash<qint64, StoredAmounts> amounts;
    QVariantList values;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (exec(q, QStringLiteral("SELECT BKOD, PKAYNO, GELTOP, KESTOP, NET FROM ISCMAAS") + where(s, values), values, error))
        while (q.next())
            amounts.insert(unitWorkerKey(q.value(0).toInt(), q.value(1).toInt()),
                { moneyOf(q.value(2)), moneyOf(q.value(3)), moneyOf(q.value(4)) });
    return amounts;
}

int PayrollRows::storedCount(const PayrollScope& s, Error& error) const
{
    QVariantList values;
    QSqlQuery q(m_db);
    if (!exec(q, QStringLiteral("SELECT COUNT(*) FROM ISCMAAS") + where(s, values), values, error))
        return 0;
    return q.next() ? q.value(0).toInt() : 0;
}

Error PayrollRows::prepare(const PayrollScope& scope, const RowValues& sample)
{
    // Kept for replace(), which binds this scope's kind, year and month instead of taking them per
    // call. remove() takes its scope as an argument instead.
    m_scope = scope;
    QStringList columns, marks;
    // The sample fixes the column list and its order. Every later row given to insert() or
    // replace() must carry the same names in the same order, because values are bound only by
    // position.
    for (const auto& [name, value] : sample) {
        columns << QString(name);
        marks << QStringLiteral("?");
    }
    // The stored columns the writer does not carry, read from the catalogue so that a column added later is
    // covered too: a replaced row loses them, as a new row would not have them. The voucher number is not
    // among them: a booked row is never rewritten.
    Error error;
    // Emptied before the catalogue read, so a later prepare() for another row shape does not keep
    // the earlier list.
    m_cleared.clear();
    QSqlQuery q(m_db);
    // Computed columns are left out because they cannot be assigned. Ordering by field position
    // keeps the SET list in table order.
    if (!exec(q,
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME='ISCMAAS' AND "
                           "F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"),
            {}, error))
        return error;
    while (q.next()) {
        const QString c = q.value(0).toString();
        if (!columns.contains(c) && c != QLatin1String("YEVNO"))
            m_cleared << c;
    }
    QStringList assignments;
    for (const QString& c : columns)
        assignments << c + QStringLiteral("=?");
    // These assignments take no placeholder, so the UPDATE's values are the row's columns followed
    // by the five key values of kUnbookedRow.
    for (const QString& c : std::as_const(m_cleared))
        assignments << c + QStringLiteral("=NULL");
    error = m_insert.prepare(QStringLiteral("INSERT INTO ISCMAAS (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')));
    // The UPDATE is prepared only if the INSERT prepared without error; otherwise the INSERT's
    // error is returned.
    if (error.ok())
        error = m_replace.prepare(QStringLiteral("UPDATE ISCMAAS SET %1").arg(assignments.join(u',')) + kUnbookedRow);
    return error;
}

Error PayrollRows::insert(const RowValues& row)
{
    QVariantList values;
    values.reserve(qsizetype(row.size()));
    for (const auto& [name, value] : row)
        values << value;
    return m_insert.run(values);
}

Error PayrollRows::replace(int bkod, int pkayno, const RowValues& row, bool& booked)
{
    QVariantList values;
    values.reserve(qsizetype(row.size()) + 5);
    for (const auto& [name, value] : row)
        values << value;
    // Key values go in kUnbookedRow's placeholder order: BKOD, PKAYNO, TUR, YIL, AY.
    values << bkod << pkayno << m_scope.kind << m_scope.year << m_scope.month;
    const Error error = m_replace.run(values);
    // Zero rows affected means the key matched no unbooked row. Either YEVNO is set or no row has
    // that key; both cases set booked, with no error.
    booked = error.ok() && m_replace.rowsAffected() == 0;
    return error;
}

Error PayrollRows::remove(const PayrollScope& s, int bkod, int pkayno, bool& booked)
{
    // Prepared on the first call only, detected by an empty last query, so remove() needs no prior
    // prepare(). A failed prepare is tried again on the next call.
    if (m_remove.lastQuery().isEmpty() && !m_remove.prepare(QStringLiteral("DELETE FROM ISCMAAS") + kUnbookedRow))
        return Error::fromSql(m_remove.lastError());
    // Bound in kUnbookedRow's order, using the scope passed here rather than the one given to
    // prepare().
    const Error error = executePrepared(m_remove, { bkod, pkayno, s.kind, s.year, s.month });
    booked = error.ok() && m_remove.numRowsAffected() == 0;
    return error;
}

namespace {

    // The printed rows' statement: every stored column with the worker's, the unit's and the position's
    // names; ordered by unit, optionally by staff kind before it.
    QString printedSql(const PayrollScope& s, RowOrder order, int pkayno, bool byStaffKind, QVariantList& values)
    {
        // Assigned, not appended, so anything the caller had in values is replaced. Year, month
        // and kind match M.YIL, M.AY and M.TUR.
        values = { s.year, s.month, s.kind };
        QString sql = QStringLiteral(
            "SELECT M.*, (S.ADI||' '||S.SOYADI) ADSOY, S.TCKNO, S.SSN, B.BIRIM, B.MTUR, P.POZISYON, M.SENADI SENAD "
            "FROM ISCMAAS M LEFT JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
            "LEFT JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' LEFT JOIN POZISYON P ON P.PKOD=M.UKOD "
            "WHERE M.YIL=? AND M.AY=? AND M.TUR=?");
        // A pkayno of 0 takes every worker of the scope.
        if (pkayno != 0) {
            sql += QStringLiteral(" AND M.PKAYNO=?");
            values << pkayno;
        }
        sql += unitCondition(s, values, QStringLiteral("M.BKOD"));
        // Both ORDER BY texts end in ", " so that the row order added below completes them.
        sql += byStaffKind ? QStringLiteral(" ORDER BY B.MTUR, B.BIRIM COLLATE PXW_TURK, M.BKOD, ")
                           : QStringLiteral(" ORDER BY B.BIRIM COLLATE PXW_TURK, M.BKOD, ");
        switch (order) {
        case RowOrder::RegistryNo: sql += QStringLiteral("S.SSN"); break;
        case RowOrder::Name: sql += QStringLiteral("(S.ADI||' '||S.SOYADI) COLLATE PXW_TURK"); break;
        case RowOrder::Code:
            // PKOD is the decimal text of the code: ordering by length first gives the numeric order.
            sql += QStringLiteral("CHAR_LENGTH(M.PKOD), M.PKOD");
            break;
        }
        return sql;
    }

} // namespace

Table PayrollRows::printed(const PayrollScope& s, RowOrder order, int pkayno, Error& error) const
{
    QVariantList values;
    const QString sql = printedSql(s, order, pkayno, false, values);
    Table table;
    // If an earlier step already failed, no statement runs and an empty table is returned.
    if (error.ok())
        error = readTable(m_db, sql, values, table);
    return table;
}

Error PayrollRows::printedInChunks(const PayrollScope& s, RowOrder order, int chunk, const std::function<bool(const Table&)>& each,
    int limit) const
{
    QVariantList values;
    QString sql = printedSql(s, order, 0, true, values);
    // Replaces the leading six characters, "SELECT". For example, limit 50 makes the statement
    // start "SELECT FIRST 50 M.*".
    if (limit > 0)
        sql.replace(0, 6, QStringLiteral("SELECT FIRST %1").arg(limit));
    QSqlQuery q(m_db);
    if (const Error e = execute(q, sql, values); !e.ok())
        return e;
    const QSqlRecord r = q.record();
    Table table;
    // Column names are upper-cased, as readTable does, so both printed paths name their columns
    // alike.
    for (int i = 0; i < r.count(); ++i)
        table.columns << r.fieldName(i).toUpper();
    const int width = r.count();
    bool more = true;
    // Example: 250 rows in chunks of 100 reach each() as 100, 100 and 50 rows. With exactly 200
    // rows, the third pass reads nothing and each() is not called with an empty table.
    while (more) {
        table.rows.clear();
        // more changes only when next() is called, so a full chunk leaves it true and the outer
        // loop reads again.
        while (table.rows.size() < chunk && (more = q.next())) {
            QVector<QVariant> row;
            row.reserve(width);
            for (int i = 0; i < width; ++i)
                row << q.value(i);
            table.rows << std::move(row);
        }
        // Checked after each chunk, so a failed fetch is returned as an error rather than taken
        // for the end of the rows.
        if (q.lastError().isValid())
            return Error::fromSql(q.lastError());
        // When each() stops the reading early, the method still returns success.
        if (!table.rows.isEmpty() && !each(table))
            break;
    }
    return {};
}

QStringList PayrollRows::printedStaffKinds(const PayrollScope& s, Error& error) const
{
    QVariantList values { s.year, s.month, s.kind };
    const QString sql = QStringLiteral("SELECT DISTINCT B.MTUR FROM ISCMAAS M LEFT JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' "
                                       "WHERE M.YIL=? AND M.AY=? AND M.TUR=?")
        + unitCondition(s, values, QStringLiteral("M.BKOD")) + QStringLiteral(" ORDER BY 1");
    QStringList kinds;
    QSqlQuery q(m_db);
    if (exec(q, sql, values, error))
        while (q.next())
            kinds << q.value(0).toString();
    return kinds;
}

QHash<QString, core::Money> PayrollRows::sums(const PayrollScope& s, const QStringList& columns, int& rows, Error& error) const
{
    QHash<QString, core::Money> out;
    QStringList select;
    for (const QString& c : columns)
        select << QStringLiteral("SUM(M.%1)").arg(c);
    QVariantList values;
    QSqlQuery q(m_db);
    // Zeroed first, so a failed or empty read leaves 0 rows.
    rows = 0;
    if (!exec(q, QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS M").arg(select.join(u',')) + where(s, values, QStringLiteral("M.")),
            values, error)
        || !q.next())
        return out;
    rows = q.value(0).toInt();
    // SUM over no rows is NULL, which converts to a zero amount.
    for (int i = 0; i < columns.size(); ++i)
        out.insert(columns.at(i), core::Money::fromDouble(q.value(i + 1).toDouble()));
    return out;
}

} // namespace db
