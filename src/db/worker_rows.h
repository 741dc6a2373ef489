#pragma once
// ISCBORBIL, a worker's payroll parameters per unit, with IODEME, the garnishment payments that the run
// records beside the balances it lowers.
#include "core/money.h"
#include "db/error.h"

#include <QHash>
#include <optional>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <vector>

namespace db {

// One line of a unit's worker list: the unit row joined with the registry person and the unit.
struct WorkerListRow {
    QString pkod, adsoy, tckno, ssn, ksn, birim;
    int bkod = 0;
    int pkayno = 0;
};

// The registry data shown beside a worker's parameters.
struct WorkerPersonRow {
    int pkayno = 0;
    QString adi, soyadi, tckno, ssn, baba, ksn;
    QString adsoy() const { return adi + QLatin1Char(' ') + soyadi; }
};

class WorkerRows {
public:
    explicit WorkerRows(QSqlDatabase database);

    // The whole row of a worker in a unit by column name; empty with `error` unset when there is none.
    QVariantMap load(int pkayno, int bkod, Error& error) const;
    // Sets the given columns of the row; `found` tells whether the row exists.
    Error update(int pkayno, int bkod, const QVariantMap& columns, bool& found);
    // A new row with the given columns besides the key (names checked by the caller).
    Error insert(int pkayno, int bkod, const QVariantMap& columns);
    Error remove(int pkayno, int bkod, bool& found);
    // The row goes to another unit with everything it holds.
    Error move(int pkayno, int bkod, int toBkod, bool& found);

    // The unit's workers; passive ones (MDUR other than "E") only when asked. Sorted by the code's number
    // without casting it, so that no stored code can break the list, or by name.
    std::vector<WorkerListRow> list(int bkod, bool passive, bool byName, Error& error) const;
    std::optional<WorkerPersonRow> person(int pkayno, Error& error) const;
    // The name of a worker unit (BIRIM TUR 'I'); empty when there is none.
    QString unitName(int bkod, Error& error) const;
    // Whether the unit is a worker unit of the normal staff kind (MTUR "N"); `found` when it exists.
    bool normalStaffUnit(int bkod, bool& found, Error& error) const;
    // The contract wage of a position (POZISYON.SOZUCRT); zero when there is none.
    core::Money contractWage(int ukod, Error& error) const;
    // The sum of the monthly instalments of the worker's open garnishment orders.
    core::Money openInstalments(int pkayno, Error& error) const;

    // The active rows (MDUR other than "H") of a unit with the name, the position name and the editable
    // columns of the grids, ordered by code.
    std::vector<QVariantMap> gridRows(int bkod, const QStringList& columns, Error& error) const;

    // The position and union names of a worker's unit row; both empty when there is no such row.
    std::pair<QString, QString> positionAndUnion(int pkayno, int bkod, Error& error) const;

    // What the monthly run leaves behind: garnishment and service-debt balances, the month's payment.
    Error setGarnishmentBalance(int pkayno, core::Money icra);
    Error setServiceDebtBalance(int pkayno, core::Money hizbor);
    Error replaceGarnishmentPayment(int pkayno, int harno, int month, const QString& year, core::Money amount);

    // The net contract wage of every worker paid by it (BRUTNET "E"), by unit and worker.
    QHash<qint64, core::Money> netContractWages(Error& error) const;
    Error setDailyWage(int pkayno, int bkod, core::Money yevmiye);

private:
    Error run(QSqlQuery& query, const char* sql, const QVariantList& values);
    QSqlDatabase m_db;
    QSqlQuery m_icra, m_hizbor, m_payDelete, m_payInsert, m_wage;
};

} // namespace db
