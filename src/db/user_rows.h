#pragma once
// USERS and RIGHTS: the program's users and the right rows each of them has. Users of a sister program
// (OZEL "3") share the table: they are neither listed nor let in, but their names are taken.
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace db {

struct UserRow {
    int hno = 0;
    QString usr;
    QString acik;
};

struct UserRight {
    int kod = 0;
    QString g; // entry right "E"/"H"
    QString k; // operation right
};

// What the login compares: the stored password as it is.
struct LoginUser {
    int hno = 0;
    QString psswd;
    QString acik;
};

class UserRows {
public:
    explicit UserRows(QSqlDatabase database);

    // Users that may be listed, in name order.
    std::vector<UserRow> visible(Error& error) const;
    // A user that may log in under `name`; none when there is no such user.
    std::optional<LoginUser> loginUser(const QString& name, Error& error) const;
    // The number of the user who has `name`, hidden users included; 0 when none.
    int ownerOf(const QString& name, Error& error) const;
    // Name and password of user `hno`; none when there is no such user.
    std::optional<QString> name(int hno, Error& error) const;
    std::optional<QString> password(int hno, Error& error) const;
    // The number after the highest one in use.
    int nextNumber(Error& error) const;

    // A new user of this program (OZEL "2") with a right row for every right code, entry "E", operation "H".
    Error insert(int hno, const QString& usr, const QString& psswd, const QString& acik);
    // `found` tells whether user `hno` existed.
    Error update(int hno, const QString& usr, const QString& psswd, const QString& acik, bool& found);
    // The user's right rows first, then the user.
    Error remove(int hno, const QString& usr);

    std::vector<UserRight> rights(int hno, Error& error) const;
    // `found` tells whether the right row existed.
    Error setRight(int hno, int kod, const QString& g, const QString& k, bool& found);

    // A right row for every right code a user of this program lacks (a database made before the code),
    // with the defaults of a new user: entry "E", operation "H"; the built-in user (OZEL "1") "E" and "E"
    // as it was created. `added` the rows written.
    Error addMissingRights(int& added);

private:
    QSqlDatabase m_db;
};

} // namespace db
