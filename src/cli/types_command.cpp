// types: the earning types of a staff kind; the default set of an empty kind.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/definitions/earning_types.h"
#include "services/shell/database_service.h"

namespace cli {

namespace {

    // Checks --db and --kind (N or S when given). Any option problem, including the require()
    // calls the caller made first, becomes one usage error with its exit code left in `exit`. On
    // success it returns the opened workspace; a workspace that fails to open leaves Failed in
    // `exit` and returns nothing.
    std::optional<services::Workspace> openDatabase(Options& o, const QString& command, int& exit)
    {
        o.require(QStringLiteral("db"));
        const QString kind = o.value(QStringLiteral("kind"));
        if (o.has(QStringLiteral("kind")) && kind != QLatin1String("N") && kind != QLatin1String("S"))
            o.fail(QStringLiteral("--kind %1: N (normal) ya da S (sözleşmeli) olmalı").arg(kind));
        if (!o.ok()) {
            exit = usageError(command, o.error());
            return std::nullopt;
        }
        std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            exit = Failed;
        return workspace;
    }

    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("kind"), QStringLiteral("year") });
        int exit = Ok;
        const std::optional<services::Workspace> workspace = openDatabase(o, QStringLiteral("types"), exit);
        if (!workspace)
            return exit;
        // Without --kind the normal kind N is listed; --year is passed on as given, empty when
        // absent.
        const QString ptur = o.has(QStringLiteral("kind")) ? o.value(QStringLiteral("kind")) : QStringLiteral("N");
        const QString year = o.value(QStringLiteral("year"));
        services::EarningTypeLists lists;
        if (const services::Error e = services::loadEarningTypes(*workspace, ptur, year, lists); !e.ok()) {
            err(e.text());
            return Failed;
        }
        out(QStringLiteral("HNO\tPTUR\tKOD\tADI\tDUR\tTUR\tAG\tGT\tGV\tDV\tSIG\tIND\tKAZ1\tKULLANILDI"));
        auto line = [&](const db::EarningTypeDefinition& t) {
            // Type numbers start the earning slots at 5, so hno 5 reads used[0] and hno 4 or one
            // past the slot count reads nothing and prints H.
            const int n = t.hno - 5;
            const bool used = n >= 0 && n < db::kEarningSlots && lists.used[static_cast<size_t>(n)];
            out(QStringList { QString::number(t.hno), t.ptur, t.kod, t.adi.trimmed(), t.dur, t.tur, t.ag, t.gt, t.gv, t.dv,
                t.sig, t.ind, QString::fromStdString(core::toDecimalText(t.kaz1)), used ? QStringLiteral("E") : QStringLiteral("H") }
                    .join(u'\t'));
        };
        // General types come first, then the slot lines, each printed as one tab-separated row in
        // the header's column order.
        for (const auto& t : lists.general)
            line(t);
        for (const auto& t : lists.slotLines)
            line(t);
        return Ok;
    }

    int defaults(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("kind") });
        o.require(QStringLiteral("kind"));
        int exit = Ok;
        const std::optional<services::Workspace> workspace = openDatabase(o, QStringLiteral("types"), exit);
        if (!workspace)
            return exit;
        const services::TypeAction result =
            services::createDefaultTypes(*workspace, o.value(QStringLiteral("kind")));
        if (!result.ok()) {
            err(result.text);
            // A refusal by the service keeps its own exit code, distinct from any other failure.
            return result.status == services::TypeAction::Status::Refused ? Refused : Failed;
        }
        out(QStringLiteral("OLUSTURULAN\t14"));
        return Ok;
    }

} // namespace

int runTypes(const QStringList& args)
{
    // The subcommand is the second argument, and the handler receives the list starting at the
    // subcommand, so its options are parsed after that name.
    const QString sub = args.size() >= 2 ? args.at(1) : QString();
    if (sub == QLatin1String("list"))
        return list(args.mid(1));
    if (sub == QLatin1String("defaults"))
        return defaults(args.mid(1));
    return usageError(QStringLiteral("types"), QStringLiteral("types: alt komut gerekli (list, defaults)"));
}

} // namespace cli
