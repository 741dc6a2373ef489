#pragma once
// The accounting database's settings ("KEVRA/DEFTERIX": SRV, YOL, NYOL, VTSM) as the settings dialog and
// the command line set them, their "Test Et", and the one text for a failure to open it: the program's
// Turkish lines first, the server's own words last (a screen shows them apart, under "Ayrıntılar").
#include "db/error.h"
#include "db/settings.h"

#include <QStringList>

namespace services {

// VTSM "2": one database for all years (DEFTERIX.GDB); anything else one per year (DFTX<yıl>.GDB).
bool oneAccountingDatabase(const QString& vtsm);

// The database name, its Turkish headline and, on the last line, the server's detail.
QString accountingOpenProblem(const QString& databaseName, const db::Error& error);

struct AccountingTest {
    bool ok = false;
    QStringList lines; // the test memo's lines, Turkish; the server's detail only after "Ayrıntılar"
};
// "Test Et": opens the database the values name for `year` on a connection of its own, reads its
// institution row and closes it again.
AccountingTest testAccountingDatabase(const db::AccountingSettings& settings, const QString& year);

// Writes the values; NYOL is also this program's identity-query folder (NVIYOL), which the opening of
// the accounting database writes back into NYOL, so both are set together.
void saveAccountingSettings(const db::AccountingSettings& settings);

} // namespace services
