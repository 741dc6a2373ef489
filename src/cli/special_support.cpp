/*
 * Shared helpers for the overtime and bonus commands. openSpecial opens the workspace and stores
 * the PTANIM insurance defaults as "E"/"H" in a SpecialContext. storeSpecial prints the payroll's
 * warnings, writes it with terminal progress, prints the totals only on success, and maps the
 * outcome to an exit code through exitOf. readTabFile turns a tab-separated input file into
 * FileLine entries and stops at the first malformed or repeated PKAYNO line.
 */
#include "cli/special_support.h"

#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "services/files/input_table.h"
#include "services/special/special_payroll.h"

namespace cli {

std::optional<SpecialContext> openSpecial(const QString& path)
{
    // Changes from the command line are audited under the user of the settings, which are not written.
    const std::optional<services::Workspace> workspace = openWorkspace(path, true);
    if (!workspace)
        return std::nullopt;
    SpecialContext c(*workspace);
    QString error;
    const bool overtime = services::insuranceByDefault(c.database, services::SpecialKind::Overtime, &error);
    // The bonus default is read only if the overtime read left no error, so error holds the first
    // failure.
    const bool bonus = error.isEmpty() && services::insuranceByDefault(c.database, services::SpecialKind::Bonus, &error);
    if (!error.isEmpty()) {
        err(error);
        return std::nullopt;
    }
    // true becomes "E" and false becomes "H". The commands use these as the default insurance
    // switch values.
    c.fmsskmat = overtime ? QStringLiteral("E") : QStringLiteral("H");
    c.ikrsskmat = bonus ? QStringLiteral("E") : QStringLiteral("H");
    return c;
}

// Done exits Ok. NeedsConfirmation adds a --yes hint and exits Refused. Failed and Stopped fall
// out of the switch, print their message and exit Failed.
int exitOf(const services::SpecialOutcome& o)
{
    using Status = services::SpecialOutcome::Status;
    switch (o.status) {
    case Status::Done: return Ok;
    case Status::NeedsConfirmation: err(o.message + QStringLiteral("\n(Onaylamak için --yes)")); return Refused;
    case Status::Refused: err(o.message); return Refused;
    case Status::Failed:
    case Status::Stopped: break;
    }
    err(o.message);
    return Failed;
}

// Rounds with YUVARLA1, writes the decimal text, and drops its last two characters.
QString decimal2(core::Money m)
{
    QString t = QString::fromStdString(core::toDecimalText(core::YUVARLA1(m)));
    return t.left(t.size() - 2);
}

int storeSpecial(const services::Workspace& database, const services::SpecialPayroll& payroll,
    services::SpecialWriteOptions options)
{
    // Warnings are printed before writing, so they appear even when the write fails.
    for (const QString& w : payroll.warnings)
        err(w);
    // progress lives until writeSpecial returns, so the callback it hands out stays valid for the
    // whole write.
    TerminalProgress progress;
    options.progress = progress.progress();
    const services::SpecialOutcome r = services::writeSpecial(database, payroll, options);
    if (r.ok())
        printTotals(r.totals);
    return exitOf(r);
}

void printTotals(const services::SpecialTotals& t)
{
    out(QStringLiteral("ROWS\t%1\nGELTOP\t%2\nKESTOP\t%3\nNET\t%4").arg(t.rows).arg(decimal2(t.geltop), decimal2(t.kestop), decimal2(t.net)));
}

// Appends to lines without clearing them, and returns false at the first bad line with the reason
// in error. The line numbers in messages come from the table reader.
bool readTabFile(const QString& path, int fields, std::vector<FileLine>& lines, QString& error, int optional)
{
    // Read whole, within the input limit: a pipe (--file /dev/stdin) reports its end before the first read.
    const services::InputFile file = services::readInputFile(path);
    if (!file.ok()) {
        error = file.message;
        return false;
    }
    services::DuplicateKeys seen;
    // Cells are joined back with tabs and trimmed, so the line is checked exactly as it was typed.
    for (const services::TableRow& l : services::readTable(file.bytes, services::TableFormat()).rows) {
        const QString line = l.cells.join(QLatin1Char('\t')).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int pkayno = parts.value(0).trimmed().toInt(&ok);
        // A line needs PKAYNO plus between fields-optional and fields values. With fields 2 and
        // optional 1, 2 or 3 tab-separated parts are accepted. PKAYNO must parse as an integer
        // above 0.
        if (parts.size() > fields + 1 || parts.size() < fields + 1 - optional || !ok || pkayno <= 0) {
            error = QStringLiteral("%1:%2: PKAYNO ve %3 değer sekmeyle ayrılmış olmalı: %4")
                        .arg(path)
                        .arg(l.line)
                        .arg(fields)
                        .arg(line);
            return false;
        }
        // One line per worker: a second one would silently replace the first.
        const QString key = QStringLiteral("PKAYNO %1").arg(pkayno);
        // earlier() returns the line number of a previous line with the same key, or a value not
        // above 0 when the key is new.
        if (const int first = seen.earlier(key, l.line); first > 0) {
            error = QStringLiteral("%1:%2: %3")
                        .arg(path)
                        .arg(l.line)
                        .arg(services::DuplicateKeys::message(key, first, l.line));
            return false;
        }
        // values holds everything after PKAYNO, so it has fields-optional to fields entries.
        lines.push_back({ l.line, pkayno, parts.mid(1) });
    }
    return true;
}

} // namespace cli
