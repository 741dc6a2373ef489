// The main window's start-up sequence on a real database, its menu and the rights on the entries.
#include "db/connection.h"
#include "services/shell/rights.h"
#include "support/test_database.h"
#include "ui/shell/category_panel.h"
#include "ui/shell/login_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/users_screen.h"
#include "widget_testing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// Before each window is built, the settings point at the test database folder and the year 2026.
// TearDown closes the payroll connection the window opened, so the next test opens it anew.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString();
        ui_testing::writeSettings({ { "YOL", t.folder() }, { "YIL", QStringLiteral("2026") } });
    }
    void TearDown() override { db::payrollConnection().close(); }

    // Runs one statement on the test's own connection and fails if the database refuses it.
    void set(const char* sql) { ASSERT_TRUE(QSqlQuery(t.database()).exec(QString::fromUtf8(sql))) << sql; }

    testing_support::TestDatabase t { 5 };
    ui_testing::RecordedMessages messages;
};

// With UDUR 'H' no login dialog is shown, so the user stays empty and no rights are loaded. An
// empty rights list lets every entry open, as the Users screen opening with its new button enabled
// shows.
TEST_F(MainWindow, WithoutLoginEveryRightPassesAndTheUserIsEmpty)
{
    set("UPDATE PTANIM SET UDUR='H', KURUM='DENEME BELEDİYESİ', CYIL='2026'");
    ui::TFRMMENU w;
    w.openDatabase();
    ASSERT_FALSE(w.session().vtyok) << messages.texts.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(w.runStartupSequence());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.session().basladi);
    EXPECT_EQ(w.institutionCaption(), QStringLiteral("DENEME BELEDİYESİ"));
    EXPECT_EQ(w.statusYear(), QStringLiteral("2026"));
    EXPECT_TRUE(w.statusUser().isEmpty());
    EXPECT_TRUE(w.session().rights.empty());
    EXPECT_EQ(w.session().g, QStringLiteral("E"));
    EXPECT_FALSE(w.statusDate().isEmpty());

    bool opened = false;
    ui_testing::whenShown<ui::TFRMUSERSTAN>([&](ui::TFRMUSERSTAN* s) {
        opened = true;
        EXPECT_TRUE(s->newButton()->isEnabled());
        // Nothing changed: the close button closes it, as its "Çıkış" does.
        EXPECT_TRUE(s->close());
        EXPECT_FALSE(s->isVisible());
    });
    w.activateEntry(QStringLiteral("Kullanıcı Tanımları"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages.texts.isEmpty());
}

// With UDUR 'E' the login opens with the name stored in the settings, and 22 rights rows are
// loaded after it. A G of 'H' on code 35 refuses "Kullanıcı Tanımları" with one message and leaves
// g at "H".
TEST_F(MainWindow, LoginLoadsTheRightsAndARefusedEntryStaysClosed)
{
    set("UPDATE PTANIM SET UDUR='E'");
    set("UPDATE RIGHTS SET G='H' WHERE HNO=1 AND KOD=35");
    ui::TFRMMENU w;
    w.openDatabase();
    ui_testing::whenShown<ui::TFRMPSSWD>([](ui::TFRMPSSWD* d) {
        EXPECT_EQ(d->nameEdit()->text(), QStringLiteral("KEVRA")); // the last user of the settings
        d->passwordEdit()->setText(QStringLiteral("KEVRA"));
        d->tamamButton()->click();
    });
    ASSERT_TRUE(w.runStartupSequence());
    EXPECT_EQ(w.statusUser(), QStringLiteral("KEVRA"));
    EXPECT_EQ(w.session().usracik, QStringLiteral("KEVRA YAZILIM"));
    EXPECT_EQ(w.session().rights.size(), 22u);

    w.activateEntry(QStringLiteral("Kullanıcı Tanımları"));
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("GİRİŞ YETKİNİZ YOK...!") });
    EXPECT_EQ(w.session().g, QStringLiteral("H"));

    // A code the user has no row for allows both rights.
    set("DELETE FROM RIGHTS WHERE HNO=1 AND KOD=35");
    // The rights are reloaded from the table by hand, because the session keeps the list it loaded
    // at login.
    w.session().rights = services::RIGHTSAKTAR(t.database(), 1);
    bool enabled = false;
    ui_testing::whenShown<ui::TFRMUSERSTAN>([&](ui::TFRMUSERSTAN* s) {
        enabled = s->newButton()->isEnabled() && s->deleteButton()->isEnabled();
        s->closeWith(QDialog::Accepted);
    });
    w.activateEntry(QStringLiteral("Kullanıcı Tanımları"));
    EXPECT_TRUE(enabled);
    // Still one message, the one from the refusal above: the second opening says nothing.
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(w.session().g.isEmpty());
    EXPECT_TRUE(w.session().k.isEmpty());
}

