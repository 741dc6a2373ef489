#pragma once
// The payroll lists of a stored month (BORDRO LİSTELERİ): bank, staff, insurance, unemployment, union,
// special deductions, garnishment, rent, tax, bonus, education aid, deduction summary, pension and insurance base. Each
// list is read with a fixed number of statements whatever the number of workers; its computed columns
// (the companion amounts of the bank, insurance, unemployment and tax lists, the totals) are filled here.
// Nothing is written.
#include "db/list_rows.h"
#include "db/query.h"
#include "services/payroll/payroll_inputs.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace services {

enum class ListKind { Bank, Staff, Insurance, Unemployment, Union, Special, Garnishment, Rent, Tax, Bonus, Summary, Pension, Base, Education };

struct ListKindInfo {
    ListKind kind;
    QString name; // the command line's --list
    QString button; // the screen's list button
    QString tab; // its tab
    QString heading; // the heading line
};
// Every list in the order of the screen's buttons.
const std::vector<ListKindInfo>& listKinds();
const ListKindInfo& listKindInfo(ListKind kind);

// The unit and union choices of the list screens: the worker units by name (the passive ones too when
// `passive`) and, when asked, the worker unions; a failed read stops there and says why in `error`.
struct ListChoices {
    std::vector<db::ListUnit> units;
    std::vector<db::ListUnion> unions;
};
ListChoices listChoices(const QSqlDatabase& database, bool passive, bool withUnions, QString* error);

// A money column of a listed row, as the rows carry it.
inline core::Money listedMoney(const QVariant& value) { return db::moneyOf(value); }

struct ListRequest {
    ListKind kind = ListKind::Bank;
    QString year;
    int month = 0;
    int unit = 0; // BKOD; 0 "Tümü"
    StaffFilter staff = StaffFilter::All; // only with "Tümü"
    int senkod = 0; // union list: the chosen union; 0 "Tümü"
    bool addBonus = false; // "İkramiye Ekle"
    bool addDifference = false; // "Fark Ekle"
    bool addOvertime = false; // "Mesai  Ekle"
    bool addEducation = false; // "Eğitim Yardımı Ekle": added where the bonus is
};

// One line of the deduction summary: the screen's caption and the form's.
struct SummaryLine {
    QString caption;
    QString formCaption;
    core::Money amount;
    bool shown = true; // a standing deduction that is not active keeps its line hidden
};

struct PayrollList {
    QString error;
    bool refused = false; // a rule refused the request (unknown unit or union), not a failure
    ListKind kind = ListKind::Bank;
    ListRequest request;
    // The list's rows with their named columns; computed amounts are Money values. Summary: empty.
    db::Table rows;
    db::ListInstitution institution;
    db::ListUnit unit; // bkod 0 for "Tümü"
    QString unitText; // "Tümü" or the unit's name
    db::ListDeductionNames deductions;
    std::vector<SummaryLine> summary;
    // Union list over "Tümü": "Bu  yıl Toplamı" and "Toplam Kesinti".
    bool hasUnionTotals = false;
    core::Money unionYear, unionAll;
    db::ListUnion chosenUnion; // senkod 0 for "Tümü"
    int statements = 0; // statements the list ran

    bool ok() const { return error.isEmpty(); }
    // The sum of an amount column over the rows.
    core::Money total(const QString& column) const;
};

PayrollList readPayrollList(const QSqlDatabase& database, const ListRequest& request);

// "Ait Olduğu Ay": the month name, two blanks and the year ("MART  2024").
QString listMonthText(const QString& year, int month);

} // namespace services
