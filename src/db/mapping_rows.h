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
