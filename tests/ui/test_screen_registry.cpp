// The screen registry and the menu: every registered screen is reachable from its entry, and the main
// window makes a screen once, checks its right and presets the unit where the entry says so.
#include "ui/shell/main_window.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/screen_registry.h"
#include "widget_testing.h"

#include <QDialog>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Stands in for a screen: counts how it was made and opened, and closes as soon as it is shown.
class FakeScreen : public QDialog {
    Q_OBJECT
public:
    FakeScreen(services::Session& session, QWidget* parent)
        : QDialog(parent)
        , m_session(session)
    {
        ++made;
    }
    void presetUnit(int unit) { units.push_back(unit); }
    void activate() { ++activations; }

    static inline int made = 0;
    std::vector<int> units;
    int activations = 0;
    int shown = 0;
    QString rightWhenShown; // the session's operation right as the screen finds it

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        ++shown;
        rightWhenShown = m_session.k;
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }

private:
    services::Session& m_session;
};

ui::ScreenEntry fake(const char* key, const char* rightCode = "")
{
    ui::ScreenEntry e = ui::screen<FakeScreen>(rightCode);
    e.key = QString::fromLatin1(key);
    return e;
}

TEST(ScreenRegistry, EveryScreenHasOneMenuEntryThatCanPresetItsUnit)
{
    QSet<QString> keys;
    for (const ui::ScreenEntry& s : ui::screenRegistry()) {
        EXPECT_FALSE(keys.contains(s.key)) << "registered twice: " << s.key.toStdString();
        keys.insert(s.key);
        int entries = 0;
        for (const ui::MenuEntry& e : ui::menuEntries()) {
            if (e.form != s.key || e.hidden)
                continue;
            ++entries;
            EXPECT_TRUE(!e.unitPreset || s.takesUnit) << s.key.toStdString() << " cannot start on the active unit";
        }
        EXPECT_EQ(entries, 1) << s.key.toStdString();
    }
}

class MenuOpening : public ::testing::Test {
protected:
    void SetUp() override { FakeScreen::made = 0; }

    // "Fazla Mesai Bilgileri" presets the unit and checks right 6; "Sicil Bilgileri" does neither;
    // "İkramiye Bordrosu" starts the start-up cycle again.
    ui::TFRMMENU w { { fake("TFRMFMBIL", "6"), fake("TFRMSICIL"), fake("TFRMIKBOR") } };
    ui_testing::RecordedMessages messages;
};

TEST_F(MenuOpening, AScreenIsMadeOnceAndStartsOnTheActiveUnitWhereTheEntrySaysSo)
{
    w.session().ibkod = 7;
    w.activateEntry(QStringLiteral("Fazla Mesai Bilgileri"));
    w.session().ibkod = 3;
    w.activateEntry(QStringLiteral("Fazla Mesai Bilgileri"));
    w.activateEntry(QStringLiteral("Sicil Bilgileri"));

    auto* overtime = qobject_cast<FakeScreen*>(w.screen(QStringLiteral("TFRMFMBIL")));
    auto* registry = qobject_cast<FakeScreen*>(w.screen(QStringLiteral("TFRMSICIL")));
    ASSERT_TRUE(overtime && registry);
    EXPECT_EQ(FakeScreen::made, 2);
    EXPECT_EQ(overtime->units, (std::vector<int> { 7, 3 }));
    EXPECT_EQ(overtime->activations, 2);
    EXPECT_EQ(overtime->shown, 2);
    EXPECT_TRUE(registry->units.empty());
    EXPECT_EQ(registry->shown, 1);
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(MenuOpening, TheEntryRightDecidesWhetherTheScreenOpens)
{
    struct Case {
        std::vector<services::RightRow> rights;
        bool opens;
        const char* k; // what the screen finds in the session
    } cases[] = {
        { {}, true, "" }, // no row for the code: allowed
        { { { "6", "E", "H" } }, true, "H" },
        { { { "7", "H", "H" }, { "6", "", "E" } }, true, "E" },
        { { { "6", "H", "E" } }, false, nullptr },
    };
    for (const Case& c : cases) {
        messages.texts.clear();
        w.session().rights = c.rights;
        auto* screen = qobject_cast<FakeScreen*>(w.screen(QStringLiteral("TFRMFMBIL")));
        const int shownBefore = screen->shown;
        w.activateEntry(QStringLiteral("Fazla Mesai Bilgileri"));
        EXPECT_EQ(screen->shown - shownBefore, c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_TRUE(messages.texts.isEmpty());
            EXPECT_EQ(screen->rightWhenShown, QString::fromLatin1(c.k));
        } else {
            EXPECT_EQ(messages.texts, QStringList { QStringLiteral("GİRİŞ YETKİNİZ YOK...!") });
        }
    }
}

TEST_F(MenuOpening, EntriesWithoutAScreenStayInactiveAndOpenNothing)
{
    EXPECT_TRUE(w.entryButton(QStringLiteral("Fazla Mesai Bilgileri"))->isEnabled());
    EXPECT_FALSE(w.entryButton(QStringLiteral("Maaş Bordrosu"))->isEnabled()); // not in this registry
    EXPECT_EQ(w.screen(QStringLiteral("TFRMMBOR")), nullptr);

    w.session().rights = { { QStringLiteral("13"), QStringLiteral("H"), QStringLiteral("H") } };
    w.session().g = QStringLiteral("E");
    w.activateEntry(QStringLiteral("Fark Bordrosu"));
    w.activateEntry(QStringLiteral("Personel Detay"));
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(w.session().g, QStringLiteral("E"));
    EXPECT_EQ(FakeScreen::made, 0);
}

TEST_F(MenuOpening, AnEntryThatRestartsTheCycleClearsBasladi)
{
    w.session().basladi = true;
    w.activateEntry(QStringLiteral("Sicil Bilgileri"));
    EXPECT_TRUE(w.session().basladi);
    w.activateEntry(QStringLiteral("İkramiye Bordrosu"));
    EXPECT_FALSE(w.session().basladi);
}

} // namespace

#include "test_screen_registry.moc"
