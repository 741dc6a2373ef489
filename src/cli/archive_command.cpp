// archive, archive-delete, archive-pay: the payroll archive's jobs.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"
#include "reports/output.h"
#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/printouts/archive_print.h"
#include "services/printouts/archive.h"

namespace cli {

namespace {

    // Renders an amount through core::toTurkishText, the form every total line of the archive
    // listing is printed in.
    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }

    // The archive's selection from --year, --month, --unit, --kind and --worker.
    services::ArchiveFilter selection(Options& o)
    {
        // Only --year is required here. In each integer option the fourth argument is 0, and a 0
        // in the filter leaves that field out of the selection. For example, --month 0 is outside
        // 1..12 and is refused, while leaving --month out selects every month.
        services::ArchiveFilter f;
        if (o.require(QStringLiteral("year")))
            f.year = QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")));
        f.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
        f.unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        f.pkayno = o.integer(QStringLiteral("worker"), 1, 32767, 0, QStringLiteral("personel kayıt no"));
        // The kind is read as a number from 1 to 5 but stored as text. With no --kind it is 0, so
        // f.kind keeps its default-constructed value.
        const int kind = o.integer(QStringLiteral("kind"), 1, 5, 0, QStringLiteral("bordro türü"));
        if (kind != 0)
            f.kind = QString::number(kind);
        return f;
    }

    // These are the valued options that all three commands accept; archive and archive-pay append
    // their own to a copy of this list.
    const QStringList kSelection { "db", "year", "month", "unit", "kind", "worker" };

    // Unknown unit or worker: the program's message as a bad value (2), a failed look-up as 1.
    int checkChoices(const QString& command, const services::Workspace& workspace, const services::ArchiveFilter& f)
    {
        bool failed = false;
        // The service reports problems in three ways: an empty text means both choices exist; text
        // with failed set means the look-up itself broke; text alone means the user gave an
        // unknown unit or worker.
        const QString problem = services::checkArchiveChoices(workspace, f.unit, f.pkayno, &failed);
        if (problem.isEmpty())
            return Ok;
        if (failed) {
            err(problem);
            return Failed;
        }
        // An unknown unit or worker is reported as a bad value, with the usage exit, not as a
        // failure.
        return usageError(command, problem);
    }

