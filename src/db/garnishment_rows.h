#pragma once
// ICRA, the garnishment orders served on a worker, their totals, and the garnishment amount ICRA of the
// worker's unit rows.
#include "db/instalment_rows.h"

namespace db {

using GarnishmentRow = InstalmentItem;

class GarnishmentRows : public InstalmentItemRows {
public:
    explicit GarnishmentRows(QSqlDatabase database);

    // The worker's orders, the completed ones only when `all` is set.
    Error ofWorker(int pkayno, bool all, std::vector<GarnishmentRow>& rows) const;
    // The instalments of the worker's open orders together.
    Error openInstalments(int pkayno, core::Money& sum) const;
    // ICRA of the worker's unit rows, lowest unit first; `found` false without a unit row.
    Error standingAmount(int pkayno, core::Money& icra, bool& found) const;
    // Sets ICRA in every unit row of the worker; `rows` the number changed.
    Error setStandingAmount(int pkayno, core::Money icra, int& rows);
};

} // namespace db
