/*
 * Turns the viewer's filter into a db::AuditSelection limited to this program's rows, builds the
 * user and section lists with "TÜMÜ" first, maps stored kind codes to text, and explains why the
 * trail is off. A failed read writes its text through the optional `error` pointer while the
 * function still returns what it has, so callers check `error` to tell a failure from an empty
 * result. `auditTrailOffReason` reads the institution row and checks UDUR before IZL.
 */
#include "services/shell/audit_viewer.h"

#include "services/definitions/institution.h"

#include "services/shell/audit.h"

namespace services {

namespace {

    // Both empty text and "TÜMÜ" mean no condition on that column.
    bool chosen(const QString& value) { return !value.isEmpty() && value != kAllChoice; }

    // "TÜMÜ" first, then the values read; a failed read says so in `error`.
    QStringList withAll(const QStringList& values, const db::Error& failure, QString* error)
    {
        if (!failure.ok() && error)
            *error = failure.text();
        // "TÜMÜ" is added even when the read failed, so the list always holds at least that
        // choice.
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
    // The program is always set, so only this program's rows are listed.
    s.prg = kAuditProgram;
    s.date = f.date;
    s.fromDate = f.devam;
    if (chosen(f.user))
        s.usr = f.user;
    // Only the first letter is passed to the query: "Değişiklik" becomes "D", the code
    // `auditKindText` turns back into text.
    if (chosen(f.kind))
        s.tur = f.kind.left(1);
    if (chosen(f.section))
        s.bolum = f.section;
    s.acikPart = f.text;
    // Each sort choice maps to one database order.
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

QString auditTrailOffReason(const QSqlDatabase& database, QString* error)
{
    InstitutionData data;
    if (const db::Error e = loadInstitution(database, data); !e.ok()) {
        if (error)
            *error = e.text();
        // A failed read returns empty, the same as a trail that is on; only `error` tells the two
        // apart.
        return {};
    }
    const auto on = [&](const char* column) {
        // A switch counts as on when its trimmed text starts with 'E'; a missing column gives
        // empty text and so counts as off.
        return data.values.value(QString::fromLatin1(column)).toString().trimmed().startsWith(QLatin1Char('E'));
    };
    const QString place = QStringLiteral("Açmak için TANIMLAR > Genel Tanımlar > Varsayılanlar sayfasında \"%1\" ve \"%2\" "
                                         "alanlarını \"Evet\" yapınız.")
                              .arg(institutionCaption(QStringLiteral("UDUR")), institutionCaption(QStringLiteral("IZL")));
    // UDUR is checked first, so when both switches are off the message names the login reason.
    if (!on("UDUR"))
        return QStringLiteral("İşlem izleme kapalı: kullanıcı girişi kapalıyken yapılan işlemler kaydedilmez, bu yüzden "
                              "liste bugünün işlemlerini göstermez. ")
            + place;
    if (!on("IZL"))
        return QStringLiteral("İşlem izleme kapalı: yapılan işlemler kaydedilmez, bu yüzden liste bugünün işlemlerini "
                              "göstermez. ")
            + place;
    return {};
}

} // namespace services
