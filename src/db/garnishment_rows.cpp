#include "db/garnishment_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {
    QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
} // namespace

GarnishmentRows::GarnishmentRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error GarnishmentRows::ofWorker(int pkayno, bool all, std::vector<GarnishmentRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR FROM ICRA WHERE PKAYNO=?")
            + (all ? QString() : QStringLiteral(" AND DUR<>'T'")) + QStringLiteral(" ORDER BY HARNO"),
        { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString(),
            moneyOf(q.value(4)), moneyOf(q.value(5)), q.value(6).toString().trimmed() });
    return {};
}

Error GarnishmentRows::insert(GarnishmentRow& row)
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT GEN_ID(GEN_HARNO, 1) FROM RDB$DATABASE"));
    if (!error.ok())
        return error;
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni icra numarası alınamadı."));
    const int harno = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO ICRA (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?,?,?,?,?,?,?)"),
        { row.pkayno, harno, dateValue(row.bastar), row.acik, storedValue(QVariant::fromValue(row.tutar)),
            storedValue(QVariant::fromValue(row.kestut)), row.dur });
    if (error.ok())
        row.harno = harno;
    return error;
}

Error GarnishmentRows::update(const GarnishmentRow& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ICRA SET BASTAR=?, ACIK=?, TUTAR=?, KESTUT=?, DUR=? WHERE PKAYNO=? AND HARNO=?"),
        { dateValue(row.bastar), row.acik, storedValue(QVariant::fromValue(row.tutar)),
            storedValue(QVariant::fromValue(row.kestut)), row.dur, row.pkayno, row.harno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error GarnishmentRows::totals(int pkayno, core::Money& debt, core::Money& paid) const
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT SUM(TUTAR) FROM ICRA WHERE PKAYNO=?"), { pkayno });
    debt = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    if (error.ok())
        error = execute(q, QStringLiteral("SELECT SUM(ICRA) FROM ISCMAAS WHERE PKAYNO=?"), { pkayno });
    paid = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

Error GarnishmentRows::openInstalments(int pkayno, core::Money& sum) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT SUM(KESTUT) FROM ICRA WHERE PKAYNO=? AND DUR='D'"), { pkayno });
    sum = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

Error GarnishmentRows::standingAmount(int pkayno, core::Money& icra, bool& found) const
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("SELECT ICRA FROM ISCBORBIL WHERE PKAYNO=? ORDER BY BKOD"), { pkayno });
    found = error.ok() && q.next();
    icra = found ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

Error GarnishmentRows::setStandingAmount(int pkayno, core::Money icra, int& rows)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET ICRA=? WHERE PKAYNO=?"),
        { storedValue(QVariant::fromValue(icra)), pkayno });
    rows = error.ok() ? q.numRowsAffected() : 0;
    return error;
}

} // namespace db
