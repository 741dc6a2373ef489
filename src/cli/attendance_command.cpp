// attendance set|import: the bulk transfer of TFRMPAKTAR and the day counts of TFRMPUANTAJ from a file,
// each in one unit of work.
#include "cli/commands.h"
#include "cli/options.h"

#include "services/personnel/attendance.h"

namespace cli {

namespace {

    // The command word that every usage error of attendance is reported under.
    const QString kCommand = QStringLiteral("attendance");

    // attendance set --db P [--unit B] --sg X --cg X --yg X [--kg n=X ...]
    int set(const QStringList& args)
    {
        QStringList rest;
        std::vector<services::TransferField> extra;
        // Each "--kg n=X" pair is taken out before Options parses the rest, because --kg may be
        // repeated and Options is given a fixed list of names. For example, "--kg 3=1.5" becomes
        // slot 3, named KG3, with the text "1.5" left unparsed for transferValues.
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (args.at(i) != QLatin1String("--kg")) {
                rest << args.at(i);
                continue;
            }
            // A missing value, or a next token that is itself an option, is refused before the
            // index moves past it.
            if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
                return usageError(kCommand, QStringLiteral("--kg: değer eksik (n=GÜN)"));
            const QString a = args.at(++i);
            const qsizetype eq = a.indexOf(u'=');
            bool number = false;
            const int n = a.left(eq).trimmed().toInt(&number);
            // A pair with no '=' is refused here; otherwise left(-1) would take the whole text as
            // the slot number.
            if (eq < 0 || !number || n < 1 || n > db::kDaySlots)
                return usageError(kCommand, QStringLiteral("--kg %1: n 1 ile %2 arasında olmalı (n=GÜN)").arg(a).arg(db::kDaySlots));
            // A slot given twice is refused instead of letting one value silently replace the
            // other.
            for (const services::TransferField& f : extra)
                if (f.slot == n)
                    return usageError(kCommand, QStringLiteral("--kg %1: KG%2 iki kez verilmiş").arg(a).arg(n));
            extra.push_back({ n, QStringLiteral("KG%1").arg(n), a.mid(eq + 1) });
        }
        Options o(rest, { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("sg"), QStringLiteral("cg"), QStringLiteral("yg") });
        for (const char* name : { "db", "sg", "cg", "yg" })
            o.require(QString::fromLatin1(name));
        // --unit is optional; 0 stands for no unit given.
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        db::AttendanceValues values;
        // The text values of SG, CG, YG and the KG slots are turned into attendance values. Any
        // bad value is a usage error, raised before the database is opened.
        if (const QString bad = services::transferValues(o.value(QStringLiteral("sg")), o.value(QStringLiteral("cg")),
                o.value(QStringLiteral("yg")), extra, values);
            !bad.isEmpty())
            return usageError(kCommand, bad);
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        services::TransferReport report;
        if (const QString error = services::transferAttendance(*workspace, unit, values, &report);
            !error.isEmpty()) {
            err(error);
            return Failed;
        }
        // Prints how many rows the transfer changed, as the service counted them.
        out(QStringLiteral("SATIR\t%1").arg(report.rows));
        return Ok;
    }

    // attendance import --db P --file F
    int import(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("file") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("file"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        std::vector<services::AttendanceImportLine> lines;
        // A file that cannot be read or parsed ends with the usage exit code, after only the
        // service's message is printed.
        if (const QString bad = services::readAttendanceFile(o.value(QStringLiteral("file")), lines); !bad.isEmpty()) {
            err(bad);
            return Usage;
        }
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        bool refused = false;
        // The import tells a refusal apart from a failure, and the exit code follows that
        // distinction.
        if (const QString error = services::importAttendance(*workspace, lines, &refused); !error.isEmpty()) {
            err(error);
            return refused ? Refused : Failed;
        }
        // The count printed is the number of lines read from the file, not a count from the
        // database.
        out(QStringLiteral("SATIR\t%1").arg(lines.size()));
        return Ok;
    }

} // namespace

int runAttendance(const QStringList& args)
{
    // A missing sub-command gives an empty text. The rest keeps the sub-command word first, in the
    // place where args held the command word.
    const QString sub = args.value(1);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("set"))
        return set(rest);
    if (sub == QLatin1String("import"))
        return import(rest);
    return usageError(kCommand, sub.isEmpty() ? QStringLiteral("attendance: işlem eksik (set, import)")
                                              : QStringLiteral("attendance %1: bilinmeyen işlem (set, import)").arg(sub));
}

} // namespace cli
