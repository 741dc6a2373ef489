#pragma once
// The login check of TFRMPSSWD: user name and password against USERS, with the attempt counter.
#include <QSqlDatabase>
#include <QString>

namespace services {

enum class LoginOutcome {
    LoggedIn,
    Cancelled, // the fourth "Tamam" after three failures
    WrongName, // " KULLANICI ADI HATALI"
    WrongPassword, // " YANLIŞ ŞİFRE "
    Failed, // the database refused the query
};

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Failed;
    QString message;
    int hno = 0;
    QString acik;
};

class LoginAttempts {
public:
    explicit LoginAttempts(QSqlDatabase database);

    void reset() { m_attempt = 1; }
    int attempt() const { return m_attempt; }

    // One press of "Tamam". Users with OZEL "3" cannot log in; the password is compared exactly as typed.
    LoginResult tamam(const QString& name, const QString& password);

private:
    QSqlDatabase m_db;
    int m_attempt = 1;
};

} // namespace services
