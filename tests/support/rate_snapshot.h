#pragma once
// A rates row as stored, to the byte: every column's value with doubles as their bit pattern, so that a
// test sees any write, even one that puts back the same number.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <cstring>

namespace testing_support {

inline QString rateRowBytes(const QSqlDatabase& database, const char* table, const QString& year, const QString& half)
{
    const QString halfColumn = QString::fromLatin1(table) == QLatin1String("VEROR") ? QStringLiteral("DON") : QStringLiteral("DNM");
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE YIL=? AND %2=?").arg(QString::fromLatin1(table), halfColumn));
    q.addBindValue(year);
    q.addBindValue(half);
    if (!q.exec())
        return QStringLiteral("ERROR ") + q.lastError().text();
    if (!q.next())
        return QStringLiteral("NONE");
    QString out;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QVariant v = q.value(i);
        QString cell = v.isNull() ? QStringLiteral("null") : v.toString();
        if (!v.isNull() && v.metaType().id() == QMetaType::Double) {
            const double d = v.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            cell = QString::number(bits, 16);
        }
        out += r.fieldName(i) + u'=' + cell + u';';
    }
    return out;
}

} // namespace testing_support
