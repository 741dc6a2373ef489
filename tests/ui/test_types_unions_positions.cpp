// The types, unions and positions screens on a real database: what the type editor shows for each kind
// and how a kind change clears the amount, the used marks and the flat raise of the types screen, the
// deduction names' limits, the position picker and search, and a union added through its screen.
#include "support/sample_positions.h"
#include "support/test_database.h"
#include "ui/definitions/earning_type_screen.h"
#include "ui/definitions/position_screen.h"
#include "ui/definitions/union_screen.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/editable_grid_model.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Runs one statement and reports a failed statement as a non-fatal failure that names the SQL. It
// returns whether the statement ran, so a caller can still stop.
bool exec(const QSqlDatabase& d, const QString& sql)
{
    QSqlQuery q(d);
    const bool ok = q.exec(sql);
    EXPECT_TRUE(ok) << sql.toStdString();
    return ok;
}

// Each test gets a fresh database and a Session with user 1, year "2023" and month 8, which the
// screens built with that session read.
class TypeScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        session.usrno = 1;
        session.calyil = QStringLiteral("2023");
        session.ay = 8;
    }

    // Selects a combo choice as the clerk does, so that its signal runs.
    static void choose(ui::CodedBox* box, const QString& code)
    {
        // Compares choiceCode of each item text with the wanted code, so the caller passes only
        // the code part of a choice. The first match wins, and a code with no match is recorded as
        // a non-fatal failure.
        for (int i = 0; i < box->count(); ++i)
            if (ui::choiceCode(box->itemText(i)) == code) {
                box->setCurrentIndex(i);
                // setCurrentIndex does not emit activated, because Qt sends that signal only on
                // user interaction. The test emits it itself so that the screen's handler runs.
                emit box->activated(i);
                return;
            }
        ADD_FAILURE() << "no choice " << code.toStdString();
    }

    testing_support::TestDatabase t;
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(TypeScreens, TheEditorShowsTheAmountFieldsOfTheKindAndAKindChangeClearsTheAmount)
{
    exec(t.database(), QStringLiteral("UPDATE ISCHESTUR SET TUR='S', AG='A', KAZ1=1250.5 WHERE HNO=7 AND PTUR='N'"));
    ui::TFRMHTURG editor(services::Workspace(t.database()), 7, QStringLiteral("N"), ui::TFRMHTURG::Slot);
    ASSERT_TRUE(editor.found());
    // The editor is shown so that isVisible reports the fields it hides for each kind. On a hidden
    // window every child reports itself as not visible.
    editor.show();
    EXPECT_EQ(editor.amountField()->text(), QStringLiteral("1250,50"));

    struct Case {
        const char* tur;
        const char* ag;
        bool amount, percent, days;
    };
    // Each case chooses TUR and then AG, and checks which of the three fields are shown. For
    // example, D/S shows the percent field and the days box but not the amount field.
    for (const Case& c : { Case { "S", "A", true, false, false }, Case { "S", "G", true, false, true },
             Case { "D", "A", false, false, false }, Case { "D", "S", false, true, true }, Case { "D", "G", false, false, true } }) {
        choose(editor.kindBox(), QString::fromLatin1(c.tur));
        choose(editor.periodBox(), QString::fromLatin1(c.ag));
        const QString what = QStringLiteral("%1/%2").arg(QLatin1String(c.tur), QLatin1String(c.ag));
        EXPECT_EQ(editor.amountField()->isVisible(), c.amount) << what.toStdString();
        EXPECT_EQ(editor.percentField()->isVisible(), c.percent) << what.toStdString();
        EXPECT_EQ(editor.daysBox()->isVisible(), c.days) << what.toStdString();
    }

    // Fixed to variable and back: the fixed amount is gone at once, and stays gone when stored.
    choose(editor.kindBox(), QStringLiteral("S"));
    // Coming back to S after D/G leaves the amount at "0,00", not the 1250,50 read when the editor
    // opened.
    EXPECT_EQ(editor.amountField()->text(), QStringLiteral("0,00"));
    editor.amountField()->setText(QStringLiteral("abc"));
    // A non-numeric amount makes save() fail with a message. After "0" is typed the save goes
    // through, and KAZ1 reads 0.0.
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Tutar geçerli bir sayı değil."));
    editor.amountField()->setText(QStringLiteral("0"));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KAZ1 FROM ISCHESTUR WHERE HNO=7 AND PTUR='N'")).toDouble(), 0.0);
}

