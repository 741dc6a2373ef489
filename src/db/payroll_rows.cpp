#include "db/payroll_rows.h"

#include <QSqlError>

namespace db {

namespace {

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
        values << s.year << s.month << s.kind;
        return QStringLiteral(" WHERE %1YIL=? AND %1AY=? AND %1TUR=?").arg(alias)
            + unitCondition(s, values, alias + QStringLiteral("BKOD"));
    }

    bool exec(QSqlQuery& q, const QString& sql, const QVariantList& values, Error& error)
    {
        if (!error.ok())
            return false;
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            error = Error::fromSql(q.lastError());
            return false;
        }
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec()) {
            error = Error::fromSql(q.lastError());
            return false;
        }
        return true;
    }

    Error run(QSqlQuery& q, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        return q.exec() ? Error {} : Error::fromSql(q.lastError());
    }

} // namespace

PayrollRows::PayrollRows(QSqlDatabase database)
    : m_db(std::move(database))
    , m_insert(m_db)
    , m_replace(m_db)
    , m_remove(m_db)
{
}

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
    m_scope = scope;
    QStringList columns, marks;
    for (const auto& [name, value] : sample) {
        columns << QString(name);
        marks << QStringLiteral("?");
    }
    // The stored columns the writer does not carry, read from the catalogue so that a column added later is
    // covered too: a replaced row loses them, as a new row would not have them. The voucher number is not
    // among them: a booked row is never rewritten.
    Error error;
    m_cleared.clear();
    QSqlQuery q(m_db);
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
    for (const QString& c : std::as_const(m_cleared))
        assignments << c + QStringLiteral("=NULL");
    const QString key = QStringLiteral(" WHERE BKOD=? AND PKAYNO=? AND TUR=? AND YIL=? AND AY=? AND COALESCE(YEVNO,0)=0");
    for (auto [query, sql] : { std::pair { &m_insert,
                                   QStringLiteral("INSERT INTO ISCMAAS (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')) },
             std::pair { &m_replace, QStringLiteral("UPDATE ISCMAAS SET %1").arg(assignments.join(u',')) + key },
             std::pair { &m_remove, QStringLiteral("DELETE FROM ISCMAAS") + key } }) {
        if (!query->prepare(sql))
            return Error::fromSql(query->lastError());
    }
    return {};
}

Error PayrollRows::insert(const RowValues& row)
{
    QVariantList values;
    for (const auto& [name, value] : row)
        values << value;
    return run(m_insert, values);
}

Error PayrollRows::replace(int bkod, int pkayno, const RowValues& row, bool& booked)
{
    QVariantList values;
    for (const auto& [name, value] : row)
        values << value;
    values << bkod << pkayno << m_scope.kind << m_scope.year << m_scope.month;
    const Error error = run(m_replace, values);
    booked = error.ok() && m_replace.numRowsAffected() == 0;
    return error;
}

Error PayrollRows::remove(int bkod, int pkayno, bool& booked)
{
    const Error error = run(m_remove, { bkod, pkayno, m_scope.kind, m_scope.year, m_scope.month });
    booked = error.ok() && m_remove.numRowsAffected() == 0;
    return error;
}

QHash<QString, core::Money> PayrollRows::sums(const PayrollScope& s, const QStringList& columns, int& rows, Error& error) const
{
    QHash<QString, core::Money> out;
    QStringList select;
    for (const QString& c : columns)
        select << QStringLiteral("SUM(M.%1)").arg(c);
    QVariantList values;
    QSqlQuery q(m_db);
    rows = 0;
    if (!exec(q, QStringLiteral("SELECT COUNT(*), %1 FROM ISCMAAS M").arg(select.join(u',')) + where(s, values, QStringLiteral("M.")),
            values, error)
        || !q.next())
        return out;
    rows = q.value(0).toInt();
    for (int i = 0; i < columns.size(); ++i)
        out.insert(columns.at(i), core::Money::fromDouble(q.value(i + 1).toDouble()));
    return out;
}

} // namespace db
