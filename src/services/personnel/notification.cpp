/*
 * Builds a month's staff notification: the previous month wraps January to December of the year
 * before, and the counts are read for the month given.
 */
#include "services/personnel/notification.h"

namespace services {

StaffNotification staffNotification(const QSqlDatabase& database, int year, int month, QString* error)
{
    StaffNotification n;
    n.year = year;
    n.month = month;
    n.previousYear = month == 1 ? year - 1 : year;
    n.previousMonth = month == 1 ? 12 : month - 1;
    const db::Error e = db::NotificationRows(database).read(year, month, n.counts);
    if (error)
        *error = e.text();
    return n;
}

} // namespace services
