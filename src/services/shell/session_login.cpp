/*
 * Checks one press of "Tamam" against the stored user row. LoginAttempts keeps the attempt counter
 * between presses until reset() sets it back to 1.
 */
#include "services/shell/session_login.h"

#include "db/user_rows.h"

namespace services {

LoginAttempts::LoginAttempts(QSqlDatabase database)
    : m_db(std::move(database))
{
}

LoginResult LoginAttempts::tamam(const QString& name, const QString& password)
{
    LoginResult r;
    // The counter starts at 1 and rises only on a wrong name or password. After three such
    // failures it reaches 4, and the next press is cancelled without a query.
    if (m_attempt >= 4) {
        r.outcome = LoginOutcome::Cancelled;
        return r;
    }
    db::Error failure;
    const std::optional<db::LoginUser> user = db::UserRows(m_db).loginUser(name, failure);
    // A failed query leaves the counter as it is and returns with the default outcome Failed and
    // the database's text.
    if (!failure.ok()) {
        r.message = failure.text();
        return r;
    }
    if (!user) {
        ++m_attempt;
        r.outcome = LoginOutcome::WrongName;
        r.message = QStringLiteral(" KULLANICI ADI HATALI");
        return r;
    }
    if (user->psswd != password) {
        ++m_attempt;
        r.outcome = LoginOutcome::WrongPassword;
        r.message = QStringLiteral(" YANLIŞ ŞİFRE ");
        return r;
    }
    r.outcome = LoginOutcome::LoggedIn;
    r.hno = user->hno;
    r.acik = user->acik;
    return r;
}

} // namespace services
