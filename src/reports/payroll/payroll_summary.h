#pragma once
// The payroll summary (TFRMMICMAL) of one payroll kind for one unit or for all units, and its printouts
// TQRICMAL and TQRICMAL1. The screen and the printouts show the same list of places.
#include "reports/payroll/payroll_print.h"

#include <memory>

namespace reports {

inline constexpr char kBothStaffKinds = 'T';

struct SummaryRequest {
    int mode = 1; // 1 salary, 2 difference, 3 bonus, 4 overtime, 5 education aid
    QString year;
    int month = 0;
    int unit = 0; // 0: "Tümü"
    char staffKind = 'N'; // with "Tümü": 'N' "Normal İşçi", 'S' "Sözleşmeli", kBothStaffKinds both
    QString monthText; // "DÖNEM" as the opening screen passed it
};

// One place of the summary: its group, caption and shown value.
struct SummaryPlace {
    QString group, caption, value;
};

struct SummaryFigures {
    SummaryRequest request;
    QString caption; // "MAAŞ İCMALİ", "İKRAMİYE İCMALİ", "FAZLA MESAİ İCMALİ"
    QString unitText; // the unit's name; for every unit "TÜMÜ" with the staff kind summed
    int headCount = 0;
    QHash<QString, core::Money> sums;
    core::Money sg, cg, yg;
    PeriodRates rates;
    std::array<QString, 10> earningNames;
    std::array<QString, 5> deductionNames;
    std::vector<std::pair<QString, core::Money>> unions; // at most six
    bool deductedTaxes = false; // PTANIM.ASUCISTISNA "E"
    core::Money sum(const QString& name) const { return sums.value(name); }
};

QString summaryCaption(int mode);
// The summary's unit choices after "Tümü": active worker units (name, BKOD) by code.
std::vector<std::pair<QString, int>> summaryUnits(const QSqlDatabase& database, QString* error);
SummaryFigures computeSummary(const QSqlDatabase& database, const SummaryRequest& request, QString* error);
// The places in the order the screen and the printouts show them.
std::vector<SummaryPlace> summaryPlaces(const SummaryFigures& figures);
// TQRICMAL1 in mode 4, TQRICMAL otherwise.
std::unique_ptr<Report> makeSummaryReport(const SummaryFigures& figures);

} // namespace reports
