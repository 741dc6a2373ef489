// The main menu's entries show their whole captions: the panel is as wide as the longest one.
#include "ui/shell/category_panel.h"
#include "ui/shell/main_window.h"
#include "widget_testing.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

TEST(MenuCaptions, EveryEntryFitsThePanel)
{
    ui_testing::RecordedMessages messages;
    ui::TFRMMENU w;
    auto* scroll = w.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // What the panel shows of an entry: its width less the scroll bar and the panel's margins.
    const int room = scroll->maximumWidth() - scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    int checked = 0;
    for (QPushButton* b : w.categories()->findChildren<QPushButton*>()) {
        b->ensurePolished(); // the style sheet's padding counts
        EXPECT_LE(b->sizeHint().width(), room) << b->text().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_NE(w.entryButton(QStringLiteral("Kıdem Tazminatı Hesaplama")), nullptr);
}

} // namespace
