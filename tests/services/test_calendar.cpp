// TARIHBUL, the status-bar date and the working-year bounds.
#include "services/shell/calendar.h"

#include <gtest/gtest.h>

namespace {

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

TEST(Calendar, WorkingYearFrom1999ToNextYear)
{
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
