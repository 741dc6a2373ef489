// Saving and deleting users: the refusals, the rights of a new user, the built-in user's
// protections and the hidden users.
#include "db/connection.h"
#include "services/shell/audit.h"
#include "services/shell/rights.h"
#include "services/shell/session_login.h"
#include "services/shell/users.h"
#include "support/test_database.h"

#include <QSqlQuery>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test gets its own fixture object, and so its own TestDatabase. SetUp adds one extra USERS
// row (HNO 2, OZEL '3') and a session whose usr is KEVRA. save() sends every write through
// services::saveUser with that session.
class Users : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test before any SQL runs when the database could not be prepared, and prints
        // the reason.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        QSqlQuery q(t.database());
        // A user of a sister program: hidden, but its name is taken.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES ('GIZLI', 2, 'X', 'GİZLİ', '3')")));
        // saveUser receives this session on each call of save(), so these three values hold for
        // all saves in a test.
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("KEVRA");
    }

    // The C strings are decoded as UTF-8 so names like ALİ and passwords like ş1 keep their
    // Turkish letters. acik is the same text for each save, so cases differ only in the flag,
    // number, names and passwords.
    services::UserSaveResult save(bool isNew, int hno, const char* original, const char* name, const char* pw,
        const char* repeat)
    {
        services::UserSaveRequest r;
        r.isNew = isNew;
        r.hno = hno;
        r.originalName = QString::fromUtf8(original);
        r.usr = QString::fromUtf8(name);
        r.psswd = QString::fromUtf8(pw);
        r.repeat = QString::fromUtf8(repeat);
        r.acik = QStringLiteral("DENEME KULLANICI");
        return services::saveUser(t.database(), session, r);
    }

    // Turns a one-value query into an int for the before-and-after row counts.
    int count(const QString& sql) { return scalar(t.database(), sql).toInt(); }

    testing_support::TestDatabase t;
    services::Session session;
};

// Each refusal must return ok false, its message and the field to focus, and none may write
// anything. The cases are an empty name, an all-blank name, passwords that differ, a six-character
// password, a name taken by the visible KEVRA, a name taken by the hidden GIZLI row, and renaming
// KEVRA.
TEST_F(Users, RefusalsLeaveTheTablesAlone)
{
    using services::UserField;
    // The inputs handed to save(), then the expected message and focus.
    struct Case {
        bool isNew;
        int hno;
        const char* original;
        const char* name;
        const char* pw;
        const char* repeat;
        const char* message;
        UserField focus;
    } cases[] = {
        { true, 0, "", "", "A1", "A1", "KULLANICI ADI HATALI..", UserField::Name },
        { true, 0, "", "   ", "A1", "A1", "KULLANICI ADI HATALI..", UserField::Name },
        { true, 0, "", "ALİ", "A1", "A2", "ŞİFRENİZİ KONTROL EDİNİZ..", UserField::Password },
        { true, 0, "", "ALİ", "123456", "123456", "DİKKAT! Şifre en fazla 5 karakter olabilir..", UserField::Password },
        { true, 0, "", "KEVRA", "A1", "A1", "BU KULLANICI ADI KAYITLIDIR..", UserField::Name },
        { true, 0, "", "GIZLI", "A1", "A1", "BU KULLANICI ADI KAYITLIDIR..", UserField::Name },
        { false, 1, "KEVRA", "YENIAD", "KEVRA", "KEVRA", "DİKKAT! KEVRA Kullanıcısının Adı Değiştirilemez....", UserField::Name },
    };
    // The case's name is streamed into each failure so the failing case can be told apart.
    for (const Case& c : cases) {
        const services::UserSaveResult r = save(c.isNew, c.hno, c.original, c.name, c.pw, c.repeat);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message.toStdString(), c.message) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
    }
    // Only the built-in KEVRA and the hidden row from SetUp; a third row would mean a refused save
    // still inserted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS")), 2);
    // All 22 rights rows belong to HNO 1, as a later test counts, so a rights row written for a
    // refused user would raise this.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS")), 22);
    // No IZLEM row was written either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IZLEM")), 0);
}

