/*
 * Reads, checks, writes and audits a worker's row in one unit, column by column. Before any write,
 * column names pass the fixed editable list and values pass the program's column-rule table. The
 * audited variants put the row change and its trail row in one unit of work, committed only when
 * both succeed. workerValueOf turns typed-in text into the same typed values the checks expect.
 */
#include "services/payroll/worker_parameters.h"

#include "db/column_rules.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/worker_rows.h"
#include "services/shell/audit.h"

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace services {

const QStringList& editableWorkerColumns()
{
    // Built once on first use: 37 named columns, then KAZS, KAZD and KG interleaved for 1 to 10,
    // then KES1 to KES5, for 72 names in all.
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
    // The read's text is copied whenever a pointer is given; a null pointer drops it.
    if (errorOut)
        *errorOut = error.text();
    return row;
}

namespace {

    // Amounts travel as Money; the trail shows them as the screens do.
    QString auditText(const QSqlField& field)
    {
        const QVariant v = field.value();
        // Money values print as Turkish amount text; every other type uses the shared field
        // display text.
        if (v.metaType() == QMetaType::fromType<core::Money>())
            return QString::fromStdString(core::toTurkishText(v.value<core::Money>()));
        return fieldDisplayText(field);
    }

    // Fields follow the keys of `columns` in the map's sorted order and take their values from
    // `values`; a key absent there yields an invalid value. So record(before, changes) holds the
    // old values of the changed columns and record(changes, changes) the new ones, with the same
    // field order.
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
        // The audit fields are filled on a copy, so the caller's session is left untouched.
        Session audited = session;
        const QString who = QStringLiteral("P.KODU-ADI: %1-%2 BİRİM:%3").arg(name.pkod, name.adsoy, name.unit);
        // The worker's name part is cut to the description width before the dash, and the whole
        // text is cut again. When that part already fills the width, the dash and the changed
        // columns are dropped entirely.
        audited.audit.acik = (who.left(kAuditDescriptionWidth) + QLatin1Char('-') + changed).left(kAuditDescriptionWidth);
        audited.audit.bolum = QStringLiteral("İSC-BORBİL");
        audited.audit.tur = kind;
        audited.audit.kayno1 = 0;
        audited.audit.kayno2 = 0;
        // Writes on the same connection, so the row falls inside the caller's open unit of work.
        return IZLKAYIT(database, audited);
    }

    QString checkColumns(const QVariantMap& values)
    {
        // Stops at the first refusal. QVariantMap iterates its keys alphabetically, so that order
        // decides which message is shown.
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Column names come from the screen; only known columns reach the statement.
            if (!editableWorkerColumns().contains(it.key()))
                return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(it.key());
            if (const QString rule = checkWorkerValue(it.key(), it.value()); !rule.isEmpty())
                return rule;
        }
        return {};
    }

    // The worker's columns are in the program's one table of column rules.
    const db::ColumnRule* workerRule(const QString& column)
    {
        // Null when the table has no rule for the column.
        return db::columnRule(QStringLiteral("ISCBORBIL"), column);
    }

} // namespace

QString checkWorkerCode(const QString& pkod)
{
    const QString code = pkod.trimmed();
    if (code.isEmpty())
        return kWorkerCodeMissing;
    // Any failure of the table's PKOD rule is reported with one message that names the trimmed
    // code.
    if (!db::checkColumnValue(*workerRule(QStringLiteral("PKOD")), code).isEmpty())
        return QStringLiteral("DİKKAT! Personel Kodu yalnızca rakamlardan oluşmalı (en çok 9 hane): %1").arg(code);
    return {};
}

QString checkWorkerValue(const QString& column, const QVariant& value)
{
    if (column == QLatin1String("PKOD"))
        return checkWorkerCode(value.toString());
    const db::ColumnRule* rule = workerRule(column);
    // A column without a rule is refused with the same message as a non-editable one.
    if (!rule)
        return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(column);
    return db::checkColumnValue(*rule, value);
}

QString workerValueOf(const QString& column, const QString& text, QVariant& value)
{
    const db::ColumnRule* rule = workerRule(column);
    if (!editableWorkerColumns().contains(column) || !rule)
        return QStringLiteral("DİKKAT! %1 bu ekrandan değiştirilemez.").arg(column);
    const QString t = text.trimmed();
    // The empty value is still checked, so a column whose rule refuses zero or no value cannot be
    // emptied.
    if (t.isEmpty()) {
        // An emptied field stores what the screen stores for it: no code, zero, no date.
        switch (rule->kind) {
        case db::ValueKind::Integer:
            value = 0;
            break;
        case db::ValueKind::Amount:
        case db::ValueKind::Rate:
        case db::ValueKind::Days:
            value = QVariant::fromValue(core::Money());
            break;
        case db::ValueKind::Date:
            value = QVariant(QMetaType::fromType<QDate>());
            break;
        default:
            value = QString();
            break;
        }
        return checkWorkerValue(column, value);
    }
    // PKOD stays text and is checked only by the code rule, not converted by the table.
    if (column == QLatin1String("PKOD")) {
        value = t;
        return checkWorkerCode(t);
    }
    return db::columnValueOf(*rule, t, value);
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes,
    const QVariantMap& before, const Session& session, const WorkerAuditName& name)
{
    if (changes.isEmpty())
        return {};
    // The write comes before the audit row, and any return before commit leaves the unit of work
    // uncommitted.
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
    // Checked on its own because checkColumns only sees the keys present: a map without PKOD would
    // otherwise pass.
    if (const QString code = checkWorkerCode(values.value(QStringLiteral("PKOD")).toString()); !code.isEmpty())
        return code;
    if (const QString rule = checkColumns(values); !rule.isEmpty())
        return rule;
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    if (const db::Error e = db::WorkerRows(database).insert(pkayno, bkod, values); !e.ok())
        return e.text();
    // The old side is built from an empty map, so no inserted column has an old value.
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
    // When no row matched, the call is refused without an audit row and nothing is committed.
    if (!found)
        return QStringLiteral("DİKKAT! Personelin bu birimde kaydı bulunamadı.");
    // With no column list, the description is only the worker's name part and a dash.
    if (const QString error = audit(database, session, name, QStringLiteral("S"), QString()); !error.isEmpty())
        return error;
    return work.commit();
}

QString saveWorkerParameters(QSqlDatabase database, int pkayno, int bkod, const QVariantMap& changes)
{
    if (changes.isEmpty())
        return {};
    // Checked before the unit of work is opened, so a refused column never opens one.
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
