// The list-and-detail skeleton of the definition screens, over the positions of a real database:
// browse and edit states driven by the F-keys, saves that either write the row or leave it open with
// the program's message, the question before deleting, and the operation right.
#include "services/definitions/positions.h"
#include "support/sample_positions.h"
#include "support/test_database.h"
#include "ui/toolkit/definition_screen.h"
#include "widget_testing.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test starts from a fresh test database with the sample positions added, a default session
// and the recorded message boxes; SetUp stops at the first failure so no check runs over a
// half-built table.
class DefinitionScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database's own error text is printed, so the reason a test database could not be
        // opened shows in the failure.
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // addSamplePositions gives an empty string on success and the text of what failed
        // otherwise.
        const QString failed = testing_support::addSamplePositions(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }

    // What a positions screen would build.
    std::unique_ptr<ui::DefinitionScreen> open(const QString& rightCode = QStringLiteral("34"))
    {
        // The screen owns its PositionSource, and both are given the fixture's session as it
        // stands when open() runs; this is why the rights test sets session.rights and session.k
        // before calling open.
        auto s = std::make_unique<ui::DefinitionScreen>(session,
            std::make_unique<services::PositionSource>(t.database(), session), QStringLiteral("MESLEK TANIMLARI"));
        // The grid shows code, description and net wage, while the daily wage is carried only by
        // the detail fields added below.
        s->addColumn(QStringLiteral("Kodu"), QStringLiteral("EPKOD"));
        s->addColumn(QStringLiteral("Açıklama"), QStringLiteral("POZISYON"));
        s->addMoneyColumn(QStringLiteral("Net Ücret"), QStringLiteral("SOZUCRT"));
        s->addTextField(QStringLiteral("Kodu"), QStringLiteral("EPKOD"), 8, true);
        s->addTextField(QStringLiteral("Açıklama"), QStringLiteral("POZISYON"), 100);
        s->addMoneyField(QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"));
        s->addMoneyField(QStringLiteral("Net Ücret"), QStringLiteral("SOZUCRT"));
        // The right code picks the row of session.rights that decides whether the screen may edit;
        // most tests keep the default.
        s->setRightCode(rightCode);
        // The window must be active before key() sends F-keys, because keys go to the focus
        // widget; EXPECT is used rather than ASSERT because gtest's ASSERT needs a function
        // returning void.
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    QLineEdit* field(ui::DefinitionScreen& s, const char* name)
    {
        // qobject_cast gives null if the editor for that column is some other kind of widget.
        return qobject_cast<QLineEdit*>(s.editor(QString::fromLatin1(name)));
    }

    // The buttons that can be pressed now, and whether the grid and the fields take input.
    static QString enabled(const ui::DefinitionScreen& s)
    {
        // Collects the texts of the enabled buttons in a fixed order (add, change, save, cancel,
        // delete, exit), then "grid" and "fields". While browsing this gives "F2-Ekle F4-Değiştir
        // Sil ESC-Çıkış grid", so one comparison checks the whole state.
        QStringList out;
        for (QPushButton* b :
            { s.addButton(), s.changeButton(), s.saveButton(), s.cancelButton(), s.deleteButton(), s.exitButton() })
            if (b->isEnabled())
                out << b->text();
        if (s.grid()->isEnabled())
            out << QStringLiteral("grid");
        if (s.detail()->isEnabled())
            out << QStringLiteral("fields");
        return out.join(u' ');
    }

    // The stored table rendered as text; a before/after comparison proves that nothing was
    // written.
    QString positions() const { return testing_support::storedPositions(t.database()); }

    // A key pressed where the clerk is typing.
    static void key(ui::DefinitionScreen& s, Qt::Key k)
    {
        // A key goes to the widget that has focus, as the clerk's keystroke would, so the F-keys
        // must work from inside a field; it falls back to the screen when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, k);
    }

    testing_support::TestDatabase t;
    services::Session session;
    // Records the text of every message box shown and answers questions from the queued answers
    // list.
    ui_testing::RecordedMessages messages;
};

// While browsing, save, cancel and the fields are off.
const QString kBrowse = QStringLiteral("F2-Ekle F4-Değiştir Sil ESC-Çıkış grid");
// While adding or changing, only save, cancel and the fields take input; the grid and exit are
// off.
const QString kEditing = QStringLiteral("F5-Kayıt F6-Vazgeç fields");

TEST_F(DefinitionScreen, F2AddsARowThatF5SavesAndSelects)
{
    auto s = open();
    // The three sample positions are loaded.
    ASSERT_EQ(s->rows().size(), 3u);
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Browse);
    EXPECT_EQ(enabled(*s), kBrowse);
    // The detail fields follow the current record from the start, before any row is chosen.
    EXPECT_EQ(field(*s, "POZISYON")->text(), s->currentRecord()->value(QStringLiteral("POZISYON")).toString());
    s->setCurrentRow(2);
    EXPECT_EQ(field(*s, "POZISYON")->text(), QStringLiteral("ŞOFÖR"));
    // Money is shown with a comma for decimals.
    EXPECT_EQ(field(*s, "SOZUCRT")->text(), QStringLiteral("19800,00"));

    key(*s, Qt::Key_F2);
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);
    EXPECT_EQ(enabled(*s), kEditing);
    EXPECT_TRUE(field(*s, "EPKOD")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field(*s, "EPKOD"));
    EXPECT_TRUE(field(*s, "POZISYON")->text().isEmpty());
    key(*s, Qt::Key_F2); // pressed again while adding: nothing
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);

    field(*s, "EPKOD")->setText(QStringLiteral("K1"));
    field(*s, "POZISYON")->setText(QStringLiteral("KALORİFERCİ"));
    // A dot groups thousands and a comma marks decimals, so this is stored as 20500.75, as the
    // query at the end checks.
    field(*s, "SOZUCRT")->setText(QStringLiteral("20.500,75"));
    key(*s, Qt::Key_F5);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Browse);
    EXPECT_EQ(enabled(*s), kBrowse);
    ASSERT_EQ(s->rows().size(), 4u);
    // The saved row becomes current and is read back with the key the database gave it.
    EXPECT_EQ(s->currentRecord()->value(QStringLiteral("PKOD")).toInt(), 6);
    EXPECT_EQ(field(*s, "POZISYON")->text(), QStringLiteral("KALORİFERCİ"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT SOZUCRT FROM POZISYON WHERE PKOD=6")).toDouble(), 20500.75);
}

TEST_F(DefinitionScreen, F4ChangesTheRowButNotItsCodeAndF6GivesUp)
{
    auto s = open();
    const QString before = positions();
    s->setCurrentRow(1); // BEKÇİ
    key(*s, Qt::Key_F4);
    EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Changing);
    EXPECT_EQ(enabled(*s), kEditing);
    // While changing, the code field is closed and focus starts at the description.
    EXPECT_FALSE(field(*s, "EPKOD")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field(*s, "POZISYON"));
    field(*s, "POZISYON")->setText(QStringLiteral("GECE BEKÇİSİ"));
    // F6 puts the stored text back into the field and writes nothing.
    key(*s, Qt::Key_F6);
    EXPECT_EQ(enabled(*s), kBrowse);
    EXPECT_EQ(field(*s, "POZISYON")->text(), QStringLiteral("BEKÇİ"));
    EXPECT_EQ(positions().toStdString(), before.toStdString());

    key(*s, Qt::Key_F4);
    field(*s, "EPKOD")->setText(QStringLiteral("ZZ")); // closed; a stray text must not reach the row
    field(*s, "POZISYON")->setText(QStringLiteral("GECE BEKÇİSİ"));
    field(*s, "YEVMIYE")->setText(QStringLiteral("912,5"));
    key(*s, Qt::Key_F5);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(s->currentRecord()->value(QStringLiteral("PKOD")).toInt(), 2);
    QSqlQuery q(t.database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT EPKOD, POZISYON, YEVMIYE FROM POZISYON WHERE PKOD=2")) && q.next());
    // The code stays B1 even though "ZZ" was typed into the closed field.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("B1"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("GECE BEKÇİSİ"));
    // "912,5" with one decimal is stored as 912.5.
    EXPECT_EQ(q.value(2).toDouble(), 912.5);
}

TEST_F(DefinitionScreen, AFailedSaveShowsWhyAndKeepsTheRowOpen)
{
    // Each case types a name and a net wage that the save must refuse: a blank name, characters
    // the database cannot hold, a wage with five decimals, and a wage given in words.
    struct Case {
        const char* name;
        const char* wage;
        QString message; // start of the text shown
    } cases[] = {
        { "   ", "0", services::PositionSource::kNameRequired },
        { "漢字", "", db::headlineFor(db::Error::Kind::Charset) },
        { "BAHÇIVAN", "12,34567", QStringLiteral("DİKKAT! Net Ücret Hatalı..") },
        { "BAHÇIVAN", "on iki", QStringLiteral("DİKKAT! Net Ücret Hatalı..") },
    };
    auto s = open();
    const QString before = positions();
    for (const Case& c : cases) {
        messages.texts.clear();
        key(*s, Qt::Key_F2);
        field(*s, "POZISYON")->setText(QString::fromUtf8(c.name));
        field(*s, "SOZUCRT")->setText(QString::fromUtf8(c.wage));
        // save() is called directly rather than through F5, so its result can be checked.
        EXPECT_FALSE(s->save()) << c.name << c.wage;
        // A failed save shows exactly one message.
        ASSERT_EQ(messages.texts.size(), 1) << c.name << c.wage;
        EXPECT_TRUE(messages.texts.first().startsWith(c.message)) << messages.texts.first().toStdString();
        EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);
        EXPECT_EQ(field(*s, "POZISYON")->text(), QString::fromUtf8(c.name)); // as typed
        // Giving up after each case makes the next F2 start from browsing with empty fields.
        key(*s, Qt::Key_F6);
        EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Browse);
    }
    EXPECT_EQ(positions().toStdString(), before.toStdString());
    EXPECT_EQ(s->rows().size(), 3u);
}

