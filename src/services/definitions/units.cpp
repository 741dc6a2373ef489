/*
 * Serves the unit definitions. UnitSource lets the generic grid load, check, add, edit and delete
 * units, with one table of text fields (column, member, width) driving blank records, loading,
 * conversion back to UnitRow and the width checks. Free functions give the grid's texts for stored
 * codes, and delete or copy a unit, each inside its own db::UnitOfWork. They also list worker
 * units with head counts, and carry the previous year's accounting mapping into a new year after
 * its budget lines are looked up.
 */
#include "services/definitions/units.h"

#include "services/accounting/mapping.h"

#include "db/connection.h"
#include "db/institution_settings_rows.h"
#include "db/mapping_rows.h"
#include "db/reference_rows.h"
#include "db/unit_rows.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <QSqlField>

namespace services {

namespace {

    using db::UnitRow;
    // Binds a column name to the UnitRow member holding it, so one table can read and write a row
    // through pointers to members.
    struct TextField {
        const char* name;
        QString UnitRow::*member;
    };

    // The edited texts of a unit: field, member, width.
    const std::vector<std::pair<TextField, int>>& textFields()
    {
        // The width is the most characters check allows after trimming. The order is the order
        // blank appends the columns after BKOD, and the order in which check reports the first
        // field that is too long.
        static const std::vector<std::pair<TextField, int>> fields {
            { { "BIRIM", &UnitRow::birim }, 40 }, { { "MTUR", &UnitRow::mtur }, 1 }, { { "AKTIF", &UnitRow::aktif }, 1 },
            { { "SIGDESTEK", &UnitRow::sigdestek }, 1 }, { { "MAS", &UnitRow::mas }, 25 }, { { "MUN", &UnitRow::mun }, 25 },
            { { "SAS", &UnitRow::sas }, 25 }, { { "SUN", &UnitRow::sun }, 25 }, { { "IAS", &UnitRow::ias }, 25 },
            { { "IUN", &UnitRow::iun }, 25 }, { { "TAS", &UnitRow::tas }, 25 }, { { "TUN", &UnitRow::tun }, 25 },
            { { "BASLIK", &UnitRow::baslik }, 30 },
        };
        return fields;
    }

    UnitRow rowOf(const Record& r)
    {
        UnitRow u;
        u.bkod = r.value(QStringLiteral("BKOD")).toInt();
        for (const auto& [f, width] : textFields())
            u.*(f.member) = r.value(QString::fromLatin1(f.name)).toString().trimmed();
        return u;
    }

    QString fieldCaption(const QString& field)
    {
        static const QHash<QString, QString> captions {
            { QStringLiteral("BIRIM"), QStringLiteral("Birim Adı") },
            { QStringLiteral("MAS"), QStringLiteral("Mutemet Adı Soyadı") },
            { QStringLiteral("MUN"), QStringLiteral("Mutemet Ünvanı") },
            { QStringLiteral("SAS"), QStringLiteral("Muhasebe Y.Adı Soyadı") },
            { QStringLiteral("SUN"), QStringLiteral("Muhasebe Y.Ünvanı") },
            { QStringLiteral("IAS"), QStringLiteral("Harcama Y.Adı Soyadı") },
            { QStringLiteral("IUN"), QStringLiteral("Harcama Y.Ünvanı") },
            { QStringLiteral("TAS"), QStringLiteral("Düzenleyen Adı Soyadı") },
            { QStringLiteral("TUN"), QStringLiteral("Düzenleyen Ünvanı") },
            { QStringLiteral("BASLIK"), QStringLiteral("Bordro Başlığı") },
        };
        // Fields without a caption, such as MTUR, AKTIF and SIGDESTEK, fall back to their column
        // name in the message.
        return captions.value(field, field);
    }

