/*
 * Checks, saves, deletes and lists worker registry rows, and offers the reference choices the
 * registry screen needs. A record passes two checks: registryRecordRefusal gives hard refusals,
 * and checkRegistryRecord then adds questions to confirm and warnings without blocking. Saves and
 * deletes each run in one unit of work and return before commit on any failure. Moving a worker to
 * another unit is passed on to moveWorker after two refusals of its own.
 */
#include "services/personnel/registry.h"

#include "core/identity.h"
#include "db/column_rules.h"
#include "db/connection.h"
#include "db/reference_rows.h"
#include "services/personnel/worker_info.h"

#include <QDate>
#include <QSet>

namespace services {

namespace {

    // A missing column reads as an empty string, so a required field that is absent is refused the
    // same as a blank one.
    QString textOf(const RegistryRecord& r, const char* column) { return r.value(QString::fromLatin1(column)).toString().trimmed(); }

    struct Caption {
        const char* column;
        const char* caption;
    };
    // The screen's captions, for naming a field in a message.
    const Caption kCaptions[] = { { "TCKNO", "T.C.Kimlik No" }, { "ADI", "Adı" }, { "SOYADI", "Soyadı" }, { "BABA", "Baba Adı" },
        { "ANA", "Ana Adı" }, { "DYER", "Doğum Yeri" }, { "OSOYAD", "Önceki Soyadı" }, { "ADRES", "İkametgah Adresi" },
        { "BHN", "Banka Hesap No" }, { "INO", "IBAN No" }, { "SSN", "Sigorta Sicil No" }, { "KSN", "Kurum Sicil No" },
        { "GKUR", "Geldiği Kurum" } };

