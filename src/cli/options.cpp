/*
 * Parses one command's arguments into valued options and flags, keeping only the first problem
 * found, and adds typed readers on top of that: require, integer with bounds, and period for the
 * shared payroll selection. The constructor does all the parsing. The readers can only add errors,
 * so a command calls all of them and then checks ok() once before it does any work. guardOutputs
 * comes after that check and before any database is opened. It turns unusable output paths into
 * usage errors, and it turns existing output files into a question unless --yes was given.
 */
#include "cli/options.h"

#include "cli/commands.h"
#include "services/files/output.h"

#include <QFileInfo>
#include <optional>

namespace cli {

// The loop starts at 1, skipping the command name. Every argument must start with "--", and a
// second use of a name is rejected whether it is a flag or a valued option. A valued option takes
// the next argument unless that argument starts with "--". For example, "--year --month 5" fails
// as "--year: değer eksik", so a value can never begin with two dashes. Parsing stops at the first
// problem and leaves the rest unread.
Options::Options(const QStringList& args, const QStringList& valued, const QStringList& flags)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            fail(QStringLiteral("%1: beklenmeyen bağımsız değişken").arg(a));
            return;
        }
        const QString name = a.mid(2);
        if (m_values.contains(name) || m_flags.contains(name)) {
            fail(QStringLiteral("%1: bu seçenek birden çok kez verilmiş").arg(a));
            return;
        }
        if (flags.contains(name)) {
            m_flags.insert(name);
        } else if (valued.contains(name)) {
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--"))) {
                fail(QStringLiteral("%1: değer eksik").arg(a));
                return;
            }
            m_values.insert(name, args.at(++i));
        } else {
            fail(QStringLiteral("%1: bilinmeyen seçenek").arg(a));
            return;
        }
    }
}

// A value of only whitespace counts as missing. A flag also counts as missing, because value()
// reads only the valued options.
bool Options::require(const QString& name)
{
    if (value(name).trimmed().isEmpty()) {
        fail(QStringLiteral("--%1: bu seçenek gerekli").arg(name));
        return false;
    }
    return true;
}

// An absent option returns the fallback without any error. A non-number or an out-of-range value
// records an error and also returns the fallback. For example, --month 13 with bounds 1..12 gives
// 0.
int Options::integer(const QString& name, int low, int high, int fallback, const QString& what)
{
    if (!m_values.contains(name))
        return fallback;
    bool number = false;
    const int v = value(name).toInt(&number);
    if (!number || v < low || v > high) {
        fail(QStringLiteral("--%1 %2: %3 %4 ile %5 arasında olmalı").arg(name, value(name), what).arg(low).arg(high));
        return fallback;
    }
    return v;
}

services::Selection Options::period(bool required)
{
    services::Selection s;
    int year = 0, month = 0;
    // When not required, an option is read only if it was given. When required, require has
    // already recorded a missing option, so integer just returns 0.
    if (required ? require(QStringLiteral("year")) : has(QStringLiteral("year")))
        year = integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl"));
    if (required ? require(QStringLiteral("month")) : has(QStringLiteral("month")))
        month = integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    // The period travels as one value; a command that takes the year alone keeps what it was given.
    if (const std::optional<core::Period> p = core::Period::of(year, month)) {
        s.setPeriod(*p);
    } else {
        // A year without a month, or any pair that Period::of rejects, is stored as it stands. The
        // year is set only when it is non-zero, so an absent year leaves s.year empty.
        if (year != 0)
            s.year = QString::number(year);
        s.month = month;
    }
    // Here the unit may go up to 999999, wider than the 32767 used by the list commands.
    s.unit = integer(QStringLiteral("unit"), 1, 999999, 0, QStringLiteral("birim kodu"));
    const QString staff = value(QStringLiteral("staff"));
    if (staff.isEmpty() || staff == QLatin1String("all"))
        s.filter = services::StaffFilter::All;
    else if (staff == QLatin1String("normal"))
        s.filter = services::StaffFilter::Permanent;
    else if (staff == QLatin1String("contract"))
        s.filter = services::StaffFilter::Contract;
    else
        fail(QStringLiteral("--staff %1: all, normal ya da contract olmalı").arg(staff));
    // This compares the raw text rather than the filter, so an invalid word reported above also
    // counts as a choice made together with --unit.
    if (s.unit != 0 && !staff.isEmpty() && staff != QLatin1String("all"))
        fail(QStringLiteral("--staff: --unit ile birlikte verilmez (birimin personel türü geçerlidir)"));
    return s;
}

int guardOutputs(const QString& command, const Options& o, const QStringList& paths)
{
    // Every named database file is recorded first, so that outputRefusal can see it when it judges
    // the output paths.
    for (const char* option : { "db", "acc-db", "accounting-db" })
        services::rememberDatabaseFile(o.value(QLatin1String(option)));
    // A folder that is not there is no wrong usage: the write fails (exit 1) and says so.
    QStringList given;
    // A null path (the option was not given) is dropped. A given but empty value is kept, so that
    // outputRefusal can reject it.
    for (const QString& path : paths)
        if (!path.isNull() && (path.isEmpty() || QFileInfo(QFileInfo(path).absolutePath()).isDir()))
            given << path;
    if (const QString refusal = services::outputRefusal(given); !refusal.isEmpty())
        return usageError(command, refusal);
    // Without --yes, the first existing output file stops the command with its replace question
    // and the status Refused.
    if (!o.has(QStringLiteral("yes")))
        for (const QString& path : services::existingOutputs(given)) {
            err(services::replaceQuestion(path) + QStringLiteral("\n(Onaylamak için --yes)"));
            return Refused;
        }
    return Ok;
}

} // namespace cli
