#pragma once
// POZISYON, the positions a worker's payroll parameters name by PKOD.
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct PositionRow {
    int pkod = 0;
    QString pozisyon;
    QString epkod;
    core::Money yevmiye;
    core::Money sozucrt; // net contract wage
};

class PositionRows {
public:
    explicit PositionRows(QSqlDatabase database);

    // Every position in the Turkish order of its name, as the definition screen lists them.
    Error all(std::vector<PositionRow>& rows) const;
    // Gives the row the next PKOD (the largest plus one) and inserts it.
    Error insert(PositionRow& row);
    // `found` is false when no row has the PKOD any more (deleted at another workstation).
    Error update(const PositionRow& row, bool& found);
    Error remove(int pkod, bool& found);

private:
    QSqlDatabase m_db;
};

} // namespace db
