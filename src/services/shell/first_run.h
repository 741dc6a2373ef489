#pragma once
// The first-run assistant's work without its window: a new payroll database in a folder, or a chosen
// one checked (a payroll database at all, its version) and upgraded with its backup, then written to the
// user's settings and opened as the payroll connection.
#include "services/shell/session.h"
#include "services/shell/version_check.h"

#include <QString>
#include <vector>

namespace services {

// A failure as the assistant shows it: the program's Turkish line, the server's own text apart.
struct FirstRunProblem {
    QString headline;
    QString detail;
    bool ok() const { return headline.isEmpty(); }
};

inline const QString kPayrollFileName = QStringLiteral("PERSONEL.GDB");

// Where a chosen database is, as the settings hold it: the server (empty for a local file) and the
// folder of PERSONEL.GDB. `file` is a local file, or the path on the server.
struct DatabaseLocation {
    QString server;
    QString folder;
    QString name() const; // what the settings compose
};
// The location of `file` (on `server` when given); a refusal when the file is not named PERSONEL.GDB,
// which is the only name the settings can hold.
FirstRunProblem locateDatabase(const QString& server, const QString& file, DatabaseLocation& location);

struct NewDatabase {
    QString folder;
    QString institution; // KURUM; empty keeps the default
    int demoWorkers = 0;
    int year = 0; // of the demo data
    int month = 0;
};
// Makes the folder and folder/PERSONEL.GDB (never over an existing file), with the institution name and
// the demo workers. A database whose demo rows failed is removed again: nothing half-made is left.
FirstRunProblem createNewDatabase(const NewDatabase& request);

// What a chosen database is: ready to use, older (the pending steps), newer than the program, or refused.
struct DatabaseCheck {
    enum class State { Ready, Older, TooNew, Refused };
    State state = State::Refused;
    QString version;
    std::vector<int> pending;
    FirstRunProblem problem; // Refused and TooNew: why
};
DatabaseCheck checkDatabase(const DatabaseLocation& location);

// Upgrades an older database through the program's own upgrade (a backup first; refused while others
// are attached). `progress` gets each step's line.
VersionCheckResult upgradeDatabase(const DatabaseLocation& location, const std::function<void(const QString&)>& progress);

// Writes YIL, SRV and YOL and opens the payroll connection on it (the session follows).
FirstRunProblem useDatabase(Session& session, const DatabaseLocation& location);

// A message made of a headline and a server detail split apart.
FirstRunProblem problemOf(const QString& message);

} // namespace services
