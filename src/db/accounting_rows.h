#pragma once
// What the payroll program reads from the accounting program's database for the mapping and the
// voucher screens: its layout, units, payees, chart of accounts and expense budget. The yearly tables
// are read for the working year when the layout keeps every year in one database; GIDBUT always
// carries its year and is always read for it.
#include "core/money.h"
#include "db/error.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include <vector>

namespace db {

// True when the yearly tables carry YIL (VTSM "2"), read from the catalogue of the database itself so
// that a database and the settings cannot disagree.
Error accountingHasYearColumns(const QSqlDatabase& accounting, bool& yearColumns);

// An expense budget line (GIDBUT) with the name of its economic code (EKNKOD).
struct BudgetLine {
    qint64 kayno = 0;
    QString kkod, fkod, ftip, ekod, name;
    core::Money odenek; // shown only
};

struct AccountingChoice {
    QString code;
    QString name;
};

class AccountingRows {
public:
    AccountingRows(QSqlDatabase accounting, int year, bool yearColumns);

    // The personnel budget lines (EKOD "01..", "02..") among `kaynos`, by record number, in one query.
    Error personnelBudgetLines(const QList<qint64>& kaynos, QHash<qint64, BudgetLine>& lines) const;
    // HPLAN.ACIK of an account; empty when the chart has no such code.
    Error accountName(const QString& hkod, QString& name) const;
    // The accounting units ordered by name.
    Error units(std::vector<AccountingChoice>& units) const;
    // The current accounts ordered by name.
    Error payees(std::vector<AccountingChoice>& payees) const;
    // The picker's lines: personnel lines of institutional code `kkod`, of one economic code when
    // `ekod` is not empty.
    Error budgetChoices(const QString& kkod, const QString& ekod, std::vector<BudgetLine>& lines) const;
    // Distinct personnel economic codes of the year's budget with their names.
    Error economicCodes(std::vector<AccountingChoice>& codes) const;

    int year() const { return m_year; }
    bool yearColumns() const { return m_yearColumns; }

private:
    QSqlDatabase m_db;
    int m_year;
    bool m_yearColumns;
};

} // namespace db
