#pragma once
// The one table of bordro-cli's commands: dispatch, the help, the manual pages, the bash completion and
// the README's command table all read it.
#include <QString>
#include <QStringList>
#include <span>

namespace cli {

struct Command {
    const char* name;
    int (*run)(const QStringList&);
    const char* usage; // alternatives of a command with sub-commands are separated by " | "
    const char* summary;
};

std::span<const Command> commandTable();

// "bordro-cli help": every command with its summary, the printouts and the exit codes.
QString overview();
// "bordro-cli COMMAND --help": that command's part.
QString commandHelp(const Command& command);
// "help", "help COMMAND", "help --man [bordro|bordro-cli]", "help --completion bash", "help --markdown".
int runHelp(const QStringList& args);

// Generated documents; deterministic, so that checked-in copies can be compared.
QString manualPage(const QString& program); // "bordro-cli" or "bordro", roff
QString bashCompletion();
QString markdownCommandTable();

// The usage alternatives of a command ("rates list ..." and "rates set ..."), split at " | " outside
// brackets only.
QStringList usageAlternatives(const QString& usage);

} // namespace cli
