#pragma once
// The minimum-living-allowance list (TFRMASGIND): the workers whose salary of the month paid the
// allowance, the base and rate their family data stands for, and the allowance of each month of the
// year so far. It writes nothing and reads with a fixed number of queries.
#include "core/money.h"
#include "engine/rate.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace services {

struct AllowanceRow {
    int bkod = 0, pkayno = 0;
    QString pkod, name, unitName;
    QString mhali, esi; // as stored in the month's row
    int coc1 = 0, coc2 = 0, digcoc = 0;
    core::Money viade; // "Aylık Tutar"
    engine::Rate rate; // "İndirim Oranı"
    core::Money monthlyBase; // ASGINDMAT of the month's family data
    core::Money yearlyBase; // "Esas Tutar": the monthly base x 12
    core::Money yearlyAllowance; // "İndirim Tutarı": VIADE x 12
    std::array<core::Money, 12> months {}; // the allowance of each month; later months 0
    core::Money paid() const; // the months' sum: the allowance the worker benefited from
};

struct AllowanceList {
    QString year;
    int month = 0;
    int unit = 0; // 0 "Tümü"
    core::Money yearlyMinimumWage; // "Yıllık Asgari Ücret": ASUCR x 12
    std::vector<AllowanceRow> rows;
    QString error; // the program's message; no rows when set
    int queries = 0; // statements run; independent of the number of rows
};

AllowanceList allowanceList(const QSqlDatabase& database, const QString& year, int month, int unit);

} // namespace services
