#pragma once
// Three positions whose codes and Turkish names sort differently (AŞÇI, BEKÇİ, ŞOFÖR), one without amounts:
// the rows the definition screens and their sources are tested on.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace testing_support {

// Empty when the rows were added, else the statement that failed.
inline QString addSamplePositions(const QSqlDatabase& database)
{
    for (const char* sql : { "INSERT INTO POZISYON VALUES (1, 'ŞOFÖR', 'Ş1', 900, 19800)",
             "INSERT INTO POZISYON VALUES (2, 'BEKÇİ', 'B1', 850, 18700)",
             "INSERT INTO POZISYON VALUES (5, 'AŞÇI', 'A1', NULL, NULL)" })
        if (!QSqlQuery(database).exec(QString::fromUtf8(sql)))
            return QString::fromUtf8(sql);
    return {};
}

// Every stored position as "PKOD|EPKOD|POZISYON|YEVMIYE|SOZUCRT" lines, to compare before and after.
inline QString storedPositions(const QSqlDatabase& database)
{
    QString out;
    QSqlQuery q(database);
    q.exec(QStringLiteral("SELECT PKOD, EPKOD, POZISYON, YEVMIYE, SOZUCRT FROM POZISYON ORDER BY PKOD"));
    while (q.next())
        out += QStringLiteral("%1|%2|%3|%4|%5\n")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString());
    return out;
}

} // namespace testing_support
