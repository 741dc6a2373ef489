#pragma once
// What a payroll run reads besides the rates: the institution's switches (PTANIM), earning types
// (ISCHESTUR), deduction slots (ISCKES), unions (SENDIKA), the worker list (ISCBORBIL with SICIL and
// BIRIM), the month's overtime hours (ISCFMES), the year's sums and the open orders (ICRA, HIZBOR).
// Each read fills the engine's own structures; amounts become Money here and nowhere above.
#include "db/error.h"
#include "db/payroll_rows.h"
#include "engine/earning_types.h"
#include "engine/institution.h"
#include "engine/month_inputs.h"
#include "engine/worker.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace db {

// One row of the worker list: the worker's registry and unit values and the engine's inputs.
struct PayrollWorker {
    int pkayno = 0;
    int bkod = 0;
    int pk = 0; // personnel code as a number
    QString pkod; // as stored
    QString adsoy, tckno, ssn, birim;
    engine::Unit unit;
    engine::Worker worker;
    // Copied into the payroll row as they are.
    int ukod = 0, senkod = 0, beskod = 0;
    double kidem = 0, egun = 0, sakor = 0;
    QString egunndn, durum, mhali, esi;
    bool sigdestek = false;
};

// An active earning type (HNO 1..14) of one staff kind, with its name.
struct EarningTypeRow {
    int hno = 0;
    bool normal = true; // PTUR "N"; otherwise the contract set
    engine::EarningType type;
    QString name;
};

// Which of the five deduction slots are active, and their names.
struct DeductionSlots {
    std::array<bool, 5> active {};
    std::array<QString, 5> names;
};

class PayrollInputRows {
public:
    explicit PayrollInputRows(QSqlDatabase database);

    // How many statements the reads ran so far.
    int statements() const { return m_statements; }

    engine::InstitutionSwitches institution(Error& error);
    std::vector<EarningTypeRow> earningTypes(Error& error);
    DeductionSlots deductionSlots(Error& error);
    QHash<int, engine::UnionRow> unions(Error& error);

    // The active workers of the scope's units (year, month and kind are not used), in the unit's order and
    // then `order`; only the worker `pkayno` when it is set.
    std::vector<PayrollWorker> workers(const PayrollScope& scope, RowOrder order, Error& error, int pkayno = 0);
    // The statement that reads the worker list's columns of the scope, unordered, and its values: what a
    // bare read of the same rows runs.
    static QString workerListQuery(const PayrollScope& scope, QVariantList& values);

    // Overtime hours entered for the month, by unit and worker.
    QHash<qint64, engine::OvertimeHours> overtime(const QString& year, int month, Error& error);
    // Sums of the working year before the month's salary, by worker; the service-debt deductions since the
    // month of the earliest running item's start.
    QHash<int, engine::YearToDate> yearToDate(const QString& year, int month, Error& error);
    // Open garnishment orders by worker, lowest number first, with what earlier periods deducted; only the
    // worker `pkayno` when it is set.
    QHash<int, std::vector<engine::GarnishmentOrder>> garnishments(const QString& year, int month, Error& error, int pkayno = 0);
    // Open service-debt orders by worker.
    QHash<int, std::vector<engine::ServiceDebtOrder>> serviceDebts(Error& error);

private:
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values, Error& error);
    QSqlDatabase m_db;
    int m_statements = 0;
};

} // namespace db
