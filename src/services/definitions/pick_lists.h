#pragma once
// The code lists of the payroll screens' choices: active units, positions, unions, pension companies.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

struct CodeName {
    int code = 0;
    QString name;
    QString kind; // BIRIM.MTUR for units, empty otherwise
};

struct PickLists {
    std::vector<CodeName> units; // active worker units, by name
    std::vector<CodeName> positions;
    std::vector<CodeName> unions; // TUR 'I'
    std::vector<CodeName> pensionCompanies;
};

PickLists loadPickLists(const QSqlDatabase& database);

} // namespace services
