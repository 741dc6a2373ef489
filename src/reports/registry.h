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
    int worker = 0; // PKAYNO (--worker): one worker's slip; the worker of the archive, union and pension lists
    int kind = 0; // the summary's payroll kind 1..4; 0 the salary

    // What the printouts of one worker, record, list or range also take, each as the command line's
    // option of the same name; Printout::needs names the ones a printout cannot go without.
    int pkayno = 0; // --pkayno: the worker of the severance, leave pay, history and worker payroll forms
    int harno = 0; // --harno: the leave record of the leave form
    QString list; // --list: a payroll list by its name, or "notice"
    QString from, to; // --from, --to: the date range (GG.AA.YYYY) of the union and pension lists
    int mode = 0; // --mode: the bank list's payment kind (0-2), the payment order's voucher kind (1-8)
    int senkod = 0; // --union: one union of the union lists
    bool byName = false; // --order name
    QString days; // --days: the leave pay's days, the declaration's days ("30" when empty)
    QString taxRate; // --tax-rate: the leave pay's (empty: that of the last monthly payroll)
    QString preparer; // --preparer: the worker payroll's "Hazırlayan"
    QString date, daily; // --date, --daily: the military debt's application date (today when empty) and daily earning (the floor)
    bool addBonus = false, addDifference = false, addOvertime = false; // --add-bonus, --add-difference, --add-overtime
    bool addEducation = false; // --add-education
    QSqlDatabase accounting; // the payment order's accounting database; invalid when it did not open
    QString accountingProblem; // why there is none
};

// Why a printout could not be made: the program's message, and whether a rule refused it (nothing stored
// for the month, no rates) rather than a failure.
struct PrintFailure {
    QString message;
    bool refused = false;
    bool usage = false; // a value of the request names nothing or is malformed (the command line's exit 2)
    QStringList warnings; // said beside a printout that is made all the same
};

struct Printout {
    QString name; // the command line's --form
    QString caption; // what the clerk calls it
    // The report of the request; null with `failure` set when there is nothing to print.
    std::unique_ptr<Report> (*make)(const PrintRequest& request, PrintFailure& failure);
    // For the payroll forms: the same layout over a print the caller prepared (the monthly screen's
    // computed list); null for the others.
    std::unique_ptr<Report> (*layout)(PayrollPrint print) = nullptr;
    // The request's options it cannot go without ("pkayno", "unit", ...), and whether it is of a period
    // (--year and --month); one that is not takes them where given.
    QStringList needs = {};
    bool period = true;
    // A printout of several forms in one file (a list printed with one form per deduction); `make` is
    // null then.
    std::vector<std::unique_ptr<Report>> (*forms)(const PrintRequest& request, PrintFailure& failure) = nullptr;
    // It reads the accounting database (PrintRequest::accounting).
    bool accounting = false;
};

// Every form of the printout for the request (one, but for the several-form printouts); empty with
// `failure` set when there is nothing to print.
std::vector<std::unique_ptr<Report>> makeForms(const Printout& printout, const PrintRequest& request, PrintFailure& failure);

const std::vector<Printout>& printouts();
// Null when no printout has that name.
const Printout* findPrintout(const QString& name);
// A payroll form's layout over a prepared print: "short", "detail" or "payslip".
std::unique_ptr<Report> layoutPrint(const QString& name, PayrollPrint print);
// "short, detail, payslip, summary ya da audit": the names for a usage message.
QString printoutNames();

} // namespace reports