TEST_F(Users, NewUserGetsARowForEveryRightAndAnAuditRowAndCanLogIn)
{
    // The password holds a lowercase ş so the login check below can try the same text with Ş.
    const services::UserSaveResult r = save(true, 0, "", "ALİ", "ş1", "ş1");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.hno, 3); // after the hidden user's number
    // A new user is written with OZEL '2', unlike the hidden row's '3'.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT OZEL FROM USERS WHERE USR='ALİ'")).toString(), QStringLiteral("2"));
    // Since both counts are 22, the new user has as many rights rows as the built-in user, and
    // each of them has G='E' and K='H'.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=3 AND G='E' AND K='H'")), 22);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=3")), 22);
    // The audit row is found by BOLUM, TUR and PRG. Its ACIK text ends with the user's name after
    // two spaces and "USER :".
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ACIK FROM IZLEM WHERE BOLUM='TANIMLAR' AND TUR='Y' AND PRG='2'")).toString(),
        QStringLiteral("KULLANICI TANIMLARI  USER :ALİ"));

    services::LoginAttempts login(t.database());
    // This differs from the stored password only in the case of its first letter. It must be
    // refused as WrongPassword, not as an unknown user.
    EXPECT_EQ(login.tamam(QStringLiteral("ALİ"), QStringLiteral("Ş1")).outcome, services::LoginOutcome::WrongPassword);
    const services::LoginResult ok = login.tamam(QStringLiteral("ALİ"), QStringLiteral("ş1"));
    EXPECT_EQ(ok.outcome, services::LoginOutcome::LoggedIn);
    // The login reports the same number that saveUser assigned.
    EXPECT_EQ(ok.hno, 3);
}

TEST_F(Users, ChangingKeepsTheNumberAndMayKeepTheName)
{
    // The new user gets HNO 3, the number after the hidden row's, which the change calls below
    // pass with originalName ALİ.
    ASSERT_TRUE(save(true, 0, "", "ALİ", "1", "1").ok);
    // Keeping the same name must not count as a clash with the user's own row.
    const services::UserSaveResult same = save(false, 3, "ALİ", "ALİ", "2", "2");
    EXPECT_TRUE(same.ok) << same.message.toStdString();
    // Renaming onto the built-in user's name gets the same message as a new duplicate.
    const services::UserSaveResult taken = save(false, 3, "ALİ", "KEVRA", "2", "2");
    EXPECT_EQ(taken.message, QStringLiteral("BU KULLANICI ADI KAYITLIDIR.."));
    // The built-in user may be saved as long as its name stays KEVRA, and the new password reaches
    // its row.
    const services::UserSaveResult builtIn = save(false, 1, "KEVRA", "KEVRA", "KEV", "KEV");
    EXPECT_TRUE(builtIn.ok) << builtIn.message.toStdString();
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT PSSWD FROM USERS WHERE HNO=1")).toString(), QStringLiteral("KEV"));
    // Changing a user neither adds nor drops rights rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=3")), 22);
}

TEST_F(Users, BuiltInUserCannotBeDeletedNorGivenOtherRights)
{
    // These calls report a refusal as a non-empty string; the same calls for HNO 3 below return an
    // empty one on success.
    EXPECT_EQ(services::deleteUser(t.database(), { 1, QStringLiteral("KEVRA"), {} }),
        QStringLiteral("KEVRA Kullanıcısını Silemezsiniz...."));
    EXPECT_EQ(services::saveRight(t.database(), 1, 35, QStringLiteral("H"), QStringLiteral("H")),
        QStringLiteral("KEVRA Kullanıcısının Yetkilerini Değiştiremezsiniz...."));
    // The refused saveRight left all 22 of the built-in user's rows with G='E' and K='E'.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=1 AND G='E' AND K='E'")), 22);

    ASSERT_TRUE(save(true, 0, "", "ALİ", "1", "1").ok);
    EXPECT_TRUE(services::saveRight(t.database(), 3, 35, QStringLiteral("E"), QStringLiteral("E")).isEmpty());
    // Compared after trimming, so padding in the stored value does not matter.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT K FROM RIGHTS WHERE HNO=3 AND KOD=35")).toString().trimmed(), QStringLiteral("E"));
    // Deleting a user removes its rights rows along with its USERS row.
    EXPECT_TRUE(services::deleteUser(t.database(), { 3, QStringLiteral("ALİ"), {} }).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=3")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE HNO=3")), 0);
}

TEST_F(Users, HiddenUsersAreNotListedAndCannotLogIn)
{
    // USERS holds KEVRA and the hidden GIZLI row, but only one user is listed.
    const auto users = services::visibleUsers(t.database());
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].usr, QStringLiteral("KEVRA"));
    services::LoginAttempts login(t.database());
    // Even with the password stored for GIZLI, the login answers as it does for an unknown name,
    // leading space included.
    EXPECT_EQ(login.tamam(QStringLiteral("GIZLI"), QStringLiteral("X")).message, QStringLiteral(" KULLANICI ADI HATALI"));
}

