// The editable grid over the positions of a real database: edits, new rows and removals stay pending
// and marked until "Kayıt" writes them together, "İptal" drops them, and a failed save keeps them.
#include "services/definitions/positions.h"
#include "support/sample_positions.h"
#include "support/test_database.h"
#include "ui/toolkit/editable_grid_model.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;
using State = ui::EditableGridModel::RowState;
using Kind = ui::EditableGridModel::Kind;

// The order matches the column list given to the model in the fixture: EPKOD, POZISYON, YEVMIYE,
// SOZUCRT.
enum Col { Code, Name, Wage, Net };

class EditableGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        const QString failed = testing_support::addSamplePositions(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        // load() returns an error object whose ok() tells whether it succeeded.
        ASSERT_TRUE(model.load().ok());
        ASSERT_EQ(model.rowCount(), 3); // AŞÇI, BEKÇİ, ŞOFÖR
        // The table as stored before the test, to compare against at the end.
        stored = positions();
    }

    bool set(int row, Col column, const QVariant& value) { return model.setData(model.index(row, column), value); }
    QString text(int row, Col column) const { return model.data(model.index(row, column), Qt::DisplayRole).toString(); }
    // One character per row, taken from the vertical header and padded with '.' when the header is
    // empty. For example "-*.+" reads as removed, changed, unchanged, added.
    QString marks() const
    {
        QString out;
        for (int i = 0; i < model.rowCount(); ++i)
            out += model.headerData(i, Qt::Vertical, Qt::DisplayRole).toString().leftJustified(1, u'.');
        return out;
    }
    QString positions() const { return testing_support::storedPositions(t.database()); }

    testing_support::TestDatabase t;
    services::Session session;
    services::PositionSource source { t.database(), session };
    // Each column gives its caption, stored name and kind; the two text columns also take a flag
    // and a length of 8 and 100, and the refused cases test the length of 8.
    ui::EditableGridModel model { source,
        { { QStringLiteral("Kodu"), QStringLiteral("EPKOD"), Kind::Text, true, 8 },
            { QStringLiteral("Açıklama"), QStringLiteral("POZISYON"), Kind::Text, true, 100 },
            { QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"), Kind::Money },
            { QStringLiteral("Net Ücret"), QStringLiteral("SOZUCRT"), Kind::Money } } };
    QString stored;
};

TEST_F(EditableGrid, ChangesStayPendingAndMarkedUntilKayitWritesThemTogether)
{
    // Watches pendingChanged to see when the model starts and stops having pending changes.
    QSignalSpy pending(&model, &ui::EditableGridModel::pendingChanged);
    ASSERT_TRUE(set(1, Name, QStringLiteral("GECE BEKÇİSİ")));
    ASSERT_TRUE(set(1, Wage, QStringLiteral("912,5")));
    const int added = model.appendRow();
    ASSERT_TRUE(set(added, Name, QStringLiteral("BAHÇIVAN")));
    ASSERT_TRUE(set(added, Net, QStringLiteral("21.000,25")));
    model.markRemoved(0);
    const int dropped = model.appendRow();
    // After this, the rows are the three stored ones plus the one kept new row.
    model.markRemoved(dropped); // a new row removed again is simply gone

    EXPECT_EQ(marks(), QStringLiteral("-*.+"));
    EXPECT_EQ(model.rowState(2), State::Unchanged);
    EXPECT_EQ(text(1, Wage), QStringLiteral("912,50"));
    EXPECT_EQ(text(3, Net), QStringLiteral("21.000,25"));
    EXPECT_FALSE(model.flags(model.index(0, Name)) & Qt::ItemIsEditable); // removed rows are not edited
    EXPECT_EQ(positions().toStdString(), stored.toStdString());
    // The signal fires once, on the first pending change, not on every edit.
    ASSERT_EQ(pending.count(), 1);
    EXPECT_TRUE(pending.at(0).at(0).toBool());

    // One save writes the edit, the new row and the removal together.
    ASSERT_TRUE(model.saveChanges().ok());
    EXPECT_FALSE(model.hasChanges());
    EXPECT_EQ(marks(), QStringLiteral("..."));
    EXPECT_FALSE(pending.last().at(0).toBool());
    // Removals go first: the new row takes the largest code left plus one.
    EXPECT_EQ(positions().toStdString(),
        "1|Ş1|ŞOFÖR|900|19800\n2|B1|GECE BEKÇİSİ|912.5|18700\n3||BAHÇIVAN|0|21000.25\n");
    EXPECT_EQ(model.record(0).value(QStringLiteral("PKOD")).toInt(), 3); // read back with its new code
}