    // Columns without a caption are named by their column name in messages.
    QString captionOf(const QString& column)
    {
        for (const Caption& c : kCaptions)
            if (column == QLatin1String(c.column))
                return QString::fromUtf8(c.caption);
        return column;
    }

} // namespace

// Each entry begins with its two-digit code, which is all CIKSNDN may hold; the codes are not
// contiguous, so the code is matched by text and not by position.
const QStringList& exitReasons()
{
    static const QStringList reasons {
        QStringLiteral("01 Deneme süreli iş sözleşmesinin işverence feshi"),
        QStringLiteral("02 Deneme süreli iş sözleşmesinin işçi tarafından feshi"),
        QStringLiteral("03 Belirsiz süreli iş sözleşmesinin işçi tarafından feshi"),
        QStringLiteral("04 Belirsiz süreli iş sözleşmesinin İşveren tarafından feshi"),
        QStringLiteral("05 Belirli süreli iş sözleşmesinin sona ermesi"),
        QStringLiteral("08 Emeklilik (yaşlılık) veya toptan ödeme nedeniyle"),
        QStringLiteral("09 Malülen emeklilik nedeniyle"),
        QStringLiteral("10 Ölüm"),
        QStringLiteral("11 İş kazası sonucu ölüm"),
        QStringLiteral("12 Askerlik"),
        QStringLiteral("13 Kadın işçinin evlenmesi"),
        QStringLiteral("14 Emeklilik için yaş dışında diğer şartların tamamlanması"),
        QStringLiteral("15 Toplu işçi çıkarma"),
        QStringLiteral("16 Nakil"),
        QStringLiteral("17 İşyerinin kapanması"),
        QStringLiteral("18 İşin sona ermesi"),
        QStringLiteral("19 Mevsim bitimi"),
        QStringLiteral("20 Kampanya bitimi"),
        QStringLiteral("21 Statü değişikliği"),
        QStringLiteral("22 Diğer nedenler"),
        QStringLiteral("23 İşçi tarafından zorunlu nedenle fesih"),
        QStringLiteral("24 İşçi tarafından sağlık nedeniyle fesih"),
        QStringLiteral("25 İşçi t.işv.nin ahl.ve iyi ny.krl.ayk.dav.ndn.fesih"),
        QStringLiteral("26 Disiplin kurulu kararı ile fesih"),
        QStringLiteral("27 İşçi tarafından zorunlu nedenlerle ve tutukluluk"),
        QStringLiteral("28 İşveren tarafından sağlık nedeniyle fesih"),
        QStringLiteral("29 İşv t.işç.nin ahl.ve iyi ny.krl.ayk.dav.ndn.fesih"),
        QStringLiteral("30 Vize süre bitimi/iş akd.askıya alınması halinde fesih"),
        QStringLiteral("31 Borçlar k.,Sendikalar k.,Grev ve Lokavt k."),
        QStringLiteral("32 4046 sayılı Kanun 21.maddesine göre özelleştirme"),
        QStringLiteral("33 Gazeteci tarafından sözleşmenin feshi"),
        QStringLiteral("34 İşyerinin devri,işin veya işverenin niteliğinin değ"),
    };
    return reasons;
}

// Three entries, matching the three values SIGTUR accepts in registryRecordRefusal.
const QStringList& insuranceKinds()
{
    static const QStringList kinds { QStringLiteral("Normal"), QStringLiteral("Aday,Çırak,Öğrenci"),
        QStringLiteral("İş Kazası,Analık,Hastalık") };
    return kinds;
}

// Returns the first refusal found, in order: required fields, the identity number's column rule,
// each field against its registry column, the coded fields, then the dates; empty means the record
// may be saved.
QString registryRecordRefusal(const RegistryRecord& record)
{
    for (const char* required : { "TCKNO", "ADI", "SOYADI" })
        if (textOf(record, required).isEmpty())
            return QStringLiteral("DİKKAT! %1 boş olamaz.").arg(captionOf(QString::fromLatin1(required)));
    // Eleven digits or no identity number at all; only its check digits are a question.
    if (const QString rule
        = db::checkColumnValue(*db::columnRule(QStringLiteral("SICIL"), QStringLiteral("TCKNO")),
            textOf(record, "TCKNO"), captionOf(QStringLiteral("TCKNO")));
        !rule.isEmpty())
        return rule;
    // Every key must be a known registry column. A text longer than its column length is refused
    // (12 characters against a length of 11), and a non-null date must be valid.
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const db::ColumnInfo* column = db::registryColumn(it.key());
        if (!column)
            return QStringLiteral("DİKKAT! Bilinmeyen alan: %1").arg(it.key());
        // A length of 0 or less means no length is checked.
        if (column->type == db::ColumnInfo::Type::Text && column->length > 0 && it.value().toString().size() > column->length)
            return QStringLiteral("DİKKAT! %1 en çok %2 karakter olabilir.").arg(captionOf(it.key())).arg(column->length);
        if (column->type == db::ColumnInfo::Type::Date && !it.value().isNull() && !it.value().toDate().isValid())
            return QStringLiteral("DİKKAT! %1 geçerli bir tarih değil.").arg(captionOf(it.key()));
    }
    // Built once, from the first two characters of each exit reason.
    static const QSet<QString> reasonCodes = [] {
        QSet<QString> codes;
        for (const QString& r : exitReasons())
            codes.insert(r.left(2));
        return codes;
    }();
    const QString cins = textOf(record, "CINS"), mbkod = textOf(record, "MBKOD"), sigtur = textOf(record, "SIGTUR"),
                  reason = textOf(record, "CIKSNDN");
    // Each coded field may be left empty; otherwise only the listed values pass, compared after
    // trimming.
    if (!cins.isEmpty() && cins != QLatin1String("E") && cins != QLatin1String("K"))
        return QStringLiteral("DİKKAT! Cinsiyeti E ya da K olmalı: %1").arg(cins);
    if (!mbkod.isEmpty() && mbkod != QLatin1String("E") && mbkod != QLatin1String("H"))
        return QStringLiteral("DİKKAT! Banka listesi seçimi E ya da H olmalı: %1").arg(mbkod);
    if (!sigtur.isEmpty() && sigtur != QLatin1String("1") && sigtur != QLatin1String("2") && sigtur != QLatin1String("3"))
        return QStringLiteral("DİKKAT! Sigorta Türü 1, 2 ya da 3 olmalı: %1").arg(sigtur);
    if (!reason.isEmpty() && !reasonCodes.contains(reason))
        return QStringLiteral("DİKKAT! İşten Çıkış Nedeni kodu yok: %1").arg(reason);
    // Checked only when both dates are valid; leaving on the hiring day passes.
    const QDate hired = record.value(QStringLiteral("IGTAR")).toDate(), left = record.value(QStringLiteral("ICTAR")).toDate();
    if (hired.isValid() && left.isValid() && left < hired)
        return QStringLiteral("DİKKAT! İşten Çıkış Tarihi İşe Giriş Tarihinden önce olamaz.");
    return {};
}

