#pragma once
// What the bank payment list reads and changes: the bank settings of PTANIM, the month's paid rows of
// ISCMAAS with the worker's account (SICIL), the companion payrolls of the month and the worker's
// bank-list flag SICIL.MBKOD.
#include "core/money.h"
#include "db/error.h"
#include "db/reference_rows.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace db {

struct BankSettings {
    QString ttba, kmusno, sbkod, bdtur, tur, khesno, kurum, mail, mhost, bmail;
};

// Which rows of the month a list takes.
struct BankListQuery {
    QString year;
    int month = 0;
    int unit = 0; // M.BKOD; 0 every unit
    QString kind; // one TUR only; empty: every kind
    bool withBonus = true; // false: kind "3" left out
    bool withEducation = true; // false: kind "5" (the education aid) left out
};

struct BankListRow {
    int pkayno = 0;
    int bkod = 0;
    QString kurum; // unit name
    QString tur;
    QString pkod;
    QString tckno, ssn, adi, soyadi, bhn, ino;
    core::Money nettut;
    core::Money sskmatrah;
};

struct BankCompanionRow {
    int pkayno = 0;
    int bkod = 0;
    QString tur;
    core::Money net;
};

class BankRows {
public:
    explicit BankRows(QSqlDatabase database);

    Error settings(BankSettings& settings) const;
    // Units with a payment in the month of any year, by name.
    std::vector<CodeName> paidUnits(int month, Error& error) const;
    // The paid rows of workers on the bank list, by unit name, PKOD as a number and kind.
    std::vector<BankListRow> listed(const BankListQuery& query, Error& error) const;
    // The rows the list would pay but for the worker's missing account number.
    std::vector<BankListRow> withoutAccount(const BankListQuery& query, Error& error) const;
    // Each worker's paid amount of `kind` in the month per unit (one grouped statement).
    std::vector<BankCompanionRow> companions(
        const QString& year, int month, const QString& kind, int unit, Error& error) const;
    // Takes the worker off every later bank list (MBKOD "H"). Call inside a unit of work.
    Error takeOffList(int pkayno);

private:
    std::vector<BankListRow> rowsOf(const BankListQuery& query, const QString& account, Error& error) const;

    QSqlDatabase m_db;
};

} // namespace db
