#pragma once
// HIZBOR, the service-debt items of a worker (his earlier insurance time bought back by instalments),
// and what the stored payrolls deducted for them.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct ServiceDebtRow {
    int pkayno = 0;
    int harno = 0; // from GEN_HARNO
    QDate bastar;
    QString acik;
    core::Money tutar; // total debt
    core::Money kestut; // monthly instalment
    QString dur; // "D" running, "T" finished
};

class ServiceDebtRows {
public:
    explicit ServiceDebtRows(QSqlDatabase database);

    // The worker's running items (DUR 'D'), by number.
    Error running(int pkayno, std::vector<ServiceDebtRow>& rows) const;
    Error insert(ServiceDebtRow& row); // fills HARNO
    Error update(const ServiceDebtRow& row, bool& found);
    // Debt of every item of the worker whatever its state, and what every stored payroll row deducted.
    Error totals(int pkayno, core::Money& debt, core::Money& paid) const;

private:
    QSqlDatabase m_db;
};

} // namespace db
