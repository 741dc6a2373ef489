/*
 * Fills a new payroll database with its starting rows: provinces and districts and default rates
 * from data files compiled into the program, plus fixed code lists, the settings row, earning
 * types, deduction names and the built-in user with its rights. Each step is a function that
 * returns an empty string on success or an error text. insertReferenceRows runs the steps in a
 * fixed order and stops at the first failure. Every insert goes through a prepared statement on
 * the caller's connection, so whether the rows are kept is decided by the caller's transaction.
 */
#include "db/reference_data.h"

#include "db/earning_type_rows.h"

#include "db/query.h"
#include "db/schema.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

namespace db {

namespace {

    // Reads one of the data files compiled into the program; comment lines start with '#'. A header line,
    // where the file has one, comes back as the first row.
    QList<QStringList> tsvRows(const QString& resource)
    {
        QList<QStringList> rows;
        QFile f(resource);
        // A resource that cannot be opened gives no rows, and each caller turns that into its own
        // message through its row count check.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return rows;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Empty lines are skipped along with comment lines, and fields are split on tabs
            // without trimming.
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                rows << line.split(QLatin1Char('\t'));
        }
        return rows;
    }

    QString insertProvinces(QSqlDatabase& d)
    {
        const auto rows = tsvRows(QStringLiteral(":/data/provinces.tsv"));
        // At least two rows are needed: the header and one data row.
        if (rows.size() < 2)
            return QStringLiteral("İl ve ilçe listesi okunamadı.");
        db::PreparedStatement il(d, QStringLiteral("INSERT INTO IL (ILKOD, ILADI) VALUES (?, ?)"));
        db::PreparedStatement ilce(d, QStringLiteral("INSERT INTO ILCE (ILCEKOD, ILKOD, ILCE) VALUES (?, ?, ?)"));
        int lastPlate = 0;
        int district = 0;
        for (const QStringList& r : rows) {
            // Skips the header and any row whose first field does not start with a digit or that
            // has fewer than three fields.
            if (r.size() < 3 || !r.at(0).at(0).isDigit())
                continue;
            const int plate = r.at(0).toInt();
            // A province is inserted only when the plate number changes from the previous row, so
            // each province's districts must be consecutive in the file. Rows for plates 1, 1 and
            // 2 insert provinces 1 and 2 once each.
            if (plate != lastPlate) {
                if (!il.run({ plate, r.at(1) }))
                    return il.error();
                lastPlate = plate;
            }
            // District codes run from 1 across the whole file rather than restarting for each
            // province, so the three rows above get districts 1, 2 and 3.
            if (!ilce.run({ ++district, plate, r.at(2) }))
                return ilce.error();
        }
        return {};
    }

    QString insertCodeLists(QSqlDatabase& d)
    {
        db::PreparedStatement tnm(d, QStringLiteral("INSERT INTO TNM (TKOD, ACIK, TUR, KY) VALUES (?, ?, ?, ?)"));
        // Education levels become codes 1 to 11 of list 7, in the order shown, each with no short
        // code.
        const char* education[] = { "Okuryazar Değil", "Okuryazar", "İlkokul", "Ortaokul", "İlköğretim", "Lise",
            "Meslek Lisesi", "Ön Lisans", "Lisans", "Yüksek Lisans", "Doktora" };
        short code = 0;
        for (const char* e : education)
            if (!tnm.run({ ++code, QString::fromUtf8(e), 7, QString() }))
                return tnm.error();
        // List 8: nature of the social-security declaration document, with its one-letter code.
        const struct {
            const char* text;
            const char* shortCode;
        } natures[] = { { "Asıl", "A" }, { "Ek", "E" }, { "İptal", "I" } };
        // Codes restart at 1 for list 8, so Asıl, Ek and İptal become 1, 2 and 3.
        code = 0;
        for (const auto& n : natures)
            if (!tnm.run({ ++code, QString::fromUtf8(n.text), 8, QString::fromLatin1(n.shortCode) }))
                return tnm.error();
        return {};
    }

