#pragma once
// "BORDRO KESİNTİLERİ" (TFRMKES): the special deductions KES1..KES5 of a unit's workers, read only, with
// the column titles of the active deductions (KESBASLIK) and the totals (ALTTOPLAM).
#include "core/money.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace services {

struct DeductionOverviewRow {
    int pkayno = 0;
    QString adsoy, ssn;
    std::array<core::Money, 5> kes {};
    core::Money total;
};

struct DeductionOverview {
    QString error;
    std::array<bool, 5> shown {}; // ISCKES AKTIF "E"
    std::array<QString, 5> titles; // KESADI, else "Özel Kes. h"
    std::vector<DeductionOverviewRow> rows;
    std::array<core::Money, 5> totals {};
    core::Money total;
};

DeductionOverview unitDeductionOverview(const QSqlDatabase& database, int bkod);

// A footer amount: "#,0.00" right-aligned in 15 characters.
QString footerText(core::Money amount);

} // namespace services
