// The window of a long job: it shows only when the job lasts, says what is being done and how far it is,
// and offers "İptal" only where the job may stop.
#include "ui/toolkit/progress_window.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ProgressWindow, ShowsWhatTheJobDoesAndOffersIptalOnlyWhereItMayStop)
{
    // The guard sets the delay back to 400 on every way out of the test, including a failed
    // ASSERT, so later tests run with that delay again.
    const auto restoreDelay = qScopeGuard([] { ui::ProgressWindow::setDelay(400); });
    const struct {
        const char* name;
        int delay;
        bool cancellable;
        int done, total;
        bool shown;
        int maximum; // 0: the amount of work is unknown, the bar only moves
    } cases[] = {
        { "a quick job never flashes a window", 60000, true, 1, 10, false, 0 },
        { "a long job shows its count", 0, true, 3, 10, true, 10 },
        { "a job of unknown length", 0, false, 0, 0, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 60000 delay keeps the window from appearing within the test, so dialog() stays null. A
        // 0 delay shows it at the first step.
        ui::ProgressWindow::setDelay(c.delay);
        QWidget screen;
        screen.show();
        ui::ProgressWindow window(&screen, QStringLiteral("Maaş Bordrosu"), c.cancellable);
        const services::Progress p = window.progress();
        // A total of 10 gives the bar a maximum of 10 and the value 3. A total of 0 leaves the
        // maximum at 0.
        p.step(QStringLiteral("Bordro kaydediliyor..."), c.done, c.total);
        QProgressDialog* dialog = window.dialog();
        ASSERT_EQ(dialog != nullptr, c.shown);
        EXPECT_FALSE(p.stopRequested());
        if (!dialog)
            continue;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Maaş Bordrosu"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Bordro kaydediliyor..."));
        EXPECT_EQ(dialog->maximum(), c.maximum);
        if (c.maximum > 0) {
            EXPECT_EQ(dialog->value(), c.done);
        }
        // A job that cannot stop must have no visible button.
        QPushButton* iptal = dialog->findChild<QPushButton*>();
        ASSERT_EQ(iptal != nullptr && iptal->isVisible(), c.cancellable);
        if (!c.cancellable)
            continue;
        EXPECT_EQ(iptal->text(), QStringLiteral("İptal"));
        // Clicking İptal marks the window cancelled and the job's Progress as asked to stop. The
        // next step, given an empty text, must show "Durduruluyor..." in place of the old label.
        iptal->click();
        EXPECT_TRUE(window.cancelled());
        EXPECT_TRUE(p.stopRequested());
        p.step({}, c.done + 1, c.total);
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Durduruluyor..."));
    }
}

TEST(ProgressWindow, TheWindowGoesWithTheJob)
{
    ui::ProgressWindow::setDelay(0);
    const auto restoreDelay = qScopeGuard([] { ui::ProgressWindow::setDelay(400); });
    QWidget screen;
    // The QPointer becomes null once the dialog is deleted, so after the block it shows the dialog
    // went with its window.
    QPointer<QProgressDialog> seen;
    {
        ui::ProgressWindow window(&screen, QStringLiteral("Yedekleme"), false);
        window.update(QStringLiteral("Yedek alınıyor..."), 0, 0);
        seen = window.dialog();
        ASSERT_TRUE(seen);
    }
    EXPECT_TRUE(seen.isNull());
}

} // namespace
