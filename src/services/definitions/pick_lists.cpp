/*
 * Reads the lists in a fixed order through one reference-row reader with a shared db::Error, so
 * the first failed read skips every list after it.
 */
#include "services/definitions/pick_lists.h"

namespace services {

PickLists loadPickLists(const QSqlDatabase& database, QString* error)
{
    const db::ReferenceRows rows(database);
    PickLists p;
    db::Error failure;
    p.units = rows.activeUnits(failure);
    if (failure.ok())
        p.positions = rows.positions(failure);
    if (failure.ok())
        p.unions = rows.workerUnions(failure);
    if (failure.ok())
        p.pensionCompanies = rows.pensionCompanies(failure);
    if (!failure.ok() && error)
        *error = failure.text();
    return p;
}

} // namespace services
