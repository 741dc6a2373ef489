#pragma once
// The entry grids of the special payrolls as record sources: the overtime hours of a unit's month
// (TFRMFMBIL) and the bonus days and deductions of a month (TFRMIKRAM). A save goes through the entry
// service: the voucher lock, all rows or none, and the audit row in the same unit of work.
#include "services/shell/record_source.h"
#include "services/special/special_entries.h"

namespace services {

class SpecialEntrySource : public RecordSource {
public:
    // What the grid shows: the unit (0: every unit, bonus only), the month and the order.
    void setScope(int bkod, const QString& year, int month, db::RowOrder order);
    // The audit hook and the unit's text written with a save.
    void setEntryOptions(EntryOptions options) { m_options = std::move(options); }

    int unit() const { return m_bkod; }
    const QString& year() const { return m_year; }
    int month() const { return m_month; }
    // The service's outcome of the last save; a refusal (voucher, lock) is not a database failure.
    const SpecialOutcome& lastSave() const { return m_lastSave; }

protected:
    explicit SpecialEntrySource(QSqlDatabase database);
    db::Error failureOf(const SpecialOutcome& outcome);

    QSqlDatabase m_db;
    int m_bkod = 0;
    QString m_year;
    int m_month = 0;
    db::RowOrder m_order = db::RowOrder::Code;
    EntryOptions m_options;
    SpecialOutcome m_lastSave;
};

// ISCFMES rows: PKAYNO, PKOD, SSN, ADSOY, YEVMIYE (money), FMGUN, FMCT, FMPZ, FMBY.
class OvertimeHoursSource final : public SpecialEntrySource {
public:
    explicit OvertimeHoursSource(QSqlDatabase database);
    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;
    db::Error save(RecordChanges& changes) override;
};

// Bonus rows (TUR "3"): BKOD, PKAYNO, PKOD, SSN, ADSOY, YEVMIYE, CG, KES1 (money).
class BonusDaysSource final : public SpecialEntrySource {
public:
    explicit BonusDaysSource(QSqlDatabase database);
    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;
    // Rows of several units (under "Birim Seç") are saved unit by unit inside one unit of work.
    db::Error save(RecordChanges& changes) override;
};

} // namespace services
