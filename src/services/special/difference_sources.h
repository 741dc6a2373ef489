#pragma once
// The difference information grid (TFRMFARKBIL) as a record source: the month's difference rows of a
// unit with their amounts; a save goes through saveDifferenceAmounts (voucher lock, all or none, audit).
#include "services/special/difference_entries.h"
#include "services/special/special_entry_sources.h"

namespace services {

// BKOD, PKAYNO, PKOD, SSN, ADSOY, CG, YG (whole days), YEVMIYE, YEMEK, KAZ1..KAZ10, KES1 (money).
class DifferenceAmountsSource final : public SpecialEntrySource {
public:
    explicit DifferenceAmountsSource(QSqlDatabase database);
    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;
    db::Error save(RecordChanges& changes) override;
};

} // namespace services
