/*
 * Writes one audit row from the session's pending record and describes what changed between two
 * records. IZLKAYIT does nothing unless `auditActive`, cuts each text to its column width, and
 * inserts through the caller's connection. DEGALAN walks the fields of `after`, finds the
 * same-named field in `before`, and formats each changed value with the given display function or
 * `fieldDisplayText`.
 */
#include "services/shell/audit.h"

#include "db/audit_rows.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlField>

namespace services {

bool auditActive(const Session& s) { return s.izl == QLatin1String("E") && s.udur == QLatin1String("E"); }

QString IZLKAYIT(QSqlDatabase& database, const Session& s, const QDateTime& now)
{
    if (!auditActive(s))
        return {};
    // The columns are narrow; cut rather than lose the row.
    const db::AuditEntry entry { kAuditProgram, now, s.usr.left(10), s.usracik.left(30),
        s.audit.acik.left(kAuditDescriptionWidth), s.audit.bolum.left(10), s.audit.tur.left(1), s.audit.kayno1,
        s.audit.kayno2 };
    // On failure the fixed message comes first and the server's text follows on a new line.
    const db::Error error = db::AuditRows(database).insert(entry);
    if (!error.ok())
        return kAuditFailedMessage + QLatin1Char('\n') + error.text();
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
    // Doubles get up to 15 significant digits in the Turkish locale, so 2.5 is shown as "2,5".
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
        // A field missing from `before` compares against a null value, so any non-null value in
        // `after` is listed.
        const int j = before.indexOf(field.name());
        const QVariant old = j >= 0 ? before.value(j) : QVariant();
        const QVariant now = field.value();
        // Skipped when both are null, or both are non-null and equal; null against a value such as
        // 0 is listed as a change.
        if (old.isNull() == now.isNull() && (now.isNull() || old == now))
            continue;
        out += field.name() + QLatin1Char(':') + (display ? display(field) : fieldDisplayText(field)) + QLatin1Char('-');
    }
    return out;
}

} // namespace services
