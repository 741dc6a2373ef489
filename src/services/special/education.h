#pragma once
// The education aid (payroll kind "5"): the year's amounts per school level and, per unit and month, the
// children counted per worker (entered, or proposed from the children's birth dates) with an optional
// amount entered by hand. The payroll itself is computed and written as the other special payrolls
// (special_payroll.h, SpecialKind::Education), taxed and insured as a bonus of the same gross.
#include "db/education_rows.h"
#include "services/shell/session.h"
#include "services/special/special_entries.h"

#include <QDate>
#include <optional>

namespace services {

// "İlkokul", "Ortaokul", "Lise", "Üniversite".
QString educationLevelName(size_t level);
// The command line's names: "ilkokul", "ortaokul", "lise", "universite".
QString educationLevelKey(size_t level);
// The column of a level in EGTTUTAR and ISCEGITIM, and the field of the grid and the printouts:
// "ILKOKUL" .. "UNIVERSITE".
QString educationLevelField(size_t level);

// The year's amounts; none when the year has none (or the read failed, then `error` says why).
std::optional<engine::EducationAmounts> educationAmounts(const QSqlDatabase& database, const QString& year, QString* error);
QStringList educationAmountYears(const QSqlDatabase& database, QString* error);
// A year's amounts stored with their audit row, in one unit of work.
SpecialOutcome saveEducationAmounts(QSqlDatabase database, const QString& year, const engine::EducationAmounts& amounts,
    const Session& session);

// What a level's amount, a count of children and a hand amount may be; "" when the text is one.
QString checkEducationAmount(const QString& text, core::Money* value);
QString checkEducationCount(const QString& text, int* value);
// An empty text is no hand amount.
QString checkEducationHand(const QString& text, std::optional<core::Money>* value);

// The counts stored for a unit's month (every unit with 0).
std::vector<db::EducationEntry> educationEntries(const QSqlDatabase& database, int bkod, const QString& year, int month,
    QString* error);

// The unit's month gets one row for every active worker of the unit: no children counted, or with
// `childrenOn` the counts proposed from the children's ages on that date. A month with rows needs
// `confirmed` (the bonus's question).
SpecialOutcome createEducationMonth(QSqlDatabase database, int bkod, const QString& year, int month,
    std::optional<QDate> childrenOn, const EntryOptions& options);
// The counts and hand amounts of stored rows, all or none, with the audit row ("İŞLEM:EĞİTİM YARDIMI SAYILARI").
SpecialOutcome saveEducationCounts(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::EducationEntry>& entries, const EntryOptions& options = {});

} // namespace services
