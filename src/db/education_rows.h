#pragma once
// The education aid's own tables: EGTTUTAR, a year's amount per school level, and ISCEGITIM, the
// children counted per worker, unit and payroll month with an optional amount entered by hand. The
// payroll rows themselves are ISCMAAS rows of kind "5", written by the payroll writer.
#include "db/payroll_rows.h"
#include "engine/education.h"

#include <QDate>
#include <optional>
#include <vector>

namespace db {

struct EducationEntry {
    int bkod = 0, pkayno = 0;
    engine::EducationCounts counts {};
    std::optional<core::Money> hand; // TUTAR; none when empty
};

struct ChildBirth {
    int pkayno = 0;
    QDate birth; // null when not given
};

class EducationRows {
public:
    explicit EducationRows(QSqlDatabase database);

    // The year's amounts; `found` false when the year has no row.
    Error amounts(const QString& year, engine::EducationAmounts& amounts, bool& found) const;
    // Every year with amounts, newest first.
    Error years(QStringList& years) const;
    // Inside the caller's unit of work.
    Error setAmounts(const QString& year, const engine::EducationAmounts& amounts);

    // The counts of the scope (one unit or, with unit 0, every unit), by unit and worker.
    Error entries(const PayrollScope& scope, std::vector<EducationEntry>& entries) const;
    // The unit's month gets exactly `entries` (inside the caller's unit of work).
    Error replaceEntries(int bkod, const QString& year, int month, const std::vector<EducationEntry>& entries);
    // The stored counts of `entries` changed; `missing` counts the entries with no stored row.
    Error updateEntries(const QString& year, int month, const std::vector<EducationEntry>& entries, int& missing);

    // The children of the unit's active workers with their birth dates.
    Error childBirths(int bkod, std::vector<ChildBirth>& births) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