TEST_F(DefinitionScreen, SilAsksFirstAndTheListFollowsTheTable)
{
    auto s = open();
    s->setCurrentRow(1);
    const int pkod = s->currentRecord()->value(QStringLiteral("PKOD")).toInt();

    // The queued answer "no" declines the question that comes before deleting.
    messages.answers = { false };
    EXPECT_FALSE(s->removeCurrent());
    EXPECT_EQ(messages.texts, QStringList { ui::DefinitionScreen::kDeleteQuestion });
    EXPECT_EQ(s->rows().size(), 3u);

    messages.answers = { true };
    EXPECT_TRUE(s->removeCurrent());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM POZISYON WHERE PKOD=?"), { pkod }).toInt(), 0);
    ASSERT_EQ(s->rows().size(), 2u);
    // After row 1 of 3 is deleted, the current index stays at 1, which is now the row that
    // followed it, and the fields show that row.
    EXPECT_EQ(s->currentRow(), 1);
    EXPECT_EQ(field(*s, "POZISYON")->text(), s->currentRecord()->value(QStringLiteral("POZISYON")).toString());

    // Deleted at another workstation in the meantime: the message, then the list without it.
    messages.texts.clear();
    const int other = s->currentRecord()->value(QStringLiteral("PKOD")).toInt();
    // Deletes the row straight in the table, behind the screen's back.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("DELETE FROM POZISYON WHERE PKOD=%1").arg(other)));
    messages.answers = { true };
    // The delete reports failure: the question is answered, then the message that the row is gone
    // follows, and the list is reloaded without that row.
    EXPECT_FALSE(s->removeCurrent());
    EXPECT_EQ(messages.texts, (QStringList { ui::DefinitionScreen::kDeleteQuestion, services::rowGone().text() }));
    EXPECT_EQ(s->rows().size(), 1u);
}

