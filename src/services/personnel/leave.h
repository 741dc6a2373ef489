#pragma once
// The leave records of a worker (IZIN, screen TFRMIZIN), the leave balance, the yearly entitlements
// (IZINMIKTAR): the bulk entry for a unit's listed workers and the opening of a new leave year (TFRMIZNTHK).
#include "db/leave_rows.h"
#include "services/definitions/pick_lists.h"
#include "services/shell/record_source.h"

#include <QStringList>

namespace services {

using UnitWorker = db::UnitWorker;
using EntitlementRow = db::EntitlementRow;

inline const QString kLeaveDeleteQuestion = QStringLiteral("DİKKAT! Bu izin bilgileri silinecektir.Onaylıyormusunuz.");
inline const QString kEntitleQuestion
    = QStringLiteral("DİKKAT! Girdiğiniz miktar bütün personele aktarılacaktır, Onaylıyormusunuz.");
inline const QString kEntitleCaption = QStringLiteral("Personel İzin Girişi");
inline const QString kEntitlePrompt = QStringLiteral("İzin Günü Girin");
inline const QString kChooseUnit = QStringLiteral("Birim Seçiniz");
inline const QString kYearOpened = QStringLiteral("Aktarma Tamamlandı");
inline const QString kLeaveDaysWrong = QStringLiteral("DİKKAT! İzin miktarı 0,5 ile 366 gün arasında bir sayı olmalıdır.");
inline const QString kLeaveDatesMissing = QStringLiteral("DİKKAT! İzin başlama ve bitiş tarihlerini giriniz.");
inline const QString kLeaveDateWrong = QStringLiteral("DİKKAT! İzin tarihi hatalı.");
inline const QString kLeaveEndsBeforeStart = QStringLiteral("DİKKAT! İzin bitiş tarihi başlama tarihinden önce olamaz.");
inline const QString kLeaveYearWrong = QStringLiteral("DİKKAT! Yıl hatalı.");
inline const QString kEntitlementDaysWrong = QStringLiteral("DİKKAT! İzin günü 0 ile 365 arasında bir tam sayı olmalıdır.");

// "Yıllık İzin", "Hastalık İzni", "Mazeret İzni", "Ücretsiz İzin": ITUR is the position + 1.
const QStringList& leaveKinds();
// The text of ITUR; empty for 0 or an unknown kind.
QString leaveKindText(int itur);

// Leave days as typed ("12", "2,5", "2.5"): 0.5 to 366; false for anything else.
bool parseLeaveDays(const QString& text, core::Money& days);
// Entitlement days: a whole number 0 to 365; false for anything else.
bool parseEntitlementDays(const QString& text, int& days);
// Days as the screens show them: "12", "2,5".
QString daysText(double days);

// alttoplam: the four boxes of the balance for the worker and year.
struct LeaveBalance {
    double carried = 0; // "Devreden İzin Günü"
    double entitled = 0; // "Mevcut Yıl İzin Günü"
    double used = 0; // "Kullandığı İzin Günü"
    double remaining() const { return carried + entitled - used; } // "Kalan İzin Günü"
};
LeaveBalance leaveBalance(const QSqlDatabase& database, int pkayno, int year, QString* error);
// A balance box: "0", or the value as a whole number.
QString balanceText(double days);

// The rows of TFRMIZIN: PKAYNO, HARNO, ITUR (int), BASTAR, BITTAR, OTAR (QDate), MIKTAR (the days as
// typed), OSAY, ADRES, NOT, TEL, YET, UNV, YET1, UNV1. A leave without days, start or end, or ending
// before it starts, is refused with its message and stays to be mended.
class LeaveSource : public TableSource {
public:
    LeaveSource(QSqlDatabase database, Session& session, int pkayno);

    int worker() const { return m_pkayno; }
    db::Error load(std::vector<Record>& rows) override;
    Record blank() const override;
    QStringList keyFields() const override;

    static db::LeaveRow rowOf(const Record& record);

protected:
    QString check(const Record& row) const override;
    db::Error insertRow(Record& row) override;
    db::Error updateRow(const Record& before, const Record& after) override;
    db::Error removeRow(const Record& row) override;
    bool describe(ChangeKind kind, const Record& before, const Record& after, PendingAudit& audit) const override;

private:
    int m_pkayno;
};

enum class BulkStatus { Done, Refused, Failed };
struct BulkResult {
    BulkStatus status = BulkStatus::Failed;
    QString message; // the refusal or failure; "Aktarma Tamamlandı" after a new year
    int inserted = 0;
    int updated = 0;
    bool ok() const { return status == BulkStatus::Done; }
};

// "Yıllık İzin Giriş": GUN of the working year for every active worker of the unit, updated where the row
// is there and inserted where not, in one unit of work; a failure rolls all back and names the worker
// ("HATA !! " PKAYNO "  " BKOD). Bad days are refused before anything is written.
BulkResult entitleUnit(QSqlDatabase database, Session& session, int bkod, const QString& year, const QString& daysText);

// "Tümünü Aktar": opens `year` for the unit's workers without a row for it, with 30 days and the carry-over
// of the year before, in one unit of work; a second run adds nothing. Unit 0 ("TÜMÜ") is refused with
// "Birim Seçiniz".
BulkResult openLeaveYear(QSqlDatabase database, Session& session, int bkod, int year);

// The leave screen's worker list: the workers of the unit, by name.
std::vector<UnitWorker> leaveUnitWorkers(const QSqlDatabase& database, int bkod, QString* error);

// The entitlement screen's unit choice: every unit, by its code.
std::vector<CodeName> leaveYearUnits(const QSqlDatabase& database, QString* error);
// The entitlements of a year, of one unit's workers (0: every worker), by name.
std::vector<EntitlementRow> leaveEntitlements(const QSqlDatabase& database, const QString& year, int bkod, QString* error);

// The years the entitlement screen offers: the payroll years, newest first, and the working year always.
std::vector<QString> leaveYears(const QSqlDatabase& database, const QString& workingYear, QString* error);

} // namespace services
