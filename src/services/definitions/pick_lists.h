#pragma once
// The code lists of the payroll screens' choices: active units, positions, unions, pension companies.
#include "db/reference_rows.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

using CodeName = db::CodeName;

struct PickLists {
    std::vector<CodeName> units; // active worker units, by name
    std::vector<CodeName> positions;
    std::vector<CodeName> unions; // TUR 'I'
    std::vector<CodeName> pensionCompanies;
};

// Stops at the first list that cannot be read: `error` then holds the reason and the lists after it stay
// empty.
PickLists loadPickLists(const QSqlDatabase& database, QString* error = nullptr);

} // namespace services
