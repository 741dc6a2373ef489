// TFRMYEDEK: a backup taken from the screen, its path, size and time, and the list of earlier ones.
#include "support/test_database.h"
#include "ui/shell/backup_screen.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/screen_registry.h"
#include "widget_testing.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(BackupScreen, TakesABackupShowsItAndListsItWithTheEarlierOnes)
{
    testing_support::TestDatabase t(3);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    ui_testing::RecordedMessages messages;
    ui::TFRMYEDEK screen(services::Workspace(t.database()));
    screen.activate();
    // Before the first backup, the list of earlier backups is empty.
    EXPECT_EQ(screen.earlier()->rowCount(), 0);

    screen.backupButton()->click();
    // A successful backup raises no message box. Its path label holds the file's full path, and
    // that file lies in the test database's folder.
    ASSERT_TRUE(screen.lastBackup().ok) << screen.lastBackup().message.toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
    const QFileInfo file(screen.pathLabel()->text());
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.absolutePath(), t.folder());
    // The size label must equal the text that backupSizeText gives for the file's size on disk.
    EXPECT_EQ(screen.sizeLabel()->text(), ui::backupSizeText(file.size()));
    EXPECT_FALSE(screen.timeLabel()->text().isEmpty());
    ASSERT_EQ(screen.earlier()->rowCount(), 1);
    // The new backup is listed by file name only.
    EXPECT_EQ(screen.earlier()->item(0, 0)->text(), file.fileName());

    screen.backupButton()->click();
    // The list grows to two, so the second backup did not take the first one's place in the list.
    EXPECT_EQ(screen.earlier()->rowCount(), 2);
}

TEST(BackupScreen, AFailedBackupIsShownAndNothingIsLeft)
{
    testing_support::TestDatabase t(0);
    ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
    // Dropping PTANIM makes the backup fail.
    QSqlQuery(t.database()).exec(QStringLiteral("DROP TABLE PTANIM"));
    ui_testing::RecordedMessages messages;
    ui::TFRMYEDEK screen(services::Workspace(t.database()));
    screen.activate();
    screen.backupButton()->click();
    EXPECT_FALSE(screen.lastBackup().ok);
    // The failure is reported by exactly one message box, and both the path label and the list
    // stay empty.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("DİKKAT! Veritabanının yedeği alınamadı.")));
    EXPECT_TRUE(screen.pathLabel()->text().isEmpty());
    EXPECT_EQ(screen.earlier()->rowCount(), 0);
}

TEST(BackupScreen, IsTheLastEntryOfOtherOperationsWithoutARight)
{
    const ui::MenuEntry* last = nullptr;
    // The loop keeps overwriting last, so it ends on the final entry of the DİĞER İŞLEMLER group
    // in menu order.
    for (const ui::MenuEntry& e : ui::menuEntries())
        if (ui::menuGroups().at(static_cast<size_t>(e.group)) == QStringLiteral("DİĞER İŞLEMLER"))
            last = &e;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->caption, QStringLiteral("Veritabanı Yedeği"));
    EXPECT_EQ(last->form, QStringLiteral("TFRMYEDEK"));
    for (const ui::ScreenEntry& s : ui::screenRegistry())
        if (s.key == QStringLiteral("TFRMYEDEK")) {
            // The screen registry gives TFRMYEDEK an empty right code.
            EXPECT_TRUE(s.rightCode.isEmpty());
        }
}

} // namespace
