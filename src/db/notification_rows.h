#pragma once
// The counts and sums of a month that the staff notification shows: the previous month's salaried
// workers, the month's arrivals and leavers, the workers to be paid and the month's salary totals.
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

struct NotificationCounts {
    int previousMonthStaff = 0; // salary rows of the previous month
    int arrived = 0; // active unit rows whose worker arrived (KGT) in the month
    int left = 0; // passive unit rows whose worker left (ICTAR) in the month
    int toBePaid = 0; // active unit rows
    core::Money accrued, net; // SUM(GELTOP), SUM(NET) of the month's salary rows
};

class NotificationRows {
public:
    explicit NotificationRows(QSqlDatabase database);
    // `year` and `month` of the notification; the previous month is December of the year before in January.
    Error read(int year, int month, NotificationCounts& counts) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
