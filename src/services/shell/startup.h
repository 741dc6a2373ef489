#pragma once
// The start-up cycle of the desktop program without its windows: the settings into the session, the
// date split, the database settings dialog's checks, and the settings written back on close.
#include "services/shell/database_service.h"
#include "services/shell/session.h"

#include <QDate>
#include <QStringList>

namespace services {

// Copies what DATABASEAC read into the session (YIL lands in CALYIL).
void applySettings(Session& session, const PayrollOpenResult& opened);

// Step 4 of the cycle: today's date split into the session; returns the status-bar date text.
QString takeToday(Session& session, const QDate& today);

// After the login (or without one): the rights of the last lookup start as "E"; the user name is the
// login's, empty when none took place.
void finishLogin(Session& session, bool loggedIn, const QString& userName, int usrno, const QString& usracik);

// Closing the main window: BFORM, NVIYOL and USR under the program key.
void writeSettingsOnClose(const Session& session);
// After the institution settings: SGKYOL, BANYOL and NVIYOL under the program key.
void writeFolders(const Session& session);

// The database settings dialog TFRMSYSTEM.
QString composedDatabaseName(const QString& server, const QString& folder);
QString defaultSettingsFolder(); // working directory + "/DATA/ISCI"
// "Test Et": the lines of the test memo.
QStringList testDatabaseSettings(const QString& server, const QString& folder);
// "F5-Kayıt": the refusal before anything is written, empty when the checks pass.
QString checkDatabaseSettings(const QString& year, const QString& server, const QString& folder);
// "F5-Kayıt" after the checks: writes YIL, YOL, SRV and reconnects the payroll database. Returns an
// empty string on success, else the connection's error (the settings stay written).
QString saveDatabaseSettings(Session& session, const QString& year, const QString& server, const QString& folder);

} // namespace services
