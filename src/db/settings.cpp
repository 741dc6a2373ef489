/*
 * Keeps per-user settings for this program and for the accounting program in INI files through
 * QSettings, and builds the Firebird database names from them. Both groups open through
 * userSettings, so the format, scope and organisation are the same for reads and writes. Program
 * settings are read with defaults filled in. loadProgramSettings writes them back without the bank
 * and declaration folders, and saveProgramSettings writes those as well. The accounting settings
 * get their NYOL overwritten before they are read, and databasePassword checks the environment
 * before a system-wide file.
 */
#include "db/settings.h"

#include <QDate>
#include <QDir>
#include <QSettings>

namespace db {

namespace {

    // Every per-user store in this file opens through here. The deployment file read by
    // databasePassword is the only store that does not.
    QSettings userSettings(const char* application)
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KEVRA"),
            QString::fromLatin1(application));
    }

    QString joined(const QString& srv, const QString& folder, const QString& file)
    {
        // Adds a slash only when the folder lacks one. Folder "C:/DATA" with file "PERSONEL.GDB"
        // gives "C:/DATA/PERSONEL.GDB", and server "srv1" turns that into
        // "srv1:C:/DATA/PERSONEL.GDB".
        QString path = folder;
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += file;
        return srv.isEmpty() ? path : srv + QLatin1Char(':') + path;
    }

    // SRV, YOL, YIL, BFORM, NVIYOL and USR are always written, BANYOL and SGKYOL only when
    // fileFolders is set. sync flushes the file at once, so a later reader sees the values.
    void write(QSettings& reg, const ProgramSettings& s, bool fileFolders)
    {
        reg.setValue(QStringLiteral("YIL"), s.yil);
        reg.setValue(QStringLiteral("SRV"), s.srv);
        reg.setValue(QStringLiteral("YOL"), s.yol);
        reg.setValue(QStringLiteral("BFORM"), s.bform);
        reg.setValue(QStringLiteral("NVIYOL"), s.nviyol);
        if (fileFolders) {
            reg.setValue(QStringLiteral("BANYOL"), s.banyol);
            reg.setValue(QStringLiteral("SGKYOL"), s.sgkyol);
        }
        reg.setValue(QStringLiteral("USR"), s.usr);
        reg.sync();
    }

} // namespace

QString defaultDataFolder() { return QDir::currentPath() + QStringLiteral("/DATA"); }

ProgramSettings readProgramSettings()
{
    const QSettings reg = userSettings("ISCI");
    ProgramSettings s;
    // left(4) cuts a longer stored year to four characters. An empty year gets the current year
    // below.
    s.yil = reg.value(QStringLiteral("YIL")).toString().left(4);
    s.srv = reg.value(QStringLiteral("SRV")).toString();
    s.yol = reg.value(QStringLiteral("YOL")).toString();
    // Only the first character of BFORM is kept.
    s.bform = reg.value(QStringLiteral("BFORM")).toString().left(1);
    s.nviyol = reg.value(QStringLiteral("NVIYOL")).toString();
    s.banyol = reg.value(QStringLiteral("BANYOL")).toString();
    s.sgkyol = reg.value(QStringLiteral("SGKYOL")).toString();
    s.usr = reg.value(QStringLiteral("USR")).toString();
    // The defaults apply only to empty values, so any stored value wins.
    if (s.yil.isEmpty())
        s.yil = QString::number(QDate::currentDate().year());
    if (s.yol.isEmpty())
        s.yol = defaultDataFolder();
    if (s.usr.isEmpty())
        s.usr = QStringLiteral("KEVRA");
    return s;
}

ProgramSettings loadProgramSettings()
{
    // Reading first means the defaults filled in there are what gets written back. A user with no
    // file ends up with the year, folder and user stored.
    const ProgramSettings s = readProgramSettings();
    QSettings reg = userSettings("ISCI");
    // The folders of bank and declaration files are written back by the definitions screen only.
    write(reg, s, false);
    return s;
}

void saveProgramSettings(const ProgramSettings& s)
{
    QSettings reg = userSettings("ISCI");
    write(reg, s, true);
}

namespace {

    AccountingSettings accountingSettingsOf(const QSettings& reg)
    {
        AccountingSettings s;
        s.srv = reg.value(QStringLiteral("SRV")).toString();
        s.yil = reg.value(QStringLiteral("YIL")).toString();
        s.yol = reg.value(QStringLiteral("YOL")).toString();
        s.nyol = reg.value(QStringLiteral("NYOL")).toString();
        s.vtsm = reg.value(QStringLiteral("VTSM")).toString().left(1);
        return s;
    }

} // namespace

AccountingSettings loadAccountingSettings(const QString& nviyol)
{
    QSettings reg = userSettings("DEFTERIX");
    // NYOL is written before the read, so the returned nyol always equals nviyol.
    reg.setValue(QStringLiteral("NYOL"), nviyol);
    AccountingSettings s = accountingSettingsOf(reg);
    // The default folder goes only into the returned value and is not stored, unlike NYOL.
    if (s.yol.isEmpty())
        s.yol = defaultDataFolder();
    reg.sync();
    return s;
}

AccountingSettings readAccountingSettings()
{
    return accountingSettingsOf(userSettings("DEFTERIX"));
}

void saveAccountingSettings(const AccountingSettings& s)
{
    QSettings reg = userSettings("DEFTERIX");
    // YIL is left untouched, so saving never changes the accounting program's year.
    reg.setValue(QStringLiteral("SRV"), s.srv);
    reg.setValue(QStringLiteral("YOL"), s.yol);
    reg.setValue(QStringLiteral("NYOL"), s.nyol);
    reg.setValue(QStringLiteral("VTSM"), s.vtsm);
    reg.sync();
}

QString payrollDatabaseName(const QString& srv, const QString& yol)
{
    return joined(srv, yol, QStringLiteral("PERSONEL.GDB"));
}

QString accountingDatabaseName(const QString& srv, const QString& yol, const QString& vtsm, const QString& year)
{
    // Any vtsm other than "2", an empty one included, picks a per-year file: year "2023" gives
    // "DFTX2023.GDB".
    const QString file = vtsm == QLatin1String("2") ? QStringLiteral("DEFTERIX.GDB")
                                                    : QStringLiteral("DFTX%1.GDB").arg(year);
    return joined(srv, yol, file);
}

QString databasePassword()
{
    // An empty environment variable counts as unset and falls through to the file.
    const QString env = qEnvironmentVariable("KEVRA_SYSDBA_PASSWORD");
    if (!env.isEmpty())
        return env;
    QSettings deployment(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("KEVRA"),
        QStringLiteral("KURULUM"));
    return deployment.value(QStringLiteral("SIFRE")).toString();
}

} // namespace db
