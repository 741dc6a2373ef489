#include "db/service_debt_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {
    QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
    QVariant amount(core::Money m) { return storedValue(QVariant::fromValue(m)); }
} // namespace

ServiceDebtRows::ServiceDebtRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error ServiceDebtRows::running(int pkayno, std::vector<ServiceDebtRow>& rows) const
{
    rows.clear();
    QSqlQuery q(m_db);
    const Error error = execute(q,
        QStringLiteral("SELECT PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR FROM HIZBOR WHERE PKAYNO=? AND DUR='D' ORDER BY HARNO"),
        { pkayno });
    if (!error.ok())
        return error;
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString(),
            moneyOf(q.value(4)), moneyOf(q.value(5)), q.value(6).toString().trimmed() });
    return {};
}

Error ServiceDebtRows::insert(ServiceDebtRow& row)
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT GEN_ID(GEN_HARNO, 1) FROM RDB$DATABASE"));
    if (!error.ok())
        return error;
    if (!q.next())
        return Error::other(QStringLiteral("DİKKAT! Yeni borçlanma numarası alınamadı."));
    const int harno = q.value(0).toInt();
    error = execute(q, QStringLiteral("INSERT INTO HIZBOR (PKAYNO, HARNO, BASTAR, ACIK, TUTAR, KESTUT, DUR) VALUES (?,?,?,?,?,?,?)"),
        { row.pkayno, harno, dateValue(row.bastar), row.acik, amount(row.tutar), amount(row.kestut), row.dur });
    if (error.ok())
        row.harno = harno;
    return error;
}

Error ServiceDebtRows::update(const ServiceDebtRow& row, bool& found)
{
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE HIZBOR SET BASTAR=?, ACIK=?, TUTAR=?, KESTUT=?, DUR=? WHERE PKAYNO=? AND HARNO=?"),
        { dateValue(row.bastar), row.acik, amount(row.tutar), amount(row.kestut), row.dur, row.pkayno, row.harno });
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error ServiceDebtRows::totals(int pkayno, core::Money& debt, core::Money& paid) const
{
    QSqlQuery q(m_db);
    Error error = execute(q, QStringLiteral("SELECT SUM(TUTAR) FROM HIZBOR WHERE PKAYNO=?"), { pkayno });
    debt = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    if (error.ok())
        error = execute(q, QStringLiteral("SELECT SUM(HIZBOR) FROM ISCMAAS WHERE PKAYNO=?"), { pkayno });
    paid = error.ok() && q.next() ? moneyOf(q.value(0)) : core::Money {};
    return error;
}

} // namespace db
