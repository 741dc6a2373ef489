#pragma once
// The yearly lists beside the tax bases: one worker's deductions of the working year (TFRMKES1) and the
// insured persons of the registry (TFRMSPLST).
#include "db/tax_base_rows.h"

namespace services {

struct DeductionSummary {
    std::array<QString, 5> titles; // the standing deductions by HARNO: column n is KESn
    db::DeductionHeader header; // "Adı Soyadı", "Sig. Sicil Numarası", "Görev Ünvanı"
    std::vector<db::DeductionMonth> rows;
    std::array<core::Money, 5> totals {};
    core::Money icraTotal;
    QString error;
};

// The worker's rows of the year in the unit; an unknown worker is an error.
DeductionSummary deductionSummary(const QSqlDatabase& database, const QString& year, int unit, int pkayno);

struct InsuredList {
    std::vector<db::InsuredPerson> people; // one line per person
    QString error;
};

// Every person of the registry; workers only for institution kind "K".
InsuredList insuredList(const QSqlDatabase& database, bool workersOnly);
// "Sigorta Türü": "Normal", "Aday,Çırak,Öğrenci", "İş Kazası,Analık,Hastalık" for "1", "2", "3".
QString insuranceKindText(const QString& code);

} // namespace services
