#pragma once
// A worker's income-tax bases of a year from ISCMAAS, the base-only rows and corrections, and the
// yearly lists beside them: a worker's deductions of the year and the insured persons of the registry.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <array>
#include <optional>
#include <vector>

namespace db {

struct BaseWorker {
    int pkayno = 0;
    QString pkod, name;
};

// The bases of one month and kind, summed over the units.
struct MonthBase {
    int month = 0;
    QString kind;
    core::Money gvmat, gvmat1;
};

struct StoredBase {
    core::Money gvmat, gvmat1;
};

// A row's key: unit, worker, kind, year, month.
struct BaseKey {
    int bkod = 0;
    int pkayno = 0;
    QString kind;
    QString year;
    int month = 0;
};

struct DeductionMonth {
    int month = 0;
    QString kind;
    std::array<core::Money, 5> kes {};
    core::Money icra;
};

struct DeductionHeader {
    bool found = false;
    QString name, ssn, position;
};

struct InsuredPerson {
    int pkayno = 0;
    QString name, ssn, sex, insuranceKind;
    QDate started, left, seniorityDate;
    double seniority = 0;
};

class TaxBaseRows {
public:
    explicit TaxBaseRows(QSqlDatabase database);

    // The unit's workers with an active payroll record, by personnel code.
    std::vector<BaseWorker> activeWorkers(int unit, Error& error) const;
    // The worker's active record in the unit; nothing when he has none.
    std::optional<BaseWorker> activeWorker(int unit, int pkayno, Error& error) const;
    std::vector<MonthBase> bases(const QString& year, int pkayno, Error& error) const;
    core::Money total(const QString& year, int pkayno, Error& error) const;
    // The row of the key itself (one unit); nothing when it is not stored.
    std::optional<StoredBase> row(const BaseKey& key, Error& error) const;
    Error insertBaseOnly(const BaseKey& key, const QString& pkod, core::Money gvmat, core::Money gvmat1);
    // Rows changed: 1, or 0 when the key names no row.
    int correct(const BaseKey& key, core::Money gvmat, core::Money gvmat1, Error& error);

    // The names of the standing deductions by HARNO 1..5 (empty where none is defined).
    std::array<QString, 5> deductionNames(Error& error) const;
    DeductionHeader deductionHeader(int unit, int pkayno, Error& error) const;
    std::vector<DeductionMonth> deductions(const QString& year, int unit, int pkayno, Error& error) const;

    // Every person of the registry with his seniority, one line per person; workers only when asked.
    std::vector<InsuredPerson> insured(bool workersOnly, Error& error) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
