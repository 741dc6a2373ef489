// TFRMPERDETAY: its menu line and right, a picked worker's sections as the service reads them, and a read
// that fails or finds nobody shown on the screen.
#include "widget_testing.h"

#include "reports/report.h"
#include "support/test_database.h"
#include "ui/personnel/worker_overview_screen.h"
#include "ui/shell/menu_table.h"
#include "ui/shell/screen_registry.h"
#include "ui/toolkit/formats.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using testing_support::scalar;

// m_db is built before SetUp runs. SetUp then adds four ISCMAAS rows for the worker with the
// lowest PKAYNO: kind "1" in months 2 and 3, and kinds "4" and "5" in month 3.
class WorkerOverviewScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty()) << m_db.error().toStdString();
        m_session.calyil = QStringLiteral("2026");
        m_session.kurum = QStringLiteral("KEVRA DEMO BELEDİYESİ");
        // pk is the worker that the inserted salary rows, the picker answers and showWorker all
        // use.
        pk = scalar(d(), QStringLiteral("SELECT MIN(PKAYNO) FROM SICIL")).toInt();
        // In every row KESTOP is 1000, NET is GELTOP minus 1000, SIGHD is 100 and ISSIZD is 10. So
        // each expected cost in ShowsThePickedWorker is GELTOP plus 110, for example 30.000,25
        // becomes 30.110,25.
        for (const auto& [month, kind, geltop] : { std::tuple { 2, "1", 30000.25 }, std::tuple { 3, "1", 31000.50 }, std::tuple { 3, "4", 1200.00 },
                 std::tuple { 3, "5", 800.00 } }) {
            QSqlQuery q(d());
            q.prepare(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, GELTOP, KESTOP, NET, SIGHD, ISSIZD) "
                                     "VALUES (1, ?, ?, '2026', ?, ?, 1000, ?, 100, 10)"));
            // The bind order follows the placeholders: PKAYNO, TUR, AY, GELTOP, then NET.
            for (const QVariant& v : { QVariant(pk), QVariant(QString::fromLatin1(kind)), QVariant(month), QVariant(geltop), QVariant(geltop - 1000) })
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
    }
    QSqlDatabase d() const { return m_db.database(); }
    // Gives the enabled state of the first button with this text. A missing button fails the test
    // rather than reading as disabled.
    bool buttonsEnabled(const ui::TFRMPERDETAY& s, const QString& text)
    {
        for (QPushButton* b : s.findChildren<QPushButton*>())
            if (b->text() == text)
                return b->isEnabled();
        ADD_FAILURE() << "no button " << text.toStdString();
        return false;
    }

    // Each test gets a fresh database, because gtest builds a new fixture object for every test.
    testing_support::TestDatabase m_db { 3, 2026, 3 };
    services::Session m_session;
    int pk = 0;
};

TEST_F(WorkerOverviewScreen, IsTheMenuLineUnderItsRight)
{
    const auto& screens = ui::screenRegistry();
    const auto entry = std::find_if(screens.begin(), screens.end(), [](const ui::ScreenEntry& e) { return e.key == QLatin1String("TFRMPERDETAY"); });
    ASSERT_NE(entry, screens.end());
    EXPECT_EQ(entry->rightCode, QStringLiteral("36"));
    const auto& menu = ui::menuEntries();
    EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [](const ui::MenuEntry& e) {
        return e.caption == QStringLiteral("Personel Detay") && e.form == QLatin1String("TFRMPERDETAY");
    }));
}

