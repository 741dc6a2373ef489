/*
 * Lists users and their rights, and saves, deletes and re-grants them under the built-in user's
 * rules. Each write runs inside a db::UnitOfWork and returns before commit at the first refusal or
 * failure. saveUser also fills the session's pending audit record and writes it with IZLKAYIT
 * inside the same unit, so the user row and its audit row are committed together. The read
 * functions pass a failure's text through an optional error pointer and still return what was
 * read.
 */
#include "services/shell/users.h"

#include "db/connection.h"
#include "services/shell/audit.h"

namespace services {

namespace {

    // Builds a failed result: ok stays false and hno 0, with the message and the field the screen
    // should focus.
    UserSaveResult refused(const QString& message, UserField focus)
    {
        UserSaveResult r;
        r.message = message;
        r.focus = focus;
        return r;
    }

    // Hands a failed read's text to the caller who asked for it.
    void report(const db::Error& failure, QString* error)
    {
        // A null error pointer lets the caller ignore failures, and a successful read leaves
        // *error untouched.
        if (!failure.ok() && error)
            *error = failure.text();
    }

} // namespace

std::vector<UserRow> visibleUsers(const QSqlDatabase& database, QString* error)
{
    db::Error failure;
    std::vector<UserRow> rows = db::UserRows(database).visible(failure);
    report(failure, error);
    return rows;
}

std::vector<UserRight> userRights(const QSqlDatabase& database, int hno, QString* error)
{
    db::Error failure;
    std::vector<UserRight> rows = db::UserRows(database).rights(hno, failure);
    report(failure, error);
    return rows;
}

QString storedPassword(const QSqlDatabase& database, int hno, QString* error)
{
    db::Error failure;
    const std::optional<QString> psswd = db::UserRows(database).password(hno, failure);
    report(failure, error);
    // Returns empty both when the user has no password and when the read failed; only `error`
    // tells the two apart.
    return psswd.value_or(QString());
}

UserSaveResult saveUser(QSqlDatabase database, Session& session, const UserSaveRequest& req)
{
    // The name is trimmed before every check and is what gets written, so " ALI " is saved as
    // "ALI".
    const QString name = req.usr.trimmed();
    // The screen shows the built-in user's name read-only; the rule holds here as well.
    if (!req.isNew && req.originalName == kBuiltInUser && name != kBuiltInUser)
        return refused(QStringLiteral("DİKKAT! KEVRA Kullanıcısının Adı Değiştirilemez...."), UserField::Name);
    // For example, a trimmed name of 11 characters is refused and one of 10 passes.
    if (name.isEmpty() || name.size() > kUserNameWidth)
        return refused(QStringLiteral("KULLANICI ADI HATALI.."), UserField::Name);
    // The repeat check comes first, so a mismatched pair is reported even when the password is
    // also too long.
    if (req.psswd != req.repeat)
        return refused(QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."), UserField::Password);
    // The column holds five characters; a longer password would be cut and never match at login.
    if (req.psswd.size() > kPasswordWidth)
        return refused(QStringLiteral("DİKKAT! Şifre en fazla 5 karakter olabilir.."), UserField::Password);

    db::UnitOfWork work(database);
    if (!work.started())
        return refused(work.error(), UserField::None);
    db::UserRows users(database);
    db::Error failure;
    // An owner of zero means no user holds the name.
    const int owner = users.ownerOf(name, failure);
    if (!failure.ok())
        return refused(failure.text(), UserField::None);
    // A new user may not take any used name. An existing user may keep its own name but not take
    // another user's.
    if (owner != 0 && (req.isNew || owner != req.hno))
        return refused(QStringLiteral("BU KULLANICI ADI KAYITLIDIR.."), UserField::Name);

    int hno = req.hno;
    // A description longer than 30 characters is cut, not refused.
    const QString acik = req.acik.left(kUserDescriptionWidth);
    if (req.isNew) {
        // The insert runs only when the next number was read; either failure ends the save without
        // a commit.
        hno = users.nextNumber(failure);
        if (failure.ok())
            failure = users.insert(hno, name, req.psswd, acik);
        if (!failure.ok())
            return refused(failure.text(), UserField::None);
    } else {
        bool found = false;
        failure = users.update(hno, name, req.psswd, acik, found);
        if (!failure.ok())
            return refused(failure.text(), UserField::None);
        // An update that matched no row is refused instead of committed.
        if (!found)
            return refused(QStringLiteral("DİKKAT! Kullanıcı kaydı bulunamadı.."), UserField::None);
    }

    // The audit fields are set on the session and stay there after the call; kayno1 and kayno2
    // keep whatever they held.
    session.audit.tur = req.isNew ? QStringLiteral("Y") : QStringLiteral("D");
    session.audit.bolum = QStringLiteral("TANIMLAR");
    session.audit.acik = QStringLiteral("KULLANICI TANIMLARI  USER :") + name;
    // The audit row is written before the commit, so a failed audit write also stops the user
    // change from being committed.
    QString error = IZLKAYIT(database, session);
    if (!error.isEmpty())
        return refused(error, UserField::None);
    error = work.commit();
    if (!error.isEmpty())
        return refused(error, UserField::None);
    UserSaveResult ok;
    ok.ok = true;
    ok.hno = hno;
    return ok;
}

QString deleteRefusal(const QString& usr)
{
    return usr == kBuiltInUser ? QStringLiteral("KEVRA Kullanıcısını Silemezsiniz....") : QString();
}

QString deleteUser(QSqlDatabase database, const UserRow& user)
{
    // The built-in user is refused before any unit of work is started.
    const QString refusal = deleteRefusal(user.usr);
    if (!refusal.isEmpty())
        return refusal;
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    const db::Error failure = db::UserRows(database).remove(user.hno, user.usr);
    if (!failure.ok())
        return failure.text();
    return work.commit();
}

QString rightsEditRefusal(const QString& operationRight, const QString& usr)
{
    // A missing operation right wins over the built-in user's message when both apply.
    if (operationRight == QLatin1String("H"))
        return QStringLiteral("İşlem Yapma Yetkiniz Yoktur..");
    if (usr == kBuiltInUser)
        return QStringLiteral("KEVRA Kullanıcısının Yetkilerini Değiştiremezsiniz....");
    return {};
}

QString saveRight(QSqlDatabase database, int hno, int kod, const QString& g, const QString& k)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    db::UserRows users(database);
    db::Error failure;
    // The name is read from the database instead of being taken from the caller, so the built-in
    // user is refused whatever the caller passes. A failed read is reported only after this
    // comparison.
    if (users.name(hno, failure) == kBuiltInUser)
        return rightsEditRefusal(QStringLiteral("E"), kBuiltInUser);
    if (!failure.ok())
        return failure.text();
    bool found = false;
    failure = users.setRight(hno, kod, g, k, found);
    if (!failure.ok())
        return failure.text();
    if (!found)
        return QStringLiteral("DİKKAT! Yetki kaydı bulunamadı..");
    return work.commit();
}

} // namespace services
