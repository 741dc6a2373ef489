#pragma once
// The program's fixed vocabulary, kept once for every screen, printout and command: the "all" choices,
// the staff filter, the payroll kinds and the lists of the code table.
#include "db/reference_rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace services {

// The unit lists' first item, and the audit lists' (which the screens show in capitals).
inline const QString kAllUnits = QStringLiteral("Tümü");
inline const QString kAllChoice = QStringLiteral("TÜMÜ");

// The staff filter of a run over all units, in the order of StaffFilter.
const QStringList& staffFilterCaptions();

// ISCBORBIL.EGUNNDN: the nineteen missing-day reasons as "code text"; the first two characters are stored.
const QStringList& missingDayReasons();

// ISCMAAS.TUR: the payroll kinds.
namespace payroll_kind {
    inline const QString Salary = QStringLiteral("1");
    inline const QString Difference = QStringLiteral("2");
    inline const QString Bonus = QStringLiteral("3");
    inline const QString Overtime = QStringLiteral("4");
    inline const QString Education = QStringLiteral("5"); // the education aid, stored like the bonus
}
// "MAAŞ", "FARK", "İKRAMİYE", "MESAİ", "EĞİTİM YARDIMI".
QString payrollKindName(const QString& tur);

// A list of the code table (education levels, declaration natures), by code.
std::vector<db::CodeName> codeList(const QSqlDatabase& database, db::CodeList list, QString* error);

} // namespace services
