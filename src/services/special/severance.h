#pragma once
// TFRMKIDTAZ, "Kıdem Tazminatı Hesaplama": the severance pay of a worker who has left, from the registry
// dates, the last monthly payroll record, the exit year's leave and the severance ceiling of the exit's
// half-year. Computed only; nothing is stored.
#include "db/severance_rows.h"
#include "engine/severance.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace services {

inline const QString kSeveranceNoHiringDate = QStringLiteral("Dikkat İşe giriş tarihini giriniz");
inline const QString kSeveranceNoExitDate = QStringLiteral("DİKKAT! İşten çıkış tarihi girilmemiş, kıdem tazminatı hesaplanamaz.");
inline const QString kSeveranceExitBeforeHiring = QStringLiteral("DİKKAT! İşten çıkış tarihi işe giriş tarihinden önce.");
inline const QString kSeveranceNoMonthly = QStringLiteral("DİKKAT! Personelin aylık bordro kaydı bulunamadı.");
inline const QString kSeveranceNoPerson = QStringLiteral("DİKKAT! Personel bulunamadı.");
inline const QString kSeveranceUnderOneYear = QStringLiteral("Hizmet süresi 1 yıldan az, kıdem tazminatı doğmaz.");
// "DİKKAT! 2026/1. dönem kıdem tazminatı tavanı girilmemiş."
QString severanceCeilingMissing(int year, int halfYear);

struct Severance {
    enum class Status { Done, Refused, Failed };
    Status status = Status::Failed;
    QString message; // the refusal or failure; with Done the note on a service under one year
    db::SeverancePerson person;
    db::SeveranceMonthly monthly;
    engine::ServiceTime service;
    core::Money unusedLeave; // days
    std::optional<core::Money> ceiling;
    int ceilingYear = 0, ceilingHalf = 0;
    engine::SeveranceResult result;
    bool done() const { return status == Status::Done; }
};

Severance computeSeverance(const QSqlDatabase& database, int pkayno, int bkod);

// "Hizmet Şüresi": "3 Yıl -2 Ay -5 Gün".
QString serviceTimeText(const engine::ServiceTime& t);
// A day count as the screen shows it: whole days without decimals ("14"), else with them ("2,5").
QString dayText(core::Money days);

} // namespace services
