/*
 * Holds the accounting database's settings logic: whether VTSM means one database for all years,
 * one text for a failure to open it, the "Test Et" memo, and saving. The test builds the database
 * name from trimmed values, checks a local folder and file before anything else, then opens a
 * connection of its own and reads the institution code; each failure appends its lines and returns
 * early with `ok` still false. Saving starts from the stored settings, replaces four trimmed
 * fields and copies NYOL into the program settings' NVIYOL.
 */
#include "services/shell/accounting_settings.h"

#include "db/connection.h"
#include "db/firebird.h"
#include "db/institution_rows.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace services {

// Only trimmed text equal to "2" counts: " 2 " means one database, while "02" or empty means one
// per year.
bool oneAccountingDatabase(const QString& vtsm) { return vtsm.trimmed() == QLatin1String("2"); }

namespace {

    // The engine's English text never stands in for our own line: an unknown failure gets one too.
    QString openHeadline(const db::Error& error)
    {
        // The fallback line is used when the headline is empty or the kind is Other, so an
        // unclassified error never shows the engine's own headline.
        return error.headline.isEmpty() || error.kind == db::Error::Kind::Other ? QStringLiteral("Muhasebe veritabanı açılamadı.")
                                                                                 : error.headline;
    }

} // namespace

QString accountingOpenProblem(const QString& databaseName, const db::Error& error)
{
    const QString headline = openHeadline(error);
    QString text = QStringLiteral("Veritabanı: %1\n%2").arg(databaseName, headline);
    // The detail is added only when it says something new: an empty detail, or one equal to the
    // headline, is left out so no line appears twice.
    if (!error.detail.isEmpty() && error.detail != headline)
        text += u'\n' + error.detail;
    return text;
}

AccountingTest testAccountingDatabase(const db::AccountingSettings& s, const QString& year)
{
    AccountingTest t;
    // An empty folder is the program's data folder, as the opening reads it.
    const QString folder = s.yol.trimmed().isEmpty() ? db::defaultDataFolder() : s.yol.trimmed();
    const QString name = db::accountingDatabaseName(s.srv.trimmed(), folder, s.vtsm, year);
    t.lines << QStringLiteral("Test işlemi başladı.....") << QStringLiteral("Muhasebe Veritabanı: %1").arg(name);
    if (s.yol.trimmed().isEmpty())
        t.lines << QStringLiteral("(Veritabanı Yolu yazılmamış: programın DATA klasörü kullanılır)");
    // The local folder and file checks run only when no server is named; a server database goes
    // straight to the open below.
    if (s.srv.trimmed().isEmpty()) {
        // A local file is looked for first: the server's answer for a missing file says less.
        if (!QFileInfo(folder).isDir()) {
            t.lines << QStringLiteral("!!!!!!Muhasebe Veritabanı Yolu Bulunamadı.....");
            return t;
        }
        if (!QFileInfo(name).isFile()) {
            t.lines << QStringLiteral("!!!!!!Muhasebe Veritabanı Dosyası Bulunamadı.....")
                    << (oneAccountingDatabase(s.vtsm) ? QStringLiteral("(Tüm yıllar tek veritabanında: DEFTERIX.GDB)")
                                                       : QStringLiteral("(Her yıl ayrı veritabanında: DFTX%1.GDB)").arg(year));
            return t;
        }
    }
    // A new UUID in the name gives each test its own connection name.
    db::Connection probe(QStringLiteral("TEST-MUH-") + QUuid::createUuid().toString());
    // `open` returns an empty string on success; any text means failure, and `openError()` holds
    // the reason reported here.
    if (!probe.open({ name, QStringLiteral("SYSDBA"), db::databasePassword() }).isEmpty()) {
        const db::Error& e = probe.openError();
        t.lines << QStringLiteral("!!!!!!Muhasebe Veritabanına Bağlanılamadı.....")
                << openHeadline(e);
        if (!e.detail.isEmpty())
            t.lines << QStringLiteral("Ayrıntılar (veritabanı sunucusunun iletisi):") << e.detail;
        return t;
    }
    db::Error failure;
    // Only `failure` decides the result: a missing code with no failure still passes, and the
    // warning below names the missing institution row.
    const std::optional<QString> code = db::accountingInstitutionCode(probe.database(), failure);
    // Closed before the result is judged, so no path after this leaves the probe open.
    probe.close();
    if (!failure.ok()) {
        t.lines << QStringLiteral("!!!!!!Bu dosya bir muhasebe veritabanı değil (TANIM tablosu okunamadı).....");
        return t;
    }
    t.ok = true;
    t.lines << QStringLiteral("Muhasebe Veritabanı Bağlantısı Doğrulandı.....");
    t.lines << (code ? QStringLiteral("Kurum Kodu: %1").arg(*code)
                     : QStringLiteral("DİKKAT! Muhasebe veritabanında kurum tanımı (TANIM) yok; fiş kurum kodu olmadan hazırlanır."));
    return t;
}

void saveAccountingSettings(const db::AccountingSettings& s)
{
    // Starting from the stored settings keeps every field other than the four below as it was.
    db::AccountingSettings kept = db::readAccountingSettings();
    kept.srv = s.srv.trimmed();
    kept.yol = s.yol.trimmed();
    kept.nyol = s.nyol.trimmed();
    kept.vtsm = s.vtsm.trimmed();
    db::saveAccountingSettings(kept);
    db::ProgramSettings program = db::readProgramSettings();
    // Program settings are written only when NVIYOL differs, so an unchanged folder causes no
    // second write.
    if (program.nviyol != kept.nyol) {
        program.nviyol = kept.nyol;
        db::saveProgramSettings(program);
    }
}

} // namespace services
