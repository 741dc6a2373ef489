#pragma once
#include "services/shell/workspace.h"

#include <QStringList>
#include <optional>

namespace services {
enum class Outcome;
class AccountingDatabase;
}

namespace cli {

// Exit codes shared by every command.
enum Exit { Ok = 0, Failed = 1, Usage = 2, Refused = 3 };

// Runs the command named by the first argument; prints its own messages.
int dispatch(const QStringList& args);

int runInit(const QStringList& args);
int runInitAccounting(const QStringList& args);
int runSettings(const QStringList& args);
int runPayroll(const QStringList& args);
int runPrint(const QStringList& args);
int runRates(const QStringList& args);
int runTypes(const QStringList& args);
int runDefinitions(const QStringList& args);
int runUpgrade(const QStringList& args);
int runBackup(const QStringList& args);
int runRestore(const QStringList& args);
// Refused (and the message printed) when a command would open a payroll database whose VER is not the
// program's; Ok otherwise.
int refuseOutdatedDatabase(const QStringList& args);
int runRateServer(const QStringList& args);
int runUnits(const QStringList& args);
int runWages(const QStringList& args);
int runMapping(const QStringList& args);
int runOvertime(const QStringList& args);
int runBonus(const QStringList& args);
int runEducation(const QStringList& args);
int runDifference(const QStringList& args);
int runWorker(const QStringList& args);
int runRegistry(const QStringList& args);
int runSgkDeclaration(const QStringList& args);
int runBankList(const QStringList& args);
int runBankFile(const QStringList& args);
int runBankMail(const QStringList& args);
int runSupportMail(const QStringList& args);
int runList(const QStringList& args);
int runUnionList(const QStringList& args);
int runPensionList(const QStringList& args);
int runLeave(const QStringList& args);
int runVoucher(const QStringList& args);

class Options;
// Opens the accounting database of --acc-db (or --accounting-db), else the one of the user's accounting
// settings for `year`; `problem` set when neither opens (the database stays invalid).
void openAccounting(const Options& o, const QString& year, services::AccountingDatabase& accounting, QString& problem);
int runAttendance(const QStringList& args);
int runServiceDebt(const QStringList& args);
int runMilitaryDebt(const QStringList& args);
int runNotification(const QStringList& args);
int runSeverance(const QStringList& args);
int runArchiveCommand(const QStringList& args);
int runArchiveDeleteCommand(const QStringList& args);
int runArchivePayCommand(const QStringList& args);
int runHistory(const QStringList& args);
int runTaxBase(const QStringList& args);
int runTaxBaseWrite(const QStringList& args);
int runDeductions(const QStringList& args);
int runInsured(const QStringList& args);

// The exit status of a service's outcome: done 0, refused 3, failed 1.
int exitOf(services::Outcome outcome);

// Opens the payroll database of --db as the command's workspace. `withSettings`: the session also
// reads the institution settings (TANIMOKU) and audits under the user of the program's settings as
// "bordro-cli" (the settings are read, never written). On failure prints the reason and returns none
// (exit Failed).
std::optional<services::Workspace> openWorkspace(const QString& path, bool withSettings);
// The institution settings and the audit user of an open workspace's session; false after printing the
// reason.
bool readSessionSettings(const services::Workspace& workspace);

// Printing helpers: results to standard output, refusals and errors to standard error.
void out(const QString& text);
void err(const QString& text);
// A usage error of `command`: the problem, then the command's usage line; returns Usage.
int usageError(const QString& command, const QString& problem);

} // namespace cli