TEST_F(DefinitionScreen, WithoutTheOperationRightItOnlyBrowses)
{
    // Each case gives the screen's right code, the rights of the session, the session's last K,
    // and whether editing should be allowed.
    struct Case {
        const char* rightCode;
        std::vector<services::RightRow> rights;
        const char* lastK; // the session's K before the screen opens
        bool editable;
    } cases[] = {
        { "34", {}, "H", true }, // no row for the code
        { "34", { { "34", "E", "E" } }, "H", true },
        { "34", { { "34", "E", "H" } }, "E", false },
        { "", { { "34", "E", "H" } }, "E", true }, // no code of its own: the last lookup's K
        { "", {}, "H", false },
    };
    for (const Case& c : cases) {
        // The rights and K are set before open() because the screen is built with the session as
        // it is at that moment.
        session.rights = c.rights;
        session.k = QString::fromLatin1(c.lastK);
        auto s = open(QString::fromLatin1(c.rightCode));
        EXPECT_EQ(s->readOnly(), !c.editable) << c.rightCode << c.lastK;
        // A read-only screen leaves only exit and the grid.
        EXPECT_EQ(enabled(*s), c.editable ? kBrowse : QStringLiteral("ESC-Çıkış grid")) << c.rightCode << c.lastK;
        // F2, change() and delete are all tried; on a read-only screen the state stays Browse and
        // removeCurrent returns false even though the question would be answered yes.
        key(*s, Qt::Key_F2);
        s->change();
        EXPECT_EQ(s->state() != ui::DefinitionScreen::State::Browse, c.editable) << c.rightCode << c.lastK;
        // Cancelling returns an editable screen to browsing, so removeCurrent runs from the same
        // state in every case.
        s->cancel();
        messages.answers = { true };
        EXPECT_EQ(s->removeCurrent(), c.editable);
    }
}

