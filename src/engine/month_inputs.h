#pragma once
// What the month brings besides the worker's standing parameters: overtime hours, the union, the sums
// of the year so far and the open garnishment and service-debt orders.
#include "core/money.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

using core::Money;

// ISCFMES row of the worker, month and unit.
struct OvertimeHours {
    Money weekday; // FMGUN
    Money saturday; // FMCT
    Money sunday; // FMPZ
    Money holiday; // FMBY
};

// SENDIKA row (TUR = 'I') of the worker's union.
struct UnionRow {
    long double orn = 0; // dues rate in percent, taken as a whole number
    char htur = 'N'; // 'N' normal, 'S' contracted
    char hesap = 'A'; // 'A' monthly, 'G' daily
    std::string name;
};

// An open garnishment order (ICRA, DUR = 'D') with what earlier periods deducted for it
// (ISCMAAS.ICRA of the order in earlier years and earlier months of this year).
struct GarnishmentOrder {
    int harno = 0;
    Money tutar; // total debt
    Money kestut; // monthly instalment
    Money alreadyDeducted;
};

// An open service-debt order (HIZBOR, DUR = 'D').
struct ServiceDebtOrder {
    Money tutar;
    Money kestut;
};

// Sums over the worker's ISCMAAS rows of the working year: kinds other than "1" up to this month,
// kind "1" of earlier months.
struct YearToDate {
    Money topmat; // SUM(GVMAT)
    Money topmat1; // SUM(GVMAT1)
    Money serviceDebtDeducted; // SUM(HIZBOR) of earlier periods since the earliest running item's start month
};

struct MonthInputs {
    std::optional<OvertimeHours> overtime;
    std::optional<UnionRow> unionRow; // absent when the union code has no row
    YearToDate yearToDate;
    std::vector<GarnishmentOrder> garnishmentOrders;
    std::vector<ServiceDebtOrder> serviceDebtOrders;
};

} // namespace engine
