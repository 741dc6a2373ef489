/*
 * Backs the institution settings screen: captions and coded choices of the settings columns, plus
 * the load, check and save of the settings row through db::InstitutionSettingsRows.
 * loadInstitution reads the values and puts the two number columns into money form.
 * saveInstitution runs checkInstitution again, turns each value into the form its column kind is
 * stored in, and writes the whole set in one unit of work. The remaining functions fill the
 * screen's choice lists and decide who may change the sign-in and trail switches.
 */
#include "services/definitions/institution.h"

#include "core/money.h"
#include "db/connection.h"
#include "db/institution_rows.h"
#include "db/institution_settings_rows.h"
#include "db/query.h"
#include "db/settings.h"
#include "services/shell/calendar.h"
#include "services/shell/record_source.h"

#include <QDate>
#include <QHash>

namespace services {

namespace {

    using K = db::SettingsColumn::Kind;

    // Builds a code and text pair from UTF-8 literals, the form every choice list here uses.
    std::pair<QString, QString> c(const char* code, const char* text)
    {
        return { QString::fromUtf8(code), QString::fromUtf8(text) };
    }

    // One shared list with "E" first; UDUR and IZL carry their own lists with "H" first.
    const std::vector<std::pair<QString, QString>>& yesNo()
    {
        static const std::vector<std::pair<QString, QString>> v { c("E", "Evet"), c("H", "Hayır") };
        return v;
    }

