// units copy / units delete, and mapping rollover: the units screen's jobs.
#include "cli/commands.h"
#include "cli/options.h"
#include "services/accounting/mapping.h"
#include "services/definitions/units.h"
#include "services/shell/database_service.h"


namespace cli {

namespace {

    // Shared ending of the units and mapping commands. The result lines go to standard output only
    // when the service reports Done; any other outcome prints the service message to standard
    // error instead. The exit code always comes from exitOf(outcome), so a refusal and a failure
    // keep their distinct codes.
    int finish(services::Outcome outcome, const QStringList& lines, const QString& message)
    {
        if (outcome == services::Outcome::Done)
            out(lines.join(u'\n'));
        else
            err(message);
        return exitOf(outcome);
    }

    int copy(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("name") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        o.require(QStringLiteral("name"));
        // --unit must be an integer from 1 to 32767; a bad or missing value marks o as failed,
        // which the check below turns into a usage error.
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(QStringLiteral("units"), o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::UnitResult r
            = services::copyUnit(*workspace, unit, o.value(QStringLiteral("name")));
        // copyUnit receives --name as typed, while the printed BIRIM line shows it trimmed; the
        // new unit code and the number of workers come from the result.
        return finish(r.outcome,
            { QStringLiteral("BKOD\t%1").arg(r.bkod), QStringLiteral("BIRIM\t%1").arg(o.value(QStringLiteral("name")).trimmed()),
                QStringLiteral("ISCI\t%1").arg(r.workers) },
            r.message);
    }

    int remove(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit") }, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("unit"));
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(QStringLiteral("units"), o.error());
        // Deletion needs --yes. Without it the command ends as Refused before any database is
        // opened, but only after every option error has been reported as a usage error.
        if (!o.has(QStringLiteral("yes"))) {
            err(QStringLiteral("BU KAYIT SİLİNECEK Mİ (onay için --yes)"));
            return Refused;
        }
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::UnitResult r = services::deleteUnit(*workspace, unit);
        return finish(r.outcome, { QStringLiteral("SILINDI\t%1").arg(unit) }, r.message);
    }

} // namespace

int runUnits(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("copy"))
        return copy(args.mid(1));
    if (sub == QLatin1String("delete"))
        return remove(args.mid(1));
    return usageError(QStringLiteral("units"), QStringLiteral("units: alt komut gerekli (copy, delete)"));
}

// The accounting database named on the line (--acc-db, or --accounting-db as the roll-over took it),
// else the one of the user's accounting settings for the year. `problem` says why there is none.
void openAccounting(const Options& o, const QString& year, services::AccountingDatabase& accounting, QString& problem)
{
    // --acc-db wins when both options are given. With neither, open() receives an empty path for
    // the year.
    const QString option = o.has(QStringLiteral("acc-db")) ? QStringLiteral("acc-db") : QStringLiteral("accounting-db");
    accounting.open(o.has(option) ? o.value(option) : QString(), year, problem);
}

namespace {

    QString yearProblem(const Options& o)
    {
        const QString year = o.value(QStringLiteral("year"));
        // Checked only when --year is present, since a missing year is left to require(). For
        // example 2024 passes, while 24 (two digits) or 1899 (before 1900) fail.
        if (o.has(QStringLiteral("year")) && (year.size() != 4 || year.toInt() < 1900))
            return QStringLiteral("--year %1: dört haneli bir yıl olmalı").arg(year);
        return {};
    }

