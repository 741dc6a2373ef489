#pragma once
// The audit trail IZLEM: writing the pending record (IZLKAYIT) and describing a record's changes
// (DEGALAN). This program writes its rows with PRG "2".
#include "services/shell/session.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <functional>

namespace services {

inline const QString kAuditProgram = QStringLiteral("2");
inline const QString kAuditFailedMessage = QStringLiteral("IZLKAY HATA");
inline constexpr int kAuditDescriptionWidth = 150;

// The trail is kept only when both IZL and UDUR are "E".
bool auditActive(const Session& session);

// Writes the pending audit record inside the caller's unit of work, so that the row and the change it
// describes are committed or rolled back together. Returns an empty string on success or when the trail
// is off, else "IZLKAY HATA" with the server's reason.
QString IZLKAYIT(QSqlDatabase& database, const Session& session, const QDateTime& now);
QString IZLKAYIT(QSqlDatabase& database, const Session& session);

// Field name, ":", display text and "-" for every field whose value differs between `before` and
// `after`, in field order; empty when nothing changed.
using DisplayText = std::function<QString(const QSqlField&)>;
QString DEGALAN(const QSqlRecord& before, const QSqlRecord& after, const DisplayText& display = {});

// The plain display text of a field: dates as dd.MM.yyyy, numbers in Turkish format.
QString fieldDisplayText(const QSqlField& field);

} // namespace services