    // A unit name as its column holds it; the reason it does not, else empty.
    QString nameProblem(const QString& name)
    {
        // A name of spaces only counts as empty, and the length is measured after trimming. The
        // character-set test, however, runs on the name as given.
        if (name.trimmed().isEmpty())
            return QStringLiteral("DİKKAT! Birim Adı Boş Olamaz..");
        if (name.trimmed().size() > 40)
            return QStringLiteral("DİKKAT! Birim Adı En Çok 40 Karakter Olabilir..");
        if (!db::fitsWin1254(name))
            return db::headlineFor(db::Error::Kind::Charset);
        return {};
    }

} // namespace

const QString kUnitCopied = QStringLiteral("Birim Kopyalandı");
const QString kUnitCopyFailed = QStringLiteral("Bordro Bilgileri Kopyalanamadı");
const QString kRolloverQuestion = QStringLiteral("DİKKAT! Mevcut Tanımlar Silinecektir.\nYedek Almadan İşlem Yapmayınız....");
const QString kRolloverDone = QStringLiteral("Güncelleme Tamamlandı");

QString unitUsedMessage(const QString& name) { return QStringLiteral("Dikkat!! ") + name + QStringLiteral(" Kullanılmıştır, Silemezsiniz"); }

QString unitActiveText(const QString& code)
{
    // Codes other than "A" and "P" are shown as stored, so an unexpected value stays visible
    // instead of blank.
    return code == QLatin1String("A") ? QStringLiteral("AKTİF") : code == QLatin1String("P") ? QStringLiteral("PASİF") : code;
}

QString unitStaffText(const QString& code)
{
    if (code == QLatin1String("N"))
        return QStringLiteral("Normal Personel");
    if (code == QLatin1String("S"))
        return QStringLiteral("Sözleşmeli Personel");
    if (code == QLatin1String("G"))
        return QStringLiteral("Geçici Personel");
    if (code == QLatin1String("D"))
        return QStringLiteral("Diğer");
    return code;
}

QString unitSupportText(const QString& code)
{
    return code == QLatin1String("E") ? QStringLiteral("Evet") : code == QLatin1String("H") ? QStringLiteral("Hayır") : code;
}

QStringList unitStaffChoices()
{
    // The first letter of each choice is the code unitStaffText maps to it: N, S, G and D.
    return { QStringLiteral("Normal Personel"), QStringLiteral("Sözleşmeli Personel"), QStringLiteral("Geçici Personel"),
        QStringLiteral("Diğer") };
}

QStringList unitActiveChoices() { return { QStringLiteral("AKTİF"), QStringLiteral("PASİF") }; }

UnitSource::UnitSource(QSqlDatabase database, Session& session)
    : TableSource(std::move(database), session)
{
}

Record UnitSource::blank() const
{
    Record r;
    r.append(QSqlField(QStringLiteral("BKOD"), QMetaType(QMetaType::Int)));
    // BKOD starts at 0, which check refuses, so a new unit cannot be saved until a code from 1 to
    // 32767 is typed.
    r.setValue(0, 0);
    for (const auto& [f, width] : textFields()) {
        r.append(QSqlField(QString::fromLatin1(f.name), QMetaType(QMetaType::QString)));
        r.setValue(QString::fromLatin1(f.name), QString());
    }
    // These defaults are set after the loop because the loop fills every text field with an empty
    // string.
    r.setValue(QStringLiteral("MTUR"), QStringLiteral("N"));
    r.setValue(QStringLiteral("AKTIF"), QStringLiteral("A"));
    r.setValue(QStringLiteral("SIGDESTEK"), QStringLiteral("H"));
    return r;
}

QStringList UnitSource::keyFields() const { return { QStringLiteral("BKOD") }; }

db::Error UnitSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<UnitRow> read;
    const db::Error error = db::UnitRows(database()).all(read);
    if (!error.ok())
        return error;
    for (const UnitRow& u : read) {
        Record r = blank();
        r.setValue(QStringLiteral("BKOD"), u.bkod);
        for (const auto& [f, width] : textFields())
            r.setValue(QString::fromLatin1(f.name), u.*(f.member));
        rows.push_back(r);
    }
    return {};
}

QString UnitSource::check(const Record& row) const
{
    const int bkod = row.value(QStringLiteral("BKOD")).toInt();
    // Both bounds are inclusive: 1 and 32767 pass, while 0 and 32768 are refused.
    if (bkod < 1 || bkod > 32767)
        return QStringLiteral("DİKKAT! Birim Kodu 1 ile 32767 Arasında Olmalı..");
    if (const QString problem = nameProblem(row.value(QStringLiteral("BIRIM")).toString()); !problem.isEmpty())
        return problem;
    // BIRIM passes through here again with the other fields, after nameProblem has already applied
    // its limit of 40. Example: a 26-character MAS returns "DİKKAT! Mutemet Adı Soyadı En Çok 25
    // Karakter Olabilir..".
    for (const auto& [f, width] : textFields()) {
        const QString value = row.value(QString::fromLatin1(f.name)).toString().trimmed();
        if (value.size() > width)
            return QStringLiteral("DİKKAT! %1 En Çok %2 Karakter Olabilir..").arg(fieldCaption(QString::fromLatin1(f.name))).arg(width);
        if (!db::fitsWin1254(value))
            return db::headlineFor(db::Error::Kind::Charset);
    }
    return {};
}