TEST_F(DefinitionScreen, EscAndTheCloseButtonAskFirstWhileARowIsEdited)
{
    // Taken before the screen opens, so both rounds are compared with the untouched table.
    const QString before = positions();
    auto s = open();
    for (const bool byEsc : { true, false }) {
        SCOPED_TRACE(byEsc ? "Esc" : "close button");
        // The first round ends with the screen closed, so the second shows it again.
        if (!s->isVisible()) {
            s->show();
            s->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        }
        key(*s, Qt::Key_F2);
        // Typing into the new row is what makes it an edit in progress.
        field(*s, "EPKOD")->setText(QStringLiteral("77"));
        messages.texts.clear();
        messages.answers = { false };
        // void() gives both arms of the conditional the same type, so either Esc or close() can be
        // chosen on one line.
        byEsc ? key(*s, Qt::Key_Escape) : void(s->close());
        // Exactly one question about unsaved changes is asked.
        EXPECT_EQ(messages.texts, QStringList { ui::kUnsavedChangesQuestion });
        // Answering no keeps the screen open and the row still being added.
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Adding);
        messages.answers = { true };
        // Answering yes closes the screen, drops the new row and returns to browsing without
        // writing it.
        byEsc ? key(*s, Qt::Key_Escape) : void(s->close());
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(s->state(), ui::DefinitionScreen::State::Browse);
        EXPECT_EQ(positions(), before);
    }
    // Browsing: Esc closes at once, asking nothing.
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    messages.texts.clear();
    key(*s, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    // Esc while browsing closes the dialog as accepted.
    EXPECT_EQ(s->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts.isEmpty());
}

} // namespace
