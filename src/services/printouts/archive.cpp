/*
 * Serves the payroll archive screen: captions and titles for its choices, listing and totalling
 * stored rows through db::ArchiveRows, checking typed choices, deleting a unit's latest month and
 * setting payment marks. Reads report failures as text. Each write first refuses bad arguments,
 * then opens a db::UnitOfWork, does its checks and changes inside it, and commits only after every
 * step has succeeded; any early return inside skips the commit. Writes answer with an
 * ArchiveResult: Refused for a broken rule, Failed for a database error, and Done with the number
 * of rows affected.
 */
#include "services/printouts/archive.h"

#include "db/connection.h"
#include "db/tax_base_rows.h"
#include "services/payroll/payroll_writer.h"
#include "services/shell/audit.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"

#include <algorithm>

namespace services {

namespace {

    // Refusals and failures leave the row count at 0.
    ArchiveResult result(Outcome outcome, const QString& message, int rows = 0) { return { outcome, message, rows }; }

    ArchiveResult failed(const db::Error& error) { return result(Outcome::Failed, error.text()); }

} // namespace

const QStringList& archiveKindCaptions()
{
    static const QStringList captions { QStringLiteral("Tümü"), QStringLiteral("Maaş"), QStringLiteral("Fark"),
        QStringLiteral("İkramiye"), QStringLiteral("Mesai"), QStringLiteral("Eğitim Yardımı") };
    return captions;
}

const QStringList& archiveMonthCaptions()
{
    static const QStringList captions { QStringLiteral("Tümü"), QStringLiteral("Ocak"), QStringLiteral("Şubat"),
        QStringLiteral("Mart"), QStringLiteral("Nisan"), QStringLiteral("Mayıs"), QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"), QStringLiteral("Ekim"),
        QStringLiteral("Kasım"), QStringLiteral("Aralık") };
    return captions;
}

// Any kind not matched here, the empty "Tümü" kind included, gets the all-kinds title.
QString archiveTitle(const QString& kind)
{
    if (kind == payroll_kind::Salary)
        return QStringLiteral("İŞÇİ MAAŞ BORDROSU");
    if (kind == payroll_kind::Difference)
        return QStringLiteral("İŞÇİ FARK BORDROSU");
    if (kind == payroll_kind::Bonus)
        return QStringLiteral("İŞÇİ İKRAMİYE BORDROSU");
    if (kind == payroll_kind::Overtime)
        return QStringLiteral("İŞÇİ MESAİ BORDROSU");
    if (kind == payroll_kind::Education)
        return QStringLiteral("İŞÇİ EĞİTİM YARDIMI BORDROSU");
    return QStringLiteral("İŞÇİ ÜCRET BORDROSU (TÜMÜ)");
}

// An entry of periodTotalColumns is either COLUMN or COLUMN:NAME. The part before the colon is
// what gets summed, and the sum is stored under NAME when one is given, otherwise under the
// column. With no year chosen, empty totals come back without touching the database.
PeriodTotals archiveTotals(const QSqlDatabase& database, const ArchiveFilter& filter, QString* error)
{
    PeriodTotals t;
    if (filter.year.isEmpty())
        return t;
    QStringList columns;
    for (const QString& c : periodTotalColumns())
        columns << c.section(u':', 0, 0);
    db::Error e;
    const QHash<QString, core::Money> sums = db::ArchiveRows(database).sums(filter, columns, t.rows, e);
    for (const QString& c : periodTotalColumns())
        t.values.insert(c.contains(u':') ? c.section(u':', 1) : c, sums.value(c.section(u':', 0, 0)));
    // The three combined totals are built from stored values, so they follow any renaming done
    // above.
    t.values.insert(QStringLiteral("SIGTOP"), t.value(QStringLiteral("SIGHI")) + t.value(QStringLiteral("SIGHD")));
    t.values.insert(QStringLiteral("ISSIZTOP"), t.value(QStringLiteral("ISSIZI")) + t.value(QStringLiteral("ISSIZD")));
    t.values.insert(QStringLiteral("KAZ45"), t.value(QStringLiteral("KAZ4")) + t.value(QStringLiteral("KAZ5")));
    // The totals are returned even after a failed read; the failure reaches the caller only
    // through the pointer.
    if (error && !e.ok())
        *error = e.text();
    return t;
}

// Reads the unit names first so each row gets its unit name, then the rows, then the totals.
// statements counts one for the units, what list reports it ran, and one for the totals, so the
// count does not depend on how many rows come back.
ArchiveListing listArchive(const QSqlDatabase& database, const ArchiveFilter& filter)
{
    ArchiveListing out;
    if (filter.year.isEmpty())
        return out;
    db::Error e;
    db::ArchiveRows archive(database);
    QHash<int, QString> names;
    for (const db::UnitChoice& u : archive.units(false, e))
        names.insert(u.bkod, u.name);
    ++out.statements;
    // After a failed unit read the rows are not read, and the check below reports the error.
    if (e.ok()) {
        int run = 0;
        out.rows = archive.list(filter, e, &run);
        out.statements += run;
    }
    for (db::ArchiveRow& r : out.rows)
        r.unitName = names.value(r.bkod);
    // Any failure clears the rows and skips the totals.
    if (!e.ok()) {
        out.error = e.text();
        out.rows.clear();
        return out;
    }
    out.totals = archiveTotals(database, filter, &out.error);
    ++out.statements;
    return out;
}

std::vector<db::UnitChoice> archiveUnits(const QSqlDatabase& database, bool activeOnly, QString* error)
{
    db::Error e;
    std::vector<db::UnitChoice> units = db::ArchiveRows(database).units(activeOnly, e);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return units;
}

// A name held by more than one worker gets the record number appended. For example, two workers
// named X with numbers 12 and 40 become "X (12)" and "X (40)"; a name held once stays bare. The
// list is built even after a failed read.
std::vector<WorkerPick> archiveWorkers(const QSqlDatabase& database, int unit, QString* error)
{
    db::Error e;
    const std::vector<db::WorkerChoice> workers = db::ArchiveRows(database).workers(unit, e);
    if (error && !e.ok())
        *error = e.text();
    QHash<QString, int> named;
    for (const db::WorkerChoice& w : workers)
        ++named[w.name];
    std::vector<WorkerPick> out;
    out.reserve(workers.size());
    for (const db::WorkerChoice& w : workers)
        out.push_back({ w.pkayno, named.value(w.name) > 1 ? QStringLiteral("%1 (%2)").arg(w.name).arg(w.pkayno) : w.name });
    return out;
}

bool archiveDeletable(const QSqlDatabase& database, const ArchiveFilter& f, QString* error)
{
    // With "Tümü" (0) for the unit or the month, or no year, deletion is never offered.
    if (f.year.isEmpty() || f.unit == 0 || f.month == 0)
        return false;
    db::Error e;
    const int latest = db::ArchiveRows(database).latestSalaryMonth(f.year, f.unit, e);
    if (error && !e.ok())
        *error = e.text();
    // A unit with no salary rows gives a latest month of 0 and is never deletable.
    return e.ok() && latest != 0 && latest == f.month;
}

ArchiveResult deleteArchiveMonth(QSqlDatabase database, const Session& session, const ArchiveDeletion& d)
{
    if (d.unit == 0)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Silme işlemi için bir birim seçiniz.."));
    if (d.year.isEmpty() || d.month < 1 || d.month > 12)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Silme işlemi için yıl ve ay seçiniz.."));
    const QString kind = d.kind.isEmpty() ? payroll_kind::Salary : d.kind;
    db::UnitOfWork work(database);
    if (!work.started())
        return result(Outcome::Failed, work.error());
    db::ArchiveRows rows(database);
    db::Error e;
    // Checked inside the unit of work that deletes: a month run meanwhile elsewhere is seen.
    const int latest = rows.latestSalaryMonth(d.year, d.unit, e);
    if (!e.ok())
        return failed(e);
    if (latest != d.month)
        return result(Outcome::Refused, kNotLatestMonth);
    // A voucher number above 0 on the rows of this month and kind refuses the deletion, before
    // anything is removed.
    const qint64 voucher = rows.bookedVoucher(d.year, d.month, d.unit, kind, e);
    if (!e.ok())
        return failed(e);
    if (voucher > 0)
        return result(Outcome::Refused, bookedVoucherMessage(voucher));
    const int removed = rows.remove(d.year, d.month, d.unit, kind, e);
    if (!e.ok())
        return failed(e);
    // Nothing deleted is a refusal, for example when the kind chosen has no rows in the unit's
    // latest salary month.
    if (removed == 0)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Belirtilen aya ait silinecek bordro bilgisi bulunamadı.."));
    // The audit fields go on a copy, so the caller's session is left as it was. The description is
    // cut to the audit width, and both record numbers are 0 because a whole month was removed
    // rather than one record.
    Session audited = session;
    audited.audit.acik = QStringLiteral("BİRİMİ:%1 YIL:%2 AY:%3 TÜRÜ:%4")
                             .arg(d.unitText, d.year, monthName(d.month), payrollKindName(kind))
                             .left(kAuditDescriptionWidth);
    audited.audit.bolum = QStringLiteral("ARŞİV");
    audited.audit.tur = QStringLiteral("S");
    audited.audit.kayno1 = audited.audit.kayno2 = 0;
    // The audit row is written in the same unit of work; if it fails, the commit below is not
    // reached.
    if (const QString failure = IZLKAYIT(database, audited); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    if (const QString failure = work.commit(); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    return result(Outcome::Done, QStringLiteral("SILINDI"), removed);
}

// The unit is looked for among all stored units, active or not. The worker is then looked up in
// the registry with unit 0. After a failed read the later check is skipped, *failed is set and the
// read's error text is returned.
QString checkArchiveChoices(const QSqlDatabase& database, int unit, int pkayno, bool* failed)
{
    db::Error e;
    if (failed)
        *failed = false;
    if (unit != 0) {
        const std::vector<db::UnitChoice> units = db::ArchiveRows(database).units(false, e);
        if (e.ok() && std::none_of(units.begin(), units.end(), [unit](const db::UnitChoice& u) { return u.bkod == unit; }))
            return QStringLiteral("DİKKAT! %1 kodlu işçi birimi bulunamadı..").arg(unit);
    }
    if (e.ok() && pkayno != 0 && !db::TaxBaseRows(database).deductionHeader(0, pkayno, e).found && e.ok())
        return QStringLiteral("DİKKAT! %1 kayıt numaralı personel bulunamadı..").arg(pkayno);
    if (!e.ok() && failed)
        *failed = true;
    return e.text();
}

QString checkPaymentNumber(const QString& text, int& number, bool required)
{
    // number is reset first, so it holds 0 after any message or an empty optional entry. For
    // example, " 12 " gives 12, while "0" or "40000" give the message.
    const QString t = text.trimmed();
    number = 0;
    if (t.isEmpty())
        return required ? QStringLiteral("DİKKAT! Yevmiye No giriniz..") : QString();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > 32767)
        return QStringLiteral("DİKKAT! Yevmiye No 1 ile 32767 arasında bir tam sayı olmalıdır..");
    number = n;
    return {};
}

QString checkPaymentDate(const QString& text, QDate& date, bool required)
{
    const QString t = text.trimmed();
    // The blank patterns ".." and "  .  .    " count as empty, just like an empty text; date is
    // reset first, so it stays invalid after any message.
    date = {};
    if (t.isEmpty() || t == QLatin1String("..") || t == QLatin1String("  .  .    "))
        return required ? QStringLiteral("DİKKAT! Yevmiye Tarihi giriniz..") : QString();
    date = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        return QStringLiteral("Dikkat!! Tarih formatı uygun değil..");
    return {};
}

ArchiveResult payArchive(QSqlDatabase database, const ArchiveFilter& filter, const QString& state, int number, const QDate& date)
{
    // Every argument is checked before the unit of work opens, so a refusal changes nothing. Done
    // can carry 0 rows when the selection matched none.
    if (filter.year.isEmpty())
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Yıl seçiniz.."));
    if (state != QLatin1String("1") && state != QLatin1String("2"))
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Durum 1 (Ödendi) ya da 2 (Ödenmedi) olmalıdır.."));
    if (number < 1 || number > 32767)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Yevmiye No 1 ile 32767 arasında bir tam sayı olmalıdır.."));
    if (!date.isValid())
        return result(Outcome::Refused, QStringLiteral("Dikkat!! Tarih formatı uygun değil.."));
    db::UnitOfWork work(database);
    if (!work.started())
        return result(Outcome::Failed, work.error());
    db::Error e;
    const int marked = db::ArchiveRows(database).markPaid(filter, state, number, date, e);
    if (!e.ok())
        return failed(e);
    if (const QString failure = work.commit(); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    return result(Outcome::Done, {}, marked);
}

ArchiveResult payArchiveRow(QSqlDatabase database, const QString& year, const db::ArchiveRow& row, const QString& state,
    int number, const QDate& date)
{
    // Unlike payArchive, no date check is made here, so an empty date goes to markRow as it is. A
    // row that markRow no longer finds is refused rather than failed.
    if (state != QLatin1String("1") && state != QLatin1String("2"))
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Durum 1 (Ödendi) ya da 2 (Ödenmedi) olmalıdır.."));
    if (number < 0 || number > 32767)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Yevmiye No 1 ile 32767 arasında bir tam sayı olmalıdır.."));
    db::UnitOfWork work(database);
    if (!work.started())
        return result(Outcome::Failed, work.error());
    db::Error e;
    const bool found = db::ArchiveRows(database).markRow(row, year, state, number, date, e);
    if (!e.ok())
        return failed(e);
    if (!found)
        return result(Outcome::Refused, QStringLiteral("DİKKAT! Bordro kaydı bulunamadı, başka bir iş istasyonunda silinmiş olabilir.."));
    if (const QString failure = work.commit(); !failure.isEmpty())
        return result(Outcome::Failed, failure);
    return result(Outcome::Done, {}, 1);
}

} // namespace services

namespace services {

// This overload lists every stored unit, active or not, and leaves the error to the caller.
std::vector<db::UnitChoice> archiveUnits(const QSqlDatabase& database, db::Error& error)
{
    return db::ArchiveRows(database).units(false, error);
}

} // namespace services
