#pragma once
// What the payroll lists read: a month's stored rows (ISCMAAS) joined with the registry (SICIL) for one
// list, the companion rows of the month (difference, bonus, overtime) in one grouped read, the workers on
// the rolls (ISCBORBIL with POZISYON), the month's deduction sums, the union totals, and the values the
// forms print (PTANIM, BIRIM, SENDIKA, ISCKES). Each read is one statement whatever the number of workers;
// `statements()` counts them.
#include "core/money.h"
#include "db/error.h"
#include "db/payroll_rows.h"
#include "db/query.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <vector>

namespace db {

// The lists of stored month rows, each with its own kinds, condition and columns.
enum class MonthList { Bank, Insurance, Unemployment, Union, Special, Garnishment, Rent, Tax, Bonus, Pension, Base, Education };

struct ListScope {
    QString year;
    int month = 0;
    int unit = 0; // BKOD; 0: every unit, restricted by `staff`
    StaffKind staff = StaffKind::All;
    // The union list and the summary read "Sürekli İşçi" as every unit that is not a contract unit.
    bool permanentIsNotContract = false;
    int senkod = 0; // the union list's chosen union; 0 every worker union
};

// A worker unit with what the list forms print of it.
struct ListUnit {
    int bkod = 0;
    QString name, mtur, aktif;
    QString ttba, ttsa, mas, mun, tas, tun, ias, iun, sas, sun;
};

// PTANIM's values the lists and their forms use.
struct ListInstitution {
    QString kurum, tur, fmdur, oniz, issn, kmusno, khesno, sadi, badi, cyil;
    QString skod, kkod, bkod;
};

struct ListUnion {
    int senkod = 0;
    QString name, address, account;
};

struct ListDeductionNames {
    std::array<QString, 5> names;
    std::array<bool, 5> active {};
};

// The detail lists' choice of rows over a date range (the rows' TAR, the 15th of their month).
struct DetailScope {
    QDate from, to;
    int unit = 0;
    int senkod = 0; // union list only
    int pkayno = 0;
    bool byName = false; // "Adı Soyadı": by name, else by date and name
};

class ListRows {
public:
    explicit ListRows(QSqlDatabase database);

    // The month rows of `list` with PKAYNO, BKOD, TUR, PKOD, ADSOY, TCKNO, SSN, BHN, MTUR (the row's own
    // unit's staff kind) and the list's own columns.
    Error monthRows(MonthList list, const ListScope& scope, Table& rows);
    // The month's rows of kinds "2", "3", "4" and "5" in the scope: PKAYNO, BKOD, TUR and the columns a list
    // adds from them.
    Error companions(const ListScope& scope, Table& rows);
    // Workers on the rolls (MDUR "E") with their position: the staff list, month-independent.
    Error staffRows(const ListScope& scope, Table& rows);
    // The month's salary sums by column: one row.
    Error summarySums(const ListScope& scope, Table& rows);
    // Union dues of the working year and of all years over the union list's restrictions.
    Error unionTotals(const ListScope& scope, core::Money& year, core::Money& all);

    Error institution(ListInstitution& values);
    Error unit(int bkod, ListUnit& unit, bool& found);
    // Worker units by name; passive ones too when `passive`.
    Error units(bool passive, std::vector<ListUnit>& units);
    Error unionOf(int senkod, ListUnion& row, bool& found);
    Error workerUnions(std::vector<ListUnion>& rows);
    Error deductionNames(ListDeductionNames& names);
    // A worker's registry record exists.
    Error workerExists(int pkayno, bool& found);

    // The detail lists' members of the working year: PKAYNO and ADSOY, by name.
    Error unionMembers(const QString& year, int unit, int senkod, Table& rows);
    Error pensionMembers(const QString& year, int unit, Table& rows);
    // The detail lists' rows over the date range.
    Error unionDetail(const DetailScope& scope, Table& rows);
    Error pensionDetail(const DetailScope& scope, Table& rows);

    int statements() const { return m_statements; }

private:
    Error read(const QString& sql, const QVariantList& values, Table& rows);
    QSqlDatabase m_db;
    int m_statements = 0;
};

} // namespace db