    // An invalid variant gives an empty string, so null and blank values are handled alike.
    QString text(const QVariant& v) { return v.isValid() ? v.toString().trimmed() : QString(); }

} // namespace

// A column with no caption is shown under its own name: KURUM gives "Kurum Adı" and an unknown XYZ
// gives "XYZ".
QString institutionCaption(const QString& column)
{
    static const QHash<QString, QString> captions {
        { QStringLiteral("KURUM"), QStringLiteral("Kurum Adı") }, { QStringLiteral("KKOD"), QStringLiteral("Kurum Kodu") },
        { QStringLiteral("ILKOD"), QStringLiteral("İli") }, { QStringLiteral("ILCEKOD"), QStringLiteral("İlçesi") },
        { QStringLiteral("ADRES"), QStringLiteral("Adres") }, { QStringLiteral("VERNO"), QStringLiteral("Vergi Numarası") },
        { QStringLiteral("CYIL"), QStringLiteral("Çalışma Yılı") }, { QStringLiteral("SADI"), QStringLiteral("Saymanlık Adı") },
        { QStringLiteral("SKOD"), QStringLiteral("Saymanlık Kodu") }, { QStringLiteral("BADI"), QStringLiteral("Birim Adı") },
        { QStringLiteral("BKOD"), QStringLiteral("Birim Kodu") }, { QStringLiteral("IBKOD"), QStringLiteral("Aktif Birim") },
        { QStringLiteral("IODEMEBKOD"), QStringLiteral("Ödeme Birimi") },
        { QStringLiteral("FMDUR"), QStringLiteral("Mesai Bordrosu") },
        { QStringLiteral("IKDUR"), QStringLiteral("İkramiye Bordrosu") },
        { QStringLiteral("FRDUR"), QStringLiteral("Vergi İade Bordrosu") },
        { QStringLiteral("IKESDUR"), QStringLiteral("Kesinti Şekli") },
        { QStringLiteral("HBORKESDUR"), QStringLiteral("Hizmet Borçlanması") },
        { QStringLiteral("IBORTUR"), QStringLiteral("Bordro Çıktı Türü") }, { QStringLiteral("ONIZ"), QStringLiteral("Ön İzleme") },
        { QStringLiteral("UDUR"), QStringLiteral("Kullanıcı Girişi") }, { QStringLiteral("IZL"), QStringLiteral("İşlem İzleme") },
        { QStringLiteral("MHOST"), QStringLiteral("Posta Sunucusu") }, { QStringLiteral("MAIL"), QStringLiteral("Kurum Mail Adresi") },
        { QStringLiteral("DMAIL"), QStringLiteral("Destek Mail Adresi") },
        { QStringLiteral("ISSN"), QStringLiteral("İşyeri Sicil No") }, { QStringLiteral("KONTNO"), QStringLiteral("Kontrol No") },
        { QStringLiteral("ARACINO"), QStringLiteral("Aracı No") }, { QStringLiteral("BLGTUR"), QStringLiteral("Belge Türü") },
        { QStringLiteral("BLGMAH"), QStringLiteral("Belge Mahiyeti") }, { QStringLiteral("KANUN"), QStringLiteral("Kanun") },
        { QStringLiteral("TEHSNF"), QStringLiteral("Tehlike Sınıfı") }, { QStringLiteral("TEHDER"), QStringLiteral("Tehlike Derecesi") },
        { QStringLiteral("UNITEKOD"), QStringLiteral("Ünite Kodu") }, { QStringLiteral("EUNITEKOD"), QStringLiteral("Eski Ünite Kodu") },
        { QStringLiteral("SICM"), QStringLiteral("M") }, { QStringLiteral("SICIK"), QStringLiteral("İş K.Kd.") },
        { QStringLiteral("SBKOD"), QStringLiteral("Şb") }, { QStringLiteral("SICSN"), QStringLiteral("Sıra No") },
        { QStringLiteral("CD"), QStringLiteral("C D") }, { QStringLiteral("SDUR"), QStringLiteral("S.G.K. İstisna Hesabı") },
        { QStringLiteral("NVIUSR"), QStringLiteral("NVI Kullanıcı Adı") }, { QStringLiteral("NVIPSWD"), QStringLiteral("NVI Şifresi") },
        { QStringLiteral("FMSSKMAT"), QStringLiteral("Fazla Mesai Sigorta Matrahına Dahil") },
        { QStringLiteral("FARKSSKMAT"), QStringLiteral("Maaş Farkı Sigorta Matrahına Dahil") },
        { QStringLiteral("IKRSSKMAT"), QStringLiteral("İkramiye Sigorta Matrahına Dahil") },
        { QStringLiteral("SENGVER"), QStringLiteral("Sendika Gelir Vergisi İndir") },
        { QStringLiteral("GUNSAAT"), QStringLiteral("Mesai Günlük Saat Hesabı") },
        { QStringLiteral("ABORAN"), QStringLiteral("Askerlik Borçlanma Oranı (%)") },
        { QStringLiteral("ASUCISTISNA"), QStringLiteral("Gelir Damga Vergisi Asgari Ücret İstisna") },
        { QStringLiteral("TTBA"), QStringLiteral("Banka Adı") }, { QStringLiteral("BMAIL"), QStringLiteral("Banka Mail Adresi") },
        { QStringLiteral("KMUSNO"), QStringLiteral("Banka Müşteri No") },
        { QStringLiteral("KHESNO"), QStringLiteral("Banka Şube/Hesap No") },
        { QStringLiteral("BDTUR"), QStringLiteral("Banka Dosya Türü") },
    };
    return captions.value(column, column);
}

// The codes BDTUR may hold, in the order they are offered; institutionCodedSettings checks stored
// codes against this same list.
std::vector<std::pair<QString, QString>> bankFileChoices()
{
    return { c("T", "TXT Dosyası"), c("E", "Excel Ziraat"), c("3", "3 Excel Halkbank"), c("4", "4 Excel Halkbank (Yeni)"),
        c("5", "5 Excel Halkbank (Şablon)"), c("6", "6 Excel Ziraat (Şablon)") };
}

// A code not in the table comes back unchanged.
QString bankFileText(const QString& code)
{
    static const QHash<QString, QString> texts { { QStringLiteral("T"), QStringLiteral("TXT Dosyası") },
        { QStringLiteral("E"), QStringLiteral("Excel Dosyası") }, { QStringLiteral("3"), QStringLiteral("3 Excel Halkbank") },
        { QStringLiteral("4"), QStringLiteral("4 Excel Halkbank (Yeni)") },
        { QStringLiteral("5"), QStringLiteral("5 Excel Halkbank (Şablon)") },
        { QStringLiteral("6"), QStringLiteral("6 Excel Ziraat (Şablon)") } };
    return texts.value(code, code);
}

// An absent version gives an empty string; a failed read is reported through `error`.
QString schemaVersion(QSqlDatabase database, db::Error& error)
{
    return db::InstitutionRows(database).version(error).value_or(QString());
}

// Only "H" reads as Hayır; any other value, empty included, reads as Evet.
QString includedInBaseText(const QString& stored)
{
    return stored.trimmed() == QLatin1String("H") ? QStringLiteral("Hayır") : QStringLiteral("Evet");
}

// Built once, on the first call. For each column, its choices are the only codes checkInstitution
// accepts; FMDUR, IKDUR and FRDUR share one list.
const std::vector<CodedSetting>& institutionCodedSettings()
{
    static const std::vector<CodedSetting> settings = [] {
        const std::vector<std::pair<QString, QString>> joined { c("M", "Maaş İle Birleştir."), c("A", "Ayrı Bordro") };
        return std::vector<CodedSetting> {
            { "FMDUR", joined },
            { "IKDUR", joined },
            { "FRDUR", joined },
            { "IKESDUR", { c("O", "Otomotik"), c("S", "Sabit"), c("D", "Değişken") } },
            { "HBORKESDUR", { c("O", "Otomotik"), c("M", "Manual") } },
            { "IBORTUR", { c("1", "Her sayfada bir kişi"), c("2", "Her sayfada birden fazla") } },
            { "ONIZ", yesNo() },
            { "UDUR", { c("H", "Hayır"), c("E", "Evet") } },
            { "IZL", { c("H", "Hayır"), c("E", "Evet") } },
            { "SDUR", { c("1", "1"), c("2", "2") } },
            { "FMSSKMAT", yesNo() },
            { "FARKSSKMAT", yesNo() },
            { "IKRSSKMAT", yesNo() },
            { "SENGVER", yesNo() },
            { "ASUCISTISNA", yesNo() },
            { "BDTUR", bankFileChoices() },
        };
    }();
    return settings;
}

bool seesAccessSwitches(const Session& session)
{
    // With sign-in off nobody is told apart, so whoever runs the program may switch sign-in and the trail
    // on; once sign-in is on, only the built-in user changes them.
    if (session.udur != QLatin1String("E"))
        return true;
    // Without sign-in nobody is logged in: the name remembered in the user's settings counts.
    QString name = session.usr.trimmed();
    if (name.isEmpty())
        name = db::readProgramSettings().usr.trimmed();
    // Exact, case-sensitive comparison after trimming.
    return name == QLatin1String("KEVRA");
}

// `stored` tells whether a settings row was there. GUNSAAT and ABORAN are converted only after a
// good read and only when they hold a value, into the money form that checkInstitution and
// saveInstitution read back with moneyOf.
db::Error loadInstitution(const QSqlDatabase& database, InstitutionData& data)
{
    bool found = false;
    const db::Error error = db::InstitutionSettingsRows(database).read(data.values, found);
    data.stored = found;
    for (const QString& column : { QStringLiteral("GUNSAAT"), QStringLiteral("ABORAN") })
        if (error.ok() && data.values.value(column).isValid())
            data.values[column] = moneyValue(db::moneyOf(data.values.value(column)));
    return error;
}

// Returns the first problem found, together with its column, or an empty problem. Unknown columns
// are refused outright, which saveInstitution relies on when it reads the column kind. Null values
// and blank strings pass every check, so any column may be left empty.
InstitutionProblem checkInstitution(const InstitutionValues& values)
{
    auto bad = [](const QString& column, const QString& why) {
        return InstitutionProblem { column, QStringLiteral("DİKKAT! %1 %2").arg(institutionCaption(column), why) };
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const db::SettingsColumn* col = db::institutionSettingsColumn(it.key());
        if (!col)
            return bad(it.key(), QStringLiteral("Bilinmeyen Alan.."));
        const QVariant& v = it.value();
        if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            continue;
        switch (col->kind) {
        case K::Text: {
            const QString s = text(v);
            if (s.size() > col->width)
                return bad(it.key(), QStringLiteral("En Çok %1 Karakter Olabilir..").arg(col->width));
            // Text that db::fitsWin1254 rejects gets the charset headline rather than a message
            // carrying the column caption.
            if (!db::fitsWin1254(s))
                return { it.key(), db::headlineFor(db::Error::Kind::Charset) };
            break;
        }
        case K::SmallInt:
        case K::Integer: {
            bool ok = false;
            // Integers are parsed from their trimmed text. A SmallInt takes 0 to 32767 and an
            // Integer 0 to 2147483647, so 40000 in a SmallInt column is refused, as is any
            // negative or non-numeric entry.
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            const qlonglong high = col->kind == K::SmallInt ? 32767 : 2147483647;
            if (!ok || n < 0 || n > high)
                return bad(it.key(), QStringLiteral("0 ile %1 Arasında Bir Sayı Olmalı..").arg(high));
            break;
        }
        case K::Number: {
            // ABORAN must be above zero and at most 100; 100 itself passes.
            if (it.key() == QLatin1String("ABORAN")) {
                const core::Money rate = moneyOf(v);
                if (rate <= core::Money() || rate > core::Money::lira(100))
                    return bad(it.key(), QStringLiteral("0'dan Büyük, 100'den Küçük Olmalı.."));
                break;
            }
            // Every other Number column must be above zero and at most 24 × 10000 Money units,
            // which is the 24 named in the message.
            const core::Money hours = moneyOf(v);
            if (hours <= core::Money() || hours > core::Money::fromUnits(24 * 10000))
                return bad(it.key(), QStringLiteral("0'dan Büyük, 24'ten Küçük Olmalı.."));
            break;
        }
        }
    }
    // Coded columns are checked only when present and not blank. The trimmed code must equal one
    // choice code exactly, so IKESDUR "P" gives "DİKKAT! Kesinti Şekli Hatalı..".
    for (const CodedSetting& s : institutionCodedSettings()) {
        const QString column = QString::fromLatin1(s.column);
        if (!values.contains(column))
            continue;
        const QString code = text(values.value(column));
        if (code.isEmpty())
            continue;
        bool known = false;
        for (const auto& choice : s.choices)
            known = known || choice.first == code;
        if (!known)
            return bad(column, QStringLiteral("Hatalı.."));
    }
    // The working year is judged against today's date by workingYearAccepted, and only when CYIL
    // is among the values.
    if (values.contains(QStringLiteral("CYIL")) && !workingYearAccepted(text(values.value(QStringLiteral("CYIL"))), QDate::currentDate()))
        return bad(QStringLiteral("CYIL"), QStringLiteral("Dört Haneli, 1999 ile %1 Arasında Olmalı..").arg(QDate::currentDate().year() + 1));
    return {};
}

// Nothing is written unless the whole set passes checkInstitution. Text is trimmed and stored as
// null when empty, and Number values are bound as Money. Blank strings of other kinds become null,
// and the rest are stored as whole numbers from their trimmed text. An invalid value stays null. A
// problem from the database carries no column.
InstitutionProblem saveInstitution(QSqlDatabase database, const InstitutionValues& values)
{
    const InstitutionProblem problem = checkInstitution(values);
    if (!problem.ok())
        return problem;
    db::InstitutionSettingsRows rows(database);
    InstitutionValues stored;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const db::SettingsColumn* col = db::institutionSettingsColumn(it.key());
        QVariant v = it.value();
        if (v.isValid() && col->kind == K::Text)
            v = text(v).isEmpty() ? QVariant() : QVariant(text(v));
        else if (v.isValid() && col->kind == K::Number)
            v = QVariant::fromValue(moneyOf(v)); // bound as the DOUBLE column by the gateway
        else if (v.isValid() && (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            v = QVariant();
        else if (v.isValid())
            v = v.toString().trimmed().toLongLong();
        stored.insert(it.key(), v);
    }
    db::UnitOfWork work(database);
    if (!work.started())
        return { {}, work.error() };
    const db::Error error = rows.write(stored);
    if (!error.ok())
        return { {}, error.text() };
    if (!work.commit().isEmpty())
        return { {}, work.error() };
    return {};
}

namespace {
    // With a null `error` the failure text is dropped and the caller sees only the list. Otherwise
    // `error` gets the text, or an empty string on success.
    std::vector<db::CodeName> listed(std::vector<db::CodeName> list, const db::Error& e, QString* error)
    {
        if (error)
            *error = e.ok() ? QString() : e.text();
        return list;
    }
}

// Each list function returns whatever the gateway read and reports a failure only through `error`.
std::vector<db::CodeName> provinces(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    auto list = db::InstitutionSettingsRows(database).provinces(e);
    return listed(std::move(list), e, error);
}

std::vector<db::CodeName> districts(const QSqlDatabase& database, int province, QString* error)
{
    db::Error e;
    auto list = db::InstitutionSettingsRows(database).districts(province, e);
    return listed(std::move(list), e, error);
}

std::vector<db::CodeName> workerUnits(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    auto list = db::InstitutionSettingsRows(database).workerUnits(e);
    return listed(std::move(list), e, error);
}

} // namespace services
