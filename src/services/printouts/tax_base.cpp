/*
 * Shows, adds and corrects a worker's monthly income-tax bases, and formats their total. Every
 * write first checks the key with checkKey, opens a UnitOfWork, reads through TaxBaseRows, and
 * commits only at the end. A refusal or failure returns before commit() is reached. A refusal
 * (Outcome::Refused) carries a warning for the user; a failure carries the database error text.
 */
#include "services/printouts/tax_base.h"

#include "db/connection.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"

namespace services {

namespace {

    TaxBaseResult result(Outcome outcome, const QString& message) { return { outcome, message }; }

    // The key's kind, month and year as the screens offer them.
    QString checkKey(const db::BaseKey& k)
    {
        // A month outside 1 to 12 is treated the same as a missing month.
        if (k.month < 1 || k.month > 12)
            return kMonthMissing;
        // The accepted kinds are "1" to "4" and payroll_kind::Education, the same set that
        // baseKindName names.
        if (k.kind != QLatin1String("1") && k.kind != QLatin1String("2") && k.kind != QLatin1String("3") && k.kind != QLatin1String("4")
            && k.kind != payroll_kind::Education)
            return QStringLiteral("DİKKAT! Bordro türü 1 (Maaş), 2 (Fark), 3 (İkramiye), 4 (Mesai) ya da 5 (Eğitim Yardımı) olmalıdır..");
        // The year is checked only by its length, not by its digits.
        if (k.year.size() != 4)
            return QStringLiteral("DİKKAT! Çalışma yılı geçersiz..");
        return {};
    }

} // namespace

TaxBaseView taxBases(const QSqlDatabase& database, const QString& year, int pkayno)
{
    TaxBaseView v;
    db::TaxBaseRows rows(database);
    db::Error e;
    v.bases = rows.bases(year, pkayno, e);
    // The total is read only when the bases were read, so `error` holds the first failure of the
    // two.
    if (e.ok())
        v.total = rows.total(year, pkayno, e);
    if (!e.ok())
        v.error = e.text();
    return v;
}

std::vector<db::BaseWorker> taxBaseWorkers(const QSqlDatabase& database, int unit, QString* error)
{
    db::Error e;
    std::vector<db::BaseWorker> out = db::TaxBaseRows(database).activeWorkers(unit, e);
    if (error && !e.ok())
        *error = e.text();
    return out;
}

QString totalBaseText(core::Money total)
{
    // The sign is applied after the digits are grouped, so the '-' is never counted as a digit.
    // For example, -1234567 groups as "1.234.567" and then becomes "-1.234.567".
    const core::Money rounded = core::YUVARLA1(total);
    const std::int64_t units = rounded.units();
    const std::int64_t magnitude = units < 0 ? -units : units;
    const std::int64_t lira = magnitude / core::Money::scale;
    const std::int64_t kurus = (magnitude % core::Money::scale) / 100;
    QString whole = QString::number(lira);
    // The points are inserted from the right every three digits. For lira 1234567 (7 digits), a
    // point goes at index 4 and then at index 1, giving "1.234.567".
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u'.');
    if (units < 0)
        whole.prepend(u'-');
    // The whole part is padded on the left to 15 characters, and the kuruş always shows two
    // digits, so 5 kuruş shows as ",05".
    return whole.rightJustified(15, u' ') + QStringLiteral(",%1").arg(kurus, 2, 10, QLatin1Char('0'));
}

QString baseKindName(const QString& kind)
{
    if (kind == QLatin1String("1"))
        return QStringLiteral("MAAŞ");
    if (kind == QLatin1String("2"))
        return QStringLiteral("FARK");
    if (kind == QLatin1String("3"))
        return QStringLiteral("İKRAMİYE");
    if (kind == QLatin1String("4"))
        return QStringLiteral("FAZLA MESAİ");
    if (kind == payroll_kind::Education)
        return QStringLiteral("EĞİTİM YARDIMI");
    // An unknown kind gives an empty name.
    return {};
}

