#pragma once
// Opening the payroll and the accounting databases from the user's settings. Failures come back as
// values; the screens decide what to show.
#include "db/error.h"
#include "db/settings.h"

#include <QDate>
#include <QString>

namespace services {

struct PayrollOpenResult {
    bool ok = false; // false: the session's VTYOK
    QString message; // "VERİTABANI BULUNAMADI" and the server's reason on failure
    QString databaseName;
    db::ProgramSettings settings; // the values read, defaults applied (CALYIL is settings.yil)
};

// DATABASEAC: reads and writes back "KEVRA/ISCI", composes the name and opens the payroll connection.
PayrollOpenResult DATABASEAC();

// Opens the payroll connection on an explicit name (the command line's --db).
PayrollOpenResult openPayrollDatabase(const QString& databaseName);

struct AccountingOpenResult {
    bool ok = false;
    QString message;
    QString databaseName;
    QString muhyol; // accounting folder
    QString vtsm;
    QString muhkod; // K1.K2.K3 of the accounting TANIM row; empty when the database could not be opened
    QString nviyol; // the identity-query folder as the accounting key holds it
    db::Error openError; // why the connection could not be made
    // Why there is no accounting database: its name and our line, the server's own words last.
    QString problem() const;
};

// MUHIBASEAC: reads "KEVRA/DEFTERIX" (after writing NYOL), opens the accounting connection and reads the
// institution code.
AccountingOpenResult MUHIBASEAC(const QString& nviyol, const QString& calyil);

// Closes the payroll connection (a command that only looked at the database's version).
void closePayrollDatabase();

// A name of the form "server:path" is a database on another machine.
bool isRemoteDatabase(const QString& databaseName);

// New databases of an installation (the command line's init and init-accounting): the program's message
// on failure, empty on success.
QString createPayrollDatabase(const QString& path);
QString createAccountingDatabase(const QString& path, const QString& vtsm);
// A new payroll database filled with `workers` sample workers for the month of `today`, over a connection
// of its own that is closed again.
QString addDemoWorkers(const QString& path, int workers, const QDate& today);

// Closes the payroll and the accounting connections as the program ends.
void closeDatabases();

} // namespace services
