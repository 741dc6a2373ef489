#pragma once
// What the overtime and bonus commands share: the database and the audit session of the command line,
// the outcome as an exit code, the computed month's totals and the input files.
#include "services/shell/workspace.h"
#include "services/special/special_entries.h"

#include <optional>

namespace cli {

struct SpecialContext {
    explicit SpecialContext(services::Workspace workspace)
        : database(std::move(workspace))
        , session(database.session())
    {
    }
    services::Workspace database;
    services::Session& session; // the workspace's
    QString fmsskmat, ikrsskmat; // PTANIM defaults of the insurance switch ("H": none)
};

// Opens the database as a workspace with the institution settings; none after printing the reason.
std::optional<SpecialContext> openSpecial(const QString& path);
// Prints the message of a refusal or failure; returns the exit code.
int exitOf(const services::SpecialOutcome& outcome);
// ROWS, GELTOP, KESTOP, NET with "." decimals.
void printTotals(const services::SpecialTotals& totals);
// Stores a computed special payroll with the terminal's progress: its warnings and then the outcome's
// message on stderr, the totals on stdout; returns the exit code.
int storeSpecial(const services::Workspace& database, const services::SpecialPayroll& payroll,
    services::SpecialWriteOptions options);
QString decimal2(core::Money m);

// Tab-separated lines: PKAYNO and `fields` values; an empty line or one starting with "#" is skipped.
// A bad line is named in `error` ("F:3: ...").
struct FileLine {
    int number = 0;
    int pkayno = 0;
    QStringList values;
};
// The last `optional` fields may be left off a line.
bool readTabFile(const QString& path, int fields, std::vector<FileLine>& lines, QString& error, int optional = 0);

} // namespace cli
