#include "db/notification_rows.h"

#include "db/query.h"

#include <QDate>
#include <QSqlQuery>

namespace db {

NotificationRows::NotificationRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error NotificationRows::read(int year, int month, NotificationCounts& c) const
{
    c = {};
    const int previousYear = month == 1 ? year - 1 : year;
    const int previousMonth = month == 1 ? 12 : month - 1;
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    QSqlQuery q(m_db);
    Error e = execute(q, QStringLiteral("SELECT COUNT(PKAYNO) FROM ISCMAAS WHERE YIL=? AND AY=? AND TUR='1'"),
        { QString::number(previousYear), previousMonth });
    if (!e.ok())
        return e;
    c.previousMonthStaff = q.next() ? q.value(0).toInt() : 0;
    // Who started this month: hired (İşe Giriş Tarihi) or arrived at the institution (Kuruma Geliş Tarihi)
    // in it; the arrival date alone left out a worker hired on the 1st whose arrival date was never typed.
    e = execute(q, QStringLiteral("SELECT SUM(CASE WHEN B.MDUR='E' AND (S.IGTAR BETWEEN ? AND ? OR S.KGT BETWEEN ? AND ?) "
                                  "THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN B.MDUR='H' AND S.ICTAR BETWEEN ? AND ? THEN 1 ELSE 0 END), "
                                  "SUM(CASE WHEN B.MDUR='E' THEN 1 ELSE 0 END) "
                                  "FROM ISCBORBIL B LEFT JOIN SICIL S ON S.PKAYNO=B.PKAYNO"),
        { first, last, first, last, first, last });
    if (!e.ok())
        return e;
    if (q.next()) {
        c.arrived = q.value(0).toInt();
        c.left = q.value(1).toInt();
        c.toBePaid = q.value(2).toInt();
    }
    e = execute(q, QStringLiteral("SELECT SUM(GELTOP), SUM(NET) FROM ISCMAAS WHERE YIL=? AND AY=? AND TUR='1'"),
        { QString::number(year), month });
    if (!e.ok())
        return e;
    if (q.next()) {
        c.accrued = moneyOf(q.value(0));
        c.net = moneyOf(q.value(1));
    }
    return {};
}

} // namespace db
