#pragma once
// What the difference payroll ("2") reads and changes besides the writer's rows: the two monthly payroll
// rows of the unit it is made from, the unit's workers, and the amounts entered on the difference rows.
#include "db/payroll_rows.h"

#include <array>

namespace db {

// The amounts of one difference row as the information screen enters them.
struct DifferenceAmounts {
    int pkayno = 0;
    core::Money cg, yg, yevmiye, yemek;
    std::array<core::Money, 10> kaz {};
    core::Money kes1;
};

class DifferenceRows {
public:
    explicit DifferenceRows(QSqlDatabase database);

    // The unit's salary rows ("1") of two months of the year: PKAYNO, AY, YEVMIYE, YEMEK, YEMTUT,
    // KAZ1..KAZ10, KAZA1..KAZA10. One query for the whole unit.
    Table salaryRows(int bkod, const QString& year, int month1, int month2, Error& error) const;
    // The unit's workers on its list (MDUR other than "H"): PKAYNO, PKOD, SSN, ADSOY, MDUR, by code.
    Table unitWorkers(int bkod, Error& error) const;
    // The month's difference rows of a unit: BKOD, PKAYNO, PKOD, SSN, ADSOY, CG, YG, YEVMIYE, YEMEK,
    // KAZ1..KAZ10, KES1, in `order`.
    Table records(int bkod, const QString& year, int month, RowOrder order, Error& error) const;
    // Writes the entered amounts; a row that carries a voucher is not touched and counted in `booked`,
    // a row that is not there in `missing`.
    Error saveAmounts(int bkod, const QString& year, int month, const std::vector<DifferenceAmounts>& rows, int& booked, int& missing);
    // A difference row of zeros for a worker of the unit.
    Error insertZero(int bkod, int pkayno, const QString& pkod, const QString& year, int month);

private:
    QSqlDatabase m_db;
};

} // namespace db
