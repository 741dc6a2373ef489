#pragma once
// The rights of the logged-in user: loading (RIGHTSAKTAR), lookup (HAKBUL) and the texts of the codes.
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <vector>

namespace services {

struct RightsLookup {
    QString g; // entry right: "E", "H" or empty
    QString k; // operation right
};

// The user's RIGHTS rows in reading order; `error` is set when the query fails.
std::vector<RightRow> RIGHTSAKTAR(const QSqlDatabase& database, int hno, QString* error = nullptr);

// First row whose code equals `code`; two empty texts when there is none.
RightsLookup HAKBUL(const std::vector<RightRow>& rights, const QString& code);

// Looks up and leaves the result in the session's G and K, as every caller does.
RightsLookup lookupRight(Session& session, const QString& code);

// "H" refuses; "E" and empty allow.
inline bool allows(const QString& right) { return right != QLatin1String("H"); }

// "Personel Bilgileri" .. "Kullanıcı Tanımları"; empty for an unknown code.
QString rightText(int code);
// "EVET" / "HAYIR" for "E" / "H".
QString rightFlagText(const QString& flag);

inline const QString kNoEntryMessage = QStringLiteral("GİRİŞ YETKİNİZ YOK...!");

} // namespace services
