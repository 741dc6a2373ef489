#pragma once
// The overtime, bonus and education-aid printouts: the lists with the grid's columns, totals and
// signatures (TQRFMESBOR, TQRIKRBOR, TQRYRDMBOR; the year's overtime list), and the per-worker slips
// (TQRFMESBOR1, TQRIKRBOR1 and the education aid's).
// Their rows come from a computed special payroll, the same rows the screens show.
#include "reports/payroll/payroll_print.h"
#include "services/special/special_payroll.h"

#include <memory>

namespace reports {

// The listed rows as report rows named by their ISCMAAS columns, with ADSOY, SSN, TCKNO, BIRIM and AYADI;
// the education aid's also with the children by level (ILKOKUL, ORTAOKUL, LISE, UNIVERSITE), each
// level's amount (ILKOKULTUT, ...; zero when a hand amount replaces them) and the hand amount (ELTUTAR,
// empty when none).
RowSet specialRows(const services::SpecialPayroll& payroll, int onlyWorker = 0);

struct SpecialPrint {
    RowSet rows;
    services::SpecialKind kind = services::SpecialKind::Overtime;
    QString year;
    int month = 0; // 0: the year's list
    UnitHeader unit; // bkod 0: every unit
    QString title; // the bonus list's title box; empty for the default
};

// "İŞÇİ İKRAMİYE BORDROSU" / "FAZLA MESAİ BORDROSU" / "EĞİTİM YARDIMI BORDROSU".
QString defaultSpecialTitle(services::SpecialKind kind);

std::unique_ptr<Report> makeOvertimeList(const SpecialPrint& print);
std::unique_ptr<Report> makeOvertimeYearList(const SpecialPrint& print);
std::unique_ptr<Report> makeBonusList(const SpecialPrint& print);
std::unique_ptr<Report> makeEducationList(const SpecialPrint& print);
std::unique_ptr<Report> makeSpecialSlips(const SpecialPrint& print);

} // namespace reports
