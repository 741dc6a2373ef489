// The "Personel Detay" printout: every section with its figures, and a table of two years on two pages.
#include "reports/output.h"
#include "reports/personnel/worker_detail_print.h"
#include "readers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;

// Builds a worker with one unit, leave, one garnishment, one child and the given number of payroll
// months. With zero months only the payroll table is empty.
services::WorkerOverview sample(int months)
{
    services::WorkerOverview o;
    o.found = true;
    o.identity.pkayno = 7;
    o.identity.tckno = QStringLiteral("10000000146");
    o.identity.adi = QStringLiteral("Oğuz");
    o.identity.soyadi = QStringLiteral("Kaya");
    o.units.push_back({ 2, QStringLiteral("TEMİZLİK İŞLERİ"), QStringLiteral("15"), 3, QStringLiteral("Şoför"), Money::lira(1410), 15, QStringLiteral("E") });
    for (int i = 0; i < months; ++i) {
        // Months are counted from April 2024: for i = 0 the index is 24291, which gives year 2024
        // and month 3 + 1 = 4. Twenty-four months therefore run to March 2026.
        const int index = 2024 * 12 + 3 + i;
        // Month i has a gross of 50000 + i lira. The first is 50.000,00 and the 24th is 50.023,00,
        // and the sum is 24 × 50000 + (0 + … + 23) = 1.200.276,00.
        o.months.push_back({ QString::number(index / 12), index % 12 + 1, QStringLiteral("1"), Money::lira(50000 + i), Money::lira(10000),
            Money::lira(40000 + i), Money::lira(60000 + i) });
    }
    o.leaveYear = 2026;
    // 26 days entitled less 4 used is the 22 expected under "Kalan İzin Günü".
    o.leave.entitled = 26;
    o.leave.used = 4;
    o.garnishments.push_back({ 7, 1, QDate(2026, 1, 1), QStringLiteral("Ankara 3. İcra"), Money::lira(5000), Money::lira(500), QStringLiteral("D") });
    // The totals 5000 and 1500 are what the printout's "Kalan: 3.500,00" is derived from.
    o.garnishmentTotals = { Money::lira(5000), Money::lira(1500) };
    o.children.push_back({ QStringLiteral("Deniz Kaya"), QDate(2020, 3, 16), 5, QStringLiteral("K") });
    return o;
}

TEST(WorkerDetailPrint, HoldsEverySection)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("detay.pdf"));
    const services::WorkerOverview o = sample(24);
    const std::unique_ptr<reports::Report> report = reports::makeWorkerDetailReport(o, QStringLiteral("KEVRA BELEDİYESİ"), QDate(2026, 3, 15));
    ASSERT_TRUE(reports::writePdf(*report, pdf).isEmpty());
    // Two years of monthly rows must fit on at most two pages.
    EXPECT_LE(report->pageCount(), 2);
    const QString text = report_tests::pdfText(pdf);
    for (const QString& expected : { QStringLiteral("PERSONEL DETAY"), QStringLiteral("10000000146"), QStringLiteral("Oğuz Kaya"),
             QStringLiteral("TEMİZLİK İŞLERİ"), QStringLiteral("Şoför"), QStringLiteral("1.410,00"),
             QStringLiteral("50.000,00"), QStringLiteral("50.023,00"), // first and last month
             QStringLiteral("1.200.276,00"), // the gross of the 24 months
             QStringLiteral("Kalan İzin Günü"), QStringLiteral("22"), QStringLiteral("Ankara 3. İcra"), QStringLiteral("Kalan: 3.500,00"),
             QStringLiteral("HİZMET BORÇLARI"), QStringLiteral("Deniz Kaya"), QStringLiteral("5 yaş") })
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST(WorkerDetailPrint, WorkerWithoutPayrollsSaysSo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("detay.pdf"));
    // Without months, and with an empty institution name, the report still prints; the payroll
    // section says there are no payrolls and the children's section is still there.
    const std::unique_ptr<reports::Report> report = reports::makeWorkerDetailReport(sample(0), QString(), QDate(2026, 3, 15));
    ASSERT_TRUE(reports::writePdf(*report, pdf).isEmpty());
    const QString text = report_tests::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kayıtlı bordro yok"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ÇOCUKLAR")));
}

} // namespace
