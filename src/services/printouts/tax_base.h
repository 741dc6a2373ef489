#pragma once
// A worker's income-tax bases of the working year month by month, base-only rows and corrections. The
// payroll engine sums GVMAT and GVMAT1 over the year's rows, so these rows steer later months' brackets.
#include "db/tax_base_rows.h"
#include "services/definitions/units.h"

#include <optional>

namespace services {

struct TaxBaseView {
    std::vector<db::MonthBase> bases; // per month and kind, over all units
    core::Money total; // "Toplam Matrah"
    QString error;
};

TaxBaseView taxBases(const QSqlDatabase& database, const QString& year, int pkayno);
std::vector<db::BaseWorker> taxBaseWorkers(const QSqlDatabase& database, int unit, QString* error);

// "Toplam Matrah": the whole lira grouped by points, right-aligned in 15 characters, then a comma and
// the kuruş (1234.5 shows as "          1.234,50").
QString totalBaseText(core::Money total);
// The grid's kind names: "MAAŞ", "FARK", "İKRAMİYE", "FAZLA MESAİ".
QString baseKindName(const QString& kind);
// The entry group's caption of a kind: "Maaş Matrah Giriş" ...
QString baseEntryCaption(const QString& kind);

struct TaxBaseResult {
    Outcome outcome = Outcome::Failed;
    QString message;
};

inline const QString kMonthMissing = QStringLiteral("Dikkat! Ay bilgisini giriniz..");
inline const QString kBaseMissing = QStringLiteral("Dikkat! Matrahı giriniz..");
inline const QString kBaseExists = QStringLiteral("Dikkat! Bu bilgi mevcuttur, mükerrer kayıt yapamazsınız..");

// A base-only row of the key (unit, worker, kind, working year, month) with "Matrah" and "Asgari Ücret"
// (none is 0). Refused without a month or base, for a key that has a row, and for a worker without an
// active record in the unit.
TaxBaseResult addBaseOnly(QSqlDatabase database, const db::BaseKey& key, std::optional<core::Money> base, core::Money minimumWageBase);
// "Düzelt": the row of the key itself, in the handed unit; nothing when it has none.
std::optional<db::StoredBase> storedBase(const QSqlDatabase& database, const db::BaseKey& key, QString* error);
// Writes the two bases into the row of the key only; refused when the key names no row.
TaxBaseResult correctBase(QSqlDatabase database, const db::BaseKey& key, core::Money base, core::Money minimumWageBase);

} // namespace services
