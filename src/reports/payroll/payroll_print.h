#pragma once
// What the payroll printouts read: the rows (computed or stored, with the same columns), the printed unit
// with its title and signatories, the period's rates, the slot captions and the period totals.
#include "db/print_rows.h"
#include "engine/rate.h"
#include "reports/report.h"
#include "services/payroll/monthly_run.h"

#include <QDate>
#include <array>
#include <optional>

namespace reports {

// Where the values come from; the number is the source code the calling screen hands to the printout.
enum class PayrollSource {
    SingleWorker = 1, // the worker the single-worker screen just calculated
    ComputedList = 2, // the monthly screen's calculated list
    Archive = 3, // stored rows, captions from the stored slot names
    WorkerRecords = 4, // stored rows of one worker; no totals
};

struct UnitHeader {
    int bkod = 0; // 0: every unit ("Tümü")
    QString name, mtur, title; // BIRIM, MTUR, BASLIK
    QString tas, tun, ias, iun, sas, sun; // signatories: preparer, spending officer, accounting officer
};

// ISCKANOR of the period as stored: premium shares as exact rates, ceilings and amounts in lira.
struct PeriodRates {
    engine::Rate shi, shd, issizi, issizd;
    core::Money stav, stab, ayrdp, cyrdp1, cyrdp2, yemek, indirim;
};

struct PayrollPrint {
    PayrollSource source = PayrollSource::ComputedList;
    RowSet rows;
    // Instead of `rows`: the rows read a chunk at a time as the printout walks them, normal workers before
    // contract staff; `head` holds their first row and `staffKinds` the kinds they have.
    RowChunks chunks;
    RowSet head;
    QStringList staffKinds;
    QString year;
    int month = 0;
    QString unitText; // "KURUMU": the unit choice of the calling screen
    QString periodText; // "AİT OLDUĞU AY"
    bool periodFromScreen = false; // the calling screen's period; otherwise each row's month and year
    UnitHeader unit;
    PeriodRates rates;
    // Captions from the definitions: earning slots of both staff kinds, active deductions by HARNO.
    std::array<QString, 10> earningsN, earningsS;
    std::array<QString, 5> deductions;
    bool overtimeInPayroll = false; // PTANIM.FMDUR "M": overtime is paid with the monthly payroll
    char columnKind = 'S'; // staff kind whose earning captions head the short form's columns
    std::optional<services::PeriodTotals> totals; // none: the summary cells stay 0,00
    QString archiveTitle; // the archive's payroll-kind title
    QDate printDate = QDate::currentDate();

    QString title() const; // BASLIK of the unit, else "İŞÇİ ÜCRET BORDROSU"
    // Slot captions for a row: stored names for the stored sources, else the definitions of its kind.
    QString earningName(const Record& row, int slot) const; // slot 1..10
    QString deductionName(const Record& row, int slot) const; // slot 1..5
    // Captions of the short form's column header.
    QString columnEarningName(int slot) const;
    QString columnDeductionName(int slot) const;
    // The first row, held or walked; none when there are no rows.
    const RowSet& firstRows() const { return chunks ? head : rows; }
    bool fromStoredRows() const
    {
        return source == PayrollSource::Archive || source == PayrollSource::WorkerRecords;
    }
};

// A stored row shows the taxes actually withheld (the minimum-wage exemption applied) when it carries a
// withheld income tax.
bool taxWithheld(const Record& row);

// Rows of the computed list, in the list's order; `only` restricts them to one worker (PKAYNO).
RowSet computedRows(const QSqlDatabase& database, const services::PayrollInputs& inputs, int only = 0, QString* error = nullptr);
// Stored rows of a month and kind for the selection (one worker when `pkayno` is set).
RowSet storedRows(const QSqlDatabase& database, const services::Selection& selection, QString* error,
    const QString& kind = QStringLiteral("1"), int pkayno = 0);

UnitHeader loadUnit(const QSqlDatabase& database, int bkod, QString* error);
// The rates of the month's half-year; a missing row is an error, never zero rates.
PeriodRates loadRates(const QSqlDatabase& database, const QString& year, int month, QString* error);

// Fills unit, rates, captions and texts of a print for the selection; rows and totals are the caller's.
QString preparePrint(const QSqlDatabase& database, const services::Selection& selection, PayrollPrint& print);

// Normal workers before contract staff, each kind in the order it came: the short form prints a kind's rows
// under that kind's captions.
void sortByStaffKind(RowSet& rows);

// The month as stored, with the totals of ALTTOPLAM: the data of "bordro-cli print" and of the archive.
PayrollPrint storedMonth(const QSqlDatabase& database, const services::Selection& selection, QString* error);
// The same with the rows walked `chunkRows` at a time from the database (`chunks`), for a printout written
// straight to a file: its memory does not grow with the month.
PayrollPrint storedMonthInChunks(
    const QSqlDatabase& database, const services::Selection& selection, QString* error, int chunkRows = 256);
// The monthly screen's list as the engine computes it; totals from ALTTOPLAM of the stored month.
PayrollPrint computedMonth(
    const QSqlDatabase& database, const services::PayrollInputs& inputs, QString* error);

// The rows' own totals under the names of ALTTOPLAM: the totals of a single worker's printout.
services::PeriodTotals totalsOfRows(const RowSet& rows);
// One more row into such totals.
void addToTotals(services::PeriodTotals& totals, const Record& row);
// The institution's print switches: the preview before the printer (ONIZ), the detailed form for single
// workers (IBORTUR "Her sayfada bir kişi"), overtime with the salary (FMDUR).
db::PrintSwitches printSwitches(const QSqlDatabase& database, QString* error);

// Period text of the monthly screen: "MART 2026".
QString periodText(const QString& year, int month);

// The signature block shared by the payroll forms: three captions, each with a name and a title line.
struct SignatureBlock {
    std::array<Label*, 3> names {}, titles {};
    void fill(const UnitHeader& unit) const;
};
SignatureBlock addSignatureBlock(Band& band, double top, double width);

} // namespace reports
