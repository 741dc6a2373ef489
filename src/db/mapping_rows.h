#pragma once
// The accounting mapping lines ISCNAKTAN of the payroll database as the year's roll-over reads and
// writes them, and the expense budget lines GIDBUT of the accounting database they point to.
#include "db/error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {

struct MappingLine {
    QVariant bkod, naktur, hkod, bkayno, tur, dur, acik, hesap, hesapdur, sno; // as stored
    QString yil;
};

class MappingRows {
public:
    explicit MappingRows(QSqlDatabase database);

    // Every line of a year, in unit, kind and list order.
    Error ofYear(const QString& year, std::vector<MappingLine>& lines) const;
    Error countOfYear(const QString& year, int& count) const;
    // Call the two below inside one unit of work.
    Error removeYear(const QString& year);
    Error insert(const std::vector<MappingLine>& lines);

private:
    QSqlDatabase m_db;
};

// The header ISCNAKBIL of a unit and kind.
struct MappingHeader {
    int bkod = 0;
    QString naktur;
    QString acik, muhadi, bkod0, bkod1, bkod2, bkod3, bkod4, ekler;
    QVariant ckod; // null: no payee
};

// One unit, kind and year's list of ISCNAKTAN and its header, as the mapping screen and the voucher
// read them. Writers run inside the caller's unit of work.
class MappingListRows {
public:
    explicit MappingListRows(QSqlDatabase database);

    Error list(int bkod, const QString& naktur, const QString& year, std::vector<MappingLine>& lines) const;
    // Replaces the list by `lines`; their unit, kind and year are set from the arguments.
    Error replaceList(int bkod, const QString& naktur, const QString& year, std::vector<MappingLine> lines);
    Error header(int bkod, const QString& naktur, MappingHeader& header, bool& found) const;
    // Inserts the header when the unit has none for the kind, else updates every column but MUHADI.
    Error saveHeader(const MappingHeader& header);

private:
    QSqlDatabase m_db;
};

// The three codes of an expense budget line.
struct BudgetCodes {
    QString kkod, ekod, fkod;
};

// Budget lines of the accounting database, every one looked up with its year (GIDBUT carries YIL in
// both layouts).
class BudgetLines {
public:
    explicit BudgetLines(const QSqlDatabase& accounting);
    // The codes of line `kayno` of `year`; none when the year has no such line.
    std::optional<BudgetCodes> codes(qint64 kayno, int year, Error& error);
    // The line of `year` with these codes; none when there is none.
    std::optional<qint64> twin(const BudgetCodes& codes, int year, Error& error);

private:
    QSqlQuery m_codes;
    QSqlQuery m_twin;
    bool m_prepared = false;
    Error m_prepareError;
};

} // namespace db
