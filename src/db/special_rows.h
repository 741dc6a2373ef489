#pragma once
// What the special payrolls (overtime "4", bonus "3") read and change besides the writer's ISCMAAS rows:
// the stored rows with the registry and unit values their computation needs, the worker's other rows
// of the year and month (grouped, one query for the whole list), the overtime hours ISCFMES, and the
// hours and days entered on the special rows.
#include "db/payroll_rows.h"

namespace db {

struct HoursEntry {
    int pkayno = 0;
    int weekday = 0, saturday = 0, sunday = 0, holiday = 0; // FMGUN, FMCT, FMPZ, FMBY
};

struct BonusDaysEntry {
    int pkayno = 0;
    core::Money days; // CG
    core::Money deduction; // KES1
};

class SpecialRows {
public:
    explicit SpecialRows(QSqlDatabase database);

    // The scope's stored rows (one worker when `pkayno` is set) with the worker's name and numbers, the
    // unit's name and staff kind and the worker's ISSIG, SAKDER and KISZAMAN in that unit.
    Table rows(const PayrollScope& scope, RowOrder order, int pkayno, Error& error) const;
    // The same rows for a whole year (month 0: every month), each with its month.
    Table yearRows(const PayrollScope& scope, RowOrder order, int pkayno, Error& error) const;
    // Per worker of the scope: CUMGV, the year's income-tax base before the scope's month and kind (other
    // kinds up to the month, the same kind before it, all units), and CUMGV1, the exemption base of the
    // salary rows of earlier months.
    Table priorBases(const PayrollScope& scope, Error& error) const;
    // Every row of the scope's workers in the scope's month and in `insuranceMonth`, all units and kinds:
    // PKAYNO, BKOD, TUR, AY and the insured base, taxes and exemptions.
    Table monthRows(const PayrollScope& scope, int insuranceMonth, Error& error) const;
    // PTANIM: FMSSKMAT and IKRSSKMAT.
    std::pair<QString, QString> insuranceDefaults(Error& error) const;
    // PTANIM.FARKSSKMAT: the difference payroll's default of the insurance switch.
    QString differenceInsuranceDefault(Error& error) const;

    // ISCFMES of a unit and month, with the worker's code, current wage and name.
    Table hours(int bkod, const QString& year, int month, RowOrder order, Error& error) const;
    // Replaces the month's hour rows by one empty row per active worker of the unit.
    Error renewHours(int bkod, const QString& year, int month, int& created);
    // Writes the hours of listed rows.
    Error saveHours(int bkod, const QString& year, int month, const std::vector<HoursEntry>& entries);
    // Active workers of a unit: PKOD, PKAYNO, YEVMIYE.
    Table activeWorkers(int bkod, Error& error) const;
    // CG and KES1 of stored bonus rows; a row that carries a voucher is not touched and counted in `booked`.
    Error saveBonusDays(int bkod, const QString& year, int month, const std::vector<BonusDaysEntry>& entries, int& booked);

private:
    QSqlDatabase m_db;
};

} // namespace db
