// The summary screen lists what the month has: no blank places, each group named once, the period whole.
#include "services/payroll/monthly_run.h"
#include "support/test_database.h"
#include "ui/payroll/payroll_summary_screen.h"
#include "widget_testing.h"

#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A demo database with March 2026 stored for every unit.
void storeMarch(const testing_support::TestDatabase& t)
{
    // The database must have opened without an error before anything is stored. An ASSERT in a
    // void helper returns only from the helper, which is why both tests wrap this call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(t.error().isEmpty());
    services::Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    services::RunOptions o;
    // replaceExisting lets the run write March over any rows already on file for that month, so
    // the outcome can be required to be Written and nothing else.
    o.replaceExisting = true;
    ASSERT_EQ(services::YAZHAZIRLA(t.database(), services::PayrollInputs::load(t.database(), s), o).status,
        services::RunOutcome::Status::Written);
}

TEST(SummaryScreen, ListsOnlyUsedPlacesNamesEachGroupOnceAndShowsTheWholePeriod)
{
    testing_support::TestDatabase t(30, 2026, 3);
    ASSERT_NO_FATAL_FAILURE(storeMarch(t));

    ui_testing::RecordedMessages messages;
    ui::TFRMMICMAL screen(services::Workspace(t.database()));
    const QString period = QStringLiteral("15 ARALIK / 14 OCAK 2027");
    // The checks are registered before open is called and run against the shown dialog; they end
    // by closing it with Accepted, after which the recorded messages are checked.
    ui_testing::whenShown<ui::TFRMMICMAL>([&](ui::TFRMMICMAL* shown) {
        const auto& places = shown->shownPlaces();
        ASSERT_FALSE(places.empty());
        QSet<QString> groups;
        // unions counts the places captioned "Sendika Aidatı" and must equal the number of entries
        // in figures().unions, so a union left without a place, or placed twice, makes the counts
        // differ.
        int unions = 0;
        for (const reports::SummaryPlace& p : places) {
            EXPECT_FALSE(p.caption.trimmed().isEmpty());
            EXPECT_FALSE(p.value.isEmpty()) << p.caption.toStdString();
            // Places with an empty group are not checked for uniqueness; every other group name
            // may appear on one place only, and a repeat fails with the group's name in the
            // output.
            if (!p.group.isEmpty()) {
                EXPECT_FALSE(groups.contains(p.group)) << p.group.toStdString();
                groups.insert(p.group);
            }
            unions += p.caption == QStringLiteral("Sendika Aidatı");
        }
        EXPECT_EQ(unions, static_cast<int>(shown->figures().unions.size()));
        // The label must be at least as wide as its size hint, so the long period text passed to
        // open is not cut short.
        EXPECT_GE(shown->periodLabel()->width(), shown->periodLabel()->sizeHint().width());
        EXPECT_TRUE(shown->periodLabel()->text().endsWith(period));
        shown->closeWith(QDialog::Accepted);
    });
    screen.open(1, QStringLiteral("2026"), 3, 0, period);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST(SummaryScreen, AllUnitsAndBothStaffKindsCountEveryWorkerOfTheMonth)
{
    testing_support::TestDatabase t(30, 2026, 3);
    ASSERT_NO_FATAL_FAILURE(storeMarch(t));
    // The count of March 2026 rows with TUR='1' is read straight from ISCMAAS, so the screen's
    // head count is checked against the stored rows and not against its own sums.
    const int everyone = testing_support::scalar(t.database(),
        QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND TUR='1'"))
                             .toInt();

    ui_testing::RecordedMessages messages;
    ui::TFRMMICMAL screen(services::Workspace(t.database()));
    ui_testing::whenShown<ui::TFRMMICMAL>([&](ui::TFRMMICMAL* shown) {
        const int normal = shown->figures().headCount;
        QRadioButton* both = nullptr;
        // If several radio buttons carry the text "Tümü", the last one found is clicked.
        for (QRadioButton* b : shown->findChildren<QRadioButton*>())
            if (b->text() == QStringLiteral("Tümü"))
                both = b;
        ASSERT_NE(both, nullptr);
        both->click();
        EXPECT_EQ(shown->figures().headCount, everyone);
        // The head count read before the click must be strictly smaller, so the demo month needs
        // workers outside the first choice.
        EXPECT_LT(normal, everyone) << "the first choice sums the normal workers only";
        EXPECT_EQ(shown->figures().unitText, QStringLiteral("TÜMÜ"));
        shown->closeWith(QDialog::Accepted);
    });
    screen.open(1, QStringLiteral("2026"), 3, 0, QStringLiteral("MART 2026"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

} // namespace
