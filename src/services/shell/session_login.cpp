#include "services/shell/session_login.h"

#include "db/connection.h"

#include <QSqlQuery>

namespace services {

LoginAttempts::LoginAttempts(QSqlDatabase database)
    : m_db(std::move(database))
{
}

LoginResult LoginAttempts::tamam(const QString& name, const QString& password)
{
    LoginResult r;
    if (m_attempt >= 4) {
        r.outcome = LoginOutcome::Cancelled;
        return r;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT HNO, PSSWD, ACIK FROM USERS WHERE USR=:US AND COALESCE(OZEL,'')<>'3'"));
    q.bindValue(QStringLiteral(":US"), name);
    if (!q.exec()) {
        r.message = db::describeError(q.lastError());
        return r;
    }
    if (!q.next()) {
        ++m_attempt;
        r.outcome = LoginOutcome::WrongName;
        r.message = QStringLiteral(" KULLANICI ADI HATALI");
        return r;
    }
    if (q.value(1).toString() != password) {
        ++m_attempt;
        r.outcome = LoginOutcome::WrongPassword;
        r.message = QStringLiteral(" YANLIŞ ŞİFRE ");
        return r;
    }
    r.outcome = LoginOutcome::LoggedIn;
    r.hno = q.value(0).toInt();
    r.acik = q.value(2).toString();
    return r;
}

} // namespace services
