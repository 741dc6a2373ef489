#pragma once
// The reads of one worker's overview (screen TFRMPERDETAY, `worker detail`): the registry record, the
// unit rows with their unit and position names and every stored payroll row.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct WorkerIdentity {
    int pkayno = 0;
    QString tckno, adi, soyadi, baba, ana, dyer, cins, ssn;
    QDate dtar, igtar, ictar;
};

struct WorkerUnitRow {
    int bkod = 0;
    QString birim; // unit name, empty when the unit is gone
    QString pkod;
    int ukod = 0;
    QString pozisyon;
    core::Money yevmiye;
    double kidem = 0; // years, as stored
    QString mdur; // "E" active, other passive
};

// One stored payroll row (ISCMAAS) of the worker, with the employer's shares as the writer stored them.
struct WorkerPayrollRow {
    int bkod = 0;
    QString yil;
    int ay = 0;
    QString tur;
    core::Money geltop, kestop, net, sighd, issizd;
};

// `found` false when SICIL has no such record.
Error workerIdentity(const QSqlDatabase& database, int pkayno, WorkerIdentity& identity, bool& found);
// By unit code.
Error workerUnitRows(const QSqlDatabase& database, int pkayno, std::vector<WorkerUnitRow>& rows);
// Latest month first, then kind and unit.
Error workerPayrollRows(const QSqlDatabase& database, int pkayno, std::vector<WorkerPayrollRow>& rows);

} // namespace db
