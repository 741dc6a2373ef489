#pragma once
// User definitions: the users that may be listed, their rights, and the rules for saving and deleting.
// The built-in user "KEVRA" can be neither deleted, renamed nor given other rights.
#include "db/user_rows.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <vector>

namespace services {

inline const QString kBuiltInUser = QStringLiteral("KEVRA");
inline constexpr int kUserNameWidth = 10;
inline constexpr int kPasswordWidth = 5;
inline constexpr int kUserDescriptionWidth = 30;

using UserRow = db::UserRow;
using UserRight = db::UserRight;

// Users whose OZEL is not "3", in name order.
std::vector<UserRow> visibleUsers(const QSqlDatabase& database, QString* error = nullptr);
std::vector<UserRight> userRights(const QSqlDatabase& database, int hno, QString* error = nullptr);
// The stored password of user `hno`, empty when there is none.
QString storedPassword(const QSqlDatabase& database, int hno, QString* error = nullptr);

enum class UserField { None, Name, Password };

struct UserSaveRequest {
    bool isNew = true; // TFRMUSER tag 1; false: tag 2
    int hno = 0; // the user being changed
    QString originalName; // the name before the change (the built-in user keeps it)
    QString usr;
    QString psswd;
    QString repeat;
    QString acik;
};

struct UserSaveResult {
    bool ok = false;
    QString message;
    UserField focus = UserField::None;
    int hno = 0;
};

// Checks, then writes the user (a new one with a rights row for every right code, G "E" K "H") and its audit row in
// one unit of work. The pending audit record of `session` is filled as the dialog does.
UserSaveResult saveUser(QSqlDatabase database, Session& session, const UserSaveRequest& request);

// A message when the user may not be deleted (the built-in user), else empty.
QString deleteRefusal(const QString& usr);
inline const QString kDeleteQuestion = QStringLiteral("BU KULLANICI SİLİNECEKTİR ONAYLIYORMUSUNUZ");
// Deletes the rights rows, then the user, in one unit of work. Returns an empty string on success.
QString deleteUser(QSqlDatabase database, const UserRow& user);

// The rights grid: a message when the rights may not be changed (operation right "H", built-in user).
QString rightsEditRefusal(const QString& operationRight, const QString& usr);
QString saveRight(QSqlDatabase database, int hno, int kod, const QString& g, const QString& k);

} // namespace services