// Çıkış on the login dialog makes start-up return false and marks the window terminated before the
// session counts as started.
TEST_F(MainWindow, CancelledLoginEndsTheProgram)
{
    set("UPDATE PTANIM SET UDUR='E'");
    ui::TFRMMENU w;
    w.openDatabase();
    ui_testing::whenShown<ui::TFRMPSSWD>([](ui::TFRMPSSWD* d) { d->cikisButton()->click(); });
    EXPECT_FALSE(w.runStartupSequence());
    EXPECT_TRUE(w.terminated());
    EXPECT_FALSE(w.session().basladi);
}

// A stored version of 24.001 is newer than this program. Start-up stops with one message before
// any login and sets durdur to "1".
TEST_F(MainWindow, NewerDatabaseEndsBeforeTheLogin)
{
    set("UPDATE PTANIM SET UDUR='E', VER='24.001'");
    ui::TFRMMENU w;
    w.openDatabase();
    EXPECT_FALSE(w.runStartupSequence());
    EXPECT_EQ(messages.texts, QStringList { QStringLiteral("DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız..") });
    EXPECT_EQ(w.session().durdur, QStringLiteral("1"));
    EXPECT_TRUE(w.terminated());
    EXPECT_TRUE(w.session().rights.empty()); // no login took place
    EXPECT_FALSE(w.session().basladi);
}

// The older version 22.008 is upgraded only when no other connection is open. The test's own
// connection counts as one, so the first window stops with a single warning. After t.close() the
// upgrade takes a backup into the database folder, reports 23.002 as done and announces a restart,
// ending the program.
TEST_F(MainWindow, OlderDatabaseIsUpgradedAfterABackupAndTheProgramEnds)
{
    set("UPDATE PTANIM SET UDUR='E', VER='22.008'");
    {
        // Another user of the database: nothing runs.
        ui::TFRMMENU w;
        w.openDatabase();
        EXPECT_FALSE(w.runStartupSequence());
        EXPECT_TRUE(w.terminated());
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("DİKKAT! Veritabanını kullanan 1 bağlantı daha var.")));
    }
    messages.texts.clear();
    t.close();
    ui::TFRMMENU w;
    w.openDatabase();
    EXPECT_FALSE(w.runStartupSequence());
    EXPECT_TRUE(w.terminated());
    EXPECT_FALSE(w.session().basladi);
    ASSERT_EQ(messages.texts.size(), 3) << messages.texts.join(u'|').toStdString();
    EXPECT_TRUE(messages.texts.at(0).startsWith(QStringLiteral("Güncellemeden önce veritabanının yedeği alındı:\n") + t.folder()));
    EXPECT_EQ(messages.texts.at(1), QStringLiteral("23.002 Güncellemeleri Başarıyla Yapıldı."));
    EXPECT_EQ(messages.texts.at(2), QStringLiteral("Program yeniden başlayacak"));
    // A new connection confirms that the upgraded version was written to the database file.
    db::Connection c(QStringLiteral("after-upgrade"));
    ASSERT_EQ(c.open({ t.path(), QStringLiteral("SYSDBA"), QString() }), QString());
    EXPECT_EQ(scalar(c.database(), QStringLiteral("SELECT VER FROM PTANIM")).toString(), QStringLiteral("23.002"));
}

