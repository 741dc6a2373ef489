#pragma once
// ISCHESTUR, the earning types of each staff kind (four general lines and the ten slots), and ISCKES, the
// names of the five standing deductions.
#include "core/money.h"
#include "db/error.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace db {

struct EarningTypeDefinition {
    int hno = 0;
    QString ptur; // "N" normal, "S" contract staff
    QString kod; // "G" general line, "K" slot
    QString adi;
    QString dur, tur, ag, gt, gv, dv, sig, ind;
    core::Money kaz1; // the fixed amount, or the daily-wage percentage of an hourly slot
};

struct DeductionNameRow {
    int harno = 0;
    QString kesadi;
    core::Money tutar;
    QString aktif;
    QString tumper;
};

inline constexpr int kEarningSlots = 10;

class EarningTypeRows {
public:
    explicit EarningTypeRows(QSqlDatabase database);

    // The rows of a staff kind in line order; `kod` "G" or "K" narrows them, empty gives all fourteen.
    Error list(const QString& ptur, const QString& kod, std::vector<EarningTypeDefinition>& rows) const;
    Error find(int hno, const QString& ptur, EarningTypeDefinition& row, bool& found) const;
    Error update(const EarningTypeDefinition& row, bool& found);
    // The fourteen lines a new database starts with, for one staff kind, inside the caller's transaction.
    Error insertDefaults(const QString& ptur);
    // Whether a type of either staff kind bears this name, compared in Turkish capitals.
    Error nameExists(const QString& name, bool& exists) const;

    // For each slot, whether a payroll record of `year` of a unit of kind `mtur` carries an amount in it:
    // one pass over the year's records.
    Error usedSlots(const QString& year, const QString& mtur, std::array<bool, kEarningSlots>& used) const;
    // Switches slot n on for every worker of an active contract unit.
    Error switchSlotOnForContractUnits(int slot);

    Error deductionNames(std::vector<DeductionNameRow>& rows) const;
    Error insertDeductionName(const DeductionNameRow& row);
    Error updateDeductionName(int harnoBefore, const DeductionNameRow& row, bool& found);

private:
    QSqlDatabase m_db;
};

// The slot columns by slot number 1..10; the number is checked, a column name never comes from text.
QString slotAmountColumn(int slot); // KAZn of ISCMAAS
QString slotSwitchColumn(int slot); // KAZSn of ISCBORBIL

} // namespace db
