#include "services/shell/audit_viewer.h"

#include "db/connection.h"
#include "db/query.h"

#include <QSqlQuery>

namespace services {

namespace {

    bool chosen(const QString& value) { return !value.isEmpty() && value != kAllChoice; }

    QStringList distinctValues(const QSqlDatabase& database, const QString& sql)
    {
        QStringList out { kAllChoice };
        QSqlQuery q(database);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }

} // namespace

QStringList auditKindChoices()
{
    return { kAllChoice, QStringLiteral("Yeni kayıt"), QStringLiteral("Değişiklik"), QStringLiteral("Silme") };
}

QString auditKindText(const QString& code)
{
    if (code == QLatin1String("Y"))
        return QStringLiteral("Yeni Kayıt");
    if (code == QLatin1String("D"))
        return QStringLiteral("Değişiklik");
    if (code == QLatin1String("S"))
        return QStringLiteral("Silme");
    return {};
}

AuditQuery auditQuery(const AuditFilter& f)
{
    AuditQuery out;
    QStringList conditions { QStringLiteral("PRG='2'") };
    if (f.date.isValid()) {
        conditions << (f.devam ? QStringLiteral("TARIH>=?") : QStringLiteral("TARIH=?"));
        out.values << f.date;
    }
    if (chosen(f.user)) {
        conditions << QStringLiteral("USR=?");
        out.values << f.user;
    }
    if (chosen(f.kind)) {
        conditions << QStringLiteral("TUR=?");
        out.values << f.kind.left(1);
    }
    if (chosen(f.section)) {
        conditions << QStringLiteral("BOLUM=?");
        out.values << f.section;
    }
    if (!f.text.isEmpty()) {
        conditions << QStringLiteral("ACIK LIKE ?");
        out.values << QStringLiteral("%") + f.text + QStringLiteral("%");
    }
    out.sql = QStringLiteral("SELECT TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1 FROM IZLEM WHERE ")
        + conditions.join(QStringLiteral(" AND "));
    switch (f.sort) {
    case AuditSort::Tarih:
        out.sql += QStringLiteral(" ORDER BY TARIH,SAAT");
        break;
    case AuditSort::Kullanici:
        out.sql += QStringLiteral(" ORDER BY USR,TARIH,SAAT");
        break;
    case AuditSort::KayitNo:
        out.sql += QStringLiteral(" ORDER BY KAYNO1");
        break;
    }
    return out;
}

std::vector<AuditRow> auditRows(const QSqlDatabase& database, const AuditFilter& filter, QString* error)
{
    std::vector<AuditRow> rows;
    const AuditQuery aq = auditQuery(filter);
    QSqlQuery q(database);
    const QString failure = db::run(q, aq.sql, aq.values);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return rows;
    }
    while (q.next())
        rows.push_back({ q.value(0).toDate(), q.value(1).toTime(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt() });
    return rows;
}

QStringList auditUsers(const QSqlDatabase& database)
{
    return distinctValues(database, QStringLiteral("SELECT DISTINCT USR FROM IZLEM WHERE USR IS NOT NULL ORDER BY USR"));
}

QStringList auditSections(const QSqlDatabase& database)
{
    return distinctValues(database, QStringLiteral("SELECT DISTINCT BOLUM FROM IZLEM WHERE BOLUM IS NOT NULL ORDER BY BOLUM"));
}

} // namespace services
