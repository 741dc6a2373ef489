/*
 * Writes and reads rows of the shared IZLEM audit table. insert adds one row, and rows builds a
 * filtered, ordered query for one program. The two list helpers return distinct users and sections
 * across all programs.
 */
#include "db/audit_rows.h"

#include "db/query.h"

#include <QSqlQuery>

namespace db {

namespace {

    // arg fills %1 in all three places with the column name. The two callers below pass fixed
    // literals.
    QStringList distinctValues(const QSqlDatabase& d, const char* column, Error& error)
    {
        QStringList out;
        QSqlQuery q(d);
        const QString c = QString::fromLatin1(column);
        error = execute(q, QStringLiteral("SELECT DISTINCT %1 FROM IZLEM WHERE %1 IS NOT NULL ORDER BY %1").arg(c));
        if (!error.ok())
            return out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

} // namespace

AuditRows::AuditRows(QSqlDatabase database)
    : m_db(std::move(database))
{
}

Error AuditRows::insert(const AuditEntry& e)
{
    QSqlQuery q(m_db);
    // The QDateTime is split into its date and time for TARIH and SAAT.
    return execute(q,
        QStringLiteral("INSERT INTO IZLEM (PRG,TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1,KAYNO2) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        { e.prg, e.at.date(), e.at.time(), e.usr, e.adsoy, e.acik, e.bolum, e.tur, e.kayno1, e.kayno2 });
}

std::vector<AuditRow> AuditRows::rows(const AuditSelection& s, Error& error) const
{
    // PRG is always the first condition, so a result never mixes programs. Each add keeps the
    // conditions and values in step.
    QStringList conditions { QStringLiteral("PRG=?") };
    QVariantList values { s.prg };
    const auto add = [&](const char* condition, const QVariant& value) {
        conditions << QString::fromLatin1(condition);
        values << value;
    };
    if (s.date.isValid())
        add(s.fromDate ? "TARIH>=?" : "TARIH=?", s.date);
    if (!s.usr.isEmpty())
        add("USR=?", s.usr);
    if (!s.tur.isEmpty())
        add("TUR=?", s.tur);
    if (!s.bolum.isEmpty())
        add("BOLUM=?", s.bolum);
    if (!s.acikPart.isEmpty())
        add("ACIK LIKE ?", QStringLiteral("%") + s.acikPart + QStringLiteral("%"));
    QString sql = QStringLiteral("SELECT TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1 FROM IZLEM WHERE ")
        + conditions.join(QStringLiteral(" AND "));
    switch (s.order) {
    case AuditOrder::Time: sql += QStringLiteral(" ORDER BY TARIH,SAAT"); break;
    case AuditOrder::UserThenTime: sql += QStringLiteral(" ORDER BY USR,TARIH,SAAT"); break;
    case AuditOrder::RecordNo: sql += QStringLiteral(" ORDER BY KAYNO1"); break;
    }

    std::vector<AuditRow> out;
    QSqlQuery q(m_db);
    error = execute(q, sql, values);
    if (!error.ok())
        return out;
    while (q.next())
        out.push_back({ q.value(0).toDate(), q.value(1).toTime(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt() });
    return out;
}

QStringList AuditRows::users(Error& error) const { return distinctValues(m_db, "USR", error); }

QStringList AuditRows::sections(Error& error) const { return distinctValues(m_db, "BOLUM", error); }

} // namespace db