// Hard refusals end the check. After that, invalid check digits, an invalid IBAN and the identity
// number already belonging to other workers each add a question, and a missing document kind adds
// a warning. A failed read of the holders becomes the refusal.
RegistryCheck checkRegistryRecord(const QSqlDatabase& database, const RegistryRecord& record, int pkayno)
{
    RegistryCheck check;
    check.refusal = registryRecordRefusal(record);
    if (!check.refusal.isEmpty())
        return check;
    const QString tckno = textOf(record, "TCKNO");
    if (!core::tcknValid(tckno.toStdString()))
        check.questions << QStringLiteral("T.C.Kimlik No %1 geçerli değil (denetim haneleri tutmuyor). Yine de kaydedilsin mi?").arg(tckno);
    QString iban = textOf(record, "INO");
    // Spaces are removed so an IBAN typed in groups is checked as one string.
    iban.remove(u' ');
    if (!iban.isEmpty() && !core::ibanValid(iban.toStdString()))
        check.questions << QStringLiteral("IBAN No %1 geçerli değil. Yine de kaydedilsin mi?").arg(iban);
    QStringList holders;
    const db::Error e = db::RegistryRows(database).holdersOf(tckno, pkayno, holders);
    if (!e.ok()) {
        check.refusal = e.text();
        return check;
    }
    // Finding holders sets registered as well as asking the question.
    if (!holders.isEmpty()) {
        check.registered = true;
        check.questions << QStringLiteral("T.C.Kimlik No %1 kayıtlı: %2. Yine de kaydedilsin mi?").arg(tckno, holders.join(QStringLiteral(", ")));
    }
    if (textOf(record, "BMAHIYET").trimmed().isEmpty())
        check.warnings << kNoDocumentKindWarning;
    return check;
}

// pkayno 0 inserts a new row, and any other value updates that row; the record's own PKAYNO is
// never written.
RegistrySave saveRegistryRecord(QSqlDatabase database, const RegistryRecord& record, int pkayno)
{
    RegistrySave result;
    db::UnitOfWork work(database);
    if (!work.started())
        return { Outcome::Failed, work.error(), 0 };
    db::RegistryRows rows(database);
    RegistryRecord values = record;
    // The key comes only from the pkayno argument, so a PKAYNO left in the record cannot move the
    // row.
    values.remove(QStringLiteral("PKAYNO"));
    db::Error e;
    if (pkayno == 0) {
        // The search of the payroll screens joins on TUR 'I': a worker's registry row must carry it.
        if (values.value(QStringLiteral("TUR")).toString().trimmed().isEmpty())
            values.insert(QStringLiteral("TUR"), QStringLiteral("I"));
        e = rows.insert(values);
        // The new number is read back from values after the insert.
        result.pkayno = values.value(QStringLiteral("PKAYNO")).toInt();
    } else {
        bool found = false;
        e = rows.update(pkayno, values, found);
        // An update that finds no row is a failure, reported with the number asked for.
        if (e.ok() && !found)
            return { Outcome::Failed, QStringLiteral("DİKKAT! %1 numaralı sicil kaydı bulunamadı.").arg(pkayno), pkayno };
        result.pkayno = pkayno;
    }
    if (!e.ok())
        return { Outcome::Failed, e.text(), 0 };
    if (const QString c = work.commit(); !c.isEmpty())
        return { Outcome::Failed, c, 0 };
    return result;
}

