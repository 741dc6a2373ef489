#pragma once
// Every printout by name: what the command line's --form, the preview window and the file exports ask for.
// Adding a printout is its own file and one line in the table of registry.cpp.
#include "reports/payroll/payroll_print.h"
#include "reports/report.h"
#include "services/payroll/payroll_inputs.h"

#include <QSqlDatabase>
#include <memory>
#include <vector>

namespace reports {

// What a printout is asked for: the database and the period, unit, staff kind and order chosen.
struct PrintRequest {
    PrintRequest(QSqlDatabase db, services::Selection s, QString t = {}, int w = 0, int k = 0)
        : database(std::move(db))
        , selection(std::move(s))
        , title(std::move(t))
        , worker(w)
        , kind(k)
    {
    }
    QSqlDatabase database;
    services::Selection selection;
    QString title; // a printout's own title where it has a title box
    int worker = 0; // PKAYNO: one worker's slip
    int kind = 0; // the summary's payroll kind 1..4; 0 the salary
};

// Why a printout could not be made: the program's message, and whether a rule refused it (nothing stored
// for the month, no rates) rather than a failure.
struct PrintFailure {
    QString message;
    bool refused = false;
};

struct Printout {
    QString name; // the command line's --form
    QString caption; // what the clerk calls it
    // The report of the request; null with `failure` set when there is nothing to print.
    std::unique_ptr<Report> (*make)(const PrintRequest& request, PrintFailure& failure);
    // For the payroll forms: the same layout over a print the caller prepared (the monthly screen's
    // computed list); null for the others.
    std::unique_ptr<Report> (*layout)(PayrollPrint print) = nullptr;
};

const std::vector<Printout>& printouts();
// Null when no printout has that name.
const Printout* findPrintout(const QString& name);
// A payroll form's layout over a prepared print: "short", "detail" or "payslip".
std::unique_ptr<Report> layoutPrint(const QString& name, PayrollPrint print);
// "short, detail, payslip, summary ya da audit": the names for a usage message.
QString printoutNames();

} // namespace reports
