#pragma once
// TFRMBILDIRIM, "PERSONEL BİLDİRİMİ": the counts and sums of a month, read only. "Geçen Ay Personel Sayısı"
// is the previous month's (December of the year before in January); "Tahakkuk Toplamı" and "Ele Geçen" are
// the month's own, in January too.
#include "db/notification_rows.h"

#include <QSqlDatabase>
#include <QString>

namespace services {

struct StaffNotification {
    int year = 0, month = 0;
    int previousYear = 0, previousMonth = 0;
    db::NotificationCounts counts;
};

StaffNotification staffNotification(const QSqlDatabase& database, int year, int month, QString* error);

} // namespace services
