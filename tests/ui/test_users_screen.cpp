// The user definitions screen: a new user through the dialogs, the operation right on the buttons, and
// the built-in user's protections.
#include "db/error.h"
#include "services/shell/rights.h"
#include "support/test_database.h"
#include "ui/shell/user_dialogs.h"
#include "ui/shell/users_screen.h"
#include "ui/toolkit/choice_boxes.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test starts from a fresh TestDatabase and a session for the built-in user KEVRA.
// RecordedMessages collects the text of every box the screens raise, and `answers` queues replies
// to their questions. Members are built in declaration order, so `t` exists before SetUp inspects
// it.
class UsersScreen : public ::testing::Test {
protected:
    // Stops the test at once if the database could not be built. The session flags are set before
    // any screen is constructed from the session through a Workspace.
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("E");
        session.usr = QStringLiteral("KEVRA");
    }

    // Shorthand for single-value queries written as literal SQL. Queries that need a bound value
    // call scalar directly with a value list, as the rights check in the first test does.
    int count(const char* sql) { return scalar(t.database(), QString::fromUtf8(sql)).toInt(); }

    // The callback must be armed with whenShown before the click, because the dialog opens inside
    // newButton()->click(). The password goes into both fields so the repeat check passes and the
    // save goes through.
    void addUser(ui::TFRMUSERSTAN& screen, const char* name, const char* password)
    {
        ui_testing::whenShown<ui::TFRMUSER>([&](ui::TFRMUSER* d) {
            d->nameEdit()->setText(QString::fromUtf8(name));
            d->passwordEdit()->setText(QString::fromUtf8(password));
            d->repeatEdit()->setText(QString::fromUtf8(password));
            d->descriptionEdit()->setText(QStringLiteral("YENİ KULLANICI"));
            d->saveButton()->click();
        });
        screen.newButton()->click();
    }

    testing_support::TestDatabase t;
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(UsersScreen, NewUserHasARowForEveryRightAndFindsTheGovernedControlsDisabled)
{
    // The screen runs with KEVRA's session, whose rights let it create users.
    ui::TFRMUSERSTAN screen(services::Workspace(t.database(), session));
    screen.refresh();
    addUser(screen, "ALİ", "123");
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    // Two rows after the add: KEVRA and the new ALİ.
    ASSERT_EQ(screen.usersGrid()->model()->rowCount(), 2);
    ASSERT_NE(screen.selectedUser(), nullptr);
    EXPECT_EQ(screen.selectedUser()->usr, QStringLiteral("ALİ"));
    // A new user gets 22 rights rows. Row 16 is the "Kullanıcı Tanımları" entry, which shows entry
    // allowed (EVET) and operation refused (HAYIR).
    EXPECT_EQ(screen.rightsGrid()->model()->rowCount(), 22);
    EXPECT_EQ(screen.rightsGrid()->model()->index(16, 0).data().toString(), QStringLiteral("Kullanıcı Tanımları"));
    EXPECT_EQ(screen.rightsGrid()->model()->index(16, 1).data().toString(), QStringLiteral("EVET"));
    EXPECT_EQ(screen.rightsGrid()->model()->index(16, 2).data().toString(), QStringLiteral("HAYIR"));
    const int hno = screen.selectedUser()->hno;
    // The database agrees with the grid: all 22 rows carry G='E' and K='H' for the new user's HNO.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=? AND G='E' AND K='H'"), { hno }).toInt(), 22);
    // The log text must match exactly, including the two spaces before USER. TUR 'Y' marks the
    // creation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IZLEM WHERE ACIK='KULLANICI TANIMLARI  USER :ALİ' AND TUR='Y'"), 1);

    // The new user logs in: the entry "Kullanıcı Tanımları" (35) lets it in, the screen's buttons do not.
    services::Session theirs;
    // A separate session whose rights are loaded from RIGHTS for the new HNO, so the screen is
    // governed by ALİ's rows rather than KEVRA's.
    theirs.rights = services::RIGHTSAKTAR(t.database(), hno);
    const services::RightsLookup r = services::lookupRight(theirs, QStringLiteral("35"));
    EXPECT_TRUE(services::allows(r.g));
    ui::TFRMUSERSTAN governed(services::Workspace(t.database(), theirs));
    governed.refresh();
    // K='H' on entry 35 disables all three buttons, so none of them can be clicked through.
    for (QPushButton* b : { governed.newButton(), governed.changeButton(), governed.deleteButton() })
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // editRight can still be called directly. It answers with the refusal message instead of
    // opening the rights dialog.
    governed.selectUser(QStringLiteral("ALİ"));
    governed.editRight(0);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("İşlem Yapma Yetkiniz Yoktur.."));
}

