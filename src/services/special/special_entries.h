#pragma once
// What the clerk enters before a special payroll is computed: the overtime hours of a unit's month
// (ISCFMES) and their transfer into overtime rows, the bonus rows of a unit's month with their days and
// extra deduction. Every change is one unit of work and refused when the month's rows carry a voucher.
#include "db/special_rows.h"
#include "services/special/special_payroll.h"

namespace services {

struct HoursRow {
    int pkayno = 0;
    QString pkod, ssn, name;
    core::Money yevmiye; // the worker's current wage
    int weekday = 0, saturday = 0, sunday = 0, holiday = 0;
};

std::vector<HoursRow> overtimeHours(const QSqlDatabase& database, int bkod, const QString& year, int month,
    db::RowOrder order, QString* error);

// "Saat 0 ile 999 arasında tam sayı olmalıdır." when `text` is not such an hour count; "" otherwise.
QString checkHours(const QString& text, int* value);
// Bonus days 0..365 and a deduction of at least 0 (Turkish or "." decimals).
QString checkBonusDays(const QString& text, core::Money* value);
QString checkDeduction(const QString& text, core::Money* value);

struct EntryOptions {
    SpecialAuditHook audit;
    QString unitText;
    bool overtimeMerged = false; // PTANIM.FMDUR "M"
    bool confirmed = false; // the clerk answered Yes to the question of the stored month
};

// "Yenile": the month's overtime rows of the unit are removed and one empty hour row is made for every
// active worker of the unit.
SpecialOutcome renewOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options);
// The grid's hours, all or none, with the audit row of `options` ("İŞLEM:MESAİ SAATLERİ").
SpecialOutcome saveOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::HoursEntry>& entries, const EntryOptions& options = {});
// "Aktar": the month's overtime rows of the unit become those of the hour rows with any hours.
SpecialOutcome transferOvertimeHours(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options);

// "Aktar" of the bonus: the unit's month gets one row with 0 days for every active worker of the unit.
// A month with rows needs `confirmed` ("DÖNEME AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?").
SpecialOutcome createBonusMonth(QSqlDatabase database, int bkod, const QString& year, int month, const EntryOptions& options);
// The grid's days and deductions, all or none, with the audit row of `options` ("İŞLEM:İKRAMİYE GÜNLERİ").
SpecialOutcome saveBonusDays(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::BonusDaysEntry>& entries, const EntryOptions& options = {});

// A change of entered values: refused when the scope's rows carry a voucher or another workstation
// holds them; otherwise `change` runs (counting rows it found booked) and the unit commits.
SpecialOutcome guardedChange(QSqlDatabase database, const db::PayrollScope& scope, const std::function<db::Error(int& booked)>& change);

QString bonusReplaceQuestion();
QString chooseUnitMessage();

// How many payroll rows of the scope are stored (the question before a month's rows are renewed).
int storedPayrollRows(const QSqlDatabase& database, const db::PayrollScope& scope, db::Error& error);

} // namespace services
