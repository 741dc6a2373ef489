/*
 * Gives the Turkish month and weekday names and builds the date texts from them: the half of the
 * year, the pay period caption, a date split into parts with its caption, and the check on a typed
 * working year.
 */
#include "services/shell/calendar.h"

namespace services {

QString monthName(int month)
{
    static const char* const names[] = { "OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN", "TEMMUZ", "AĞUSTOS",
        "EYLÜL", "EKİM", "KASIM", "ARALIK" };
    // A month outside 1..12, such as 0 or 13, gives an empty name.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString weekdayName(const QDate& date)
{
    // QDate counts Monday = 1 .. Sunday = 7.
    static const char* const names[] = { "PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR" };
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

// Months 7 to 12 give "2"; any other number, 0 included, gives "1".
QString halfYear(int month) { return month > 6 ? QStringLiteral("2") : QStringLiteral("1"); }

QString payPeriodText(const QString& year, int month, bool contract)
{
    // A contract period starts in the given month, any other in the month before, with January
    // wrapping to December: month 1 of "2025" gives "15 ARALIK 2024 / 14 OCAK 2025".
    const int first = contract ? month : (month == 1 ? 12 : month - 1);
    const int second = first == 12 ? 1 : first + 1;
    if (first == 12) {
        const int y = year.toInt() - (contract ? 0 : 1);
        return QStringLiteral("15 %1 %2 / 14 %3 %4").arg(monthName(first)).arg(y).arg(monthName(second)).arg(y + 1);
    }
    return QStringLiteral("15 %1 / 14 %2 %3").arg(monthName(first), monthName(second), year);
}

DateParts TARIHBUL(const QDate& date)
{
    DateParts p;
    p.gun = date.day();
    p.gunadi = weekdayName(date);
    p.ayadi = monthName(date.month());
    p.yil = date.year();
    p.ay = date.month();
    p.donem = halfYear(date.month());
    return p;
}

QString dateCaption(const DateParts& p)
{
    // No space separates month and year: 5 March 2025 gives "5-MART2025 ÇARŞAMBA".
    return QString::number(p.gun) + QLatin1Char('-') + p.ayadi + QString::number(p.yil) + QLatin1Char(' ') + p.gunadi;
}

bool workingYearAccepted(const QString& text, const QDate& today)
{
    if (text.size() != 4)
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    // Four digits each, so the text comparison orders like the numbers.
    return text >= QLatin1String("1999") && text <= QString::number(today.year() + 1);
}

} // namespace services
