#pragma once
// The tables of a worker's items paid off by monthly instalments: the garnishment orders ICRA and the
// service-debt items HIZBOR have the same columns, and each month's deduction for them is stored in the
// payroll row's column of the same name (ISCMAAS.ICRA, ISCMAAS.HIZBOR).
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct InstalmentItem {
    int pkayno = 0;
    int harno = 0; // from GEN_HARNO
    QDate bastar;
    QString acik;
    core::Money tutar; // total debt
    core::Money kestut; // monthly instalment
    QString dur; // "D" running, "T" finished
};

enum class InstalmentTable { Garnishment, ServiceDebt }; // ICRA, HIZBOR

class InstalmentItemRows {
public:
    InstalmentItemRows(QSqlDatabase database, InstalmentTable table);

    Error insert(InstalmentItem& row); // fills HARNO
    Error update(const InstalmentItem& row, bool& found);
    // Debt of every item of the worker whatever its state, and what every stored payroll row deducted.
    Error totals(int pkayno, core::Money& debt, core::Money& paid) const;

protected:
    // The worker's items by number; `condition` a fixed text ANDed to the worker's (may be empty).
    Error items(int pkayno, const char* condition, std::vector<InstalmentItem>& rows) const;

    QSqlDatabase m_db;

private:
    InstalmentTable m_kind;
    QString m_table;
};

} // namespace db