TEST_F(EditableGrid, IptalDropsEverythingPending)
{
    set(0, Name, QStringLiteral("X"));
    model.markRemoved(1);
    model.appendRow();
    // Drops the edit, the removal and the added row.
    model.dropChanges();
    EXPECT_FALSE(model.hasChanges());
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(text(0, Name), QStringLiteral("AŞÇI"));
    EXPECT_EQ(marks(), QStringLiteral("..."));
    // Saving with nothing pending succeeds and writes nothing.
    EXPECT_TRUE(model.saveChanges().ok());
    EXPECT_EQ(positions().toStdString(), stored.toStdString());
}

TEST_F(EditableGrid, AnEditBackToTheStoredValueIsNoChange)
{
    set(2, Name, QStringLiteral("X"));
    set(2, Wage, QStringLiteral("901"));
    EXPECT_EQ(model.rowState(2), State::Changed);
    set(2, Name, QStringLiteral("ŞOFÖR"));
    set(2, Wage, QStringLiteral("900,00"));
    EXPECT_EQ(model.rowState(2), State::Unchanged);
    EXPECT_FALSE(model.hasChanges());
}

TEST_F(EditableGrid, ValuesTheColumnCannotHoldAreRefused)
{
    struct Case {
        Col column;
        QVariant value;
    } cases[] = {
        { Wage, QStringLiteral("12,34567") }, // a fifth decimal
        { Wage, QStringLiteral("on iki") },
        { Net, QStringLiteral("1,2,3") },
        { Code, QStringLiteral("123456789") }, // longer than the column
    };
    for (const Case& c : cases) {
        // The EditRole value before the edit, to check that a refused edit leaves it as it was.
        const QVariant before = model.data(model.index(1, c.column), Qt::EditRole);
        EXPECT_FALSE(set(1, c.column, c.value)) << c.value.toString().toStdString();
        EXPECT_EQ(model.data(model.index(1, c.column), Qt::EditRole), before);
    }
    // No refused value leaves a pending change.
    EXPECT_FALSE(model.hasChanges());
}

TEST_F(EditableGrid, AFailedSaveWritesNothingAndKeepsTheChanges)
{
    set(1, Name, QStringLiteral("GECE BEKÇİSİ"));
    model.markRemoved(0);
    const int added = model.appendRow();
    set(added, Name, QStringLiteral("漢字"));

    // Only the new row holds characters the database refuses, yet the rename and the removal are
    // not written either.
    const db::Error error = model.saveChanges();
    EXPECT_EQ(error.kind, db::Error::Kind::Charset);
    EXPECT_EQ(positions().toStdString(), stored.toStdString());
    // The marks and the edited text stay, so the same changes can be saved again.
    EXPECT_EQ(marks(), QStringLiteral("-*.+"));
    EXPECT_EQ(text(1, Name), QStringLiteral("GECE BEKÇİSİ"));

    // Corrected, the same pending changes go through.
    set(added, Name, QStringLiteral("BAHÇIVAN"));
    ASSERT_TRUE(model.saveChanges().ok());
    // 3 stored rows, minus the removed one, plus the added one.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM POZISYON")).toInt(), 3);
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT POZISYON FROM POZISYON WHERE PKOD=2")).toString(),
        QStringLiteral("GECE BEKÇİSİ"));
}

TEST_F(EditableGrid, TypingInTheGridNeverWritesOnItsOwn)
{
    // The view asks the model to submit whenever an editor closes with Enter.
    QTableView view;
    view.setModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex cell = model.index(1, Wage);
    view.setCurrentIndex(cell);
    view.edit(cell);
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The editor starts from the stored wage written with a comma and two decimals.
    EXPECT_EQ(editor->text(), QStringLiteral("850,00"));
    editor->setText(QStringLiteral("875,25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(text(1, Wage), QStringLiteral("875,25"));
    // The commit only marks the row as changed; the stored table is left as it was.
    EXPECT_EQ(model.rowState(1), State::Changed);
    EXPECT_EQ(positions().toStdString(), stored.toStdString());
}

} // namespace
