#pragma once
// ISCBORBIL, a worker's payroll parameters per unit, with IODEME, the garnishment payments that the run
// records beside the balances it lowers.
#include "core/money.h"
#include "db/error.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

namespace db {

class WorkerRows {
public:
    explicit WorkerRows(QSqlDatabase database);

    // The whole row of a worker in a unit by column name; empty with `error` unset when there is none.
    QVariantMap load(int pkayno, int bkod, Error& error) const;
    // Sets the given columns of the row; `found` tells whether the row exists.
    Error update(int pkayno, int bkod, const QVariantMap& columns, bool& found);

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
