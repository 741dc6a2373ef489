// The daily wage screen: the list, "Hesapla" showing the raise's results without writing, "Uygula" asking
// before it writes what was shown.
#include "support/test_database.h"
#include "ui/payroll/wage_list_screen.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class WageListScreen : public ::testing::Test {
protected:
    // Stops the test at once if the database could not be built.
    void SetUp() override { ASSERT_TRUE(t.error().isEmpty()) << t.error().toStdString(); }
    // A workspace of the working year 2026, as the main window hands it over.
    services::Workspace workspace()
    {
        // The year is set on the workspace's own session, so the screen works in 2026.
        services::Workspace w(t.database());
        w.session().calyil = QStringLiteral("2026");
        return w;
    }
    QString wages()
    {
        // Joins every PKAYNO/YEVMIYE pair of ISCBORBIL into one string. Comparing two such
        // snapshots shows whether anything was written.
        return testing_support::scalar(t.database(), QStringLiteral("SELECT LIST(PKAYNO||'/'||YEVMIYE, '|') FROM ISCBORBIL")).toString();
    }
    // March, 7,5 % with a floor, computed.
    void computeMarch(ui::TFRMYEVLIST& screen)
    {
        // The month is chosen by the item's data (3), not by its position. The rate uses a decimal
        // comma, and the floor uses the screen's money format.
        screen.monthBox()->setCurrentIndex(screen.monthBox()->findData(3));
        screen.rateEdit()->setText(QStringLiteral("7,5"));
        screen.floorEdit()->setText(QStringLiteral("1.300,00"));
        // An ASSERT inside a helper ends only the helper. That is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(screen.compute()) << messages.texts.join(u'|').toStdString();
    }

    testing_support::TestDatabase t { 8 };
    ui_testing::RecordedMessages messages;
};

TEST_F(WageListScreen, ComputeShowsWorkersUnitsAndTotalsWithoutWriting)
{
    ui::TFRMYEVLIST screen(workspace());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("YEVMİYE LİSTESİ"));
    // The list holds one entry per ISCBORBIL row.
    EXPECT_EQ(static_cast<int>(screen.wages().size()), testing_support::scalar(t.database(), QStringLiteral("SELECT COUNT(*) FROM ISCBORBIL")).toInt());
    const QString before = wages();
    ASSERT_NO_FATAL_FAILURE(computeMarch(screen));
    const services::RaiseSimulation& s = screen.simulation();
    ASSERT_FALSE(s.workers.empty());
    EXPECT_EQ(screen.workerTable()->model()->rowCount(), static_cast<int>(s.workers.size()));
    EXPECT_EQ(screen.unitTable()->model()->rowCount(), static_cast<int>(s.units.size()));
    // The totals label must show the old and new cost and the monthly and yearly difference, each
    // in the screen's money format.
    for (const core::Money shown : { s.before.maliyet, s.after.maliyet, s.monthly(), s.yearly() })
        EXPECT_TRUE(screen.totalsLabel()->text().contains(ui::moneyText(shown))) << screen.totalsLabel()->text().toStdString();
    for (const services::SimulatedWorker& w : s.workers)
        EXPECT_GE(w.newWage, core::Money::lira(1300));
    // The chart: a bar per unit for the old and the new cost, the unit's figures.
    const QList<QAbstractSeries*> series = screen.costChart()->chart()->series();
    ASSERT_EQ(series.size(), 1);
    const QList<QBarSet*> sets = static_cast<QBarSeries*>(series.front())->barSets();
    ASSERT_EQ(sets.size(), 2);
    ASSERT_EQ(sets[0]->count(), static_cast<int>(s.units.size()));
    for (size_t i = 0; i < s.units.size(); ++i) {
        // The bars plot units()/10000 of each unit's cost, so 12500000 units appear as 1250.0. Set
        // 0 is the old cost and set 1 the new one.
        EXPECT_DOUBLE_EQ(sets[0]->at(static_cast<int>(i)), static_cast<double>(s.units[i].before.maliyet.units()) / 10000.0);
        EXPECT_DOUBLE_EQ(sets[1]->at(static_cast<int>(i)), static_cast<double>(s.units[i].after.maliyet.units()) / 10000.0);
    }
    // Computing leaves the stored wages exactly as they were.
    EXPECT_EQ(wages(), before);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();
}

TEST_F(WageListScreen, RefusedRaiseShowsTheReasonAndNoResults)
{
    ui::TFRMYEVLIST screen(workspace());
    // A rate in words cannot be read.
    screen.rateEdit()->setText(QStringLiteral("yüzde on"));
    EXPECT_FALSE(screen.compute());
    ASSERT_EQ(messages.texts.size(), 1);
    // The single message quotes the rejected text. The worker table stays empty and the chart gets
    // no series.
    EXPECT_TRUE(messages.texts.front().contains(QStringLiteral("yüzde on"))) << messages.texts.front().toStdString();
    EXPECT_EQ(screen.workerTable()->model()->rowCount(), 0);
    EXPECT_TRUE(screen.costChart()->chart()->series().isEmpty());
}

TEST_F(WageListScreen, ApplyAsksFirstAndWritesWhatWasShown)
{
    ui::TFRMYEVLIST screen(workspace());
    ASSERT_NO_FATAL_FAILURE(computeMarch(screen));
    const QString before = wages();

    // A refused question makes apply return false. The question ends in "yazılsın mı?", and the
    // stored wages stay unchanged.
    messages.answers = { false };
    EXPECT_FALSE(screen.apply());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts.front().endsWith(QStringLiteral("yazılsın mı?"))) << messages.texts.front().toStdString();
    EXPECT_EQ(wages(), before);

    messages.answers = { true };
    EXPECT_TRUE(screen.apply()) << messages.texts.join(u'|').toStdString();
    // After writing, the screen's list is reloaded. Each simulated worker, matched on both pkayno
    // and bkod, now shows the new wage that Hesapla displayed.
    for (const services::SimulatedWorker& w : screen.simulation().workers) {
        const auto listed = std::find_if(screen.wages().begin(), screen.wages().end(),
            [&](const services::WageRow& r) { return r.pkayno == w.pkayno && r.bkod == w.bkod; });
        ASSERT_NE(listed, screen.wages().end());
        EXPECT_EQ(listed->yevmiye, w.newWage) << w.pkayno;
    }
    EXPECT_NE(wages(), before);
}

} // namespace
