#pragma once
// Per-user settings in place of the Windows registry: "KEVRA/ISCI" for this program and
// "KEVRA/DEFTERIX" for the accounting program, INI files with the original value names.
#include <QString>

namespace db {

struct ProgramSettings {
    QString yil; // working year, four characters
    QString srv; // server host, empty for a local file
    QString yol; // database folder
    QString bform; // "1" maximised, "2" normal, empty: no change
    QString nviyol;
    QString banyol;
    QString sgkyol;
    QString usr; // last user
};

struct AccountingSettings {
    QString srv;
    QString yil;
    QString yol;
    QString nyol;
    QString vtsm; // "2": one database for all years
};

// Working directory + "/DATA".
QString defaultDataFolder();

// Reads "KEVRA/ISCI", applies the defaults (current year, default folder, user "KEVRA") and writes the
// values back, as the start-up connection does.
ProgramSettings loadProgramSettings();
// The same values without writing anything back: for commands that only need to know them.
ProgramSettings readProgramSettings();
void saveProgramSettings(const ProgramSettings& settings);

// Reads "KEVRA/DEFTERIX" after writing this program's identity-query folder into its NYOL.
AccountingSettings loadAccountingSettings(const QString& nviyol);
// The same values as they are, without writing anything (an empty YOL stays empty).
AccountingSettings readAccountingSettings();
// Writes SRV, YOL, NYOL and VTSM under "KEVRA/DEFTERIX"; YIL belongs to the accounting program.
void saveAccountingSettings(const AccountingSettings& settings);

// "SRV:YOL/PERSONEL.GDB" with a server, "YOL/PERSONEL.GDB" without.
QString payrollDatabaseName(const QString& srv, const QString& yol);
// Folder as above; "DEFTERIX.GDB" for layout "2", else "DFTX<year>.GDB".
QString accountingDatabaseName(const QString& srv, const QString& yol, const QString& vtsm, const QString& year);

// The SYSDBA password is deployment configuration: the environment variable KEVRA_SYSDBA_PASSWORD, else
// the value SIFRE of the system-wide file KEVRA/KURULUM.ini (for example /etc/xdg/KEVRA/KURULUM.ini).
// Empty when neither is set, which is enough for a local embedded database.
QString databasePassword();

} // namespace db
