#include "services/payroll/single_worker.h"

#include <QSqlQuery>

namespace services {

void readWorkerIdentity(const QSqlDatabase& database, int pkayno, int bkod, QString& position, QString& unionName)
{
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT P.POZISYON, SN.SENDIKA FROM ISCBORBIL B LEFT JOIN POZISYON P ON (P.PKOD=B.UKOD) "
                             "LEFT JOIN SENDIKA SN ON (SN.SENKOD=B.SENKOD) WHERE B.PKAYNO=? AND B.BKOD=?"));
    q.bindValue(0, pkayno);
    q.bindValue(1, bkod);
    if (q.exec() && q.next()) {
        position = q.value(0).toString();
        unionName = q.value(1).toString();
    }
}

SingleWorker computeSingleWorker(const QSqlDatabase& database, const QString& year, int month, int pkayno, int bkod)
{
    SingleWorker r;
    Selection s;
    s.year = year;
    s.month = month;
    s.unit = bkod;
    auto inputs = std::make_shared<PayrollInputs>(PayrollInputs::load(database, s));
    r.error = inputs->error();
    if (!r.error.isEmpty())
        return r;
    for (const WorkerEntry& w : inputs->workers()) {
        if (w.pkayno == pkayno) {
            r.worker = w;
            r.line = inputs->compute(w);
            break;
        }
    }
    readWorkerIdentity(database, pkayno, bkod, r.position, r.unionName);
    r.inputs = std::move(inputs);
    return r;
}

} // namespace services