    int rollover(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("accounting-db"), QStringLiteral("acc-db") },
            { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("year"));
        const QString year = o.value(QStringLiteral("year"));
        if (const QString bad = yearProblem(o); !bad.isEmpty())
            o.fail(bad);
        if (!o.ok())
            return usageError(QStringLiteral("mapping"), o.error());
        // Years before kFirstMappingYear are refused after the option checks, before the
        // confirmation question and before any database is opened.
        if (year.toInt() < services::kFirstMappingYear) {
            err(QStringLiteral("DİKKAT! Nakit tanımları %1 ve sonraki yıllar için güncellenebilir.").arg(services::kFirstMappingYear));
            return Refused;
        }
        // Without --yes the service's own question is printed with the hint for --yes, and nothing
        // is changed.
        if (!o.has(QStringLiteral("yes"))) {
            err(services::kRolloverQuestion + QStringLiteral(" (onay için --yes)"));
            return Refused;
        }
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        QString problem;
        // The accounting database may fail to open; rolloverMapping still receives its handle
        // together with the problem text.
        services::AccountingDatabase accounting(QStringLiteral("cli-accounting-"));
        openAccounting(o, year, accounting, problem);
        const services::RolloverResult r
            = services::rolloverMapping(*workspace, accounting.database(), year, problem);
        // On Done four lines are printed: the year, then the replaced, carried and without-budget
        // counts from the result.
        return finish(r.outcome,
            { QStringLiteral("YIL\t%1").arg(year), QStringLiteral("SILINEN\t%1").arg(r.replaced),
                QStringLiteral("AKTARILAN\t%1").arg(r.carried), QStringLiteral("BUTCESIZ\t%1").arg(r.withoutBudget) },
            r.message);
    }

    // One list of a unit, kind and year: --db, --year, --unit, --kind, and the command's own options.
    struct ListOptions {
        // Copied from --year as given; yearProblem has already checked its form.
        QString year;
        // Stays 0 when --unit was missing or out of range, in which case o has failed.
        int unit = 0;
        // Left null when --kind is absent or rejected; set only from a single accepted character.
        QChar kind;
        // Read only for the standard subcommand; 0 otherwise.
        int staff = 0;
    };

