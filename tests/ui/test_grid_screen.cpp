// The shared grid of the worker's detail screens, over the positions of a real database: coded columns show
// their texts and are picked from them, the figures are found by caption, a new row opens for typing only
// when asked, and a refused save is told and keeps what was typed.
#include "services/definitions/positions.h"
#include "support/sample_positions.h"
#include "support/test_database.h"
#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/grid_screen.h"
#include "widget_testing.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Kind = ui::EditableGridModel::Kind;

class GridScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        const QString failed = testing_support::addSamplePositions(t.database());
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        rows.reload();
        ASSERT_EQ(rows.model()->rowCount(), 3); // AŞÇI, BEKÇİ, ŞOFÖR
    }

    testing_support::TestDatabase t;
    services::Session session;
    services::PositionSource source { t.database(), session };
    ui_testing::RecordedMessages messages;
    QDialog screen;
    QVBoxLayout* layout = new QVBoxLayout(&screen);
    // The position's code read as a code of choices: "B1" is "B1 Bekçi", "Ş1" no choice at all.
    ui::GridScreen rows { &screen, layout, source,
        { { { QStringLiteral("Kodu"), QStringLiteral("EPKOD"), Kind::Text, true, 8 },
              { QStringLiteral("A1 Aşçı"), QStringLiteral("B1 Bekçi") }, 90 },
            { { QStringLiteral("Açıklama"), QStringLiteral("POZISYON"), Kind::Text, true, 100 } },
            { { QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"), Kind::Money }, {}, 110 } } };
};

TEST_F(GridScreenTest, ColumnsShowTheirChoicesAndWidthsAndTheRestStretches)
{
    QTableView* grid = rows.grid();
    EXPECT_NE(dynamic_cast<ui::CodeDelegate*>(grid->itemDelegateForColumn(0)), nullptr);
    EXPECT_EQ(grid->itemDelegateForColumn(1), nullptr);
    const auto shown = [&](int row, int column) { return rows.model()->data(rows.model()->index(row, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(shown(1, 1), QStringLiteral("BEKÇİ"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("B1 Bekçi"));
    EXPECT_EQ(shown(2, 0), QStringLiteral("Ş1")); // a code no choice starts with stays as it is
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(grid->columnWidth(0), 90);
    EXPECT_EQ(grid->columnWidth(2), 110);
    EXPECT_EQ(layout->itemAt(0)->widget(), grid);
}

TEST_F(GridScreenTest, FiguresAreFoundByTheirCaption)
{
    rows.addFigures({ "Toplam :", "Kalan :" }, true);
    rows.setFigure(0, QStringLiteral("1.000,00"));
    rows.setFigure(1, QStringLiteral("250,00"));
    const struct {
        const char* caption;
        const char* value;
    } cases[] = { { "Toplam :", "1.000,00" }, { "Kalan :", "250,00" }, { "Başka :", "250,00" } };
    for (const auto& c : cases)
        EXPECT_EQ(rows.figureText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.value)) << c.caption;
    // The strip and the buttons come after the grid, in that order.
    QPushButton* add = rows.button(QStringLiteral("F2-Ekle"));
    rows.addButtons({ add }, {});
    ASSERT_EQ(layout->count(), 3);
    EXPECT_NE(layout->itemAt(1)->layout(), nullptr);
    EXPECT_EQ(layout->itemAt(2)->layout()->itemAt(0)->widget(), add);
}

TEST_F(GridScreenTest, ANewRowOpensForTypingOnlyWhenAsked)
{
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    for (const bool edit : { false, true }) {
        const int row = rows.appendRow(edit);
        EXPECT_EQ(rows.grid()->currentIndex(), rows.model()->index(row, 0)) << edit;
        // The cell's editor (here the choice list of the coded column) is a child of the grid's viewport.
        const QList<QWidget*> editors = rows.grid()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(std::any_of(editors.begin(), editors.end(), [](const QWidget* w) { return w->isVisible(); }), edit) << edit;
    }
}

TEST_F(GridScreenTest, ARefusedSaveIsToldAndKeepsWhatWasTyped)
{
    EXPECT_TRUE(rows.writeChanges()); // nothing pending: nothing said
    EXPECT_TRUE(messages.texts.isEmpty());
    ui::EditableGridModel* model = rows.model();
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("漢字")));
    EXPECT_FALSE(rows.writeChanges());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_FALSE(messages.texts.first().isEmpty());
    EXPECT_TRUE(model->hasChanges());
    EXPECT_EQ(model->data(model->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("漢字"));
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("GECE BEKÇİSİ")));
    EXPECT_TRUE(rows.writeChanges());
    EXPECT_FALSE(model->hasChanges());
    EXPECT_EQ(testing_support::scalar(t.database(), QStringLiteral("SELECT POZISYON FROM POZISYON WHERE EPKOD='B1'")).toString(),
        QStringLiteral("GECE BEKÇİSİ"));
}

} // namespace