db::Error UnitSource::insertRow(Record& row)
{
    const UnitRow u = rowOf(row);
    bool found = false;
    UnitRow existing;
    // The code is looked up first, so a duplicate is refused with a message naming the unit that
    // already holds it.
    db::Error error = db::UnitRows(database()).find(u.bkod, existing, found);
    if (!error.ok())
        return error;
    if (found)
        return db::Error::other(QStringLiteral("DİKKAT! %1 Kodlu Birim Zaten Var (%2)..").arg(u.bkod).arg(existing.birim));
    return db::UnitRows(database()).insert(u);
}

db::Error UnitSource::updateRow(const Record& before, const Record& after)
{
    UnitRow u = rowOf(after);
    u.bkod = before.value(QStringLiteral("BKOD")).toInt(); // the key is never edited
    bool found = false;
    const db::Error error = db::UnitRows(database()).update(u, found);
    return !error.ok() ? error : found ? db::Error {} : rowGone();
}

db::Error UnitSource::removeRow(const Record& row)
{
    bool used = false;
    bool found = false;
    const db::Error error = db::UnitRows(database()).remove(row.value(QStringLiteral("BKOD")).toInt(), used, found);
    if (!error.ok())
        return error;
    // A unit still in use is refused even when its row was found; only a row that is unused and
    // missing becomes rowGone.
    if (used)
        return db::Error::other(unitUsedMessage(row.value(QStringLiteral("BIRIM")).toString()));
    return found ? db::Error {} : rowGone();
}

UnitResult deleteUnit(QSqlDatabase database, int bkod)
{
    UnitResult r;
    // Every path that returns before commit leaves the work uncommitted. outcome stays Failed
    // unless it is set to Refused or Done.
    db::UnitOfWork work(database);
    if (!work.started()) {
        r.message = work.error();
        return r;
    }
    db::UnitRows rows(database);
    UnitRow unit;
    bool found = false;
    db::Error error = rows.find(bkod, unit, found);
    // A missing unit is a refusal, not a failure. A failed lookup falls through to the error
    // branch below with outcome Failed.
    if (error.ok() && !found) {
        r.outcome = Outcome::Refused;
        r.message = QStringLiteral("DİKKAT! %1 Kodlu Birim Bulunamadı..").arg(bkod);
        return r;
    }
    bool used = false;
    if (error.ok())
        error = rows.remove(bkod, used, found);
    if (!error.ok()) {
        r.message = error.text();
        return r;
    }
    if (used) {
        r.outcome = Outcome::Refused;
        // The name comes from the row read before the removal, since the caller passes only the
        // code.
        r.message = unitUsedMessage(unit.birim);
        return r;
    }
    // commit returns an empty string on success; any text is treated as a failure and reported
    // through work.error().
    if (!work.commit().isEmpty()) {
        r.message = work.error();
        return r;
    }
    r.outcome = Outcome::Done;
    r.bkod = bkod;
    r.message = QStringLiteral("Birim silindi: %1 %2").arg(bkod).arg(unit.birim);
    return r;
}

UnitResult copyUnit(QSqlDatabase database, int bkod, const QString& name)
{
    UnitResult r;
    // The name is checked before the database is touched, so a bad name is refused without opening
    // a unit of work.
    if (const QString problem = nameProblem(name); !problem.isEmpty()) {
        r.outcome = Outcome::Refused;
        r.message = problem;
        return r;
    }
    db::UnitOfWork work(database);
    if (!work.started()) {
        r.message = kUnitCopyFailed + u'\n' + work.error();
        return r;
    }
    db::UnitRows rows(database);
    UnitRow unit;
    bool found = false;
    db::Error error = rows.find(bkod, unit, found);
    if (error.ok() && !found) {
        r.outcome = Outcome::Refused;
        r.message = QStringLiteral("DİKKAT! %1 Kodlu Birim Bulunamadı..").arg(bkod);
        return r;
    }
    int code = 0;
    // Each step runs only while the previous one succeeded, so the first error reaches the message
    // and later steps are skipped. The copy takes the code nextCode returned and the trimmed name,
    // and it reports its worker rows into r.workers.
    if (error.ok())
        error = rows.nextCode(code);
    if (error.ok())
        error = rows.copy(bkod, code, name.trimmed(), r.workers);
    if (!error.ok()) {
        r.message = kUnitCopyFailed + u'\n' + error.text();
        return r;
    }
    if (!work.commit().isEmpty()) {
        r.message = kUnitCopyFailed + u'\n' + work.error();
        return r;
    }
    r.outcome = Outcome::Done;
    // The result carries the new unit's code, not the source unit's.
    r.bkod = code;
    r.message = kUnitCopied;
    return r;
}

