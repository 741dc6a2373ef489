#pragma once
// The attendance sheet (TFRMPUANTAJ): the month's day counts of the rows of a unit or of every unit,
// edited in memory and written in one unit of work; its bulk transfer (TFRMPAKTAR) that gives every
// listed row the same days in one unit of work; and the import of day counts from a file.
#include "db/attendance_rows.h"
#include "services/definitions/pick_lists.h"
#include "services/shell/record_source.h"

#include <QStringList>
#include <vector>

namespace services {

using DaySlot = db::DaySlot;
using AttendanceValues = db::AttendanceValues;

inline constexpr int kMaxMonthDays = 31;

// A day count typed in a field or a cell: a number from 0 to 31 (a comma or point for a half day where
// `whole` is false). Empty on success, else the one Turkish line naming the field.
QString parseDayCount(const QString& caption, const QString& text, core::Money& days, bool whole = false);

// The sheet's unit choice: the active worker units, by name.
std::vector<CodeName> attendanceUnits(const QSqlDatabase& database, QString* error);

// The sheet's extra columns: the slots counted by own days, each bound to its KGn.
std::vector<db::DaySlot> attendanceSlots(const QSqlDatabase& database, QString* error);

// The rows of the sheet: PKAYNO, BKOD (keys), ADSOY, POZISYON, YEVMIYE, SG, CG, YG (money units), EGUNNDN,
// ICTAR ("GG.AA.YYYY"), CIKSNDN, KG1..KG10. Rows are neither added nor removed here; a change is written
// to its own unit row (a worker may have a row in several units).
class AttendanceSource : public TableSource {
public:
    AttendanceSource(QSqlDatabase database, Session& session);

    void setUnit(int bkod) { m_bkod = bkod; } // 0: every unit ("TÜMÜ")
    int unit() const { return m_bkod; }

    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;

private:
    int m_bkod = 0;
};

// "Eksik Gün": the insurance days of the month less SG when SG is below them, else nothing (0).
core::Money missingDays(core::Money insuranceDays, core::Money sg);

// The texts of the transfer dialog: " Sigorta Günü", " Çalışma Günü", " Yemek Günü" and one field per
// extra column (its slot and caption). Every field is needed. Empty on success.
struct TransferField {
    int slot = 0; // KG number
    QString caption;
    QString text;
};
QString transferValues(const QString& sg, const QString& cg, const QString& yg, const std::vector<TransferField>& extra,
    db::AttendanceValues& values);

// "Aktar": every row with MDUR other than "H" of the unit (0: every unit) gets the days, its missing-day
// reason cleared, in one unit of work. On a failure nothing is changed and the text names the row it
// stumbled on: "HATA !! " + PKAYNO + "  " + BKOD, then the server's reason. Empty on success.
struct TransferReport {
    int rows = 0; // rows written
    int statements = 0; // statements run on the server: one, whatever the number of rows
};
QString transferAttendance(QSqlDatabase database, int bkod, const db::AttendanceValues& values, TransferReport* report = nullptr);

// One line of an import file: the row and the columns it sets (SG, CG, YG, EGUNNDN, KG1..KG10).
struct AttendanceImportLine {
    int line = 0;
    int pkayno = 0;
    int bkod = 0;
    std::map<QString, QVariant> columns; // days as core::Money (SG, CG, YG) or int (KGn); EGUNNDN as text
};
// Reads a tab-separated file with a header naming PKAYNO, BKOD and any of the day columns. Empty on
// success, else "F:line: reason".
QString readAttendanceFile(const QString& path, std::vector<AttendanceImportLine>& lines);
// Writes every line in one unit of work; a line whose row does not exist fails the whole import.
// Empty on success; `refused` tells a rule of the program (no such row) from a database failure.
QString importAttendance(QSqlDatabase database, const std::vector<AttendanceImportLine>& lines, bool* refused = nullptr);

} // namespace services
