#pragma once
// Whether the month on the monthly screen is stored, and whether what the screen computes now still
// matches what was stored. The stored rows' totals are read once (one query) and compared with the
// fresh lines in memory, so a change of any input that moves a worker's pay shows, whatever its path.
#ifndef Q_MOC_RUN
#include "db/payroll_rows.h"
#include "engine/payroll_line.h"
#include "services/payroll/payroll_inputs.h"
#endif

#include <QHash>
#include <QString>
#include <vector>

namespace services {

struct StoredMonth {
    QHash<qint64, db::StoredAmounts> rows; // by db::unitWorkerKey
    QString error;
};

// The stored rows of the selection's month (monthly salary kind).
StoredMonth readStoredMonth(const QSqlDatabase& database, const Selection& selection);

struct MonthState {
    enum class Kind { NeverStored, Stored, Changed };
    Kind kind = Kind::NeverStored;
    int differing = 0; // workers computed otherwise than stored, or listed on one side only
    int storedRows = 0;
};

// `lines` are the fresh lines of `workers`, in the same order.
MonthState compareWithStored(const StoredMonth& stored, const std::vector<WorkerEntry>& workers,
    const std::vector<engine::PayrollLine>& lines);

// "Kayıtlı", "Kayıttan sonra değişti: 3 işçi", "Kaydedilmedi".
QString monthStateText(const MonthState& state);

} // namespace services
