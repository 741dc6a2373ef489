// definitions: the settings, units, positions, unions, earning types, deduction names and rates of a
// database as tab-separated files, and back.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/definitions/definition_transfer.h"
#include "services/shell/database_service.h"

namespace cli {

namespace {

    // Returns none in two cases, and the caller returns `exit` only then. A missing --db or --dir
    // gives the usage error's code, and a database that will not open gives Failed. The workspace
    // is opened without the institution settings.
    std::optional<services::Workspace> open(Options& o, int& exit)
    {
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("dir"));
        if (!o.ok()) {
            exit = usageError(QStringLiteral("definitions"), o.error());
            return std::nullopt;
        }
        std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            exit = Failed;
        return workspace;
    }

    // The output directory's files are written by exportDefinitions, and one DOSYA line is printed
    // per path it reports. If it returns an error, only the error is printed and the command gives
    // Failed.
    int exportAll(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("dir") });
        int exit = Ok;
        const std::optional<services::Workspace> workspace = open(o, exit);
        if (!workspace)
            return exit;
        QStringList written;
        if (const services::Error e = services::exportDefinitions(*workspace, o.value(QStringLiteral("dir")), written);
            !e.ok()) {
            err(e.text());
            return Failed;
        }
        for (const QString& path : written)
            out(QStringLiteral("DOSYA\t") + path);
        return Ok;
    }

    // Without --yes this is a dry run: the planned changes go to standard error and nothing is
    // applied. With --yes they are applied and listed on standard output, followed by the DEGISEN
    // count.
    int importAll(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("dir") }, { QStringLiteral("yes") });
        int exit = Ok;
        const std::optional<services::Workspace> workspace = open(o, exit);
        if (!workspace)
            return exit;
        const bool apply = o.has(QStringLiteral("yes"));
        const services::DefinitionImport r =
            services::importDefinitions(*workspace, o.value(QStringLiteral("dir")), apply);
        switch (r.status) {
        case services::DefinitionImport::Status::BadInput: err(r.message); return Usage;
        case services::DefinitionImport::Status::Failed: err(r.message); return Failed;
        case services::DefinitionImport::Status::NeedsConfirmation:
        case services::DefinitionImport::Status::Done: break;
        }
        // A directory holding none of the expected files is a usage error even when the status is
        // Done. The message lists every accepted file name.
        if (r.filesRead.isEmpty()) {
            err(QStringLiteral("DİKKAT! Klasörde aktarılacak dosya yok (%1).").arg(services::definitionFiles().join(u' ')));
            return Usage;
        }
        // The preview of an unconfirmed run goes to standard error. That leaves standard output
        // carrying only results that were actually applied.
        auto print = [&](QString line) {
            if (apply)
                out(line);
            else
                err(line);
        };
        // One line per change: file:line, then EKLENECEK for a new key or DEĞİŞECEK for an
        // existing one, the key, and the columns joined by commas.
        for (const services::DefinitionChange& c : r.changes)
            print(QStringLiteral("%1:%2\t%3\t%4\t%5")
                      .arg(c.file)
                      .arg(c.line)
                      .arg(c.added ? QStringLiteral("EKLENECEK") : QStringLiteral("DEĞİŞECEK"), c.key, c.columns.join(u',')));
        // Changes found without --yes end here as Refused, after the preview. The count in the
        // message is the number of preview lines printed.
        if (r.status == services::DefinitionImport::Status::NeedsConfirmation) {
            err(QStringLiteral("DİKKAT! %1 kayıt değişecek; onaylamak için --yes veriniz.").arg(r.changes.size()));
            return Refused;
        }
        // Without --yes this line is reached only when the status was Done, so the count printed
        // is 0 whatever the changes list holds.
        out(QStringLiteral("DEGISEN\t%1").arg(apply ? r.changes.size() : 0));
        return Ok;
    }

} // namespace

int runDefinitions(const QStringList& args)
{
    // The subcommand is the argument after the command name. The rest, from the subcommand on,
    // goes to the handler; anything other than export or import is a usage error.
    const QString sub = args.size() >= 2 ? args.at(1) : QString();
    if (sub == QLatin1String("export"))
        return exportAll(args.mid(1));
    if (sub == QLatin1String("import"))
        return importAll(args.mid(1));
    return usageError(QStringLiteral("definitions"), QStringLiteral("definitions: alt komut gerekli (export, import)"));
}

} // namespace cli
