#pragma once
// TFRMPBOR, "BORDRO HESABI" of the worker screen: the payroll line of a worker for the working month, as
// the monthly run would store it, over a list of (PKAYNO, BKOD) handed over by the caller. A unit's inputs
// are read once per opening, the first time one of its workers is shown; workers off the payroll (MDUR
// "H") are computed too. "Brütnet" offers the daily wage of a worker paid by a net contract wage.
#include "services/payroll/single_worker.h"

#include <map>
#include <memory>

namespace services {

struct Session;

struct WorkerKey {
    int pkayno = 0;
    int bkod = 0;
};

class WorkerPayrollView {
public:
    WorkerPayrollView(QSqlDatabase database, QString year, int month);

    // The worker's line; a worker without a row in the unit comes back without `worker` (all values 0).
    SingleWorker compute(const WorkerKey& key);
    // How many times a unit's inputs were read.
    int unitLoads() const { return m_loads; }
    const QString& year() const { return m_year; }
    int month() const { return m_month; }

    // "Brütnet": the daily wage of the worker's net contract wage. Refused (the message set) when the
    // worker is not paid by one (BRUTNET "E" with a contract wage above 0) or has no working days.
    struct NetToGrossOffer {
        QString error; // a failure
        QString refusal; // a rule of the program
        core::Money contractWage;
        core::Money yevmiye; // the new daily wage, kuruş
        core::Money current; // the worker's daily wage now
    };
    NetToGrossOffer netToGross(const WorkerKey& key);
    // "Yevmiye Güncellensin mi?" answered Yes: writes the daily wage with its audit row in one unit of
    // work and reads the worker again for the next computation. Empty on success.
    QString setDailyWage(Session& session, const WorkerKey& key, core::Money yevmiye);

    inline static const QString kAskDailyWage = QStringLiteral("Yevmiye Güncellensin mi?");
    inline static const QString kNotNetPaid
        = QStringLiteral("DİKKAT! Personel net sözleşme ücreti ile çalışmıyor (Brüt-Net \"Evet\" ve pozisyonun sözleşme ücreti girilmeli).");
    inline static const QString kNoWorkingDays = QStringLiteral("DİKKAT! Çalışma günü girilmemiş.");

    // The unit's inputs as read for this opening (null when none of its workers was shown yet).
    std::shared_ptr<const PayrollInputs> inputsOf(int bkod) const;

private:
    std::shared_ptr<PayrollInputs> unit(int bkod, QString& error);

    QSqlDatabase m_db;
    QString m_year;
    int m_month;
    std::map<int, std::shared_ptr<PayrollInputs>> m_units;
    int m_loads = 0;
};

} // namespace services
