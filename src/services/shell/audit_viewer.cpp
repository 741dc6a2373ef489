#include "services/shell/audit_viewer.h"

#include "services/shell/audit.h"

namespace services {

namespace {

    bool chosen(const QString& value) { return !value.isEmpty() && value != kAllChoice; }

    // "TÜMÜ" first, then the values read; a failed read says so in `error`.
    QStringList withAll(const QStringList& values, const db::Error& failure, QString* error)
    {
        if (!failure.ok() && error)
            *error = failure.text();
        return QStringList { kAllChoice } + values;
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

std::vector<AuditRow> auditRows(const QSqlDatabase& database, const AuditFilter& f, QString* error)
{
    db::AuditSelection s;
    s.prg = kAuditProgram;
    s.date = f.date;
    s.fromDate = f.devam;
    if (chosen(f.user))
        s.usr = f.user;
    if (chosen(f.kind))
        s.tur = f.kind.left(1);
    if (chosen(f.section))
        s.bolum = f.section;
    s.acikPart = f.text;
    switch (f.sort) {
    case AuditSort::Tarih: s.order = db::AuditOrder::Time; break;
    case AuditSort::Kullanici: s.order = db::AuditOrder::UserThenTime; break;
    case AuditSort::KayitNo: s.order = db::AuditOrder::RecordNo; break;
    }
    db::Error failure;
    std::vector<AuditRow> rows = db::AuditRows(database).rows(s, failure);
    if (!failure.ok() && error)
        *error = failure.text();
    return rows;
}

QStringList auditUsers(const QSqlDatabase& database, QString* error)
{
    db::Error failure;
    const QStringList users = db::AuditRows(database).users(failure);
    return withAll(users, failure, error);
}

QStringList auditSections(const QSqlDatabase& database, QString* error)
{
    db::Error failure;
    const QStringList sections = db::AuditRows(database).sections(failure);
    return withAll(sections, failure, error);
}

} // namespace services
