#pragma once
// The education aid's grid (TFRMYRDMBOR) as a record source: a unit's month as stored, one row per
// worker with the children counted by level, the hand amount and the stored payroll's gross, income,
// deductions and net. A save goes through saveEducationCounts: the voucher lock, all rows or none, the audit row.
#include "services/special/education.h"
#include "services/special/special_entry_sources.h"

namespace services {

// BKOD, PKAYNO, PKOD, ADSOY, ILKOKUL, ORTAOKUL, LISE, UNIVERSITE (int), TUTAR (the hand amount as typed,
// "" for none), BRUT (the aid's gross), GELTOP (with what the employer adds), KESINTI, NET (money, as last
// computed and stored; NET is GELTOP less KESINTI).
class EducationCountsSource final : public SpecialEntrySource {
public:
    explicit EducationCountsSource(QSqlDatabase database);
    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;
    db::Error save(RecordChanges& changes) override;
};

} // namespace services
