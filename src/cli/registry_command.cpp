// registry import / export / delete / nvi: the registry screens' jobs without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/files/input_table.h"
#include "services/files/output.h"
#include "services/shell/program_settings.h"
#include "services/personnel/identity.h"
#include "services/personnel/registry.h"
#include "services/personnel/registry_transfer.h"
#include "services/shell/database_service.h"

#include <QFile>

namespace cli {

namespace {

    // The command name used in every usage error of the registry subcommands.
    const QString kCommand = QStringLiteral("registry");

    int importFile(const QStringList& args)
    {
        // --update and --yes reach importRegistry only as two booleans taken from their presence.
        Options o(args, { QStringLiteral("db"), QStringLiteral("file") }, { QStringLiteral("update"), QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("file"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const QString path = o.value(QStringLiteral("file"));
        const services::InputFile file = services::readInputFile(path);
        // A refused input file is a usage error that carries the reader's message. Any other
        // unreadable file is a plain failure naming the path.
        if (file.status == services::InputFile::Status::Refused)
            return usageError(kCommand, file.message);
        if (!file.ok()) {
            err(QStringLiteral("DİKKAT! Dosya okunamadı: %1").arg(path));
            return Failed;
        }
        const QByteArray& bytes = file.bytes;
        // The file is read before the database opens, so a bad path fails without touching the
        // registry.
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::RegistryImport r = services::importRegistry(*workspace, bytes,
            o.has(QStringLiteral("update")), o.has(QStringLiteral("yes")));
        using S = services::RegistryImport::Status;
        // Bad input exits as a usage error listing every problem and stating that no record
        // changed. Both "needs" outcomes are refusals that show the problems and then the message,
        // while a failure shows only the message.
        switch (r.status) {
        case S::Done: break;
        case S::BadInput:
            err(r.problems.join(u'\n')
                + QStringLiteral("\nDİKKAT! %1 aktarılmadı; hiçbir kayıt değişmedi.").arg(path));
            return Usage;
        case S::NeedsUpdate:
        case S::NeedsConfirmation: err(r.problems.join(u'\n') + u'\n' + r.message); return Refused;
        case S::Failed: err(r.message); return Failed;
        }
        // On success, four TAB-separated counters are printed: people added, people updated, unit
        // rows added and unit rows updated.
        out(QStringLiteral("EKLENEN\t%1\nGUNCELLENEN\t%2\nBIRIM_EKLENEN\t%3\nBIRIM_GUNCELLENEN\t%4")
                .arg(r.peopleAdded)
                .arg(r.peopleUpdated)
                .arg(r.unitRowsAdded)
                .arg(r.unitRowsUpdated));
        return Ok;
    }

    int exportFile(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("file"), QStringLiteral("unit") }, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("file"));
        // An absent --unit stays 0, which is outside the accepted 1 to 32767 range, and is passed
        // to exportRegistry as it is.
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const QString path = o.value(QStringLiteral("file"));
        // The output path is checked before the database opens, and a nonzero result is returned
        // as the exit code.
        if (const int refused = guardOutputs(kCommand, o, { path }))
            return refused;
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        QByteArray bytes;
        int lines = 0;
        // exportRegistry fills both the bytes and the line count; nothing is written to disk
        // unless it succeeds.
        if (const services::Error e = services::exportRegistry(*workspace, unit, bytes, lines); !e.ok()) {
            err(e.text());
            return Failed;
        }
        if (const QString e = services::writeOutputBytes(path, bytes); !e.isEmpty()) {
            err(e);
            return Failed;
        }
        out(QStringLiteral("DOSYA\t%1\nSATIR\t%2").arg(path).arg(lines));
        return Ok;
    }

    int remove(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("pkayno"));
        const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("sicil numarası"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::RegistryDelete r = services::deleteRegistryRecord(*workspace, pkayno);
        if (r.outcome != services::Outcome::Done) {
            // The table name is added on its own TABLO line only when the result names one, and
            // exitOf turns the outcome into the exit code.
            err(r.table.isEmpty() ? r.message : r.message + QStringLiteral("\nTABLO\t") + r.table);
            return exitOf(r.outcome);
        }
        out(QStringLiteral("SILINDI\t%1").arg(pkayno));
        return Ok;
    }

    int identity(const QStringList& args)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("tckno"), QStringLiteral("nvi-folder"), QStringLiteral("timeout"), QStringLiteral("pkayno") },
            { QStringLiteral("yes"), QStringLiteral("accept") });
        o.require(QStringLiteral("db"));
        if (!o.has(QStringLiteral("tckno")))
            o.fail(QStringLiteral("--tckno: bu seçenek gerekli"));
        const int timeout = o.integer(QStringLiteral("timeout"), 1, 3600, services::kIdentityTimeoutSeconds, QStringLiteral("saniye"));
        const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("sicil numarası"));
        // --accept and --pkayno must come together or not at all; comparing the two presence flags
        // with != catches either one given alone.
        if (o.has(QStringLiteral("accept")) != o.has(QStringLiteral("pkayno")))
            o.fail(QStringLiteral("--accept ve --pkayno birlikte verilmeli"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::Workspace& database = *workspace;
        services::Error e;
        // Missing institution settings fail even without a database error, using their own
        // message.
        const std::optional<db::InstitutionSettings> settings = services::institutionSettings(database, e);
        if (!e.ok() || !settings) {
            err(e.ok() ? QStringLiteral("DİKKAT! Kurum bilgileri bulunamadı.") : e.text());
            return Failed;
        }
        const QString tckno = o.value(QStringLiteral("tckno"));
        // The request is first checked with the settings' user and the number, and the query runs
        // only when that check ends as Done.
        services::IdentityOutcome r = services::checkIdentityRequest(settings->nviusr, tckno);
        if (r.outcome == services::Outcome::Done) {
            // The folder comes from --nvi-folder, or from the program settings' nviyol when that
            // option is absent.
            const QString folder = services::identityFolder(
                o.has(QStringLiteral("nvi-folder")) ? o.value(QStringLiteral("nvi-folder")) : services::readProgramSettings().nviyol);
            r = services::runIdentityQuery(folder, settings->nviusr, settings->nvipswd, tckno, timeout);
        }
        if (r.outcome != services::Outcome::Done) {
            err(r.message);
            return exitOf(r.outcome);
        }
        // Each identity line prints its field name, a TAB and the answer's value for that field,
        // followed by the address line.
        for (const services::IdentityLine& l : services::identityLines())
            out(QStringLiteral("%1\t%2").arg(QLatin1String(l.field), r.answer.fields.value(QLatin1String(l.field))));
        out(QStringLiteral("ADRES\t%1").arg(services::identityAddress(r.answer)));
        // Without --accept, the command only queries and changes no record.
        if (!o.has(QStringLiteral("accept")))
            return Ok;

        // "F5-Aktar", then "Kayıt": the answer into the person's record, checked as the screen checks it.
        services::RegistryRecord record;
        bool found = false;
        // e is reused here. The record must exist, and a missing record without a database error
        // gets its own message.
        if (e = services::loadRegistryRecord(database, pkayno, record, found); !e.ok() || !found) {
            err(e.ok() ? QStringLiteral("DİKKAT! %1 numaralı sicil kaydı bulunamadı.").arg(pkayno) : e.text());
            return Failed;
        }
        const services::IdentityTransfer transfer = services::identityTransfer(r.answer);
        // Each transferred value overwrites the record's field with the same key. Fields shortened
        // to their size are listed as a warning, not an error.
        for (auto it = transfer.values.cbegin(); it != transfer.values.cend(); ++it)
            record.insert(it.key(), it.value());
        if (!transfer.cut.isEmpty())
            err(QStringLiteral("UYARI: alan boyuna göre kısaltıldı: ") + transfer.cut.join(QStringLiteral(", ")));
        // A refusal always stops the save, while questions stop it only when --yes is absent, each
        // question printed on its own line.
        const services::RegistryCheck check = services::checkRegistryRecord(database, record, pkayno);
        if (!check.refusal.isEmpty()) {
            err(check.refusal);
            return Refused;
        }
        if (!check.questions.isEmpty() && !o.has(QStringLiteral("yes"))) {
            err(check.questions.join(u'\n') + QStringLiteral(" (onay için --yes)"));
            return Refused;
        }
        const services::RegistrySave saved = services::saveRegistryRecord(database, record, pkayno);
        if (saved.outcome != services::Outcome::Done) {
            err(saved.message);
            return exitOf(saved.outcome);
        }
        // The record number printed is the one saveRegistryRecord returned, not the one given with
        // --pkayno.
        out(QStringLiteral("KAYIT\t%1").arg(saved.pkayno));
        return Ok;
    }

} // namespace

// An unknown or missing subcommand is a usage error. Each subcommand gets the arguments starting
// at its own name.
int runRegistry(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("import"))
        return importFile(args.mid(1));
    if (sub == QLatin1String("export"))
        return exportFile(args.mid(1));
    if (sub == QLatin1String("delete"))
        return remove(args.mid(1));
    if (sub == QLatin1String("nvi"))
        return identity(args.mid(1));
    return usageError(kCommand, QStringLiteral("registry: alt komut gerekli (import, export, delete, nvi)"));
}

} // namespace cli
