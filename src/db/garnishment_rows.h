#pragma once
// ICRA, the garnishment orders served on a worker, their totals, and the garnishment amount ICRA of the
// worker's unit rows.
#include "core/money.h"
#include "db/error.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct GarnishmentRow {
    int pkayno = 0;
    int harno = 0; // from GEN_HARNO
    QDate bastar;
    QString acik;
    core::Money tutar; // total debt
    core::Money kestut; // monthly instalment
    QString dur; // "D" active, "T" completed
};

class GarnishmentRows {
public:
    explicit GarnishmentRows(QSqlDatabase database);

    // The worker's orders, the completed ones only when `all` is set.
    Error ofWorker(int pkayno, bool all, std::vector<GarnishmentRow>& rows) const;
    Error insert(GarnishmentRow& row); // fills HARNO
    Error update(const GarnishmentRow& row, bool& found);

    // Debt of every order of the worker, and what every stored payroll row of the worker deducted.
    Error totals(int pkayno, core::Money& debt, core::Money& paid) const;
    // The instalments of the worker's open orders together.
    Error openInstalments(int pkayno, core::Money& sum) const;
    // ICRA of the worker's unit rows, lowest unit first; `found` false without a unit row.
    Error standingAmount(int pkayno, core::Money& icra, bool& found) const;
    // Sets ICRA in every unit row of the worker; `rows` the number changed.
    Error setStandingAmount(int pkayno, core::Money icra, int& rows);

private:
    QSqlDatabase m_db;
};

} // namespace db