TEST_F(TypeScreens, GeneralLinesKeepNameStateAndKind)
{
    ui::TFRMHTURG editor(services::Workspace(t.database()), 2, QStringLiteral("S"), ui::TFRMHTURG::General);
    EXPECT_TRUE(editor.nameField()->isReadOnly());
    EXPECT_FALSE(editor.stateBox()->isEnabled());
    EXPECT_FALSE(editor.kindBox()->isEnabled());
    // Only SIG is changed. Reading ADI||SIG checks in one query that the name is kept and the flag
    // is stored.
    editor.flag(QStringLiteral("SIG"))->setFlag(QStringLiteral("H"));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ADI||SIG FROM ISCHESTUR WHERE HNO=2 AND PTUR='S'")).toString(),
        QStringLiteral("Yemek TutarıH"));
    // The row with the same HNO under PTUR 'N' keeps its own SIG of 'E', so the save touches only
    // the edited kind.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT SIG FROM ISCHESTUR WHERE HNO=2 AND PTUR='N'")).toString(),
        QStringLiteral("E"));
}

TEST_F(TypeScreens, TheTypesScreenMarksUsedSlotsAndAppliesTheFlatRaiseOnlyWhenConfirmed)
{
    // Unit 102, a staff link for PKAYNO 2 and an ISCMAAS row with KAZ4=75 give slot 4 a stored
    // amount. The screen marks a slot with such an amount as used.
    exec(t.database(), QStringLiteral("INSERT INTO BIRIM (BKOD, TUR, BIRIM, MTUR, AKTIF) VALUES (102, 'I', 'ZABITA', 'S', 'A')"));
    exec(t.database(), QStringLiteral("INSERT INTO ISCBORBIL (PKAYNO, BKOD, PKOD) VALUES (2, 102, '2')"));
    exec(t.database(), QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, KAZ4) VALUES (102, 2, '1', '2023', 1, 75)"));
    ui::TFRMHESTAN screen(services::Workspace(t.database(), session));
    screen.setStaffKind(QStringLiteral("S"));
    screen.activate();
    // Ten slot rows are expected, and the last column holds the mark. Row 3 is slot 4 (its first
    // column is 4), so it carries "*", while row 2 is blank.
    const QAbstractItemModel* slotGrid = screen.slotGrid()->model();
    ASSERT_EQ(slotGrid->rowCount(), 10);
    const int mark = slotGrid->columnCount() - 1;
    EXPECT_EQ(slotGrid->index(3, mark).data().toString(), QStringLiteral("*"));
    EXPECT_EQ(slotGrid->index(2, mark).data().toString(), QString());
    EXPECT_EQ(slotGrid->index(3, 0).data().toInt(), 4);
    EXPECT_EQ(slotGrid->index(3, 2).data().toString(), QStringLiteral("Yok"));

    // flatRaise takes a row index. Row 3 is refused at once. Row 2 asks kFlatRaiseQuestion, and
    // RecordedMessages answers from its answers list: false keeps "Hesap Adı", true renames the
    // slot.
    screen.flatRaise(3); // the used slot
    EXPECT_EQ(messages.texts.last(), QStringLiteral("DİKKAT! Bu Hesap Kullanılmıştır."));
    messages.answers = { false };
    screen.flatRaise(2);
    EXPECT_EQ(messages.texts.last(), services::kFlatRaiseQuestion);
    EXPECT_EQ(slotGrid->index(2, 1).data().toString(), QStringLiteral("Hesap Adı"));
    messages.answers = { true };
    screen.flatRaise(2);
    EXPECT_EQ(slotGrid->index(2, 1).data().toString(), QStringLiteral("Seyyanen Zam"));
    // After the confirmed raise, column 9 of row 2 shows "8.138,89" with a thousands dot. The
    // staff link of PKAYNO 2 gets KAZS3='E'.
    EXPECT_EQ(slotGrid->index(2, 9).data().toString(), QStringLiteral("8.138,89"));
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KAZS3 FROM ISCBORBIL WHERE PKAYNO=2")).toString(), QStringLiteral("E"));
}

TEST_F(TypeScreens, DeductionNamesStopAtFiveAndARefusedEditKeepsTheScreenOpen)
{
    ui::TFRMHESTAN screen(services::Workspace(t.database(), session));
    screen.show();
    screen.activate();
    ui::EditableGridModel* names = screen.deductionModel();
    // Five deduction names are the most the screen holds, and addDeduction adds no sixth row.
    ASSERT_EQ(names->rowCount(), 5);
    screen.addDeduction();
    EXPECT_EQ(names->rowCount(), 5);
    // An order number of 6 in row 1 makes exit() refuse with a message and keep the screen shown.
    // Once the number is 2 and a name is given, exit() stores the name under HARNO 2 and closes
    // the screen.
    ASSERT_TRUE(names->setData(names->index(1, 0), 6));
    screen.exit();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Dikkat!! Sıra No 5'den büyük olamaz"));
    ASSERT_TRUE(names->setData(names->index(1, 0), 2));
    ASSERT_TRUE(names->setData(names->index(1, 1), QStringLiteral("Kreş")));
    screen.exit();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT KESADI FROM ISCKES WHERE HARNO=2")).toString(), QStringLiteral("Kreş"));
}