db::Error unitCounts(const QSqlDatabase& database, std::vector<UnitCount>& units)
{
    units.clear();
    db::Error error;
    const std::vector<db::CodeName> list = db::InstitutionSettingsRows(database).workerUnits(error);
    if (!error.ok())
        return error;
    std::map<int, int> counts;
    error = db::UnitRows(database).workerCounts(counts);
    if (!error.ok())
        return error;
    for (const db::CodeName& u : list)
        units.push_back({ u.code, u.name, counts.count(u.code) ? counts.at(u.code) : 0 });
    std::sort(units.begin(), units.end(), [](const UnitCount& a, const UnitCount& b) { return a.bkod < b.bkod; });
    return {};
}

RolloverResult rolloverMapping(QSqlDatabase payroll, const QSqlDatabase& accounting, const QString& year,
    const QString& accountingProblem)
{
    RolloverResult r;
    const QString unchanged = QStringLiteral("Mevcut tanımlar değişmedi.");
    bool yearOk = false;
    const int y = year.toInt(&yearOk);
    // The year must be exactly four characters long, parse as a number and be no earlier than
    // kFirstMappingYear. "2024" passes, " 2024" fails on length, and "+202" parses to 202 and is
    // refused.
    if (!yearOk || year.size() != 4 || y < kFirstMappingYear) {
        r.outcome = Outcome::Refused;
        r.message = QStringLiteral("DİKKAT! Nakit tanımları %1 ve sonraki yıllar için güncellenebilir.").arg(kFirstMappingYear);
        return r;
    }
    // This case leaves outcome Failed, not Refused, and its message says the existing definitions
    // are unchanged.
    if (!accountingProblem.isEmpty() || !accounting.isOpen()) {
        r.message = QStringLiteral("DİKKAT! Muhasebe veritabanı açılamadı. %1\n%2").arg(unchanged, accountingProblem);
        return r;
    }
    // Lines are read from the year before, so for "2024" they come from "2023".
    const QString previous = QString::number(y - 1);
    std::vector<db::MappingLine> lines;
    db::Error error = db::MappingRows(payroll).ofYear(previous, lines);
    if (!error.ok()) {
        r.message = error.text();
        return r;
    }
    // With no lines in the previous year there is nothing to carry, so the run is refused before
    // any write, leaving the year's lines in place.
    if (lines.empty()) {
        r.outcome = Outcome::Refused;
        r.message = QStringLiteral("DİKKAT! %1 yılına ait nakit tanımı yok. %2").arg(previous, unchanged);
        return r;
    }
    // Every budget line is looked up before anything is deleted: a lookup that fails changes nothing.
    for (db::MappingLine& l : lines)
        l.yil = year;
    // r.withoutBudget is filled here, before any change is made to the payroll database.
    error = carryBudgetLines(accounting, y, lines, r.withoutBudget);
    if (!error.ok()) {
        r.message = QStringLiteral("DİKKAT! Muhasebe veritabanı okunamadı. %1\n%2").arg(unchanged, error.text());
        return r;
    }
    db::UnitOfWork work(payroll);
    if (!work.started()) {
        r.message = work.error();
        return r;
    }
    db::MappingRows rows(payroll);
    // The year's existing lines are counted inside the same unit of work, just before they are
    // removed, so replaced reports what this run deletes.
    error = rows.countOfYear(year, r.replaced);
    if (error.ok())
        error = rows.removeYear(year);
    if (error.ok())
        error = rows.insert(lines);
    if (!error.ok()) {
        r.message = QStringLiteral("%1 %2").arg(error.text(), unchanged);
        // replaced is reset to match the message, which says the definitions are unchanged.
        r.replaced = 0;
        return r;
    }
    if (!work.commit().isEmpty()) {
        r.message = work.error();
        r.replaced = 0;
        return r;
    }
    r.outcome = Outcome::Done;
    // carried counts every line written, including those counted in withoutBudget.
    r.carried = int(lines.size());
    r.message = QStringLiteral("%1\nAktarılan tanım: %2, bütçe satırı bulunamayan: %3")
                    .arg(kRolloverDone)
                    .arg(r.carried)
                    .arg(r.withoutBudget);
    return r;
}

} // namespace services

namespace services {

db::Error findUnit(const QSqlDatabase& database, int bkod, db::UnitRow& unit, bool& found)
{
    // Opens a fresh db::UnitRows on the given connection for a single lookup.
    return db::UnitRows(database).find(bkod, unit, found);
}

} // namespace services
