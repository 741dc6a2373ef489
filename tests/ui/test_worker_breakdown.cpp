// The single-worker view: the allowance as calculated beside the one paid, the withheld taxes on lines of
// their own, and the tax box in sight at the window's first size, also after moving to the next worker.
#include "services/payroll/monthly_run.h"
#include "support/test_database.h"
#include "ui/payroll/worker_breakdown.h"
#include "ui/toolkit/formats.h"
#include "widget_testing.h"

#include <QApplication>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Each worker's line comes from inputs.compute, so the figures the view shows are checked against
// the same calculation rather than against stored results.
TEST(WorkerBreakdownView, ShowsTheCalculatedAllowanceAndTheWithheldTaxesAndKeepsTheTaxesInSight)
{
    testing_support::TestDatabase t(12, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    // This runs before PayrollInputs::load, so the loaded inputs and every computed line already
    // carry ASUCISTISNA='H' on all PTANIM rows.
    ASSERT_TRUE(QSqlQuery(t.database()).exec(QStringLiteral("UPDATE PTANIM SET ASUCISTISNA='H'")));
    services::Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    const services::PayrollInputs inputs = services::PayrollInputs::load(t.database(), s);
    ASSERT_TRUE(inputs.error().isEmpty());
    std::vector<engine::PayrollLine> lines;
    // lines[i] is computed from workers()[i], so the same index pairs a worker with its own line
    // in data() below.
    for (const services::WorkerEntry& w : inputs.workers())
        lines.push_back(inputs.compute(w));

    // BreakdownData holds pointers into inputs and lines, so both must outlive the view and lines
    // must not grow after this point.
    auto data = [&](size_t i) {
        ui::BreakdownData d;
        d.worker = &inputs.workers()[i];
        d.line = &lines[i];
        d.inputs = &inputs;
        return d;
    };
    ui::TFRMPBOR1 view;
    size_t at = 0;
    // The step callback clamps the index: a negative step counts as 0, and the index never passes
    // the last line. For example, with the view at index 0, step(1) gives 1, and at lines.size()-1
    // it stays put.
    view.open(data(0), [&](int step) {
        at = std::min(at + static_cast<size_t>(std::max(step, 0)), lines.size() - 1);
        return data(at);
    });
    view.show();
    // Lets the shown window lay itself out, so the geometry read below is the one at its first
    // size.
    QApplication::processEvents();
    ui::WorkerBreakdown* b = view.breakdown();

    // Calculated and paid allowance: the paid one never exceeds the calculated one.
    const QString calculated = b->valueOf(QStringLiteral("A.G.I. Hesaplanan"));
    const QString paid = b->valueOf(QStringLiteral("A.G.I. Verilen"));
    ASSERT_FALSE(calculated.isEmpty());
    core::Money c, p;
    ASSERT_TRUE(ui::parseAmountText(calculated, c) && ui::parseAmountText(paid, p)) << calculated.toStdString();
    EXPECT_LE(p, c);
    EXPECT_EQ(p, lines[0].viade);
    // Both taxes must be above zero, so the text checks below compare a real figure and not two
    // zero amounts.
    ASSERT_GT(lines[0].incomeTax.gelverkes, core::Money {});
    ASSERT_GT(lines[0].stampTax.damverkes, core::Money {});
    EXPECT_EQ(b->valueOf(QStringLiteral("Kesilen Gelir Vergisi")), ui_testing::turkishAmount(lines[0].incomeTax.gelverkes));
    EXPECT_EQ(b->valueOf(QStringLiteral("Kesilen Damga Vergisi")), ui_testing::turkishAmount(lines[0].stampTax.damverkes));

    // The tax box lies inside the visible part of the view, before and after a move to the next worker.
    auto* area = b->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // Pass 0 checks the first worker; pass 1 checks the worker reached by step(1).
    for (int move = 0; move < 2; ++move) {
        QGroupBox* taxes = nullptr;
        // The box is looked up again on every pass, so the check holds for whichever box carries
        // the title after the move.
        for (QGroupBox* g : area->widget()->findChildren<QGroupBox*>())
            if (g->title() == QStringLiteral("VERGİLER"))
                taxes = g;
        ASSERT_NE(taxes, nullptr);
        // The box's top-left is mapped into viewport coordinates, and contains() needs the whole
        // rectangle inside, not just part of it.
        const QRect inView(taxes->mapTo(area->viewport(), QPoint(0, 0)), taxes->size());
        EXPECT_TRUE(area->viewport()->rect().contains(inView)) << move;
        view.step(1);
        QApplication::processEvents();
    }
}

TEST(WorkerBreakdownView, OvertimeHoursShowTheirHalfHours)
{
    testing_support::TestDatabase t(2, 2026, 3);
    ASSERT_TRUE(t.error().isEmpty());
    services::Selection s;
    s.year = QStringLiteral("2026");
    s.month = 3;
    const services::PayrollInputs inputs = services::PayrollInputs::load(t.database(), s);
    ASSERT_TRUE(inputs.error().isEmpty());
    // line is a local copy, so overwriting its hours below leaves inputs untouched.
    engine::PayrollLine line = inputs.compute(inputs.workers()[0]);
    // Going by the trailing comments, 10000 units make one hour.
    line.overtime.hours.weekday = core::Money::fromUnits(75000); // 7,5
    line.overtime.hours.saturday = core::Money::fromUnits(40000); // 4
    line.overtime.hours.sunday = core::Money::fromUnits(5000); // 0,5
    ui::BreakdownData d;
    d.worker = &inputs.workers()[0];
    d.line = &line;
    d.inputs = &inputs;
    ui::TFRMPBOR1 view;
    // Every step returns the same data, so the view can only show this one edited line.
    view.open(d, [&](int) { return d; });
    ui::WorkerBreakdown* b = view.breakdown();
    // A half hour is shown with a decimal comma, and a whole number such as 4 is shown with no
    // decimals.
    EXPECT_TRUE(b->valueOf(QStringLiteral("Hafta İçi Mesai")).startsWith(QStringLiteral("7,5 s ")));
    EXPECT_TRUE(b->valueOf(QStringLiteral("Cumartesi Mesai")).startsWith(QStringLiteral("4 s ")));
    EXPECT_TRUE(b->valueOf(QStringLiteral("Pazar Mesai")).startsWith(QStringLiteral("0,5 s ")));
}

} // namespace
