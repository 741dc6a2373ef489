#pragma once
// TARIHBUL and the working-year rules: Turkish month and weekday names, the half-year DONEM.
#include <QDate>
#include <QString>

namespace services {

struct DateParts {
    int gun = 0;
    QString gunadi; // "PAZAR" .. "CUMARTESİ"
    QString ayadi; // "OCAK" .. "ARALIK"
    int yil = 0;
    int ay = 0;
    QString donem; // "1" for January to June, "2" for July to December
};

QString monthName(int month); // 1..12, capitals
QString weekdayName(const QDate& date); // capitals
QString halfYear(int month);

DateParts TARIHBUL(const QDate& date);

// The monthly screen's pay period: contract staff are paid for the month ahead ("15 MART / 14 NİSAN 2026"),
// the others for the month behind; a period across the new year names both years.
QString payPeriodText(const QString& year, int month, bool contract);

// The status-bar date: "5-MART2024 SALI".
QString dateCaption(const DateParts& parts);

// The working-year dialog accepts four characters from "1999" up to the year after `today`.
bool workingYearAccepted(const QString& text, const QDate& today);

} // namespace services
