#include "services/payroll/worker_parameters.h"

#include "db/connection.h"
#include "db/query.h"
#include "db/worker_rows.h"
#include "services/definitions/rates.h"
#include "services/shell/audit.h"

#include <QDate>

#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace services {

const QStringList& editableWorkerColumns()
{
    static const QStringList columns = [] {
        QStringList c { "UKOD", "YEVMIYE", "KIDEM", "KIDORAN", "DURUM", "SG", "CG", "YG", "RG", "IG", "EGUN", "EGUNNDN",
            "MHALI", "ESI", "COC1", "COC2", "DIGCOC", "ACOCYRD", "SAKDER", "SAKOR", "GAZI", "ISSIG", "SENDIKA", "SENKOD",
            "BES", "BESKOD", "BESORAN", "EKTAZ", "OZIN", "HIZBOR", "ICRA", "KIRA", "KISZAMAN", "PKOD", "MDUR", "BRUTNET",
            "KIDEMTAR" };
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

    // The trail's row of a change of the worker's unit row, inside the caller's unit of work.
    QString audit(QSqlDatabase& database, const Session& session, const WorkerAuditName& name, const QString& kind,
        const QString& changed)
    {
        Session audited = session;
        const QString who = QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3").arg(name.pkod, name.adsoy, name.unit);
        audited.audit.acik = (who.left(kAuditDescriptionWidth) + QLatin1Char('-') + changed).left(kAuditDescriptionWidth);
        audited.audit.bolum = QStringLiteral("İSC-BORBİL");
        audited.audit.tur = kind;
        audited.audit.kayno1 = 0;
        audited.audit.kayno2 = 0;
        return IZLKAYIT(database, audited);
    }

    QString checkColumns(const QVariantMap& values)
    {
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Column names come from the screen; only known columns reach the statement.
            if (!editableWorkerColumns().contains(it.key()))
                return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(it.key());
            if (const QString rule = checkWorkerValue(it.key(), it.value()); !rule.isEmpty())
                return rule;
        }
        return {};
    }

    bool oneOf(const QVariant& v, const QStringList& codes) { return v.isNull() || codes.contains(v.toString()); }

} // namespace

