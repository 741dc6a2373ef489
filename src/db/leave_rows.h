#pragma once
// IZIN, a worker's leave records, and IZINMIKTAR, the yearly leave entitlements: the leave screen's
// records and balance, the bulk entitlement, the opening of a new leave year, and what leave pay reads of
// the worker's last monthly payroll.
#include "core/money.h"
#include "db/error.h"
#include "engine/rate.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <map>
#include <vector>

namespace db {

struct LeaveRow {
    int pkayno = 0;
    int harno = 0; // from GEN_HARNO
    int itur = 0; // 1 annual, 2 sick, 3 excuse, 4 unpaid; 0 none chosen
    QDate bastar, bittar; // first and last day
    double miktar = 0; // days; halves allowed
    QDate otar; // approval date
    QString osay; // approval number
    QString adres, note, tel; // "NOT" is the note
    QString yet, unv, yet1, unv1; // approving officer, and the unit's officer, with their titles
};

// The sums of the leave balance of one worker and year Y.
struct LeaveSums {
    double entitledBefore = 0; // GUN of the years before Y
    double usedBefore = 0; // leave that ended before 1 January of Y
    double entitled = 0; // GUN of Y
    double used = 0; // leave that ends within Y
};

struct UnitWorker {
    int pkayno = 0;
    QString adsoy;
    QString emsno;
};

struct EntitlementRow {
    int pkayno = 0;
    QString yil;
    int gun = 0;
    int devir = 0;
    bool hasDevir = false;
    QString adsoy;
};

// What leave pay takes from the worker's latest salary row.
struct LastSalary {
    bool found = false;
    QString yil;
    int ay = 0;
    core::Money yevmiye;
    engine::Rate gvor; // the rate reached, in percent as stored
    core::Money sskmatrah;
};

class LeaveRows {
public:
    explicit LeaveRows(QSqlDatabase database);

    Error ofWorker(int pkayno, std::vector<LeaveRow>& rows) const; // by start date
    Error find(int harno, LeaveRow& row, bool& found) const;
    // The worker's name and EMSNO, for the leave form.
    Error person(int pkayno, UnitWorker& worker, bool& found) const;
    Error insert(LeaveRow& row); // fills HARNO
    Error update(const LeaveRow& row, bool& found);
    Error remove(int pkayno, int harno, bool& found);
    Error sums(int pkayno, int year, LeaveSums& sums) const;

    // The unit's active workers (MDUR "E") by name.
    Error unitWorkers(int bkod, std::vector<UnitWorker>& workers) const;
    // Sets GUN of year `year` for each worker: an update where the row is there, else an insert. Call
    // inside a unit of work; `failed` names the worker whose write failed.
    Error setEntitlement(const std::vector<int>& pkaynos, const QString& year, int gun, int& inserted, int& updated,
        int& failed);
    // Opens year `year` for every worker of unit `bkod` (passive ones too) who has no row for it: GUN `gun`
    // and DEVIR = the entitlement of `previous` (GUN + DEVIR, a missing DEVIR counting 0) less the leave
    // that started in `previous`. A constant number of statements whatever the number of workers. Call
    // inside a unit of work; `failed` names the worker whose insert failed.
    Error openYear(int bkod, int year, int previous, int gun, int& inserted, int& failed);

    // The entitlements of a year, of one unit's workers (0: every worker), by name.
    Error entitlements(const QString& year, int bkod, std::vector<EntitlementRow>& rows) const;
    // The years of stored payrolls, newest first.
    Error payrollYears(std::vector<QString>& years) const;

    Error lastSalary(int pkayno, LastSalary& salary) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