TEST_F(WorkerOverviewScreen, ShowsThePickedWorker)
{
    // The screen reads through a Workspace made from the fixture's database and session.
    ui::TFRMPERDETAY s(services::Workspace(d(), m_session));
    std::pair<int, int> answer { 0, 0 };
    // The picker captures answer by reference, so each later assignment to answer changes what the
    // next pickWorker receives.
    s.setPicker([&answer](QWidget*) { return answer; });
    s.activate();
    // Before any pick, worker() is 0 and the print button is off.
    EXPECT_EQ(s.worker(), 0);
    EXPECT_FALSE(buttonsEnabled(s, QStringLiteral("Yazdır")));
    s.pickWorker(); // nothing picked
    EXPECT_EQ(s.worker(), 0);
    EXPECT_EQ(s.report(), nullptr);

    // A pair whose first value is pk, and so no longer 0, makes pickWorker show that worker.
    answer = { pk, 1 };
    s.pickWorker();
    ASSERT_EQ(s.worker(), pk);
    EXPECT_FALSE(s.problemLabel()->isVisibleTo(&s));
    EXPECT_TRUE(s.nameLabel()->text().contains(s.overview().name()));
    EXPECT_TRUE(buttonsEnabled(s, QStringLiteral("Maaş Bilgileri")));
    EXPECT_EQ(s.unitsTable()->rowCount(), static_cast<int>(s.overview().units.size()));
    // Four month rows (the education aid's among them) and the total.
    QTableWidget* months = s.monthsTable();
    // The four inserted rows come in month order, then by kind. The total row adds them: GELTOP
    // 30000,25 + 31000,50 + 1200 + 800 = 63.000,75, and cost adds 4 × 110 more to reach 63.440,75.
    ASSERT_EQ(months->rowCount(), 5);
    const struct {
        int row;
        const char* kind;
        const char* geltop;
        const char* cost;
    } rows[] = { { 0, "MAAŞ", "30.000,25", "30.110,25" }, { 1, "MAAŞ", "31.000,50", "31.110,50" }, { 2, "MESAİ", "1.200,00", "1.310,00" },
        { 3, "EĞİTİM YARDIMI", "800,00", "910,00" }, { 4, "TOPLAM", "63.000,75", "63.440,75" } };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(months->item(r.row, 2)->text(), QString::fromUtf8(r.kind));
        EXPECT_EQ(months->item(r.row, 3)->text(), QString::fromUtf8(r.geltop));
        EXPECT_EQ(months->item(r.row, 6)->text(), QString::fromUtf8(r.cost));
    }
    // Two months on the chart: the bars of three kinds and the net line.
    ASSERT_NE(s.chartView()->chart(), nullptr);
    // The bar series is at index 0, and the net line is the second series.
    ASSERT_EQ(s.chartView()->chart()->series().size(), 2);
    const auto* bars = qobject_cast<QAbstractBarSeries*>(s.chartView()->chart()->series().at(0));
    ASSERT_NE(bars, nullptr);
    QStringList kinds;
    for (const QBarSet* set : bars->barSets())
        kinds << set->label();
    // There is one bar set per kind present, in the order of their kind codes "1", "4", "5".
    EXPECT_EQ(kinds, QStringList({ QStringLiteral("MAAŞ"), QStringLiteral("MESAİ"), QStringLiteral("EĞİTİM YARDIMI") }));
    // Once a worker is shown, report() gives a report; with none picked it gave nullptr.
    const std::unique_ptr<reports::Report> report = s.report();
    EXPECT_NE(report, nullptr);
}

TEST_F(WorkerOverviewScreen, ShowsAFailedReadOrAMissingWorker)
{
    ui::TFRMPERDETAY s(services::Workspace(d(), m_session));
    s.activate();
    ASSERT_TRUE(s.showWorker(pk));
    // 9999 matches no worker, so showWorker returns false, resets worker() to 0 and empties the
    // months table.
    EXPECT_FALSE(s.showWorker(9999));
    EXPECT_TRUE(s.problemLabel()->isVisibleTo(&s));
    EXPECT_TRUE(s.problemLabel()->text().contains(QStringLiteral("bulunamadı")));
    EXPECT_EQ(s.worker(), 0);
    EXPECT_EQ(s.monthsTable()->rowCount(), 0); // the earlier worker is not left on the screen

    // With the connection closed, the read itself fails, which is a different path from a worker
    // that is not found. The label must still carry a message, and printing stays off.
    m_db.close();
    EXPECT_FALSE(s.showWorker(pk));
    EXPECT_TRUE(s.problemLabel()->isVisibleTo(&s));
    EXPECT_FALSE(s.problemLabel()->text().isEmpty());
    EXPECT_FALSE(buttonsEnabled(s, QStringLiteral("Yazdır")));
}

} // namespace