    QString insertSettingsRow(QSqlDatabase& d)
    {
        db::PreparedStatement p(d, QStringLiteral(
            "INSERT INTO PTANIM (KURUM, CYIL, VER, TUR, UDUR, IZL, ONIZ, IBORTUR, FMDUR, IKDUR, FRDUR, IKESDUR, "
            "HBORKESDUR, SDUR, FMSSKMAT, FARKSSKMAT, IKRSSKMAT, SENGVER, ASUCISTISNA, GUNSAAT, BDTUR, BMAHIYET, "
            "BLGTUR, BLGMAH, KANUN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The values pair by position with the 25 columns above. CYIL is the current calendar year
        // as text, and VER is the schema version.
        const QVariantList v { QStringLiteral("BELEDİYE BAŞKANLIĞI"), QString::number(QDate::currentDate().year()),
            QString::fromLatin1(kSchemaVersion), QStringLiteral("BELEDİYE"), QStringLiteral("H"), QStringLiteral("E"),
            QStringLiteral("E"), QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
            QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("E"), QStringLiteral("E"),
            QStringLiteral("E"), QStringLiteral("H"), QStringLiteral("E"), 8.0, QStringLiteral("T"), QStringLiteral("A"),
            QStringLiteral("01"), QStringLiteral("A"), QStringLiteral("05510") };
        return p.run(v) ? QString() : p.error();
    }

    QString insertRates(QSqlDatabase& d)
    {
        const auto rows = tsvRows(QStringLiteral(":/data/rates.tsv"));
        if (rows.size() < 2)
            return QStringLiteral("Varsayılan oranlar okunamadı.");
        // Columns are looked up by header name, so the file's column order is free. A missing
        // column or a short row gives an empty string, which reads as 0.
        const QStringList head = rows.first();
        auto col = [&](const QStringList& r, const char* name) {
            const qsizetype i = head.indexOf(QString::fromLatin1(name));
            return i >= 0 && i < r.size() ? r.at(i) : QString();
        };
        auto num = [&](const QStringList& r, const char* name) { return col(r, name).toDouble(); };
        // A half-year without a published severance ceiling stays empty: the clerk enters it.
        auto ceiling = [&](const QStringList& r) {
            const QString text = col(r, "KIDTAV").trimmed();
            // An empty ceiling is bound as a null double, keeping KIDTAV null rather than 0, which
            // severanceCeiling would treat the same way anyway.
            return text.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(text.toDouble());
        };
        // Eleven parameters, then eleven literal zeros for AYRDP through TAK, then seven
        // parameters for BES through KIDTAV, which makes eighteen bound values per row.
        db::PreparedStatement kanor(d, QStringLiteral(
            "INSERT INTO ISCKANOR (YIL, DNM, SHI, SHD, SHIGAZI, SHDGAZI, SHDORAN, ISSIZI, ISSIZD, STAV, STAB, "
            "AYRDP, CYRDP1, CYRDP2, YEMEK, YEMEK1, SAKDER1, SAKDER2, SAKDER3, INDIRIM, SENDIKA, TAK, BES, FMDUR, "
            "FMHIYEV, FMCTYEV, FMHSYEV, FMBYYEV, KIDTAV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, ?, ?, ?, ?, ?, ?, ?)"));
        // Twelve parameters, and literal zeros for the twelve columns from BEKOR to BSKYRDVOR.
        db::PreparedStatement veror(d, QStringLiteral(
            "INSERT INTO VEROR (YIL, DON, UST1, UST2, UST3, UST4, OR1, OR2, OR3, OR4, DVER, ASUCR, BEKOR, EV1OR, "
            "EV2OR, COC1OR, COC2OR, COC3OR, COC4OR, COC5OR, COC6OR, AGIUST, SOZPERVOR, BSKYRDVOR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        // Each data row of the file fills one row in each table, and the file's DNM column also
        // serves as VEROR's DON.
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList& r = rows.at(i);
            // Veterans pay the ordinary shares until the institution enters other figures; overtime is hourly
            // at the statutory multipliers; the pension rate is the automatic-enrolment 3 %.
            if (!kanor.run({ col(r, "YIL"), col(r, "DNM"), num(r, "SHI"), num(r, "SHD"), num(r, "SHI"), num(r, "SHD"),
                    num(r, "SHDORAN"), num(r, "ISSIZI"), num(r, "ISSIZD"), num(r, "STAV"), num(r, "STAB"), 3.0,
                    QStringLiteral("S"), 1.5, 1.5, 2.0, 2.0, ceiling(r) }))
                return kanor.error();
            if (!veror.run({ col(r, "YIL"), col(r, "DNM"), num(r, "UST1"), num(r, "UST2"), num(r, "UST3"),
                    num(r, "UST4"), num(r, "OR1"), num(r, "OR2"), num(r, "OR3"), num(r, "OR4"), num(r, "DVER"),
                    num(r, "ASUCR") }))
                return veror.error();
        }
        return {};
    }

    QString insertEarningTypes(QSqlDatabase& d)
    {
        db::EarningTypeRows types(d);
        // Inserts the default earning types for both staff kinds, "N" and "S"; the first failure
        // stops the step and returns its text.
        for (const char* ptur : { "N", "S" })
            if (const db::Error error = types.insertDefaults(QString::fromLatin1(ptur)); !error.ok())
                return error.text();
        return {};
    }

    QString insertDeductionNames(QSqlDatabase& d)
    {
        db::PreparedStatement k(d, QStringLiteral("INSERT INTO ISCKES (HARNO, KESADI, TUTAR, AKTIF, TUMPER) VALUES (?, ?, 0, ?, 'H')"));
        const char* names[] = { "Yardımlaşma Sandığı", "Kooperatif", "Avans", "Lojman", "Diğer Kesinti" };
        // Deductions 1 to 5 take the names in order; only the first three are marked active ('E').
        for (short i = 1; i <= 5; ++i)
            if (!k.run({ i, QString::fromUtf8(names[i - 1]), i <= 3 ? QStringLiteral("E") : QStringLiteral("H") }))
                return k.error();
        return {};
    }

    QString insertBuiltInUser(QSqlDatabase& d)
    {
        db::PreparedStatement u(d, QStringLiteral("INSERT INTO USERS (USR, HNO, PSSWD, ACIK, OZEL) VALUES (?, 1, ?, ?, '1')"));
        // The built-in user is number 1. The same number is given to every RIGHTS row below, and
        // each right in kRightCodes is granted with both flags 'E'.
        if (!u.run({ QStringLiteral("KEVRA"), QStringLiteral("KEVRA"), QStringLiteral("KEVRA YAZILIM") }))
            return u.error();
        db::PreparedStatement r(d, QStringLiteral("INSERT INTO RIGHTS (HNO, KOD, G, K) VALUES (1, ?, 'E', 'E')"));
        for (int code : kRightCodes)
            if (!r.run({ code }))
                return r.error();
        return {};
    }

} // namespace

// Runs the steps in the order listed and returns the first error text. Rows inserted by earlier
// steps are left for the caller's transaction to keep or roll back.
QString insertReferenceRows(QSqlDatabase& database)
{
    using Step = QString (*)(QSqlDatabase&);
    const Step steps[] = { insertProvinces, insertCodeLists, insertSettingsRow, insertRates, insertEarningTypes,
        insertDeductionNames, insertBuiltInUser };
    for (Step step : steps) {
        const QString error = step(database);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

} // namespace db
