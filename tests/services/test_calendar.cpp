// TARIHBUL, the status-bar date and the working-year bounds.
#include "services/shell/calendar.h"

#include <gtest/gtest.h>

namespace {

// TARIHBUL sets donem to "1" for January to June and "2" for July to December; June 30 and July 1
// test the edge. The caption joins the day, month name, year and weekday.
TEST(Calendar, HalfYearAndNamesOfADate)
{
    struct Case {
        QDate date;
        const char* donem;
        const char* caption;
    } cases[] = {
        { QDate(2024, 3, 5), "1", "5-MART2024 SALI" },
        { QDate(2024, 6, 30), "1", "30-HAZİRAN2024 PAZAR" },
        { QDate(2024, 7, 1), "2", "1-TEMMUZ2024 PAZARTESİ" },
        { QDate(2025, 1, 1), "1", "1-OCAK2025 ÇARŞAMBA" },
        { QDate(2025, 12, 31), "2", "31-ARALIK2025 ÇARŞAMBA" },
        { QDate(2026, 8, 15), "2", "15-AĞUSTOS2026 CUMARTESİ" },
    };
    for (const Case& c : cases) {
        const services::DateParts p = services::TARIHBUL(c.date);
        EXPECT_EQ(p.donem.toStdString(), c.donem) << c.caption;
        EXPECT_EQ(services::dateCaption(p).toStdString(), c.caption);
        EXPECT_EQ(p.ay, c.date.month());
    }
}

// Without a contract the period runs from the 15th of the month before to the 14th of the month;
// with one, it runs from the 15th of the month to the 14th of the next. The year is written on
// each side only when the two years differ: month 1 without a contract starts in December 2025.
TEST(Calendar, PayPeriodNamesTheYearOfEachMonthAcrossTheNewYear)
{
    struct Case {
        int month;
        bool contract;
        const char* text;
    } cases[] = {
        { 3, false, "15 ŞUBAT / 14 MART 2026" },
        { 3, true, "15 MART / 14 NİSAN 2026" },
        { 12, true, "15 ARALIK 2026 / 14 OCAK 2027" },
        { 12, false, "15 KASIM / 14 ARALIK 2026" },
        { 1, false, "15 ARALIK 2025 / 14 OCAK 2026" },
        { 1, true, "15 OCAK / 14 ŞUBAT 2026" },
        { 11, true, "15 KASIM / 14 ARALIK 2026" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::payPeriodText(QStringLiteral("2026"), c.month, c.contract).toStdString(), c.text);
}

TEST(Calendar, WorkingYearFrom1999ToNextYear)
{
    // A fixed today, so the accepted range is 1999 to 2026 + 1 = 2027 on any day the test runs;
    // only four digits are accepted.
    const QDate today(2026, 5, 10);
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = { { "1998", false }, { "1999", true }, { "2026", true }, { "2027", true }, { "2028", false },
        { "202", false }, { "20 6", false }, { "", false }, { "abcd", false } };
    for (const Case& c : cases)
        EXPECT_EQ(services::workingYearAccepted(QString::fromLatin1(c.text), today), c.accepted) << c.text;
}

} // namespace
