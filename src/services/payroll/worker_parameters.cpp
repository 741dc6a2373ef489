#include "services/payroll/worker_parameters.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/worker_rows.h"
#include "services/shell/audit.h"

#include <QSqlField>
#include <QSqlRecord>

namespace services {

const QStringList& editableWorkerColumns()
{
    static const QStringList columns = [] {
        QStringList c { "UKOD", "YEVMIYE", "KIDEM", "KIDORAN", "DURUM", "SG", "CG", "YG", "RG", "IG", "EGUN", "EGUNNDN",
            "MHALI", "ESI", "COC1", "COC2", "DIGCOC", "ACOCYRD", "SAKDER", "SAKOR", "GAZI", "ISSIG", "SENDIKA", "SENKOD",
            "BES", "BESKOD", "BESORAN", "EKTAZ", "OZIN", "HIZBOR", "ICRA", "KIRA", "KISZAMAN" };
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("KAZS%1").arg(i) << QStringLiteral("KAZD%1").arg(i) << QStringLiteral("KG%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("KES%1").arg(i);
        return c;
    }();
    return columns;
}

QVariantMap loadWorkerParameters(const QSqlDatabase& database, int pkayno, int bkod, QString* errorOut)
{
    db::Error error;
    QVariantMap row = db::WorkerRows(database).load(pkayno, bkod, error);
    if (errorOut)
        *errorOut = error.text();
    return row;
}

namespace {

    // Amounts travel as Money; the trail shows them as the screens do.
    QString auditText(const QSqlField& field)
    {
        const QVariant v = field.value();
        if (v.metaType() == QMetaType::fromType<core::Money>())
            return QString::fromStdString(core::toTurkishText(v.value<core::Money>()));
        return fieldDisplayText(field);
    }

    QSqlRecord record(const QVariantMap& values, const QVariantMap& columns)
    {
        QSqlRecord r;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            const QVariant v = values.value(it.key());
            QSqlField f(it.key(), v.metaType());
            f.setValue(v);
            r.append(f);
        }
        return r;
    }

} // namespace

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes,
    const QVariantMap& before, const Session& session, const WorkerAuditName& name)
{
    if (changes.isEmpty())
        return {};
    db::UnitOfWork work(database);
    if (const QString error = saveWorkerParameters(database, pkayno, bkod, changes); !error.isEmpty())
        return error;
    Session audited = session;
    const QString who = QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3").arg(name.pkod, name.adsoy, name.unit);
    audited.audit.acik = (who.left(kAuditDescriptionWidth) + QLatin1Char('-')
        + DEGALAN(record(before, changes), record(changes, changes), auditText))
                             .left(kAuditDescriptionWidth);
    audited.audit.bolum = QStringLiteral("İSC-BORBİL");
    audited.audit.tur = QStringLiteral("D");
    audited.audit.kayno1 = 0;
    audited.audit.kayno2 = 0;
    if (const QString error = IZLKAYIT(database, audited); !error.isEmpty())
        return error;
    return work.commit();
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes)
{
    if (changes.isEmpty())
        return {};
    // Column names come from the screen; only known columns reach the statement.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        if (!editableWorkerColumns().contains(it.key()))
            return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(it.key());
    db::UnitOfWork work(database);
    bool found = false;
    const db::Error error = db::WorkerRows(database).update(pkayno, bkod, changes, found);
    if (!error.ok())
        return error.text();
    if (!found)
        return QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı.");
    return work.commit();
}

} // namespace services
