// One way out of every screen: the menu screens close by Esc and by the window's close button alike,
// and a screen with unsaved changes asks first and stays when the clerk says "Hayır".
#include "support/test_database.h"
#include "ui/definitions/institution_screen.h"
#include "ui/personnel/attendance_screen.h"
#include "ui/personnel/worker_screen.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/shell/screen_registry.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/guarded_dialog.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Each test gets a new fixture, so rows written in one test are not seen by another.
class ScreenExits : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        // Fixed session values, so the screens that read them open the same way on every run.
        session.calyil = QStringLiteral("2026");
        session.ay = 3;
        session.ibkod = 1;
        session.izl = QStringLiteral("E");
        session.udur = QStringLiteral("H");
        session.usr = QStringLiteral("TEST");
        session.yol = t.folder();
    }

    // Waits until the window is active so that key clicks reach it; a failed ASSERT here returns
    // only from this helper, not from the calling test.
    static void show(QWidget* w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Esc goes to the focused widget when it is inside w's window, as a real key press would, and
    // otherwise to w itself.
    static void escape(QWidget* w)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_Escape);
    }

    testing_support::TestDatabase t { 6 };
    services::Session session;
    ui_testing::RecordedMessages messages;
};

TEST_F(ScreenExits, EveryMenuScreenClosesByEscAndByItsCloseButton)
{
    for (const ui::ScreenEntry& e : ui::screenRegistry()) {
        SCOPED_TRACE(e.key.toStdString());
        std::unique_ptr<QWidget> w(e.create({ services::Workspace(t.database(), session), nullptr }));
        // Without this, close would delete the widget while unique_ptr still owns it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        e.prepare(w.get(), { true, 1 });
        // Cleared per screen so the final check sees only this screen's messages.
        messages.texts.clear();
        show(w.get());
        escape(w.get());
        EXPECT_FALSE(w->isVisible()) << "Esc";
        show(w.get());
        // close() returns true when the screen accepted the close.
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(w->isVisible()) << "close button";
        // Nothing was changed, so nothing was asked.
        EXPECT_FALSE(messages.texts.contains(ui::kUnsavedChangesQuestion)) << messages.texts.join(u'|').toStdString();
    }
}

// Each screen with an edit waiting: "Hayır" keeps it open with the edit, "Evet" closes it and drops the edit.
// (The worker screen's "Çıkış" is disabled while a worker is being changed.)
TEST_F(ScreenExits, UnsavedChangesAskFirst)
{
    // open builds a screen, edit makes one change, pending reports whether a change is waiting,
    // and leave tries to close.
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> edit;
        std::function<bool(QWidget*)> pending;
        std::function<void(QWidget*)> leave;
    };
    const auto escapeKey = [](QWidget* w) { escape(w); };
    const auto closeButton = [](QWidget* w) { w->close(); };
    // Only a button in w's own window counts, not one in a child dialog; click returns void, so
    // return leaves the lambda.
    const auto exitButton = [](QWidget* w) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text().endsWith(QStringLiteral("Çıkış")) && b->window() == w)
                return b->click();
        ADD_FAILURE() << "no Çıkış";
    };
    const auto workerScreen = [this] {
        auto* s = new ui::TFRMPER(services::Workspace(t.database(), session));
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->presetUnit(1);
        s->activate();
        return s;
    };
    const auto workerEdit = [](QWidget* w) {
        auto* s = static_cast<ui::TFRMPER*>(w);
        // The worker screen must be put into change mode before the field accepts an edit, and
        // "Çıkış" is disabled then, so these cases leave by Esc and by the close button.
        s->changeButton()->click();
        // 4321 is looked up in ISCBORBIL at the end to prove the dropped edit was never saved.
        static_cast<QLineEdit*>(s->parameters()->field(QStringLiteral("YEVMIYE")))->setText(QStringLiteral("4321"));
    };
    const auto workerPending = [](QWidget* w) { return static_cast<ui::TFRMPER*>(w)->hasUnsavedChanges(); };
    const auto attendance = [this] {
        auto* s = new ui::TFRMPUANTAJ(services::Workspace(t.database(), session));
        s->presetUnit(1);
        s->activate();
        return s;
    };
    // The first column of row 0 that takes the value is edited; setData returns false for cells
    // that cannot be edited.
    const auto attendanceEdit = [](QWidget* w) {
        ui::EditableGridModel* m = static_cast<ui::TFRMPUANTAJ*>(w)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->setData(m->index(0, c), QStringLiteral("7")))
                return;
        ADD_FAILURE() << "no editable cell";
    };
    // The attendance and institution screens are both checked through GuardedDialog's
    // hasUnsavedChanges.
    const auto guardedPending = [](QWidget* w) { return static_cast<ui::GuardedDialog*>(w)->hasUnsavedChanges(); };
    const auto institution = [this] {
        auto* s = new ui::TFRMGENTAN(services::Workspace(t.database(), session));
        s->activate();
        return s;
    };
    const auto institutionEdit = [](QWidget* w) {
        static_cast<QLineEdit*>(static_cast<ui::TFRMGENTAN*>(w)->editor(QStringLiteral("KURUM")))->setText(QStringLiteral("YENİ AD"));
    };

    const std::vector<Case> cases {
        { "worker screen, Esc", workerScreen, workerEdit, workerPending, escapeKey },
        { "worker screen, close button", workerScreen, workerEdit, workerPending, closeButton },
        { "attendance grid, Esc", attendance, attendanceEdit, guardedPending, escapeKey },
        { "attendance grid, close button", attendance, attendanceEdit, guardedPending, closeButton },
        { "institution, Esc", institution, institutionEdit, guardedPending, escapeKey },
        { "institution, Çıkış", institution, institutionEdit, guardedPending, exitButton },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w(c.open());
        show(w.get());
        c.edit(w.get());
        // If the edit did not register, the rest of this case is meaningless, so it stops here.
        ASSERT_TRUE(c.pending(w.get()));
        messages.texts.clear();
        messages.answers = { false };
        c.leave(w.get());
        // Exactly one question is asked: the unsaved-changes question.
        EXPECT_EQ(messages.texts, QStringList { ui::kUnsavedChangesQuestion });
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(c.pending(w.get()));
        messages.answers = { true };
        c.leave(w.get());
        EXPECT_FALSE(w->isVisible());
        // Yes closes the screen and drops the edit, so nothing is pending afterwards.
        EXPECT_FALSE(c.pending(w.get()));
    }
    // Nothing of the dropped edits reached the database.
    EXPECT_NE(scalar(t.database(), QStringLiteral("SELECT TRIM(KURUM) FROM PTANIM")).toString(), QStringLiteral("YENİ AD"));
    // The dropped YEVMIYE 4321 edit from the worker screen cases was never written.
    EXPECT_EQ(scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL WHERE YEVMIYE=4321")).toInt(), 0);
}

} // namespace
