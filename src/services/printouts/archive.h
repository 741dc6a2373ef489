#pragma once
// The payroll archive: the stored rows of a selection with their totals, the deletion of a unit's latest
// month, payment marks; each write one unit of work.
#include "db/archive_rows.h"
#include "services/definitions/units.h"
#include "services/payroll/monthly_run.h"
#include "services/shell/session.h"

#include <QDate>

namespace services {

// The archive's choices: a year (empty: "Seçiniz", nothing listed), and 0 / empty for "Tümü".
using ArchiveFilter = db::ArchiveFilter;

// The kind choice's captions; its position is the kind code ("Tümü" 0, "Maaş" 1 ... "Mesai" 4, "Eğitim Yardımı" 5).
const QStringList& archiveKindCaptions();
// The month choice's captions: "Tümü", "Ocak" ... "Aralık".
const QStringList& archiveMonthCaptions();
// The printed title by the kind chosen: "İŞÇİ ÜCRET BORDROSU (TÜMÜ)", "İŞÇİ MAAŞ BORDROSU" ...
QString archiveTitle(const QString& kind);

struct ArchiveListing {
    std::vector<db::ArchiveRow> rows;
    PeriodTotals totals; // the selection's sums under the names of ALTTOPLAM, and SIGTOP, ISSIZTOP, KAZ45
    int statements = 0; // statements run: the same for any number of rows
    QString error;
};

// The rows and totals of a selection; no year lists nothing.
ArchiveListing listArchive(const QSqlDatabase& database, const ArchiveFilter& filter);
PeriodTotals archiveTotals(const QSqlDatabase& database, const ArchiveFilter& filter, QString* error);

// The unit choice's units: those with stored rows, or only the active ones.
std::vector<db::UnitChoice> archiveUnits(const QSqlDatabase& database, bool activeOnly, QString* error);

// Workers with stored rows; namesakes are told apart by their record number.
struct WorkerPick {
    int pkayno = 0;
    QString caption;
};
std::vector<WorkerPick> archiveWorkers(const QSqlDatabase& database, int unit, QString* error);

// "Sil" is offered when the month chosen is the latest month with salary rows of the chosen unit.
bool archiveDeletable(const QSqlDatabase& database, const ArchiveFilter& filter, QString* error);

struct ArchiveDeletion {
    QString year;
    int month = 0;
    int unit = 0;
    QString unitText; // the unit's name, for the audit description
    QString kind; // the kind chosen; empty ("Tümü") deletes the salary rows
};

struct ArchiveResult {
    Outcome outcome = Outcome::Failed;
    QString message;
    int rows = 0;
};

inline const QString kArchiveDeleteQuestion
    = QStringLiteral("DİKKAT! Belirtilen aya ait Bordro bilgilerinin tamamı silinecektir Onaylıyormusunuz");
inline const QString kNotLatestMonth = QStringLiteral("DİKKAT! Yalnızca birimin son bordro ayı silinebilir..");

// Deletes the month's rows of the kind with the audit row ("ARŞİV", "S") in one unit of work. Refused
// without one unit and one month, for a month that is not the unit's latest, when a row carries a voucher
// number and when there is nothing to delete.
ArchiveResult deleteArchiveMonth(QSqlDatabase database, const Session& session, const ArchiveDeletion& deletion);

// "Tümüne Öde": the payment state ("1" paid, "2" not), number 1..32767 and date on every row of the
// selection, in one unit of work.
ArchiveResult payArchive(QSqlDatabase database, const ArchiveFilter& filter, const QString& state, int number, const QDate& date);
// "Ödeme İşlemi": the same on one listed row; the number may be 0 (none) and the date empty.
ArchiveResult payArchiveRow(QSqlDatabase database, const QString& year, const db::ArchiveRow& row, const QString& state,
    int number, const QDate& date);

// A unit (BKOD, 0 none) and a worker (PKAYNO, 0 none) that the choices name: the message when the unit is
// no worker unit or the worker is not in the registry; empty when both are known.
QString checkArchiveChoices(const QSqlDatabase& database, int unit, int pkayno, bool* failed = nullptr);

// "Yevmiye No" as typed: a whole number 1..32767; the message when it is not.
QString checkPaymentNumber(const QString& text, int& number, bool required);
// "Yevmiye Tarihi" as typed (dd.MM.yyyy); the message when it is no date.
QString checkPaymentDate(const QString& text, QDate& date, bool required);

// The units that have stored payroll rows, with their names.
std::vector<db::UnitChoice> archiveUnits(const QSqlDatabase& database, db::Error& error);

} // namespace services
