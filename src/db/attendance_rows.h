#pragma once
// The month's day counts of ISCBORBIL as the attendance sheet and its bulk transfer write them: SG, CG,
// YG, EGUNNDN and the per-worker days KG1..KG10 of the daily earning slots.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <map>
#include <vector>

namespace db {

inline constexpr int kDaySlots = 10; // KG1..KG10

// An extra earning slot counted by the worker's own days (ISCHESTUR HNO > 4, DUR 'V', AG 'G', GT 'D'):
// its days are KG(HNO - 4).
struct DaySlot {
    int hno = 0;
    QString name;
    int kg() const { return hno - 4; }
};

struct AttendanceRow {
    int pkayno = 0;
    int bkod = 0;
    QString adsoy, pozisyon;
    core::Money yevmiye;
    core::Money sg, cg, yg; // days, four decimals
    QString egunndn;
    QDate ictar;
    QString ciksndn;
    std::array<int, kDaySlots> kg {};
};

// What one bulk transfer writes into every row it reaches; EGUNNDN is cleared.
struct AttendanceValues {
    core::Money sg, cg, yg;
    std::map<int, int> kg; // slot n (1..10) -> days; only these KG columns are written
};

class AttendanceRows {
public:
    explicit AttendanceRows(QSqlDatabase database);

    // The qualifying slots of either staff kind, one per HNO (the normal kind's name first).
    Error daySlots(std::vector<DaySlot>& found) const;
    // The rows with MDUR other than "H", of one unit or (bkod 0) of every unit, by name.
    Error sheet(int bkod, std::vector<AttendanceRow>& rows) const;
    // Writes the row's day columns; `found` false when the row is gone.
    Error update(const AttendanceRow& row, bool& found);
    // The transfer in one statement over the rows the sheet lists (bkod 0: every unit); `rows` set.
    // Inside the caller's unit of work.
    Error transfer(int bkod, const AttendanceValues& values, int& rows);
    // The same, row by row in the sheet's order, stopping at the first row that fails: its worker and
    // unit. Used to name the row a failed transfer stumbled on; the caller rolls it back.
    Error transferRowByRow(int bkod, const AttendanceValues& values, int& pkayno, int& failedBkod);
    // Writes the given columns of one row (names from the fixed list of the sheet); `found` false when
    // there is no such row.
    Error updateColumns(int pkayno, int bkod, const std::map<QString, QVariant>& columns, bool& found);

    // How many statements this object ran.
    int statements() const { return m_statements; }

    // The writable columns of a row, the only names updateColumns takes.
    static const std::vector<QString>& dayColumns();

private:
    QSqlDatabase m_db;
    int m_statements = 0;
};

} // namespace db
