#include "services/shell/audit.h"

#include "db/connection.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>

namespace services {

bool auditActive(const Session& s) { return s.izl == QLatin1String("E") && s.udur == QLatin1String("E"); }

QString IZLKAYIT(QSqlDatabase& database, const Session& s, const QDateTime& now)
{
    if (!auditActive(s))
        return {};
    QSqlQuery q(database);
    q.prepare(QStringLiteral("INSERT INTO IZLEM(PRG,TARIH,SAAT,USR,ADSOY,ACIK,BOLUM,TUR,KAYNO1,KAYNO2) "
                             "VALUES(:PRG,:TAR,:SAT,:US,:AD,:ACK,:BOL,:TUR,:KN1,:KN2)"));
    q.bindValue(QStringLiteral(":PRG"), kAuditProgram);
    q.bindValue(QStringLiteral(":TAR"), now.date());
    q.bindValue(QStringLiteral(":SAT"), now.time());
    // The columns are narrow; cut rather than lose the row.
    q.bindValue(QStringLiteral(":US"), s.usr.left(10));
    q.bindValue(QStringLiteral(":AD"), s.usracik.left(30));
    q.bindValue(QStringLiteral(":ACK"), s.audit.acik.left(kAuditDescriptionWidth));
    q.bindValue(QStringLiteral(":BOL"), s.audit.bolum.left(10));
    q.bindValue(QStringLiteral(":TUR"), s.audit.tur.left(1));
    q.bindValue(QStringLiteral(":KN1"), s.audit.kayno1);
    q.bindValue(QStringLiteral(":KN2"), s.audit.kayno2);
    if (!q.exec())
        return kAuditFailedMessage + QLatin1Char('\n') + db::describeError(q.lastError());
    return {};
}

QString IZLKAYIT(QSqlDatabase& database, const Session& session)
{
    return IZLKAYIT(database, session, QDateTime::currentDateTime());
}

QString fieldDisplayText(const QSqlField& field)
{
    const QVariant v = field.value();
    if (v.isNull())
        return {};
    const QLocale tr(QLocale::Turkish);
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::Double:
        return tr.toString(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

QString DEGALAN(const QSqlRecord& before, const QSqlRecord& after, const DisplayText& display)
{
    QString out;
    for (int i = 0; i < after.count(); ++i) {
        const QSqlField field = after.field(i);
        const int j = before.indexOf(field.name());
        const QVariant old = j >= 0 ? before.value(j) : QVariant();
        const QVariant now = field.value();
        if (old.isNull() == now.isNull() && (now.isNull() || old == now))
            continue;
        out += field.name() + QLatin1Char(':') + (display ? display(field) : fieldDisplayText(field)) + QLatin1Char('-');
    }
    return out;
}

} // namespace services