TEST_F(TypeScreens, ThePositionPickerGivesTheCodeOfTheDoubleClickedRowAndSearchFindsTheNearest)
{
    // addSamplePositions returns an empty string on success and an error text otherwise.
    ASSERT_TRUE(testing_support::addSamplePositions(t.database()).isEmpty());
    ui::TFRMPOZTAN screen(services::Workspace(t.database(), session));
    // In Pick mode the grid takes no edits. Picking a row records its code, sets the tag to Closed
    // and hides the screen.
    screen.setTag(ui::TFRMPOZTAN::Pick);
    screen.activate();
    screen.show();
    EXPECT_EQ(screen.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Search kind 1 looks in the name column. "bek" makes the row that starts with it current.
    screen.searchKind()->setCurrentIndex(1);
    screen.search(QStringLiteral("bek"));
    const QModelIndex at = screen.grid()->currentIndex();
    EXPECT_EQ(at.siblingAtColumn(1).data().toString(), QStringLiteral("BEKÇİ"));
    screen.search(QStringLiteral("Ş")); // nothing starts with it: the first that sorts after
    EXPECT_EQ(screen.grid()->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("ŞOFÖR"));
    // The row found by the first search is picked by index, so pickedPosition must be the PKOD of
    // BEKÇİ.
    screen.pickRow(at.row());
    EXPECT_EQ(screen.pickedPosition(),
        scalar(t.database(), QStringLiteral("SELECT PKOD FROM POZISYON WHERE POZISYON='BEKÇİ'")).toInt());
    EXPECT_EQ(screen.tag(), ui::TFRMPOZTAN::Closed);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(TypeScreens, PositionsEditedInPlaceArePostedOnExit)
{
    ASSERT_TRUE(testing_support::addSamplePositions(t.database()).isEmpty());
    ui::TFRMPOZTAN screen(services::Workspace(t.database(), session));
    screen.activate();
    screen.show();
    // addRow appends at the end, so the new row is rowCount()-1. The amount is typed with a
    // thousands dot and a decimal comma.
    screen.addRow();
    ui::EditableGridModel* m = screen.model();
    const int row = m->rowCount() - 1;
    ASSERT_TRUE(m->setData(m->index(row, 1), QStringLiteral("İTFAİYE ERİ")));
    ASSERT_TRUE(m->setData(m->index(row, 2), QStringLiteral("21.500,75")));
    // exit() posts the pending edits before it closes the screen. "21.500,75" is stored in SOZUCRT
    // as 21500.75.
    screen.exit();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT SOZUCRT FROM POZISYON WHERE POZISYON='İTFAİYE ERİ'")).toDouble(), 21500.75);
}

TEST_F(TypeScreens, AUnionAddedThroughItsScreen)
{
    ui::TFRMSEN screen(services::Workspace(t.database(), session));
    screen.show();
    // The row count is taken before add() so the test can check that save() adds exactly one row.
    const auto before = screen.rows().size();
    screen.add();
    qobject_cast<QLineEdit*>(screen.editor(QStringLiteral("SENDIKA")))->setText(QStringLiteral("GENEL-İŞ"));
    qobject_cast<QLineEdit*>(screen.editor(QStringLiteral("ORN")))->setText(QStringLiteral("1,5"));
    // setCode sets the box by its stored code, not by the text it displays.
    qobject_cast<ui::CodedBox*>(screen.editor(QStringLiteral("HTUR")))->setCode(QStringLiteral("S"));
    ASSERT_TRUE(screen.save()) << messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(screen.rows().size(), before + 1);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT ORN FROM SENDIKA WHERE SENDIKA='GENEL-İŞ'")).toDouble(), 1.5);
    // "ISA" is TUR, HTUR and HESAP joined. Only HTUR ('S') is set here; the other two are filled
    // without the test touching them.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT TUR||HTUR||HESAP FROM SENDIKA WHERE SENDIKA='GENEL-İŞ'")).toString(),
        QStringLiteral("ISA"));
    EXPECT_FALSE(screen.deleteButton()->isVisible());
}

} // namespace
