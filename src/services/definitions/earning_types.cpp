/*
 * Serves the earning-types screen: the earning type lines of a staff kind ("N" or "S") are listed,
 * checked and stored through db::EarningTypeRows, and the standing deduction names are edited in
 * place as a TableSource. Writes run inside a db::UnitOfWork and report through TypeAction:
 * Refused for a rule the clerk broke, Failed for a database error or a row that is gone. The flat
 * raise takes two calls in order: flatRaiseRefusal decides whether it may run, then applyFlatRaise
 * rewrites the chosen slot line and switches that slot on for the contract units.
 */
#include "services/definitions/earning_types.h"

#include "db/connection.h"

#include <QSqlField>

namespace services {

namespace {

    // The name applyFlatRaise writes is also the name flatRaiseRefusal looks for, so the raise can
    // be made only once.
    const QString kFlatRaiseName = QStringLiteral("Seyyanen Zam");

    // Exact, case-sensitive comparison with each code; an empty value matches only when "" is
    // among the codes, as GT allows in checkEarningType.
    bool oneOf(const QString& value, std::initializer_list<const char*> codes)
    {
        for (const char* c : codes)
            if (value == QLatin1String(c))
                return true;
        return false;
    }

    TypeAction failed(const db::Error& error) { return { TypeAction::Status::Failed, error.text() }; }
    TypeAction refused(const QString& text) { return { TypeAction::Status::Refused, text }; }

} // namespace

// Yes/no columns share the "*" rows, so GV with "E" gives "Evet". Other columns look up their own
// rows, so one code can read differently by column: "S" gives "Sabit" under TUR and "Saatlik"
// under AG. A pair not in the table, such as TUR with "X", comes back as the code itself.
QString earningTypeText(const QString& column, const QString& code)
{
    struct Text {
        const char* column;
        const char* code;
        const char* text;
    };
    static const Text texts[] = { { "DUR", "V", "Var" }, { "DUR", "Y", "Yok" }, { "TUR", "S", "Sabit" },
        { "TUR", "D", "Değişken" }, { "AG", "A", "Aylık" }, { "AG", "G", "Günlük" }, { "AG", "S", "Saatlik" },
        { "GT", "C", "Çalışma Günü" }, { "GT", "Y", "Yemek Günü" }, { "GT", "D", "Diğer Gün" }, { "*", "E", "Evet" },
        { "*", "H", "Hayır" } };
    const bool yesNo = oneOf(column, { "GV", "DV", "SIG", "IND", "AKTIF", "TUMPER" });
    const QString key = yesNo ? QStringLiteral("*") : column;
    for (const Text& t : texts)
        if (key == QLatin1String(t.column) && code == QLatin1String(t.code))
            return QString::fromUtf8(t.text);
    return code;
}

db::Error findEarningType(QSqlDatabase database, int hno, const QString& ptur, db::EarningTypeDefinition& row, bool& found)
{
    return db::EarningTypeRows(database).find(hno, ptur, row, found);
}

// Stops at the first failing read and returns its error. "G" fills the general lines and "K" the
// slot lines.
db::Error loadEarningTypes(QSqlDatabase database, const QString& ptur, const QString& year, EarningTypeLists& lists)
{
    db::EarningTypeRows rows(database);
    db::Error error = rows.list(ptur, QStringLiteral("G"), lists.general);
    if (error.ok())
        error = rows.list(ptur, QStringLiteral("K"), lists.slotLines);
    if (error.ok())
        error = rows.usedSlots(year, ptur, lists.used);
    return error;
}

// Returns the first broken rule as the text to show, or an empty string when the row passes. HNO
// must lie between 1 and 4 plus db::kEarningSlots. GT may be empty, while every other code and
// each of the four flags must be one of its listed letters. An amount of exactly zero passes.
QString checkEarningType(const db::EarningTypeDefinition& r)
{
    if (r.hno < 1 || r.hno > 4 + db::kEarningSlots || !oneOf(r.ptur, { "N", "S" }))
        return QStringLiteral("DİKKAT! Geçersiz hesap satırı.");
    if (r.adi.trimmed().isEmpty())
        return QStringLiteral("DİKKAT! Açıklama Boş Olamaz..");
    if (r.adi.size() > 15)
        return QStringLiteral("DİKKAT! Açıklama en çok 15 karakter olabilir.");
    if (!oneOf(r.dur, { "V", "Y" }) || !oneOf(r.tur, { "S", "D" }) || !oneOf(r.ag, { "A", "G", "S" })
        || !oneOf(r.gt, { "C", "Y", "D", "" }))
        return QStringLiteral("DİKKAT! Hesap türü bilgileri geçersiz.");
    for (const QString* flag : { &r.gv, &r.dv, &r.sig, &r.ind })
        if (!oneOf(*flag, { "E", "H" }))
            return QStringLiteral("DİKKAT! Vergi ve sigorta seçimleri Evet ya da Hayır olmalıdır.");
    if (r.kaz1 < core::Money())
        return QStringLiteral("DİKKAT! Tutar sıfırdan küçük olamaz.");
    return {};
}

// The rule check runs before the unit of work opens, so a refused row reaches no query. An update
// that finds no row is reported as rowGone(), and a non-empty text from commit counts as failure.
TypeAction saveEarningType(QSqlDatabase database, const db::EarningTypeDefinition& row)
{
    if (const QString rule = checkEarningType(row); !rule.isEmpty())
        return refused(rule);
    db::UnitOfWork work(database);
    if (!work.started())
        return failed(work.failure());
    bool found = false;
    if (const db::Error e = db::EarningTypeRows(database).update(row, found); !e.ok())
        return failed(e);
    if (!found)
        return failed(rowGone());
    if (!work.commit().isEmpty())
        return failed(work.failure());
    return {};
}

// The emptiness check and the insert run in the same unit of work. Any general line already there
// refuses the whole call.
TypeAction createDefaultTypes(QSqlDatabase database, const QString& ptur)
{
    if (!oneOf(ptur, { "N", "S" }))
        return refused(QStringLiteral("DİKKAT! Personel türü N ya da S olmalıdır."));
    db::UnitOfWork work(database);
    if (!work.started())
        return failed(work.failure());
    db::EarningTypeRows rows(database);
    std::vector<db::EarningTypeDefinition> general;
    if (const db::Error e = rows.list(ptur, QStringLiteral("G"), general); !e.ok())
        return failed(e);
    if (!general.empty())
        return refused(QStringLiteral("DİKKAT! Hesap tanımları zaten var; yalnız boş liste oluşturulur."));
    if (const db::Error e = rows.insertDefaults(ptur); !e.ok())
        return failed(e);
    if (!work.commit().isEmpty())
        return failed(work.failure());
    return {};
}

// Checks run in order and the first failing one gives the text: user number 1 only; working year
// 2023 with a month after 6; a slot line ("K") of staff kind "S"; no type already named for the
// raise; a slot not used in the year. A failed name lookup returns the database text, which counts
// as a refusal.
QString flatRaiseRefusal(QSqlDatabase database, const Session& session, const db::EarningTypeDefinition& row, bool used)
{
    if (session.usrno != 1)
        return QStringLiteral("İşlem Yetkiniz Yoktur.");
    if (session.calyil != QLatin1String("2023") || session.ay <= 6)
        return QStringLiteral("Maaş Dönemi Geçersiz.");
    // The raise was for contract staff only; on the normal set it would switch a slot on for contract
    // workers under a normal slot's name.
    if (row.ptur != QLatin1String("S") || row.kod != QLatin1String("K"))
        return QStringLiteral("DİKKAT! Seyyanen Zam yalnız Sözleşmeli İşçi hesaplarında tanımlanır.");
    bool exists = false;
    if (const db::Error e = db::EarningTypeRows(database).nameExists(kFlatRaiseName, exists); !e.ok())
        return e.text();
    if (exists)
        return QStringLiteral("Bu Hesap Önceden Oluşturulmuş.");
    if (used)
        return QStringLiteral("DİKKAT! Bu Hesap Kullanılmıştır.");
    return {};
}

// Runs no checks of its own and relies on flatRaiseRefusal having returned empty. The keys and
// kind of the selected line are kept, while its name, codes, flags and amount are replaced. The
// slot switched on is HNO − 4, so HNO 7 turns on slot 3.
TypeAction applyFlatRaise(QSqlDatabase database, const db::EarningTypeDefinition& selected)
{
    db::EarningTypeDefinition row = selected;
    row.adi = kFlatRaiseName;
    row.dur = QStringLiteral("V");
    row.gv = QStringLiteral("H");
    row.dv = QStringLiteral("E");
    row.sig = QStringLiteral("H");
    row.ind = QStringLiteral("H");
    row.tur = QStringLiteral("S");
    row.ag = QStringLiteral("A");
    row.kaz1 = core::Money::fromUnits(81388900);
    db::UnitOfWork work(database);
    if (!work.started())
        return failed(work.failure());
    db::EarningTypeRows rows(database);
    bool found = false;
    if (const db::Error e = rows.update(row, found); !e.ok())
        return failed(e);
    if (!found)
        return failed(rowGone());
    if (const db::Error e = rows.switchSlotOnForContractUnits(row.hno - 4); !e.ok())
        return failed(e);
    if (!work.commit().isEmpty())
        return failed(work.failure());
    return {};
}

// kIncomplete and kNumberTooLarge come from check, and kDuplicate from duplicateAware.
const QString DeductionNameSource::kIncomplete = QStringLiteral("Dikkat!! Bilgiler Tam Değil");
const QString DeductionNameSource::kNumberTooLarge = QStringLiteral("Dikkat!! Sıra No 5'den büyük olamaz");
const QString DeductionNameSource::kDuplicate = QStringLiteral("DİKKAT! Bu sıra numarası başka bir kesintide kullanılıyor.");

DeductionNameSource::DeductionNameSource(QSqlDatabase database, Session& session)
    : TableSource(std::move(database), session)
{
}

// load builds every record from this one, so loaded and new rows share field order and types. A
// new row starts with HARNO 0, which check refuses until a number is given.
Record DeductionNameSource::blank() const
{
    Record r;
    r.append(QSqlField(QStringLiteral("HARNO"), QMetaType(QMetaType::Int)));
    r.append(QSqlField(QStringLiteral("KESADI"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("TUTAR"), QMetaType(QMetaType::LongLong)));
    r.append(QSqlField(QStringLiteral("AKTIF"), QMetaType(QMetaType::QString)));
    r.append(QSqlField(QStringLiteral("TUMPER"), QMetaType(QMetaType::QString)));
    r.setValue(0, 0);
    r.setValue(1, QString());
    r.setValue(2, qlonglong(0));
    r.setValue(3, QStringLiteral("E"));
    r.setValue(4, QStringLiteral("H"));
    return r;
}

QStringList DeductionNameSource::keyFields() const { return { QStringLiteral("HARNO") }; }

// The vector is cleared first, so a failed read leaves it empty.
db::Error DeductionNameSource::load(std::vector<Record>& rows)
{
    rows.clear();
    std::vector<db::DeductionNameRow> read;
    if (const db::Error e = db::EarningTypeRows(database()).deductionNames(read); !e.ok())
        return e;
    for (const db::DeductionNameRow& d : read) {
        Record r = blank();
        r.setValue(QStringLiteral("HARNO"), d.harno);
        r.setValue(QStringLiteral("KESADI"), d.kesadi);
        r.setValue(QStringLiteral("TUTAR"), moneyValue(d.tutar));
        r.setValue(QStringLiteral("AKTIF"), d.aktif);
        r.setValue(QStringLiteral("TUMPER"), d.tumper);
        rows.push_back(r);
    }
    return {};
}

// A number of 0 or less and an empty name both give kIncomplete before the upper bound is tested,
// so HARNO 7 with no name reports kIncomplete. Numbers 1 to 5 pass, and the amount may be zero.
QString DeductionNameSource::check(const Record& row) const
{
    const int harno = row.value(QStringLiteral("HARNO")).toInt();
    if (harno <= 0 || row.value(QStringLiteral("KESADI")).toString().trimmed().isEmpty())
        return kIncomplete;
    if (harno > 5)
        return kNumberTooLarge;
    if (moneyOf(row.value(QStringLiteral("TUTAR"))) < core::Money())
        return QStringLiteral("DİKKAT! Tutar sıfırdan küçük olamaz.");
    return {};
}

namespace {
    // Texts are trimmed and the flags are folded to two letters: AKTIF becomes "E" unless it is
    // "H", and TUMPER becomes "H" unless it is "E". These are the same defaults blank sets.
    db::DeductionNameRow deductionOf(const Record& r)
    {
        auto flag = [&](const char* name) {
            const QString v = r.value(QString::fromLatin1(name)).toString().trimmed();
            return v == QLatin1String("H") ? v : QStringLiteral("E");
        };
        return { r.value(QStringLiteral("HARNO")).toInt(), r.value(QStringLiteral("KESADI")).toString().trimmed(),
            moneyOf(r.value(QStringLiteral("TUTAR"))), flag("AKTIF"),
            r.value(QStringLiteral("TUMPER")).toString().trimmed() == QLatin1String("E") ? QStringLiteral("E")
                                                                                      : QStringLiteral("H") };
    }

    // A primary-key clash as the clerk reads it, not the server's text.
    db::Error duplicateAware(const db::Error& e)
    {
        // A failing error is replaced only when its text names PK_ISCKES; a success and every
        // other failure pass through unchanged.
        return !e.ok() && e.text().contains(QLatin1String("PK_ISCKES")) ? db::Error::other(DeductionNameSource::kDuplicate)
                                                                       : e;
    }
} // namespace

// The count is read before the insert, so with five names stored any new row is refused.
db::Error DeductionNameSource::insertRow(Record& row)
{
    // Five names at most: the worker record has five deduction columns.
    std::vector<db::DeductionNameRow> read;
    if (const db::Error e = db::EarningTypeRows(database()).deductionNames(read); !e.ok())
        return e;
    if (read.size() >= 5)
        return db::Error::other(QStringLiteral("DİKKAT! En çok beş kesinti tanımlanabilir."));
    return duplicateAware(db::EarningTypeRows(database()).insertDeductionName(deductionOf(row)));
}

// The row is found by the HARNO it had before the edit, so the number itself can change. A clash
// with another number becomes kDuplicate, and a row gone since loading becomes rowGone().
db::Error DeductionNameSource::updateRow(const Record& before, const Record& after)
{
    bool found = false;
    const db::Error e = duplicateAware(db::EarningTypeRows(database()).updateDeductionName(
        before.value(QStringLiteral("HARNO")).toInt(), deductionOf(after), found));
    return !e.ok() ? e : found ? db::Error {} : rowGone();
}

db::Error DeductionNameSource::removeRow(const Record&)
{
    // The worker records keep their amounts by number: a name is never deleted.
    return db::Error::other(QStringLiteral("DİKKAT! Kesinti tanımları silinemez."));
}

} // namespace services
