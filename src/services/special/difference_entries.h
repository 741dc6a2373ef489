#pragma once
// The difference payroll's information ("FARK BORDRO BİLGİLERİ"): the month's difference rows of a unit
// made from two monthly payrolls of the year ("Aktar"), the amounts the clerk enters on them, and a row
// of zeros for a worker who has none. Each change is one unit of work with its audit row, refused when
// the unit's month carries a voucher.
#include "db/difference_rows.h"
#include "services/special/special_entries.h"

namespace services {

// "Maaş Ayı 1" / "Maaş Ayı 2": a whole month 1..12; "" or the program's message.
QString checkSalaryMonth(const QString& caption, const QString& text, int* month);
// The two months of "Aktar": both valid and not the same month.
QString checkSalaryMonths(const QString& first, const QString& second, int* month1, int* month2);
// The answers of "Çalışma Günü" and "Yemek Günü": a whole number of days 0..31; empty is 0.
QString checkDayAnswer(const QString& caption, const QString& text, int* days);
// An amount of the grid or the file: Turkish ("1.234,56") or "." decimals, a sign allowed (a
// difference may be negative).
QString checkDifferenceAmount(const QString& text, core::Money* value);

QString differenceReplaceQuestion(); // "BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?"

struct DifferenceCreateRequest {
    int bkod = 0;
    QString year;
    int month = 0; // "Fark Ayı"
    int month1 = 1, month2 = 2; // "Maaş Ayı 1" (earlier), "Maaş Ayı 2" (later)
    int days = 0, mealDays = 0; // the answers, CG and YG of every row
};

struct DifferenceCreateOutcome : SpecialOutcome {
    // "PKOD ADI SOYADI" of the workers whose month-1 or month-2 salary row is missing in the unit: they
    // get the other month's amounts whole, and the clerk checks them.
    QStringList missingMonth1, missingMonth2;
};

// "Aktar": one row per worker of the unit (month 2 − month 1 of the daily wage, meal and meal pay; a slot
// only when it rose, with month 2's names). A month with rows needs `options.confirmed`; the rows made
// before are replaced in the same unit of work. `afterRow` runs inside it after each row ("" goes on).
DifferenceCreateOutcome createDifferenceMonth(QSqlDatabase database, const DifferenceCreateRequest& request,
    const EntryOptions& options, const std::function<QString(int row)>& afterRow = {});
// The lines the screen and the command line show after "Aktar" when workers lack a month.
QStringList missingMonthLines(const DifferenceCreateOutcome& outcome, int month1, int month2);

// The grid's amounts, all or none, with the audit row "İŞLEM:FARK TUTARLARI".
SpecialOutcome saveDifferenceAmounts(QSqlDatabase database, int bkod, const QString& year, int month,
    const std::vector<db::DifferenceAmounts>& rows, const EntryOptions& options);

struct DifferenceCandidate {
    int pkayno = 0;
    QString pkod, ssn, name;
};
// The unit's workers on its list who have no difference row in the month: whom "Ekle" may add.
std::vector<DifferenceCandidate> differenceCandidates(const QSqlDatabase& database, int bkod, const QString& year, int month, QString* error);
// "Ekle" of TFRMFARKGIR: a row of zeros for such a worker, with the audit row "İŞLEM:FARK PERSONEL EKLEME".
SpecialOutcome addDifferenceWorker(QSqlDatabase database, int bkod, const QString& year, int month, int pkayno, const EntryOptions& options);

// The slot captions of a staff kind (BASLIKYAZ, KAZADAL): slot n takes the name of earning type n + 4
// when that type is in use ("V"); empty otherwise.
std::array<QString, 10> slotCaptions(const QSqlDatabase& database, const QString& mtur, QString* error);

// The month's difference records of a unit as stored.
db::Table differenceRecords(const QSqlDatabase& database, int bkod, const QString& year, int month, db::Error& error);

} // namespace services
