/*
 * Holds the code that the ICRA and HIZBOR tables share, since their columns are identical; the
 * constructor fixes the table name once and every statement splices it in. New item numbers come
 * from generator GEN_HARNO, which serves both tables, before the insert runs. The totals compare
 * an item table's summed debt with the ISCMAAS payroll column of the same name.
 */
#include "db/instalment_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {
    // An invalid date is bound as a null typed as QDate, so the column gets NULL.
    QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
    QVariant amount(core::Money m) { return storedValue(QVariant::fromValue(m)); }
} // namespace

InstalmentItemRows::InstalmentItemRows(QSqlDatabase database, InstalmentTable table)
    : m_db(std::move(database))
    , m_kind(table)
    , m_table(table == InstalmentTable::Garnishment ? QStringLiteral("ICRA") : QStringLiteral("HIZBOR"))
{
}

Error InstalmentItemRows::items(int pkayno, const char* condition, std::vector<InstalmentItem>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    // %2 follows the PKAYNO parameter directly, so a non-empty condition must begin with a space,
    // as " AND DUR<>'T'" does.
    const Error error = execute(q,
        QStringLiteral("SELECT PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR FROM %1 WHERE PKAYNO=?%2 ORDER BY HARNO")
            .arg(m_table, QLatin1String(condition)),
        { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString(),
            moneyOf(q.value(4)), moneyOf(q.value(5)), q.value(6).toString().trimmed() });
    return {};
}

Error InstalmentItemRows::insert(InstalmentItem& row)
{
    QSqlQuery q(m_db);
    // The number is drawn before the insert. Firebird generator increments are not undone by a
    // rollback, so a failed insert leaves a gap in the numbers.
    Error error = execute(q, QStringLiteral("SELECT GEN_ID(GEN_HARNO, 1) FROM RDB$DATABASE"));
    if (!error.ok())
        return error;
    if (!q.next())
        return Error::other(m_kind == InstalmentTable::Garnishment ? QStringLiteral("DİKKAT! Yeni icra numarası alınamadı.")
                                                                   : QStringLiteral("DİKKAT! Yeni borçlanma numarası alınamadı."));
    const int harno = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO %1 (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?,?,?,?,?,?,?)").arg(m_table),
        { row.pkayno, harno, dateValue(row.bastar), row.acik, amount(row.tutar), amount(row.kestut), row.dur });
    if (error.ok())
        row.harno = harno;
    return error;
}

Error InstalmentItemRows::update(const InstalmentItem& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("UPDATE %1 SET BASTAR=?, ACIK=?, TUTAR=?, KESTUT=?, DUR=? WHERE PKAYNO=? AND HARNO=?").arg(m_table),
        { dateValue(row.bastar), row.acik, amount(row.tutar), amount(row.kestut), row.dur, row.pkayno, row.harno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error InstalmentItemRows::totals(int pkayno, core::Money& debt, core::Money& paid) const
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT SUM(TUTAR) FROM %1 WHERE PKAYNO=?").arg(m_table), { pkayno });
    debt = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    // Payments come from the ISCMAAS column named like the item table, for example SUM(ICRA) for
    // garnishments; `paid` stays zero when either query fails.
    if (error.ok())
        error = execute(q, QStringLiteral("SELECT SUM(%1) FROM ISCMAAS WHERE PKAYNO=?").arg(m_table), { pkayno });
    paid = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

} // namespace db