TEST_F(Users, AFailedAuditRowUndoesTheSave)
{
    // Without the audit table the row cannot be written; the user must not be saved either.
    QSqlQuery q(t.database());
    // With IZLEM gone, the audit insert fails while the steps of the save before it can still run.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE IZLEM")));
    const services::UserSaveResult r = save(true, 0, "", "ALİ", "1", "1");
    EXPECT_FALSE(r.ok);
    // The message starts with kAuditFailedMessage and may carry more text after it.
    EXPECT_TRUE(r.message.startsWith(services::kAuditFailedMessage)) << r.message.toStdString();
    // Neither the user row nor its rights rows remain, so both are undone together with the failed
    // audit write.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USR='ALİ'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=3")), 0);
}

TEST_F(Users, ANameTakenByAnotherWorkstationMeanwhileIsRefusedWithTheKeyHeadline)
{
    // This workstation's unit of work began before the other one saved the same name, so the name check
    // cannot see it; the key must still refuse the second row, in the program's words.
    db::UnitOfWork outer(t.database());
    ASSERT_TRUE(outer.started());
    // Confirms, inside the outer unit of work, that ALİ is not there yet.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USR='ALİ'")), 0);
    {
        // A UUID in the connection name keeps it distinct from the other connection names of the
        // process.
        db::Connection other(QStringLiteral("other-") + QUuid::createUuid().toString());
        ASSERT_TRUE(other.open({ t.path(), QStringLiteral("SYSDBA"), QString() }).isEmpty());
        db::UnitOfWork theirs(other.database());
        QSqlQuery q(other.database());
        // Inserted with HNO 9 and committed before the scope ends, so the row exists by the time
        // this workstation saves.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES ('ALİ', 9, '1', '', '2')")));
        ASSERT_TRUE(theirs.commit().isEmpty());
    }
    const services::UserSaveResult r = save(true, 0, "", "ALİ", "1", "1");
    EXPECT_FALSE(r.ok);
    // The refusal comes from the unique key, not from the name check, and its message starts with
    // the UniqueKey headline.
    EXPECT_TRUE(r.message.startsWith(db::headlineFor(db::Error::Kind::UniqueKey))) << r.message.toStdString();
    EXPECT_FALSE(outer.commit().isEmpty()); // the failed save dooms the whole change
}

TEST(UserReads, AFailedReadReachesTheCallerAsAnError)
{
    using Read = std::function<QString(const QSqlDatabase&)>;
    const struct {
        const char* what;
        const char* table;
        Read read;
    } cases[] = {
        { "user list", "USERS",
            [](const QSqlDatabase& d) {
                QString e;
                services::visibleUsers(d, &e);
                return e;
            } },
        { "stored password", "USERS",
            [](const QSqlDatabase& d) {
                QString e;
                services::storedPassword(d, 1, &e);
                return e;
            } },
        { "login", "USERS",
            [](const QSqlDatabase& d) {
                // The login has no error out-parameter. Its message counts only when the outcome
                // is Failed; otherwise the empty text makes the expectation below fail.
                const services::LoginResult r = services::LoginAttempts(d).tamam(QStringLiteral("KEVRA"), QStringLiteral("KEVRA"));
                return r.outcome == services::LoginOutcome::Failed ? r.message : QString();
            } },
        { "rights grid", "RIGHTS",
            [](const QSqlDatabase& d) {
                QString e;
                services::userRights(d, 1, &e);
                return e;
            } },
        { "session rights", "RIGHTS",
            [](const QSqlDatabase& d) {
                QString e;
                services::RIGHTSAKTAR(d, 1, &e);
                return e;
            } },
    };
    for (const auto& c : cases) {
        // A new database for each case, since each case drops a table.
        testing_support::TestDatabase t;
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // Dropping the table the read uses makes the read itself fail.
        ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(c.table))) << c.what;
        const QString error = c.read(t.database());
        // A failed read must reach the caller with the NotPayrollDatabase headline at the start,
        // not as an empty result.
        EXPECT_TRUE(error.startsWith(db::headlineFor(db::Error::Kind::NotPayrollDatabase))) << c.what << ": " << error.toStdString();
    }
}

} // namespace
