// The login dialog: messages, the attempt counter and the only ways out.
#include "support/test_database.h"
#include "ui/shell/login_dialog.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each test uses a fresh test database, and messages records what the dialog says.
class Login : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }

    // Types and presses "Tamam" for each pair, then returns the dialog's result (0 while it is open).
    int attempt(ui::TFRMPSSWD& d, const std::vector<std::pair<const char*, const char*>>& tries)
    {
        // The hook runs once the dialog shows inside exec. Typing stops as soon as the dialog has
        // closed, so pairs after a login or a refusal are never typed.
        int result = -1;
        ui_testing::whenShown<ui::TFRMPSSWD>([&](ui::TFRMPSSWD* dialog) {
            for (const auto& [name, password] : tries) {
                if (!dialog->isVisible())
                    break;
                dialog->nameEdit()->setText(QString::fromUtf8(name));
                dialog->passwordEdit()->setText(QString::fromUtf8(password));
                dialog->tamamButton()->click();
            }
            if (dialog->isVisible()) {
                // Still open: the window's close button is its "Çıkış".
                dialog->close();
                EXPECT_FALSE(dialog->isVisible());
            }
        });
        // exec blocks until the hook's clicks or its close end the dialog, and its value is the
        // result.
        result = d.exec();
        return result;
    }

    testing_support::TestDatabase t;
    ui_testing::RecordedMessages messages;
};

// After the third wrong password the dialog closes as Cancelled, so the right fourth pair is never
// typed. "kevra" also counts as wrong, because the password is compared with its case.
TEST_F(Login, ThreeWrongPasswordsThenTheRightOneCancels)
{
    ui::TFRMPSSWD d(services::Workspace(t.database()));
    d.prepare(QStringLiteral("KEVRA"));
    EXPECT_EQ(d.nameEdit()->text(), QStringLiteral("KEVRA"));
    const int result = attempt(d, { { "KEVRA", "A" }, { "KEVRA", "B" }, { "KEVRA", "kevra" }, { "KEVRA", "KEVRA" } });
    EXPECT_EQ(result, ui::TFRMPSSWD::Cancelled);
    EXPECT_EQ(messages.texts, QStringList(3, QStringLiteral(" YANLIŞ ŞİFRE ")));
    // hno stays 0 when no login took place.
    EXPECT_EQ(d.hno(), 0);
}

TEST_F(Login, OutcomesOfEachTry)
{
    // A user whose OZEL is '3' is answered as an unknown name, even though the name and password
    // match.
    QSqlQuery(t.database()).exec(QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES ('GIZLI', 2, 'G', '', '3')"));
    // A wrong name and a wrong password both count as tries, and each shows its own message; the
    // name is compared with its case.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> tries;
        int result;
        QStringList messages;
        int hno;
    } cases[] = {
        { "right at once", { { "KEVRA", "KEVRA" } }, ui::TFRMPSSWD::LoggedIn, {}, 1 },
        { "right at the third", { { "KEVRAA", "KEVRA" }, { "KEVRA", "X" }, { "KEVRA", "KEVRA" } }, ui::TFRMPSSWD::LoggedIn,
            { QStringLiteral(" KULLANICI ADI HATALI"), QStringLiteral(" YANLIŞ ŞİFRE ") }, 1 },
        { "hidden user", { { "GIZLI", "G" } }, ui::TFRMPSSWD::Cancelled, { QStringLiteral(" KULLANICI ADI HATALI") }, 0 },
        { "name differs in case", { { "kevra", "KEVRA" } }, ui::TFRMPSSWD::Cancelled, { QStringLiteral(" KULLANICI ADI HATALI") }, 0 },
        { "nothing typed, Çıkış", {}, ui::TFRMPSSWD::Cancelled, {}, 0 },
    };
    ui::TFRMPSSWD d(services::Workspace(t.database()));
    // The same dialog is reused for every case, and prepare with an empty name starts each run.
    // The expected hno of 0 after earlier logins shows that a run without a login leaves it at 0.
    for (const Case& c : cases) {
        messages.texts.clear();
        d.prepare(QString());
        EXPECT_EQ(attempt(d, c.tries), c.result) << c.what;
        EXPECT_EQ(messages.texts, c.messages) << c.what;
        EXPECT_EQ(d.hno(), c.hno) << c.what;
    }
}

// Enter in the name field moves the focus to the password, and Enter there logs in as Tamam would;
// the name and description read afterwards are the user's own.
TEST_F(Login, EnterInTheNameMovesOnAndEnterInThePasswordIsTamam)
{
    ui::TFRMPSSWD d(services::Workspace(t.database()));
    d.prepare(QString());
    ui_testing::whenShown<ui::TFRMPSSWD>([](ui::TFRMPSSWD* dialog) {
        dialog->nameEdit()->setText(QStringLiteral("KEVRA"));
        emit dialog->nameEdit()->returnPressed();
        EXPECT_TRUE(dialog->passwordEdit()->hasFocus());
        dialog->passwordEdit()->setText(QStringLiteral("KEVRA"));
        emit dialog->passwordEdit()->returnPressed();
    });
    EXPECT_EQ(d.exec(), ui::TFRMPSSWD::LoggedIn);
    EXPECT_EQ(d.userName(), QStringLiteral("KEVRA"));
    EXPECT_EQ(d.description(), QStringLiteral("KEVRA YAZILIM"));
}

} // namespace
