// The accounting database's settings: "Test Et" says in Turkish what is wrong with each setting, the values
// are written where the accounting program reads them, and a failed opening keeps the server's English
// words apart at the end of the message.
#include "db/error.h"
#include "db/payroll_database.h"
#include "db/settings.h"
#include "services/accounting/mapping.h"
#include "services/shell/accounting_settings.h"
#include "services/shell/database_service.h"
#include "support/test_database.h"
#include "support/voucher_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a text file where a database is expected. Because the ASSERT inside only returns from
// this helper, callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
void writeText(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bu bir veritabanı değil\n");
}

TEST(AccountingSettings, TestEtSaysInTurkishWhatIsWrongWithEachSetting)
{
    QTemporaryDir dir;
    // Each folder sets up one failure or success: empty, a text file posing as the database, a
    // copy of a payroll database, an accounting database with no institution row, and a per-year
    // accounting database for 2026.
    const QString empty = dir.path() + QStringLiteral("/bos");
    const QString text = dir.path() + QStringLiteral("/metin");
    const QString payroll = dir.path() + QStringLiteral("/bordro");
    const QString bare = dir.path() + QStringLiteral("/tanimsiz");
    const QString full = dir.path() + QStringLiteral("/muhasebe");
    for (const QString& f : { empty, text, payroll, bare, full })
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_NO_FATAL_FAILURE(writeText(text + QStringLiteral("/DEFTERIX.GDB")));
    testing_support::TestDatabase payrollDb(0);
    ASSERT_TRUE(payrollDb.error().isEmpty());
    ASSERT_TRUE(QFile::copy(payrollDb.path(), payroll + QStringLiteral("/DEFTERIX.GDB")));
    // vtsm "2" means one file for all years (DEFTERIX.GDB) and "1" means one file per year
    // (DFTX2026.GDB), as the expected messages below show.
    ASSERT_EQ(db::createAccountingDatabase(bare + QStringLiteral("/DEFTERIX.GDB"), QString(), QStringLiteral("2")), QString());
    ASSERT_EQ(testing_support::makeVoucherAccounting(full + QStringLiteral("/DFTX2026.GDB"), QStringLiteral("1")), QString());

    const struct {
        const char* name;
        QString folder;
        const char* vtsm;
        bool ok;
        // The line count check below covers the two fixed lines plus these. Anything after them is
        // checked only for the server's detail.
        QStringList after; // the lines after "Test işlemi başladı" and the database's name
    } cases[] = {
        { "no folder", QString(), "2", false, { QStringLiteral("(Veritabanı Yolu yazılmamış: programın DATA klasörü kullanılır)") } },
        { "folder gone", dir.path() + QStringLiteral("/yok"), "2", false, { QStringLiteral("!!!!!!Muhasebe Veritabanı Yolu Bulunamadı.....") } },
        { "no file of the year", empty, "1", false,
            { QStringLiteral("!!!!!!Muhasebe Veritabanı Dosyası Bulunamadı....."), QStringLiteral("(Her yıl ayrı veritabanında: DFTX2026.GDB)") } },
        { "no single file", full, "2", false,
            { QStringLiteral("!!!!!!Muhasebe Veritabanı Dosyası Bulunamadı....."), QStringLiteral("(Tüm yıllar tek veritabanında: DEFTERIX.GDB)") } },
        { "not a database", text, "2", false,
            { QStringLiteral("!!!!!!Muhasebe Veritabanına Bağlanılamadı....."), QStringLiteral("DİKKAT! Veritabanı dosyası bozuk ya da okunamıyor."),
                QStringLiteral("Ayrıntılar (veritabanı sunucusunun iletisi):") } },
        { "the payroll's database", payroll, "2", false,
            { QStringLiteral("!!!!!!Bu dosya bir muhasebe veritabanı değil (TANIM tablosu okunamadı).....") } },
        { "no institution row", bare, "2", true,
            { QStringLiteral("Muhasebe Veritabanı Bağlantısı Doğrulandı....."),
                QStringLiteral("DİKKAT! Muhasebe veritabanında kurum tanımı (TANIM) yok; fiş kurum kodu olmadan hazırlanır.") } },
        { "working", full, "1", true, { QStringLiteral("Muhasebe Veritabanı Bağlantısı Doğrulandı....."), QStringLiteral("Kurum Kodu: 46.01.32") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::AccountingSettings s;
        s.yol = c.folder;
        s.vtsm = QString::fromLatin1(c.vtsm);
        const services::AccountingTest t = services::testAccountingDatabase(s, QStringLiteral("2026"));
        EXPECT_EQ(t.ok, c.ok);
        // This guarantees the indexing and mid() below stay in range. The joined lines are printed
        // if it fails.
        ASSERT_GE(t.lines.size(), 2 + c.after.size()) << t.lines.join(u'|').toStdString();
        EXPECT_EQ(t.lines[0], QStringLiteral("Test işlemi başladı....."));
        // An empty folder falls back to the program's data folder when the expected database name
        // is built.
        EXPECT_EQ(t.lines[1], QStringLiteral("Muhasebe Veritabanı: ")
                + db::accountingDatabaseName({}, c.folder.isEmpty() ? db::defaultDataFolder() : c.folder, s.vtsm, QStringLiteral("2026")));
        EXPECT_EQ(t.lines.mid(2, c.after.size()), c.after) << t.lines.join(u'|').toStdString();
        // The server's own words come only under "Ayrıntılar", as its last line.
        const qsizetype details = t.lines.indexOf(QStringLiteral("Ayrıntılar (veritabanı sunucusunun iletisi):"));
        // The "Ayrıntılar" heading is either missing or second to last, so exactly one line, the
        // server's, follows it.
        EXPECT_TRUE(details < 0 || details == t.lines.size() - 2) << t.lines.join(u'|').toStdString();
    }
}

TEST(AccountingSettings, SavedWhereTheAccountingProgramReadsThemAndAFailureKeepsTheServersWordsLast)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(writeText(dir.path() + QStringLiteral("/DEFTERIX.GDB")));
    db::AccountingSettings s;
    // The blank server and the trailing space on the folder are gone on reading back, so blank
    // input is stored as empty and the path is trimmed.
    s.srv = QStringLiteral(" ");
    s.yol = dir.path() + QStringLiteral(" ");
    s.vtsm = QStringLiteral("2");
    s.nyol = dir.path() + QStringLiteral("/nvi");
    services::saveAccountingSettings(s);
    const db::AccountingSettings read = db::readAccountingSettings();
    EXPECT_EQ(read.srv, QString());
    EXPECT_EQ(read.yol, dir.path());
    EXPECT_EQ(read.vtsm, QStringLiteral("2"));
    EXPECT_EQ(read.nyol, dir.path() + QStringLiteral("/nvi"));
    // The opening writes this program's folder into NYOL: both name the same one.
    EXPECT_EQ(db::readProgramSettings().nviyol, dir.path() + QStringLiteral("/nvi"));

    // The folder holds a text DEFTERIX.GDB and vtsm is "2", so opening for 2026 reaches that file
    // and fails.
    const services::AccountingOpenResult opened = services::MUHIBASEAC(db::readProgramSettings().nviyol, QStringLiteral("2026"));
    ASSERT_FALSE(opened.ok);
    // The failed opening leaves the saved NYOL as it was.
    EXPECT_EQ(db::readAccountingSettings().nyol, dir.path() + QStringLiteral("/nvi"));
    const QString problem = opened.problem();
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Veritabanı: %1/DEFTERIX.GDB\nDİKKAT! Veritabanı dosyası bozuk ya da okunamıyor.\n").arg(dir.path())))
        << problem.toStdString();
    // The message a screen shows: its Turkish lines, the server's detail apart at the end.
    const QString shown = services::accountingUnreachable(problem);
    const QString detail = db::serverDetailIn(shown);
    ASSERT_FALSE(detail.isEmpty()) << shown.toStdString();
    EXPECT_EQ(detail, opened.openError.detail);
    // Cutting the detail and the one separator before it must leave exactly the three Turkish
    // lines.
    EXPECT_EQ(shown.left(shown.size() - detail.size() - 1),
        QStringLiteral("DİKKAT! Muhasebe veritabanına bağlanılamadı.\nVeritabanı: %1/DEFTERIX.GDB\nDİKKAT! Veritabanı dosyası bozuk ya da okunamıyor.")
            .arg(dir.path()));
}

} // namespace