// The row is locked first. A missing row fails, and a row referenced by another table is refused
// with that table's name. It is removed only when neither applies, in the same unit of work.
RegistryDelete deleteRegistryRecord(QSqlDatabase database, int pkayno)
{
    db::UnitOfWork work(database);
    if (!work.started())
        return { Outcome::Failed, work.error(), {} };
    db::RegistryRows rows(database);
    bool found = false;
    db::Error e = rows.lock(pkayno, found);
    if (e.ok() && !found)
        return { Outcome::Failed, QStringLiteral("DİKKAT! %1 numaralı sicil kaydı bulunamadı.").arg(pkayno), {} };
    QString table;
    if (e.ok())
        e = rows.firstReference(pkayno, table);
    if (e.ok() && !table.isEmpty())
        return { Outcome::Refused, kRegistryInUse, table };
    if (e.ok())
        e = rows.remove(pkayno, found);
    if (!e.ok())
        return { Outcome::Failed, e.text(), {} };
    if (const QString c = work.commit(); !c.isEmpty())
        return { Outcome::Failed, c, {} };
    return {};
}

RegistrySave moveWorkerToUnit(QSqlDatabase database, const Session& session, const QDate& today, int pkayno, int fromBkod,
    int toBkod)
{
    // A move is refused unless the session's working year is today's calendar year.
    if (session.calyil.trimmed() != QString::number(today.year()))
        return { Outcome::Refused, kWrongWorkingYear, pkayno };
    if (toBkod == fromBkod)
        return { Outcome::Refused, QStringLiteral("DİKKAT! İşçi zaten bu birimde."), pkayno };
    const WorkerResult r = moveWorker(std::move(database), session, fromBkod, pkayno, toBkod);
    // Only Done and Refused map to their own outcomes; Failed, and any outcome after the switch,
    // return as a failure with moveWorker's message.
    switch (r.outcome) {
    case WorkerOutcome::Done: return { Outcome::Done, kMoveDone, pkayno };
    case WorkerOutcome::Refused: return { Outcome::Refused, r.message, pkayno };
    case WorkerOutcome::Failed: break;
    }
    return { Outcome::Failed, r.message, pkayno };
}

std::vector<db::RegistryListRow> registryList(const QSqlDatabase& database, bool bySsn, bool workersOnly, QString* error)
{
    std::vector<db::RegistryListRow> rows;
    const db::Error e = db::RegistryRows(database).list(bySsn, rows, workersOnly);
    // On success the error is set to an empty string.
    if (error)
        *error = e.ok() ? QString() : e.text();
    return rows;
}

std::vector<db::WorkerSearchRow> workerSearchList(const QSqlDatabase& database, int bkod, QString* error)
{
    std::vector<db::WorkerSearchRow> rows;
    const db::Error e = db::RegistryRows(database).searchWorkers(bkod, rows);
    if (error)
        *error = e.ok() ? QString() : e.text();
    return rows;
}

db::Error registryChoices(const QSqlDatabase& database, RegistryChoices& choices)
{
    db::Error e;
    // Provinces are read only when the education list was read; the first error is returned.
    choices.education = db::ReferenceRows(database).codeList(db::CodeList::Education, e);
    if (e.ok())
        e = db::RegistryRows(database).provinces(choices.provinces);
    return e;
}

db::Error registryDistricts(const QSqlDatabase& database, int ilkod, std::vector<std::pair<int, QString>>& districts)
{
    return db::RegistryRows(database).districts(ilkod, districts);
}

db::Error loadRegistryRecord(const QSqlDatabase& database, int pkayno, RegistryRecord& record, bool& found)
{
    return db::RegistryRows(database).load(pkayno, record, found);
}

// A length is given only for known text columns; unknown columns and columns of other types give
// none.
std::optional<int> registryTextLength(const QString& column)
{
    if (const db::ColumnInfo* c = db::registryColumn(column); c && c->type == db::ColumnInfo::Type::Text)
        return c->length;
    return std::nullopt;
}

QVariant registryValue(const QString& column, const QString& text)
{
    // Empty text is stored as null. Integer columns take text.toInt(), so "07" becomes 7 and text
    // that is not a number becomes 0; other columns keep the text.
    if (text.isEmpty())
        return QVariant();
    const db::ColumnInfo* c = db::registryColumn(column);
    return c && c->type == db::ColumnInfo::Type::Integer ? QVariant(text.toInt()) : QVariant(text);
}

} // namespace services
