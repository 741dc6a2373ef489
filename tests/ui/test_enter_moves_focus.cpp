// Enter moves to the next field in every screen: line edits and choices pass the focus on as Tab would,
// never pressing a button; a field whose own Enter moved the focus is not moved twice; an entry grid
// commits the cell and goes to the next cell that takes input; a screen's window that is not a dialog
// (the worker screen) does the same.
#include "support/test_database.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/personnel/worker_screen.h"
#include "ui/toolkit/guarded_dialog.h"
#include "widget_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

void enter(QWidget* w)
{
    QTest::keyClick(w, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST(EnterMovesFocus, FieldsPassTheFocusOnWithoutPressingAButton)
{
    ui::GuardedDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* name = new QLineEdit(&d);
    auto* kind = new QComboBox(&d);
    kind->addItems({ QStringLiteral("Evet"), QStringLiteral("Hayır") });
    auto* search = new QLineEdit(&d);
    auto* wage = new QLineEdit(&d);
    auto* save = new QPushButton(QStringLiteral("Kayıt"), &d);
    for (QWidget* w : std::initializer_list<QWidget*> { name, kind, search, wage, save })
        layout->addWidget(w);
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, &d, [&] { ++saved; });
    // The search field's own Enter moves the focus itself.
    QObject::connect(search, &QLineEdit::returnPressed, wage, [wage] { wage->setFocus(); });
    ASSERT_NO_FATAL_FAILURE(showActive(&d));
    name->setFocus();

    enter(name);
    EXPECT_EQ(QApplication::focusWidget(), kind);
    enter(kind);
    EXPECT_EQ(QApplication::focusWidget(), search);
    enter(search);
    EXPECT_EQ(QApplication::focusWidget(), wage) << "moved once, by the field";
    enter(wage);
    EXPECT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(d.isVisible());
    // On a button Enter presses it.
    enter(save);
    EXPECT_EQ(saved, 1);
}

TEST(EnterMovesFocus, AnEntryGridCommitsTheCellAndGoesToTheNextCellThatTakesInput)
{
    ui::GuardedDialog d;
    auto* layout = new QVBoxLayout(&d);
    QStandardItemModel model(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QStandardItem(QStringLiteral("%1%2").arg(r).arg(c));
            if (c == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable); // the name column
            model.setItem(r, c, item);
        }
    auto* grid = new QTableView(&d);
    grid->setModel(&model);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(grid);
    layout->addWidget(new QPushButton(QStringLiteral("Kayıt"), &d));
    ASSERT_NO_FATAL_FAILURE(showActive(&d));
    grid->setFocus();
    grid->setCurrentIndex(model.index(0, 1));

    grid->edit(model.index(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("7"));
    enter(editor);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.item(0, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(grid->currentIndex(), model.index(0, 2));
    // Not editing: Enter moves on too, over the name column to the next row.
    enter(grid);
    EXPECT_EQ(grid->currentIndex(), model.index(1, 1));
    EXPECT_TRUE(d.isVisible());
}

TEST(EnterMovesFocus, TheWorkerPagesMoveToTheNextField)
{
    testing_support::TestDatabase t { 6 };
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ui_testing::RecordedMessages messages;
    services::Session session;
    session.calyil = QStringLiteral("2026");
    session.ay = 3;
    auto s = std::make_unique<ui::TFRMPER>(services::Workspace(t.database(), session));
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    s->presetUnit(1);
    s->activate();
    ASSERT_NO_FATAL_FAILURE(showActive(s.get()));
    s->changeButton()->click();
    QWidget* wage = s->parameters()->field(QStringLiteral("YEVMIYE"));
    ASSERT_NE(wage, nullptr);
    wage->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), wage);
    enter(wage);
    QWidget* now = QApplication::focusWidget();
    EXPECT_NE(now, wage);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(s->parameters()->isAncestorOf(now)) << now->metaObject()->className();
    EXPECT_EQ(s->state(), ui::TFRMPER::State::Change) << "Enter saved nothing";
}

} // namespace
