#include "services/payroll/worker_parameters.h"

#include "db/connection.h"
#include "db/worker_rows.h"

namespace services {

const QStringList& editableWorkerColumns()
{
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

QVariantMap loadWorkerParameters(const QSqlDatabase& database, int pkayno, int bkod, QString* errorOut)
{
    db::Error error;
    QVariantMap row = db::WorkerRows(database).load(pkayno, bkod, error);
    if (errorOut)
        *errorOut = error.text();
    return row;
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes)
{
    if (changes.isEmpty())
        return {};
    // Column names come from the screen; only known columns reach the statement.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (!editableWorkerColumns().contains(it.key()))
            return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(it.key());
    db::UnitOfWork work(database);
    bool found = false;
    const db::Error error = db::WorkerRows(database).update(pkayno, bkod, changes, found);
    if (!error.ok())
        return error.text();
    if (!found)
        return QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı.");
    return work.commit();
}

} // namespace services
