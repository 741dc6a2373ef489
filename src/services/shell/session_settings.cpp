#include "services/shell/session_settings.h"

#include "db/connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace services {

namespace {

    QString first(const QSqlRecord& r, const char* name) { return r.value(QLatin1String(name)).toString().left(1); }
    QString text(const QSqlRecord& r, const char* name) { return r.value(QLatin1String(name)).toString(); }

} // namespace

QString TANIMOKU(const QSqlDatabase& database, Session& s)
{
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT * FROM PTANIM")))
        return db::describeError(q.lastError());
    if (!q.next())
        return QStringLiteral("DİKKAT! Kurum tanımları (PTANIM) bulunamadı..");
    const QSqlRecord r = q.record();
    const QString cyil = text(r, "CYIL").left(4);
    if (!cyil.isEmpty())
        s.calyil = cyil;
    s.kurum = text(r, "KURUM");
    s.tur = first(r, "TUR");
    s.fmdur = first(r, "FMDUR");
    s.ikdur = first(r, "IKDUR");
    s.ibortur = first(r, "IBORTUR");
    s.sdur = first(r, "SDUR");
    s.sengver = first(r, "SENGVER");
    s.fmsskmat = first(r, "FMSSKMAT");
    s.oniz = first(r, "ONIZ");
    s.udur = first(r, "UDUR");
    s.izl = first(r, "IZL");
    s.ikesdur = first(r, "IKESDUR");
    s.hborkesdur = first(r, "HBORKESDUR");
    s.asucistisna = first(r, "ASUCISTISNA");
    s.ibkod = r.value(QStringLiteral("IBKOD")).toInt();
    s.iodemebkod = r.value(QStringLiteral("IODEMEBKOD")).toInt();
    s.gunsaat = core::Money::fromDouble(r.value(QStringLiteral("GUNSAAT")).toDouble());
    s.mail = text(r, "MAIL");
    s.bmail = text(r, "BMAIL");
    s.nviusr = text(r, "NVIUSR");
    s.nvipswd = text(r, "NVIPSWD");
    return {};
}

} // namespace services