    // Every check records its problem in o instead of returning early, so all options are read
    // before o.ok() decides. The flag `staff` both requires --staff and reads it into l.staff.
    bool readListOptions(Options& o, ListOptions& l, bool staff)
    {
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("year"));
        o.require(QStringLiteral("unit"));
        o.require(QStringLiteral("kind"));
        if (staff)
            o.require(QStringLiteral("staff"));
        if (const QString bad = yearProblem(o); !bad.isEmpty())
            o.fail(bad);
        l.year = o.value(QStringLiteral("year"));
        l.unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        const QString kind = o.value(QStringLiteral("kind"));
        // --kind must be exactly one character that mappingKind accepts; the message names 1-4, N,
        // S, F and I.
        if (o.has(QStringLiteral("kind")) && (kind.size() != 1 || !services::mappingKind(kind.at(0))))
            o.fail(QStringLiteral("--kind %1: 1, 2, 3, 4, N, S, F ya da I olmalı").arg(kind));
        else if (!kind.isEmpty())
            l.kind = kind.at(0);
        if (staff)
            l.staff = o.integer(QStringLiteral("staff"), 1, 3, 1, QStringLiteral("personel türü"));
        return o.ok();
    }

    QString cell(QString text)
    {
        // Tabs and line breaks inside a field become spaces, so each row stays a single
        // tab-separated line.
        return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    }

    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("unit"), QStringLiteral("kind"),
                             QStringLiteral("acc-db") });
        ListOptions l;
        if (!readListOptions(o, l, false))
            return usageError(QStringLiteral("mapping"), o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        QString problem;
        services::AccountingDatabase accounting(QStringLiteral("cli-accounting-"));
        openAccounting(o, l.year, accounting, problem);
        // The service is built even when the accounting database did not open; accountingSide
        // carries the problem text with it.
        services::MappingService service(*workspace, services::accountingSide(accounting.database(), problem), l.year);
        services::MappingList mapping;
        services::Error error = service.open(l.unit, l.kind, false, mapping);
        if (!error.ok()) {
            err(error.text());
            return Failed;
        }
        // Without the accounting database the list is still shown, its budget columns empty.
        error = service.fillBudgetColumns(mapping.rows);
        // A failure here only prints a warning; the list is still written and the command exits
        // Ok.
        if (!error.ok())
            err(QStringLiteral("UYARI: ") + error.text());
        QStringList lines { QStringLiteral("SNO\tHKOD\tBKAYNO\tKKOD\tFKOD\tFTIP\tEKOD\tTUR\tDUR\tACIK\tHESAP\tHESAPDUR") };
        for (const services::MappingRow& r : mapping.rows)
            lines << QStringList { r.sno.isNull() ? QString() : r.sno.toString(), r.hkod, QString::number(r.bkayno), r.kkod, r.fkod,
                r.ftip, r.ekod, r.tur, cell(r.dur), cell(r.acik), cell(r.hesap), services::hesapdurText(r.hesapdur) }
                         .join(u'\t');
        out(lines.join(u'\n'));
        return Ok;
    }

    int standard(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("unit"), QStringLiteral("kind"),
                             QStringLiteral("staff"), QStringLiteral("acc-db") },
            { QStringLiteral("yes") });
        ListOptions l;
        if (!readListOptions(o, l, true))
            return usageError(QStringLiteral("mapping"), o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        // --yes is passed through as the confirmation; without it the service can refuse with
        // kStandardQuestion.
        const services::MappingChange c = services::applyStandardSet(
            *workspace, l.unit, l.kind, l.year, l.staff, o.has(QStringLiteral("yes")));
        // Only the standard confirmation question is rewritten: its carriage returns become spaces
        // and the --yes hint is added. Any other message is printed unchanged.
        const QString message = c.outcome == services::Outcome::Refused && c.message == services::kStandardQuestion
            ? QString(c.message).replace(u'\r', u' ') + QStringLiteral(" (onay için --yes)")
            : c.message;
        return finish(c.outcome, { QStringLiteral("SATIR\t%1").arg(c.rows), QStringLiteral("SILINEN\t%1").arg(c.replaced) }, message);
    }

    int copyYear(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("unit"), QStringLiteral("kind"),
                             QStringLiteral("acc-db") },
            { QStringLiteral("yes") });
        ListOptions l;
        if (!readListOptions(o, l, false))
            return usageError(QStringLiteral("mapping"), o.error());
        const bool confirmed = o.has(QStringLiteral("yes"));
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        QString problem;
        services::AccountingDatabase accounting(QStringLiteral("cli-accounting-"));
        // The accounting database is opened only for a confirmed run for a year from
        // kFirstMappingYear on. Otherwise accountingSide is built from the unopened database with
        // an empty problem.
        if (l.year.toInt() >= services::kFirstMappingYear && confirmed)
            openAccounting(o, l.year, accounting, problem);
        const services::MappingChange c = services::copyPreviousYear(*workspace,
            services::accountingSide(accounting.database(), problem), l.unit, l.kind, l.year, confirmed);
        // As in standard, only the copy question gets its carriage returns replaced and the --yes
        // hint added.
        const QString message = c.outcome == services::Outcome::Refused && c.message == services::kCopyQuestion
            ? QString(c.message).replace(u'\r', u' ') + QStringLiteral(" (onay için --yes)")
            : c.message;
        // On Done it prints the rows written, the rows replaced and the rows without a budget.
        return finish(c.outcome,
            { QStringLiteral("SATIR\t%1").arg(c.rows), QStringLiteral("SILINEN\t%1").arg(c.replaced),
                QStringLiteral("BUTCESIZ\t%1").arg(c.withoutBudget) },
            message);
    }

} // namespace

// Dispatches on the second argument; each handler receives the arguments from the subcommand name
// onward.
int runMapping(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("rollover"))
        return rollover(args.mid(1));
    if (sub == QLatin1String("list"))
        return list(args.mid(1));
    if (sub == QLatin1String("standard"))
        return standard(args.mid(1));
    if (sub == QLatin1String("copy-year"))
        return copyYear(args.mid(1));
    return usageError(QStringLiteral("mapping"), QStringLiteral("mapping: alt komut gerekli (list, standard, copy-year, rollover)"));
}

} // namespace cli
