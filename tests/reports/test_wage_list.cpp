// The daily wage list and the raise simulation as printed: groups by unit, the month's wage as thirty days,
// the subtotals and the monthly and yearly cost differences.
#include "reports/output.h"
#include "reports/payroll/wage_list.h"
#include "readers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;

// Money counts hundredths of a kuruş, so kurus(123410) becomes 12341000 units and prints as
// 1.234,10.
Money kurus(std::int64_t k) { return Money::fromUnits(k * 100); }

TEST(WageListPrintout, GroupsByUnitWithThirtyDaysAsTheMonthsWage)
{
    // Each row's daily wage times thirty gives its month's wage: 1.234,10 × 30 = 37.023,00, 0,20 ×
    // 30 = 6,00 and 1.000,01 × 30 = 30.000,30.
    const std::vector<services::WageRow> rows {
        { 1, 2, QStringLiteral("7"), QStringLiteral("Ali Veli"), QStringLiteral("FEN İŞLERİ"), QStringLiteral("Şoför"), 3, Money::lira(4),
            kurus(123410) },
        { 2, 2, QStringLiteral("8"), QStringLiteral("Ayşe Kaya"), QStringLiteral("FEN İŞLERİ"), QStringLiteral("Usta"), 8, Money::lira(12), kurus(20) },
        { 3, 5, QStringLiteral("1"), QStringLiteral("Can Er"), QStringLiteral("ZABITA"), QStringLiteral("Memur"), 1, Money(), kurus(100001) },
    };
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/yevmiye.pdf");
    auto report = reports::makeWageList(rows, QStringLiteral("Tümü"));
    ASSERT_TRUE(reports::writeReportFiles(*report, pdf).isEmpty());
    // simplified() collapses the column gaps to single spaces so the expected strings can be
    // written in one line. An empty text is taken to mean pdftotext is missing; the PDF has still
    // been written by then.
    const QString text = report_tests::pdfText(pdf).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(QStringLiteral("YEVMİYE LİSTESİ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("7 Ali Veli Şoför 4 1.234,10 37.023,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8 Ayşe Kaya Usta 12 0,20 6,00"))) << text.toStdString();
    // FEN İŞLERİ sums its two rows: 37.023,00 + 6,00 = 37.029,00. Adding ZABITA's 30.000,30 gives
    // the general total of 67.029,30.
    EXPECT_TRUE(text.contains(QStringLiteral("FEN İŞLERİ TOPLAMI (2 kayıt) 37.029,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ZABITA TOPLAMI (1 kayıt) 30.000,30"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM (3 kayıt) 67.029,30"))) << text.toStdString();
}

TEST(WageListPrintout, SimulationShowsOldAndNewFiguresAndTheDifferences)
{
    services::RaiseSimulation s;
    // The three figures before and after are given here directly, not computed from the daily
    // wages. Only the third pair, 36.000,00 against 39.600,00, yields the row's difference of
    // 3.600,00.
    services::SimulatedWorker a { 1, 2, 3, QStringLiteral("7"), QStringLiteral("Ali Veli"), QStringLiteral("FEN İŞLERİ"), kurus(100000),
        kurus(110000), { kurus(3000000), kurus(2100000), kurus(3600000) }, { kurus(3300000), kurus(2300000), kurus(3960000) } };
    services::SimulatedWorker b { 2, 5, 3, QStringLiteral("1"), QStringLiteral("Can Er"), QStringLiteral("ZABITA"), kurus(120000),
        kurus(132000), { kurus(3600000), kurus(2500000), kurus(4320000) }, { kurus(3960000), kurus(2750000), kurus(4752012) } };
    s.workers = { a, b };
    // The test fills the units and grand totals itself: each worker becomes a one-record unit, and
    // its before and after figures are added to the simulation's totals.
    for (const services::SimulatedWorker& w : s.workers) {
        s.units.push_back({ w.bkod, w.birim, 1, w.before, w.after });
        s.before += w.before;
        s.after += w.after;
    }
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/zam.pdf");
    // The period and the rate text are printed side by side as one header line.
    auto report = reports::makeRaiseSimulationList(s, QStringLiteral("MART 2026"), QStringLiteral("Oran (%): 10"));
    ASSERT_TRUE(reports::writeReportFiles(*report, pdf).isEmpty());
    const QString text = report_tests::pdfText(pdf).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains(QStringLiteral("ZAM SİMÜLASYONU"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MART 2026 Oran (%): 10"))) << text.toStdString();
    // Each figure appears as an old and new pair, with the two daily wages first and the
    // difference last.
    EXPECT_TRUE(text.contains(QStringLiteral("7 Ali Veli 1.000,00 1.100,00 30.000,00 33.000,00 21.000,00 23.000,00 36.000,00 39.600,00 3.600,00")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ZABITA TOPLAMI (1 kayıt)"))) << text.toStdString();
    // 3.600,00 + 4.320,12 a month, twelve times a year.
    EXPECT_TRUE(text.contains(QStringLiteral("Aylık Maliyet Farkı : 7.920,12 Yıllık Maliyet Farkı (x12) : 95.041,44"))) << text.toStdString();
}

} // namespace
