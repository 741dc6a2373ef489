#include "db/worker_rows.h"

#include "db/payroll_rows.h"
#include "db/query.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

WorkerRows::WorkerRows(QSqlDatabase database)
    : m_db(std::move(database))
    , m_icra(m_db)
    , m_hizbor(m_db)
    , m_payDelete(m_db)
    , m_payInsert(m_db)
    , m_wage(m_db)
{
}

// Prepared on first use, then run again for every worker of a run.
Error WorkerRows::run(QSqlQuery& query, const char* sql, const QVariantList& values)
{
    if (query.lastQuery().isEmpty() && !query.prepare(QString::fromLatin1(sql)))
        return Error::fromSql(query.lastError());
    return executePrepared(query, values);
}

QVariantMap WorkerRows::load(int pkayno, int bkod, Error& error) const
{
    QVariantMap row;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT * FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"), { pkayno, bkod });
    if (!error.ok() || !q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), r.value(i));
    return row;
}

std::pair<QString, QString> WorkerRows::positionAndUnion(int pkayno, int bkod, Error& error) const
{
    QSqlQuery q(m_db);
    error = execute(q,
        QStringLiteral("SELECT P.POZISYON, SN.SENDIKA FROM ISCBORBIL B LEFT JOIN POZISYON P ON (P.PKOD=B.UKOD) "
                       "LEFT JOIN SENDIKA SN ON (SN.SENKOD=B.SENKOD) WHERE B.PKAYNO=? AND B.BKOD=?"),
        { pkayno, bkod });
    if (!error.ok() || !q.next())
        return {};
    return { q.value(0).toString(), q.value(1).toString() };
}

Error WorkerRows::update(int pkayno, int bkod, const QVariantMap& columns, bool& found)
{
    found = false;
    if (columns.isEmpty())
        return {};
    QStringList assignments;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        assignments << it.key() + QStringLiteral("=?");
        values << it.value();
    }
    values << pkayno << bkod;
    QSqlQuery q(m_db);
    const Error error = execute(q, QStringLiteral("UPDATE ISCBORBIL SET %1 WHERE PKAYNO=? AND BKOD=?").arg(assignments.join(u',')), values);
    found = error.ok() && q.numRowsAffected() == 1;
    return error;
}

Error WorkerRows::setGarnishmentBalance(int pkayno, core::Money icra)
{
    return run(m_icra, "UPDATE ISCBORBIL SET ICRA=? WHERE PKAYNO=?", { icra.toDouble(), pkayno });
}

Error WorkerRows::setServiceDebtBalance(int pkayno, core::Money hizbor)
{
    return run(m_hizbor, "UPDATE ISCBORBIL SET HIZBOR=? WHERE PKAYNO=?", { hizbor.toDouble(), pkayno });
}

Error WorkerRows::replaceGarnishmentPayment(int pkayno, int harno, int month, const QString& year, core::Money amount)
{
    Error e = run(m_payDelete, "DELETE FROM IODEME WHERE PKAYNO=? AND HARNO=? AND AY=? AND YIL=?", { pkayno, harno, month, year });
    if (e.ok())
        e = run(m_payInsert, "INSERT INTO IODEME (PKAYNO,HARNO,AY,YIL,TUTAR) VALUES (?,?,?,?,?)",
            { pkayno, harno, month, year, amount.toDouble() });
    return e;
}

QHash<qint64, core::Money> WorkerRows::netContractWages(Error& error) const
{
    QHash<qint64, core::Money> wages;
    QSqlQuery q(m_db);
    error = execute(q, QStringLiteral("SELECT B.PKAYNO, B.BKOD, P.SOZUCRT FROM ISCBORBIL B JOIN POZISYON P ON P.PKOD=B.UKOD "
                                      "WHERE B.BRUTNET='E' AND P.SOZUCRT>0"));
    if (!error.ok())
        return wages;
    while (q.next())
        wages.insert(unitWorkerKey(q.value(1).toInt(), q.value(0).toInt()), core::Money::fromDouble(q.value(2).toDouble()));
    return wages;
}

Error WorkerRows::setDailyWage(int pkayno, int bkod, core::Money yevmiye)
{
    return run(m_wage, "UPDATE ISCBORBIL SET YEVMIYE=? WHERE PKAYNO=? AND BKOD=?", { yevmiye.toDouble(), pkayno, bkod });
}

} // namespace db