TEST_F(UsersScreen, BuiltInUserCannotBeDeletedRenamedOrGivenOtherRights)
{
    ui::TFRMUSERSTAN screen(services::Workspace(t.database(), session));
    screen.refresh();
    screen.selectUser(QStringLiteral("KEVRA"));
    // The messages list must equal exactly one text. This shows the refusal comes before any
    // confirmation question, and the USERS row stays.
    screen.deleteButton()->click();
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("KEVRA Kullanıcısını Silemezsiniz....") });
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERS WHERE USR='KEVRA'"), 1);

    // Any row of KEVRA's rights is refused. Row 3 is just an arbitrary choice.
    screen.editRight(3);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("KEVRA Kullanıcısının Yetkilerini Değiştiremezsiniz...."));

    bool readOnly = false;
    // The callback first tries a rename. The repeat field copies the password field, so the name
    // is the only thing that can fail. The dialog must stay visible after that save, and a second
    // save with the name restored closes it.
    ui_testing::whenShown<ui::TFRMUSER>([&](ui::TFRMUSER* d) {
        readOnly = d->nameEdit()->isReadOnly();
        d->nameEdit()->setText(QStringLiteral("BASKA")); // as a program could, past the read-only field
        d->repeatEdit()->setText(d->passwordEdit()->text());
        d->saveButton()->click();
        EXPECT_TRUE(d->isVisible());
        d->nameEdit()->setText(QStringLiteral("KEVRA"));
        d->saveButton()->click();
    });
    screen.changeButton()->click();
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! KEVRA Kullanıcısının Adı Değiştirilemez...."));
    // The password field arrives filled with the stored password, so saving it back leaves PSSWD
    // unchanged.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERS WHERE USR='KEVRA' AND PSSWD='KEVRA'"), 1);
    // A successful change writes one log row with TUR 'D'.
    EXPECT_EQ(count("SELECT COUNT(*) FROM IZLEM WHERE TUR='D' AND ACIK='KULLANICI TANIMLARI  USER :KEVRA'"), 1);
}

TEST_F(UsersScreen, DeletingAnotherUserAsksWithNoAsTheAnswerFirst)
{
    ui::TFRMUSERSTAN screen(services::Workspace(t.database(), session));
    screen.refresh();
    addUser(screen, "VELİ", "1");
    screen.selectUser(QStringLiteral("VELİ"));

    // With `answers` empty, the question gets the default "Hayır" and the user survives.
    screen.deleteButton()->click(); // no answer given: "Hayır"
    EXPECT_EQ(messages.texts.last(), QStringLiteral("BU KULLANICI SİLİNECEKTİR ONAYLIYORMUSUNUZ"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERS WHERE USR='VELİ'"), 1);

    // One queued "yes" for the next question. The user is selected again before the second click.
    messages.answers = { true };
    screen.selectUser(QStringLiteral("VELİ"));
    screen.deleteButton()->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERS WHERE USR='VELİ'"), 0);
    // VELİ is the second user created after KEVRA, hence HNO 2. Deleting the user also removes its
    // rights rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=2"), 0);
    EXPECT_EQ(screen.usersGrid()->model()->rowCount(), 1);
}

TEST_F(UsersScreen, RightsDialogStoresTheChosenFlags)
{
    ui::TFRMUSERSTAN screen(services::Workspace(t.database(), session));
    screen.refresh();
    addUser(screen, "ALİ", "1");
    screen.selectUser(QStringLiteral("ALİ"));
    ui_testing::whenShown<ui::TFRMHAKLAR>([](ui::TFRMHAKLAR* d) {
        // A new user's operation flag starts as "Hayır", matching K='H'.
        EXPECT_EQ(d->operationBox()->currentText(), QStringLiteral("Hayır"));
        d->entryBox()->setFlag(QStringLiteral("H"));
        d->operationBox()->setFlag(QStringLiteral("E"));
        d->saveButton()->click();
    });
    // Row 16 maps to KOD 35. The dialog's choices are stored as G='H' and K='E`, and the grid is
    // reloaded so that its entry column reads HAYIR.
    screen.editRight(16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RIGHTS WHERE HNO=2 AND KOD=35 AND G='H' AND K='E'"), 1);
    EXPECT_EQ(screen.rightsGrid()->model()->index(16, 1).data().toString(), QStringLiteral("HAYIR"));
}

TEST_F(UsersScreen, ChangeDialogSaysWhyTheStoredPasswordCannotBeRead)
{
    // Dropping USERS makes reading the stored password fail inside prepare.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("DROP TABLE USERS")));
    ui::TFRMUSER dialog(services::Workspace(t.database(), session));
    // The change dialog still opens with an empty password field. It raises exactly one message
    // whose headline is the one for a database that is not a payroll database.
    dialog.prepare(ui::TFRMUSER::ChangeUser, { 1, QStringLiteral("KEVRA"), QString() });
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(db::headlineFor(db::Error::Kind::NotPayrollDatabase)))
        << messages.texts[0].toStdString();
}

} // namespace
