/*
 * Checks the requested size and period before touching the database, then inserts the demo rows in
 * one unit of work and commits only when the insert reported no error.
 */
#include "services/shell/demo_data.h"

#include "db/connection.h"

namespace services {

QString addDemoData(QSqlDatabase& database, const DemoOptions& options)
{
    if (options.workers < 1 || options.workers > kMaxDemoWorkers)
        return QStringLiteral("DİKKAT! Örnek personel sayısı 1 ile %1 arasında olmalı.").arg(kMaxDemoWorkers);
    if (options.month < 1 || options.month > 12 || options.year < 2000)
        return QStringLiteral("DİKKAT! Geçersiz dönem.");
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    const QString error = db::insertDemoRows(database, options);
    return error.isEmpty() ? work.commit() : error;
}

} // namespace services
