#pragma once
// What the overtime and bonus commands share: the database and the audit session of the command line,
// the outcome as an exit code, the computed month's totals and the input files.
#include "services/special/special_entries.h"

#include <QSqlDatabase>

namespace cli {

struct SpecialContext {
    QSqlDatabase database;
    services::Session session;
    QString fmsskmat, ikrsskmat; // PTANIM defaults of the insurance switch
};

// Opens the database and reads the institution settings; false after printing the reason.
bool openSpecial(const QString& path, SpecialContext& context);
// Prints the message of a refusal or failure; returns the exit code.
int exitOf(const services::SpecialOutcome& outcome);
// ROWS, GELTOP, KESTOP, NET with "." decimals.
void printTotals(const services::SpecialTotals& totals);
QString decimal2(core::Money m);

// Tab-separated lines: PKAYNO and `fields` values; an empty line or one starting with "#" is skipped.
// A bad line is named in `error` ("F:3: ...").
struct FileLine {
    int number = 0;
    int pkayno = 0;
    QStringList values;
};
bool readTabFile(const QString& path, int fields, std::vector<FileLine>& lines, QString& error);

} // namespace cli
