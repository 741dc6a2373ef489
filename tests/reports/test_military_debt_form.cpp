// The military service debt printout read back from its PDF: the worker, the service, the limits, the
// rate and the debt, and every instalment of the plan with what remains after it, over as many pages as
// the plan needs.
#include "readers.h"
#include "reports/output.h"
#include "reports/personnel/military_debt_form.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;

Money kr(std::int64_t kurus) { return Money::fromUnits(kurus * 100); }

services::MilitaryDebtFigures figures()
{
    services::MilitaryDebtFigures f;
    f.pkayno = 6;
    f.name = QStringLiteral("AYŞE ÇİÇEKOĞLU");
    f.ssn = QStringLiteral("12345678901");
    f.from = QDate(2020, 1, 1);
    f.to = QDate(2020, 1, 10);
    f.applied = QDate(2026, 3, 5);
    f.days = 10;
    f.floor = kr(100000);
    f.ceiling = kr(750000);
    f.daily = kr(104167);
    f.rate = Money::lira(32);
    f.debt = kr(333334);
    return f;
}

TEST(MilitaryDebtForm, FiguresAndEveryInstalmentAsTheRunDeductsIt)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        int count;
        std::vector<const char*> shown, absent;
        int pages;
    } cases[] = {
        { "no plan", 0, {}, { "Taksit", "Aylık kesinti" }, 1 },
        { "three months into the next year", 3,
            { "KASIM 2026", "1.111,12", "2.222,22", "ARALIK 2026", "1.111,10", "OCAK 2027", "Aylık kesinti 1.111,12" }, {}, 1 },
        // 3.333,34 in 60: 55,56 a month (55,55 would need a 61st), the last 55,30.
        { "five years over more pages", 60, { "KASIM 2026", "EKİM 2031", "55,30", "Aylık kesinti 55,56" }, { "KASIM 2031" }, 3 },
    };
    for (const auto& c : cases) {
        std::optional<engine::InstalmentPlan> plan;
        if (c.count > 0) {
            plan = engine::instalmentPlan(kr(333334), c.count, 2026, 11);
            ASSERT_TRUE(plan) << c.name;
        }
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".pdf"));
        const auto report = reports::makeMilitaryDebtForm(figures(), plan, QStringLiteral("ÖRNEK BELEDİYESİ"), QDate(2026, 3, 6));
        ASSERT_EQ(reports::writePdf(*report, path), QString()) << c.name;
        EXPECT_EQ(report_tests::pdfPages(path).size(), c.pages) << c.name;
        const QString text = report_tests::pdfText(path);
        for (const char* fixed : { "ÖRNEK BELEDİYESİ", "ASKERLİK BORÇLANMASI", "06.03.2026", "AYŞE ÇİÇEKOĞLU", "12345678901",
                 "01.01.2020", "10.01.2020", "05.03.2026", "1.000,00", "7.500,00", "1.041,67", "%32,00", "3.333,34" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(fixed))) << c.name << ": " << fixed;
        for (const char* s : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << c.name << ": " << s;
        for (const char* s : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(s))) << c.name << ": " << s;
        if (plan) {
            // Every instalment's line: its number and the remainder after it.
            for (const engine::Instalment& m : plan->months)
                EXPECT_TRUE(text.contains(reports::moneyText(m.remaining))) << c.name << ": " << m.year << "/" << m.month;
        }
    }
}

} // namespace