QString checkWorkerCode(const QString& pkod)
{
    const QString code = pkod.trimmed();
    if (code.isEmpty())
        return kWorkerCodeMissing;
    if (code.size() > 9 || std::any_of(code.begin(), code.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return QStringLiteral("DİKKAT! Personel Kodu yalnızca rakamlardan oluşmalı (en çok 9 hane): %1").arg(code);
    return {};
}

QString checkWorkerValue(const QString& column, const QVariant& value)
{
    static const QStringList flags { "ACOCYRD", "GAZI", "ISSIG", "SENDIKA", "BES", "BRUTNET", "KISZAMAN" };
    static const QStringList days { "SG", "CG", "YG", "RG", "IG", "EGUN" };
    static const QStringList counts { "COC1", "COC2", "DIGCOC", "SAKDER" };
    static const QStringList reasons { "", "01", "03", "04", "05", "07", "08", "09", "10", "11", "12", "13", "15", "16",
        "17", "18", "19", "20", "21", "22" };
    const QString bad = QStringLiteral("DİKKAT! %1 için geçersiz değer: %2").arg(column, value.toString());
    if (column == QLatin1String("PKOD"))
        return checkWorkerCode(value.toString());
    if (column == QLatin1String("MDUR"))
        return oneOf(value, { "E", "H", "İ" }) ? QString() : bad;
    if (column == QLatin1String("MHALI"))
        return oneOf(value, { "", "E", "B", "D" }) ? QString() : bad;
    if (column == QLatin1String("ESI"))
        return oneOf(value, { "", "E", "H", "." }) ? QString() : bad;
    if (column == QLatin1String("DURUM"))
        return oneOf(value, { "", "0", "1", "2", "3", "4", "5" }) ? QString() : bad;
    if (column == QLatin1String("EGUNNDN"))
        return oneOf(value, reasons) ? QString() : bad;
    if (flags.contains(column) || column.startsWith(QLatin1String("KAZS")))
        return oneOf(value, { "", "E", "H" }) ? QString() : bad;
    if (column == QLatin1String("KIDEMTAR"))
        return value.isNull() || value.toDate().isValid() ? QString() : bad;
    if (days.contains(column)) {
        const core::Money d = value.metaType() == QMetaType::fromType<core::Money>() ? value.value<core::Money>()
                                                                                       : core::Money::fromDouble(value.toDouble());
        return d < core::Money() || d > core::Money::lira(31) ? QStringLiteral("DİKKAT! %1 gün sayısı 0 ile 31 arasında olmalı: %2")
                                                                    .arg(column, QString::fromStdString(core::toTurkishText(d)))
                                                              : QString();
    }
    if (counts.contains(column) || column.startsWith(QLatin1String("KG"))) {
        const int n = value.toInt();
        return n < 0 || n > 99 ? bad : QString();
    }
    if (column == QLatin1String("UKOD") || column == QLatin1String("SENKOD") || column == QLatin1String("BESKOD"))
        return value.toInt() < 0 ? bad : QString();
    // Every other column is an amount; none of them may be negative.
    const core::Money amount = value.metaType() == QMetaType::fromType<core::Money>() ? value.value<core::Money>()
                                                                                    : core::Money::fromDouble(value.toDouble());
    return amount < core::Money() ? QStringLiteral("DİKKAT! %1 eksi olamaz.").arg(column) : QString();
}

QString workerValueOf(const QString& column, const QString& text, QVariant& value)
{
    static const QStringList codes { "PKOD", "MDUR", "MHALI", "ESI", "DURUM", "EGUNNDN", "ACOCYRD", "GAZI", "ISSIG",
        "SENDIKA", "BES", "BRUTNET", "KISZAMAN" };
    static const QStringList whole { "COC1", "COC2", "DIGCOC", "SAKDER", "UKOD", "SENKOD", "BESKOD" };
    if (!editableWorkerColumns().contains(column))
        return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(column);
    const QString t = text.trimmed();
    if (codes.contains(column) || column.startsWith(QLatin1String("KAZS"))) {
        value = t;
    } else if (whole.contains(column) || column.startsWith(QLatin1String("KG"))) {
        bool ok = false;
        value = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!t.isEmpty() && !ok)
            return QStringLiteral("DİKKAT! %1 için geçersiz değer: %2").arg(column, t);
    } else if (column == QLatin1String("KIDEMTAR")) {
        const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!t.isEmpty() && !d.isValid())
            return QStringLiteral("DİKKAT! %1 için geçersiz tarih: %2").arg(column, t);
        value = t.isEmpty() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d);
    } else {
        // Amounts: a number with "," or "." and at most four decimals; a sign is refused by the rule.
        QString digits = t;
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits.remove(0, 1);
        core::Money amount;
        if (!digits.isEmpty() && !parseRateNumber(digits, amount))
            return QStringLiteral("DİKKAT! %1 için geçersiz tutar: %2").arg(column, t);
        value = QVariant::fromValue(negative ? -amount : amount);
    }
    return checkWorkerValue(column, value);
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes,
    const QVariantMap& before, const Session& session, const WorkerAuditName& name)
{
    if (changes.isEmpty())
        return {};
    db::UnitOfWork work(database);
    if (const QString error = saveWorkerParameters(database, pkayno, bkod, changes); !error.isEmpty())
        return error;
    if (const QString error = audit(database, session, name, QStringLiteral("D"),
            DEGALAN(record(before, changes), record(changes, changes), auditText));
        !error.isEmpty())
        return error;
    return work.commit();
}

QString insertWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& values,
    const Session& session, const WorkerAuditName& name)
{
    if (const QString code = checkWorkerCode(values.value(QStringLiteral("PKOD")).toString()); !code.isEmpty())
        return code;
    if (const QString rule = checkColumns(values); !rule.isEmpty())
        return rule;
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    if (const db::Error e = db::WorkerRows(database).insert(pkayno, bkod, values); !e.ok())
        return e.text();
    if (const QString error = audit(database, session, name, QStringLiteral("Y"),
            DEGALAN(record({}, values), record(values, values), auditText));
        !error.isEmpty())
        return error;
    return work.commit();
}

QString deleteWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const Session& session, const WorkerAuditName& name)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    bool found = false;
    if (const db::Error e = db::WorkerRows(database).remove(pkayno, bkod, found); !e.ok())
        return e.text();
    if (!found)
        return QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı.");
    if (const QString error = audit(database, session, name, QStringLiteral("S"), QString()); !error.isEmpty())
        return error;
    return work.commit();
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes)
{
    if (changes.isEmpty())
        return {};
    if (const QString rule = checkColumns(changes); !rule.isEmpty())
        return rule;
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
