/*
 * Reads and updates one worker's row of ISCBORBIL, keyed by PKAYNO and BKOD. Loading returns every
 * column of that row by name, and saving writes only the columns that the fixed editable list
 * allows. A save rejects the whole change set at the first unknown column, before any statement
 * runs. It then runs a single UPDATE inside a unit of work and commits only when exactly one row
 * changed.
 */
#include "services/worker_parameters.h"

#include "db/connection.h"
#include "db/query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace services {

const QStringList& editableWorkerColumns()
{
    // The lambda runs once and builds the names in order: the fixed names, then KAZS/KAZD/KG for 1
    // to 10, then KES1 to KES5.
    static const QStringList columns = [] {
        QStringList c { "UKOD", "YEVMIYE", "KIDEM", "KIDORAN", "DURUM", "SG", "CG", "YG", "RG", "IG", "EGUN", "EGUNNDN",
            "MHALI", "ESI", "COC1", "COC2", "DIGCOC", "ACOCYRD", "SAKDER", "SAKOR", "GAZI", "ISSIG", "SENDIKA", "SENKOD",
            "BES", "BESKOD", "BESORAN", "EKTAZ", "OZIN", "HIZBOR", "ICRA", "KIRA", "KISZAMAN" };
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("KAZS%1").arg(i) << QStringLiteral("KAZD%1").arg(i) << QStringLiteral("KG%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("KES%1").arg(i);
        return c;
    }();
    return columns;
}

QVariantMap loadWorkerParameters(const QSqlDatabase& database, int pkayno, int bkod)
{
    QVariantMap row;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT * FROM ISCBORBIL WHERE PKAYNO=? AND BKOD=?"));
    q.bindValue(0, pkayno);
    q.bindValue(1, bkod);
    // A failed query and a missing row both give an empty map, so the caller cannot tell them
    // apart.
    if (!q.exec() || !q.next())
        return row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), r.value(i));
    return row;
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes)
{
    // Nothing to write returns "" without opening a unit of work.
    if (changes.isEmpty())
        return {};
    QStringList assignments;
    QVariantList values;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Column names come from the screen; only known columns reach the statement.
        if (!editableWorkerColumns().contains(it.key()))
            return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(it.key());
        assignments << it.key() + QStringLiteral("=?");
        values << it.value();
    }
    // The values are filled in the same loop as the assignments, so their order matches the
    // placeholders. For example, {YEVMIYE:100, SG:30} iterates by key as SG then YEVMIYE, giving
    // "SET SG=?,YEVMIYE=? WHERE PKAYNO=? AND BKOD=?" with 30, 100, pkayno, bkod.
    values << pkayno << bkod;
    db::UnitOfWork work(database);
    QSqlQuery q(database);
    const QString error
        = db::run(q, QStringLiteral("UPDATE ISCBORBIL SET %1 WHERE PKAYNO=? AND BKOD=?").arg(assignments.join(u',')), values);
    if (!error.isEmpty())
        return error;
    // Zero rows means the worker has no row in this unit, and the function returns before commit.
    if (q.numRowsAffected() != 1)
        return QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı.");
    return work.commit();
}

} // namespace services
