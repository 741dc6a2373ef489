#pragma once
// The legal and tax rates of every period side by side, as "rates list" prints them and the definitions
// export writes them: one line per year and half-year, the columns of both tables.
#include "db/rate_rows.h"
#include "services/shell/session.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

namespace services {

// The columns of the two rate tables, as the screens lay out and check their editors.
using db::findRateColumn;
using db::rateColumns;

struct RatePeriods {
    QStringList columns; // YIL, DNM, then the legal rates' columns, then the tax rates'
    std::vector<QVariantList> rows; // by year and half-year; a value missing from one table is null
};

// Of one year when `year` is set; empty with `error` set when a table cannot be read.
RatePeriods listRatePeriods(const QSqlDatabase& database, const QString& year, QString* error);

// The half-year choices of the rate screens: "1" "OCAK/HAZİRAN", "2" "TEMMUZ/ARALIK", "3" "ENFLASYON FARKI"
// (tax rates only; no payroll reads it).
QString halfYearText(const QString& code);
QStringList halfYearChoices(db::RateTable table);

// The label of a column on its screen; the column name for those no screen shows.
QString rateCaption(db::RateTable table, const QString& column);

// A number as the rate service, a rate file or the command line writes it: digits with "," or "." as
// the decimal separator, no grouping, at most four decimals. False for anything else. One reader with
// core::parseMoney.
bool parseRateNumber(const QString& text, core::Money& value);
// A factor the same way with at most six decimals (the base-salary factor TAK is published so).
bool parseRateFactor(const QString& text, core::Factor& value);
// The other way, without grouping and trailing zeros: "20,75", "33030" with ','.
QString rateNumberText(core::Money value, QChar separator);
QString rateNumberText(core::Factor value, QChar separator);
// A column's value (amount, rate, factor, code, switch) as such text.
QString rateValueText(const QVariant& value, QChar separator);
// False for the columns the payroll cannot go without (SHI, STAV, ...): empty is refused for them.
bool rateColumnEmptyAllowed(db::RateTable table, const db::RateColumn& column);

// A column's value from such a text, empty text being null; the Turkish message when it is no value of
// the column's kind (the range is checkRateValue's).
QString rateValueOf(const db::RateColumn& column, const QString& text, QVariant& value);
// The rule of a column for one value (null always passes); the Turkish message when refused.
QString checkRateValue(db::RateTable table, const db::RateColumn& column, const QVariant& value);
// Every value's rule, then the rules between them (rising bracket limits); `column` names the value refused.
QString checkRateRow(db::RateTable table, const db::RateValues& values, QString* column = nullptr);
// "DİKKAT! Yıl dört haneli olmalı.." and the like, for the key of a period; empty when it is fine.
QString checkRatePeriod(db::RateTable table, const QString& year, const QString& halfYear);

// One period's row as a screen edits it.
struct RatePeriodRow {
    db::RateTable table = db::RateTable::Legal;
    QString year;
    QString halfYear;
    bool stored = false; // false: a new row that only the first save writes
    db::RateValues values; // every value column; null where nothing is held
};

db::Error loadRatePeriod(const QSqlDatabase& database, db::RateTable table, const QString& year, const QString& halfYear,
    RatePeriodRow& row);

struct RateSave {
    enum class Status { Stored, Unchanged, Refused, Failed };
    Status status = Status::Unchanged;
    QString message; // the rule or the failure
    QString column; // the value a rule refused
    db::RateValues written; // the columns written
};

// Writes the columns whose value differs from the loaded row, in place, with the audit row of the
// screen, as one unit of work. A new row nothing was given for is not stored: a period without rates
// must stay without rates so that the payroll asks for them.
RateSave saveRatePeriod(QSqlDatabase database, Session& session, const RatePeriodRow& loaded, const db::RateValues& after);

// The values of both tables for one period (the command line's "rates set") as one change: each table's
// row is loaded and saved as saveRatePeriod does, all or nothing. The first refusal or failure comes back.
RateSave saveRatePeriods(QSqlDatabase database, Session& session, const QString& year, const QString& halfYear,
    const std::map<db::RateTable, db::RateValues>& values);

} // namespace services