QString baseEntryCaption(const QString& kind)
{
    if (kind == QLatin1String("2"))
        return QStringLiteral("Fark Matrah Giriş");
    if (kind == QLatin1String("3"))
        return QStringLiteral("İkramiye Matrah Giriş");
    if (kind == QLatin1String("4"))
        return QStringLiteral("Mesai Matrah Giriş");
    if (kind == payroll_kind::Education)
        return QStringLiteral("Eğitim Yardımı Matrah Giriş");
    // Kind "1" and any unknown kind both fall through to the salary caption.
    return QStringLiteral("Maaş Matrah Giriş");
}

TaxBaseResult addBaseOnly(QSqlDatabase database, const db::BaseKey& key, std::optional<core::Money> base, core::Money minimumWageBase)
{
    // The key and the base are checked before the transaction opens, so these refusals touch
    // nothing.
    if (const QString problem = checkKey(key); !problem.isEmpty())
        return result(Outcome::Refused, problem);
    if (!base)
        return result(Outcome::Refused, kBaseMissing);
    db::UnitOfWork work(database);
    if (!work.started())
        return result(Outcome::Failed, work.error());
    db::TaxBaseRows rows(database);
    db::Error e;
    // A failed lookup leaves `e` set; it skips the row check and is returned as a failure below.
    const std::optional<db::BaseWorker> worker = rows.activeWorker(key.bkod, key.pkayno, e);
    if (e.ok() && !worker)
        return result(Outcome::Refused,
            QStringLiteral("DİKKAT! %1 kayıt numaralı personelin %2 kodlu birimde aktif bordro kaydı yok..").arg(key.pkayno).arg(key.bkod));
    // A base-only row is refused when the key already has a row, whatever its amounts.
    const bool exists = e.ok() && rows.row(key, e).has_value();
    if (!e.ok())
        return result(Outcome::Failed, e.text());
    if (exists)
        return result(Outcome::Refused, kBaseExists);
    // PKOD as the monthly run stores it: the decimal text of the code ("007" is "7").
    bool numeric = false;
    // A code that does not parse as a number is stored exactly as it stands.
    const qlonglong code = worker->pkod.toLongLong(&numeric);
    e = rows.insertBaseOnly(key, numeric ? QString::number(code) : worker->pkod, *base, minimumWageBase);
    // A unique-key clash on insert means another row for the key appeared after the check; it is
    // refused with the same duplicate warning.
    if (!e.ok())
        return result(e.kind == db::Error::Kind::UniqueKey ? Outcome::Refused : Outcome::Failed,
            e.kind == db::Error::Kind::UniqueKey ? kBaseExists : e.text());
    if (const QString failure = work.commit(); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    return result(Outcome::Done, {});
}

std::optional<db::StoredBase> storedBase(const QSqlDatabase& database, const db::BaseKey& key, QString* error)
{
    db::Error e;
    std::optional<db::StoredBase> row = db::TaxBaseRows(database).row(key, e);
    if (error && !e.ok())
        *error = e.text();
    return row;
}

TaxBaseResult correctBase(QSqlDatabase database, const db::BaseKey& key, core::Money base, core::Money minimumWageBase)
{
    if (const QString problem = checkKey(key); !problem.isEmpty())
        return result(Outcome::Refused, problem);
    db::UnitOfWork work(database);
    if (!work.started())
        return result(Outcome::Failed, work.error());
    db::Error e;
    // `changed` counts the rows that were updated. No other unit's row is touched.
    const int changed = db::TaxBaseRows(database).correct(key, base, minimumWageBase, e);
    if (!e.ok())
        return result(Outcome::Failed, e.text());
    // When no row matches, the function returns before commit(), and the message names the month
    // and the kind.
    if (changed == 0)
        return result(Outcome::Refused,
            QStringLiteral("DİKKAT! Bu birimde %1 ayına ait %2 kaydı bulunamadı, düzeltme yapılmadı..")
                .arg(monthName(key.month), baseKindName(key.kind)));
    if (const QString failure = work.commit(); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    return result(Outcome::Done, {});
}

} // namespace services