    int runArchive(const QStringList& args)
    {
        QStringList valued = kSelection;
        valued << QStringLiteral("pdf") << QStringLiteral("form") << QStringLiteral("xlsx");
        Options o(args, valued, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        services::ArchiveFilter f = selection(o);
        const QString form = o.value(QStringLiteral("form"));
        // --pdf needs a form. Given --pdf out.pdf with no --form, the form is empty, so this
        // fails. Both checks only record the error; a single usageError below reports it.
        if (o.has(QStringLiteral("pdf")) && form != QLatin1String("short") && form != QLatin1String("detail"))
            o.fail(QStringLiteral("--form short ya da detail olmalı"));
        if (o.has(QStringLiteral("form")) && !o.has(QStringLiteral("pdf")))
            o.fail(QStringLiteral("--form yalnızca --pdf ile"));
        if (!o.ok())
            return usageError(QStringLiteral("archive"), o.error());
        // The output paths are checked before the database is opened, so a refused output touches
        // nothing. A nonzero result is returned as the exit code.
        if (const int refused = guardOutputs(QStringLiteral("archive"), o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
            return refused;
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        // The choices can only be checked once the workspace is open, because the unit and worker
        // are looked up in it.
        if (const int bad = checkChoices(QStringLiteral("archive"), *workspace, f); bad != Ok)
            return bad;
        const services::Workspace& d = *workspace;
        // The listing is taken before any file is written, so a failed listing leaves no PDF or
        // workbook behind; its totals are printed last.
        const services::ArchiveListing listing = services::listArchive(d, f);
        if (!listing.error.isEmpty()) {
            err(listing.error);
            return Failed;
        }
        if (o.has(QStringLiteral("pdf"))) {
            QString error;
            bool refused = false;
            // The print reports a refusal apart from a failure, and the exit code follows that
            // distinction.
            reports::PayrollPrint print = reports::archivePrint(d, f, f.unit, &error, &refused);
            if (!error.isEmpty()) {
                err(error);
                return refused ? Refused : Failed;
            }
            // Only "short" or "detail" can reach this point because of the check above, so
            // anything that is not "detail" is the short form.
            std::unique_ptr<reports::Report> report = form == QLatin1String("detail")
                ? reports::makePayrollDetailForm(std::move(print))
                : reports::makePayrollShortForm(std::move(print));
            if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf"))); !failure.isEmpty()) {
                err(failure);
                return Failed;
            }
        }
        if (o.has(QStringLiteral("xlsx"))) {
            if (const QString failure = reports::writeArchiveWorkbook(d, f, o.value(QStringLiteral("xlsx"))); !failure.isEmpty()) {
                err(failure);
                return Failed;
            }
        }
        const services::PeriodTotals& t = listing.totals;
        // The standard output is a row count on the SATIR line, then one tab-separated line per
        // column total, in the order of the list below.
        QStringList lines { QStringLiteral("SATIR\t%1").arg(listing.rows.size()) };
        for (const char* name : { "YEVTUT", "SSKMATRAH", "SIGHI", "SIGHD", "ISSIZI", "ISSIZD", "GVMAT", "GELVER", "DAMVER",
                 "GELTOP", "KESTOP", "NET" })
            lines << QStringLiteral("%1\t%2").arg(QLatin1String(name), money(t.value(QLatin1String(name))));
        out(lines.join(u'\n'));
        return Ok;
    }

    int runArchiveDelete(const QStringList& args)
    {
        // Deletion takes only the selection options plus --yes. Year, month and unit are all
        // required, so one whole unit-month is always named.
        Options o(args, kSelection, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("month"));
        o.require(QStringLiteral("unit"));
        const services::ArchiveFilter f = selection(o);
        if (o.has(QStringLiteral("worker")))
            o.fail(QStringLiteral("--worker: silme birimin ayının tamamı içindir"));
        if (!o.ok())
            return usageError(QStringLiteral("archive-delete"), o.error());
        std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
        if (!opened)
            return Failed;
        SpecialContext& c = *opened;
        if (const int bad = checkChoices(QStringLiteral("archive-delete"), c.database, f); bad != Ok)
            return bad;
        // Without --yes the program's question is printed with the way to confirm, and nothing is
        // deleted; the exit is Refused.
        if (!o.has(QStringLiteral("yes"))) {
            err(services::kArchiveDeleteQuestion + QStringLiteral("\n(Onaylamak için --yes)"));
            return Refused;
        }
        services::ArchiveDeletion deletion { f.year, f.month, f.unit, {}, f.kind };
        // The unit's name is looked up among the archive units for the audit text. If the look-up
        // fails (its error is dropped) or no unit matches, unitText stays empty.
        for (const db::UnitChoice& u : [&] {
                 services::Error e;
                 return services::archiveUnits(c.database, e);
             }())
            if (u.bkod == f.unit)
                deletion.unitText = u.name;
        const services::ArchiveResult r = services::deleteArchiveMonth(c.database, c.session, deletion);
        // exitOf maps the service outcome to the exit code; only Done prints the number of deleted
        // rows.
        if (r.outcome == services::Outcome::Done)
            out(QStringLiteral("SILINDI\t%1").arg(r.rows));
        else
            err(r.message);
        return exitOf(r.outcome);
    }

    int runArchivePay(const QStringList& args)
    {
        QStringList valued = kSelection;
        valued << QStringLiteral("state") << QStringLiteral("number") << QStringLiteral("date");
        Options o(args, valued);
        o.require(QStringLiteral("db"));
        const services::ArchiveFilter f = selection(o);
        QString state;
        // --state accepts only 1 (paid) or 2 (unpaid).
        if (o.require(QStringLiteral("state"))) {
            state = o.value(QStringLiteral("state"));
            if (state != QLatin1String("1") && state != QLatin1String("2"))
                o.fail(QStringLiteral("--state 1 (Ödendi) ya da 2 (Ödenmedi) olmalı"));
        }
        int number = 0;
        // --number and --date are required and parsed by the services. Their messages are gathered
        // under the option name, and all problems are then reported together.
        if (o.require(QStringLiteral("number")))
            if (const QString p = services::checkPaymentNumber(o.value(QStringLiteral("number")), number, true); !p.isEmpty())
                o.fail(QStringLiteral("--number: %1").arg(p));
        QDate date;
        if (o.require(QStringLiteral("date")))
            if (const QString p = services::checkPaymentDate(o.value(QStringLiteral("date")), date, true); !p.isEmpty())
                o.fail(QStringLiteral("--date: %1").arg(p));
        if (!o.ok())
            return usageError(QStringLiteral("archive-pay"), o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        if (const int bad = checkChoices(QStringLiteral("archive-pay"), *workspace, f); bad != Ok)
            return bad;
        // The payment mark is applied to the rows the filter selects, and the count marked is
        // printed.
        const services::ArchiveResult r = services::payArchive(*workspace, f, state, number, date);
        if (r.outcome == services::Outcome::Done)
            out(QStringLiteral("ISARETLENEN\t%1").arg(r.rows));
        else
            err(r.message);
        return exitOf(r.outcome);
    }

} // namespace

int runArchiveCommand(const QStringList& args) { return runArchive(args); }
int runArchiveDeleteCommand(const QStringList& args) { return runArchiveDelete(args); }
int runArchivePayCommand(const QStringList& args) { return runArchivePay(args); }

} // namespace cli
