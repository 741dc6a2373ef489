#include "services/shell/users.h"

#include "db/connection.h"
#include "db/reference_data.h"
#include "services/shell/audit.h"

#include <QSqlQuery>

namespace services {

namespace {

    UserSaveResult refused(const QString& message, UserField focus)
    {
        UserSaveResult r;
        r.message = message;
        r.focus = focus;
        return r;
    }

    // The number of the user who already has `name` (hidden users included), 0 when none.
    int ownerOf(QSqlQuery& q, const QString& name, QString& error)
    {
        q.prepare(QStringLiteral("SELECT HNO FROM USERS WHERE USR=:US"));
        q.bindValue(QStringLiteral(":US"), name);
        if (!q.exec()) {
            error = db::describeError(q.lastError());
            return 0;
        }
        return q.next() ? q.value(0).toInt() : 0;
    }

} // namespace

std::vector<UserRow> visibleUsers(const QSqlDatabase& database, QString* error)
{
    std::vector<UserRow> rows;
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT HNO, USR, ACIK FROM USERS WHERE COALESCE(OZEL,'')<>'3' ORDER BY USR"))) {
        if (error)
            *error = db::describeError(q.lastError());
        return rows;
    }
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString(), q.value(2).toString() });
    return rows;
}

std::vector<UserRight> userRights(const QSqlDatabase& database, int hno, QString* error)
{
    std::vector<UserRight> rows;
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT KOD, G, K FROM RIGHTS WHERE HNO=:HN ORDER BY KOD"));
    q.bindValue(QStringLiteral(":HN"), hno);
    if (!q.exec()) {
        if (error)
            *error = db::describeError(q.lastError());
        return rows;
    }
    while (q.next())
        rows.push_back({ q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed() });
    return rows;
}

UserSaveResult saveUser(QSqlDatabase database, Session& session, const UserSaveRequest& req)
{
    const QString name = req.usr.trimmed();
    // The screen shows the built-in user's name read-only; the rule holds here as well.
    if (!req.isNew && req.originalName == kBuiltInUser && name != kBuiltInUser)
        return refused(QStringLiteral("DİKKAT! KEVRA Kullanıcısının Adı Değiştirilemez...."), UserField::Name);
    if (name.isEmpty() || name.size() > kUserNameWidth)
        return refused(QStringLiteral("KULLANICI ADI HATALI.."), UserField::Name);
    if (req.psswd != req.repeat)
        return refused(QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."), UserField::Password);
    // The column holds five characters; a longer password would be cut and never match at login.
    if (req.psswd.size() > kPasswordWidth)
        return refused(QStringLiteral("DİKKAT! Şifre en fazla 5 karakter olabilir.."), UserField::Password);

    db::UnitOfWork work(database);
    if (!work.started())
        return refused(work.error(), UserField::None);
    QSqlQuery q(database);
    QString error;
    const int owner = ownerOf(q, name, error);
    if (!error.isEmpty())
        return refused(error, UserField::None);
    if (owner != 0 && (req.isNew || owner != req.hno))
        return refused(QStringLiteral("BU KULLANICI ADI KAYITLIDIR.."), UserField::Name);

    int hno = req.hno;
    if (req.isNew) {
        if (!q.exec(QStringLiteral("SELECT MAX(HNO) HNO FROM USERS")) || !q.next())
            return refused(db::describeError(q.lastError()), UserField::None);
        hno = q.value(0).toInt() + 1;
        q.prepare(QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES (:US, :HN, :PS, :AC, '2')"));
    } else {
        q.prepare(QStringLiteral("UPDATE USERS SET USR=:US, PSSWD=:PS, ACIK=:AC WHERE HNO=:HN"));
    }
    q.bindValue(QStringLiteral(":US"), name);
    q.bindValue(QStringLiteral(":HN"), hno);
    q.bindValue(QStringLiteral(":PS"), req.psswd);
    q.bindValue(QStringLiteral(":AC"), req.acik.left(kUserDescriptionWidth));
    if (!q.exec())
        return refused(db::describeError(q.lastError()), UserField::None);
    if (!req.isNew && q.numRowsAffected() != 1)
        return refused(QStringLiteral("DİKKAT! Kullanıcı kaydı bulunamadı.."), UserField::None);

    if (req.isNew) {
        q.prepare(QStringLiteral("INSERT INTO RIGHTS (HNO, KOD, G, K) VALUES (:HN, :KD, 'E', 'H')"));
        for (const int code : db::kRightCodes) {
            q.bindValue(QStringLiteral(":HN"), hno);
            q.bindValue(QStringLiteral(":KD"), code);
            if (!q.exec())
                return refused(db::describeError(q.lastError()), UserField::None);
        }
    }

    session.audit.tur = req.isNew ? QStringLiteral("Y") : QStringLiteral("D");
    session.audit.bolum = QStringLiteral("TANIMLAR");
    session.audit.acik = QStringLiteral("KULLANICI TANIMLARI  USER :") + name;
    error = IZLKAYIT(database, session);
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
    const QString refusal = deleteRefusal(user.usr);
    if (!refusal.isEmpty())
        return refusal;
    db::UnitOfWork work(database);
    if (!work.started())
        return work.error();
    QSqlQuery q(database);
    q.prepare(QStringLiteral("DELETE FROM RIGHTS WHERE HNO=:HN"));
    q.bindValue(QStringLiteral(":HN"), user.hno);
    if (!q.exec())
        return db::describeError(q.lastError());
    q.prepare(QStringLiteral("DELETE FROM USERS WHERE HNO=:HN AND USR=:US"));
    q.bindValue(QStringLiteral(":HN"), user.hno);
    q.bindValue(QStringLiteral(":US"), user.usr);
    if (!q.exec())
        return db::describeError(q.lastError());
    return work.commit();
}

QString rightsEditRefusal(const QString& operationRight, const QString& usr)
{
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
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT USR FROM USERS WHERE HNO=:HN"));
    q.bindValue(QStringLiteral(":HN"), hno);
    if (!q.exec())
        return db::describeError(q.lastError());
    if (q.next() && q.value(0).toString() == kBuiltInUser)
        return rightsEditRefusal(QStringLiteral("E"), kBuiltInUser);
    q.prepare(QStringLiteral("UPDATE RIGHTS SET G=:G, K=:K WHERE HNO=:HN AND KOD=:KD"));
    q.bindValue(QStringLiteral(":G"), g);
    q.bindValue(QStringLiteral(":K"), k);
    q.bindValue(QStringLiteral(":HN"), hno);
    q.bindValue(QStringLiteral(":KD"), kod);
    if (!q.exec())
        return db::describeError(q.lastError());
    if (q.numRowsAffected() != 1)
        return QStringLiteral("DİKKAT! Yetki kaydı bulunamadı..");
    return work.commit();
}

} // namespace services
