#pragma once
// The audit viewer's query: this program's IZLEM rows under the chosen filters and order.
#include "db/audit_rows.h"

#include "services/shell/code_lists.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <vector>

namespace services {


enum class AuditSort { Tarih, Kullanici, KayitNo };

struct AuditFilter {
    QDate date; // null: no date condition
    bool devam = false; // from that day on instead of that day only
    QString user; // empty or "TÜMÜ": every user
    QString kind; // empty, "TÜMÜ", "Yeni kayıt", "Değişiklik", "Silme": the first letter is stored
    QString section; // empty or "TÜMÜ": every section
    QString text; // part of the description
    AuditSort sort = AuditSort::Tarih;
};

using AuditRow = db::AuditRow;

// The kind list of the viewer.
QStringList auditKindChoices();
// "Yeni Kayıt" / "Değişiklik" / "Silme"; empty for any other code.
QString auditKindText(const QString& code);

std::vector<AuditRow> auditRows(const QSqlDatabase& database, const AuditFilter& filter, QString* error = nullptr);

// The choices of the user and section lists: "TÜMÜ" then the distinct values of every program's rows.
QStringList auditUsers(const QSqlDatabase& database, QString* error = nullptr);
QStringList auditSections(const QSqlDatabase& database, QString* error = nullptr);

// Why no new rows are written, naming the switches and where they are set; empty while the trail is on
// (IZL and UDUR both "E" in the institution settings).
QString auditTrailOffReason(const QSqlDatabase& database, QString* error = nullptr);

} // namespace services
