// Settings in place of the registry and the database names composed from them.
#include "db/settings.h"

#include <QDate>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the user-scope INI files at a private folder for the duration of a test.
class SettingsFolder : public ::testing::Test {
protected:
    // Redirecting the user-scope INI path keeps the test away from the real settings; it must run
    // before any QSettings is made in the test.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    QSettings file(const char* app) const
    {
        // Opens the same user INI file that the program reads for the given application key.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"), QString::fromLatin1(app));
    }
    // The folder and every INI file in it are removed when the fixture ends.
    QTemporaryDir m_dir;
};

TEST_F(SettingsFolder, EmptySettingsGiveTheDefaultsAndAreWrittenBack)
{
    const db::ProgramSettings s = db::loadProgramSettings();
    // With nothing stored, the year is the current one, the data folder is DATA under the working
    // folder, and there is no server.
    EXPECT_EQ(s.yil, QString::number(QDate::currentDate().year()));
    EXPECT_EQ(s.yol, QDir::currentPath() + QStringLiteral("/DATA"));
    EXPECT_EQ(s.srv, QString());
    EXPECT_EQ(s.usr, QStringLiteral("KEVRA"));
    // With an empty server the name is a plain path with no "host:" part.
    EXPECT_EQ(db::payrollDatabaseName(s.srv, s.yol), QDir::currentPath() + QStringLiteral("/DATA/PERSONEL.GDB"));

    // Loading writes the defaults back, including keys whose values are empty, such as SRV.
    const QSettings written = file("ISCI");
    EXPECT_EQ(written.value(QStringLiteral("YIL")).toString(), s.yil);
    EXPECT_EQ(written.value(QStringLiteral("YOL")).toString(), s.yol);
    EXPECT_EQ(written.value(QStringLiteral("USR")).toString(), QStringLiteral("KEVRA"));
    EXPECT_TRUE(written.contains(QStringLiteral("SRV")));
    EXPECT_TRUE(written.contains(QStringLiteral("BFORM")));
    EXPECT_TRUE(written.contains(QStringLiteral("NVIYOL")));
}

TEST_F(SettingsFolder, StoredValuesAreKeptAndCut)
{
    {
        QSettings f = file("ISCI");
        // YIL is cut to four characters, so "2025XX" reads as "2025".
        f.setValue(QStringLiteral("YIL"), QStringLiteral("2025XX"));
        f.setValue(QStringLiteral("SRV"), QStringLiteral("srv1"));
        f.setValue(QStringLiteral("YOL"), QStringLiteral("/data"));
        // BFORM is cut to one character, so "12" reads as "1".
        f.setValue(QStringLiteral("BFORM"), QStringLiteral("12"));
        f.setValue(QStringLiteral("USR"), QStringLiteral("AYSE"));
        f.setValue(QStringLiteral("BANYOL"), QStringLiteral("/banka"));
    }
    const db::ProgramSettings s = db::loadProgramSettings();
    EXPECT_EQ(s.yil, QStringLiteral("2025"));
    EXPECT_EQ(s.bform, QStringLiteral("1"));
    EXPECT_EQ(s.usr, QStringLiteral("AYSE"));
    EXPECT_EQ(s.banyol, QStringLiteral("/banka"));
    // With SRV set, the name becomes "srv1:" followed by the folder and PERSONEL.GDB.
    EXPECT_EQ(db::payrollDatabaseName(s.srv, s.yol), QStringLiteral("srv1:/data/PERSONEL.GDB"));
}

TEST_F(SettingsFolder, AccountingDatabaseNames)
{
    const struct {
        const char* srv;
        const char* yol;
        const char* vtsm;
        const char* year;
        const char* expected;
    } cases[] = {
        { "", "/muh", "2", "2026", "/muh/DEFTERIX.GDB" },
        { "", "/muh", "1", "2026", "/muh/DFTX2026.GDB" },
        { "", "/muh/", "", "2025", "/muh/DFTX2025.GDB" },
        { "srv1", "/muh", "2", "2026", "srv1:/muh/DEFTERIX.GDB" },
        { "srv1", "/muh", "1", "2024", "srv1:/muh/DFTX2024.GDB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::accountingDatabaseName(QString::fromLatin1(c.srv), QString::fromLatin1(c.yol),
                      QString::fromLatin1(c.vtsm), QString::fromLatin1(c.year))
                      .toStdString(),
            c.expected);

    // Reading the accounting key writes this program's identity-query folder into it first.
    {
        QSettings f = file("DEFTERIX");
        // "2x" is cut to its first character and reads as "2".
        f.setValue(QStringLiteral("VTSM"), QStringLiteral("2x"));
        f.setValue(QStringLiteral("YOL"), QStringLiteral("/muh"));
    }
    // The folder passed in is stored under NYOL before the rest is read.
    const db::AccountingSettings a = db::loadAccountingSettings(QStringLiteral("/nvi"));
    EXPECT_EQ(a.vtsm, QStringLiteral("2"));
    EXPECT_EQ(a.nyol, QStringLiteral("/nvi"));
    EXPECT_EQ(file("DEFTERIX").value(QStringLiteral("NYOL")).toString(), QStringLiteral("/nvi"));
    const db::AccountingSettings empty = [&] {
        QSettings f = file("DEFTERIX");
        f.remove(QStringLiteral("YOL"));
        // sync() flushes the removal to disk, because loadAccountingSettings reads through its own
        // QSettings object.
        f.sync();
        return db::loadAccountingSettings(QString());
    }();
    // With YOL missing, the folder falls back to DATA under the working folder.
    EXPECT_EQ(empty.yol, QDir::currentPath() + QStringLiteral("/DATA"));
}

TEST(DatabasePassword, ComesFromTheDeploymentNotTheCode)
{
    // The environment variable is read first; when it is set, the value comes straight from it.
    qputenv("KEVRA_SYSDBA_PASSWORD", "s3cret");
    EXPECT_EQ(db::databasePassword(), QStringLiteral("s3cret"));
    qunsetenv("KEVRA_SYSDBA_PASSWORD");
    QTemporaryDir dir;
    // The system-scope path points at an empty folder, so with the variable unset there is no
    // password at all.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.path());
    EXPECT_EQ(db::databasePassword(), QString());
    {
        // The installation file is written when this block ends and is then used as the second
        // source.
        QSettings f(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("KEVRA"), QStringLiteral("KURULUM"));
        f.setValue(QStringLiteral("SIFRE"), QStringLiteral("fromfile"));
    }
    EXPECT_EQ(db::databasePassword(), QStringLiteral("fromfile"));
}

} // namespace