// A version text that cannot be read, "2300" or an empty one, is refused with one message; unlike
// a newer version, it leaves durdur empty.
TEST_F(MainWindow, MalformedVersionIsRefused)
{
    for (const char* ver : { "2300", "" }) {
        messages.texts.clear();
        QSqlQuery q(t.database());
        q.prepare(QStringLiteral("UPDATE PTANIM SET VER=?, UDUR='E'"));
        q.bindValue(0, QString::fromLatin1(ver));
        ASSERT_TRUE(q.exec());
        ui::TFRMMENU w;
        w.openDatabase();
        EXPECT_FALSE(w.runStartupSequence()) << ver;
        EXPECT_TRUE(w.terminated()) << ver;
        ASSERT_EQ(messages.texts.size(), 1) << ver;
        EXPECT_TRUE(messages.texts.first().startsWith(QStringLiteral("DİKKAT! Veritabanı sürümü"))) << ver;
        EXPECT_TRUE(w.session().durdur.isEmpty());
    }
}

// The menu is built from its table without opening a database. An entry with no button is absent,
// and entries whose screens do not exist are shown disabled.
TEST_F(MainWindow, MenuFollowsTheTableAndScreensNotBuiltAreDisabled)
{
    ui::TFRMMENU w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("KEVRA YAZILIM İŞÇİ BORDROSU"));
    ASSERT_EQ(w.categories()->categoryCount(), 6);
    EXPECT_EQ(w.entryButton(QStringLiteral("Dört Aylık Bildirge")), nullptr);
    for (const char* caption : { "Kullanıcı Tanımları", "İşlem İzleme", "Maaş Bordrosu", "Sicil Bilgileri", "Yevmiye Listesi",
             "Askerlik Borçlanması", "Personel Detay", "Eğitim Yardımı Bordrosu", "Eğitim Yardımı Tutarları" })
        EXPECT_TRUE(w.entryButton(QString::fromUtf8(caption))->isEnabled()) << caption;
    for (const char* caption : { "Dosya Kontrol", "Kesinti Listesi" })
        EXPECT_FALSE(w.entryButton(QString::fromUtf8(caption))->isEnabled()) << caption;

    // Expanding one category collapses the others.
    w.categories()->expand(0);
    w.categories()->expand(3);
    EXPECT_FALSE(w.categories()->isExpanded(0));
    EXPECT_TRUE(w.categories()->isExpanded(3));
}

// Closing the window writes BFORM "2" and an empty USR into the user settings, keeps NVIYOL as it
// was, and closes the payroll connection.
TEST_F(MainWindow, ClosingWritesTheWindowStateAndTheUser)
{
    set("UPDATE PTANIM SET UDUR='H'");
    ui_testing::writeSettings({ { "YOL", t.folder() }, { "NVIYOL", QStringLiteral("/tmp/nvi") } });
    {
        ui::TFRMMENU w;
        w.openDatabase();
        ASSERT_TRUE(w.runStartupSequence());
        w.show();
        w.close();
    }
    QSettings s = ui_testing::userSettings();
    EXPECT_EQ(s.value(QStringLiteral("BFORM")).toString(), QStringLiteral("2"));
    EXPECT_EQ(s.value(QStringLiteral("NVIYOL")).toString(), QStringLiteral("/tmp/nvi"));
    EXPECT_EQ(s.value(QStringLiteral("USR")).toString(), QString()); // no login took place
    EXPECT_FALSE(db::payrollConnection().isOpen());
}

} // namespace
