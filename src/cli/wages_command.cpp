// wages list / simulate / apply: the daily wages of the units and a raise tried on a month before it is
// written (the "Yevmiye Listesi" screen's jobs).
#include "cli/commands.h"
#include "cli/options.h"
#include "services/definitions/units.h"

#include "core/decimal_text.h"
#include "reports/output.h"
#include "reports/payroll/wage_list.h"
#include "services/payroll/raise_simulation.h"
#include "services/shell/calendar.h"

namespace cli {

namespace {

    // The command name handed to every usageError call in this file, so each usage message names
    // "wages".
    const QString kCommand = QStringLiteral("wages");

    // Both helpers print money with '.' as the decimal point. decimal4 differs only in its last
    // format field (4 instead of 2), and the listing uses it for the seniority (KIDEM) column
    // alone.
    QString decimal(core::Money m) { return QString::fromStdString(core::writeMoney(m, { '.', false, 2, 2 })); }
    QString decimal4(core::Money m) { return QString::fromStdString(core::writeMoney(m, { '.', false, 2, 4 })); }

    // Handles "wages list". It requires --db and accepts an optional --unit, opens the workspace
    // with false as its second argument (the flag raise passes as true only for apply), and prints
    // the wage rows as tab-separated text.
    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("unit") });
        o.require(QStringLiteral("db"));
        const int unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        QString error;
        // Failure comes back through the error out-parameter. A non-empty text is treated as fatal
        // whatever rows were returned.
        const std::vector<services::WageRow> rows = services::wageList(*workspace, unit, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        // One header line and then one line per row. The monthly column comes from the row's
        // aylik() rather than from a stored field.
        QStringList lines { QStringLiteral("BKOD\tBIRIM\tPKAYNO\tPKOD\tADSOY\tUKOD\tPOZISYON\tKIDEM\tYEVMIYE\tAYLIK") };
        for (const services::WageRow& r : rows)
            lines << QStringList { QString::number(r.bkod), r.birim, QString::number(r.pkayno), r.pkod, r.adsoy,
                         QString::number(r.ukod), r.pozisyon, decimal4(r.kidem), decimal(r.yevmiye), decimal(r.aylik()) }
                         .join(u'\t');
        out(lines.join(u'\n'));
        return Ok;
    }

    // A comma-separated list of codes ("3,5"); false after recording the problem.
    void codes(Options& o, const QString& name, const QString& what, std::vector<int>& target)
    {
        // Without the option, target is left exactly as it was.
        if (!o.has(name))
            return;
        // Each part is trimmed before conversion. "3, 5" yields 3 and 5, while "3,,5" fails on the
        // empty part. With "3,x", 3 is already pushed when x is rejected, and the failure is
        // recorded on o for the caller to check.
        for (const QString& part : o.value(name).split(u',')) {
            bool number = false;
            const int code = part.trimmed().toInt(&number);
            if (!number || code < 1 || code > 32767) {
                o.fail(QStringLiteral("--%1: geçersiz %2: %3").arg(name, what, part.trimmed()));
                return;
            }
            target.push_back(code);
        }
    }

    // Shared by "wages simulate" (apply false) and "wages apply" (apply true). Both build the same
    // month and raise terms. Simulate may also write PDF or XLSX reports and prints one line per
    // worker. Apply needs --yes, writes through applyRaise and prints only the changed count. Both
    // finish with the same four totals lines.
    int raise(const QStringList& args, bool apply)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("position"),
                QStringLiteral("rate"), QStringLiteral("amount"), QStringLiteral("floor"), QStringLiteral("pdf"), QStringLiteral("xlsx") },
            { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("year"));
        o.require(QStringLiteral("month"));
        services::Selection month;
        month.year = o.value(QStringLiteral("year")).trimmed();
        month.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
        // The year is checked only through the period it produces, and only when --year was given.
        // A missing --year has already been recorded by require.
        if (o.has(QStringLiteral("year")) && month.period().isNull())
            o.fail(QStringLiteral("--year: geçersiz yıl: %1").arg(month.year));
        services::RaiseTerms terms;
        codes(o, QStringLiteral("unit"), QStringLiteral("birim kodu"), terms.units);
        codes(o, QStringLiteral("position"), QStringLiteral("pozisyon kodu"), terms.positions);
        // readRaiseTerms runs only when everything before it passed, so the first problem reported
        // is the earliest one found.
        if (o.ok())
            if (const QString p = services::readRaiseTerms(o.value(QStringLiteral("rate")), o.value(QStringLiteral("amount")),
                    o.value(QStringLiteral("floor")), terms);
                !p.isEmpty())
                o.fail(p);
        if (!o.ok())
            return usageError(kCommand, o.error());
        // Apply rejects report files before any confirmation or database access takes place.
        if (apply && (o.has(QStringLiteral("pdf")) || o.has(QStringLiteral("xlsx"))))
            return usageError(kCommand, QStringLiteral("wages apply: --pdf ve --xlsx yalnızca simulate ile"));
        // A non-zero value from guardOutputs is returned as the exit code as it stands, before the
        // database is opened.
        if (!apply)
            if (const int refused = guardOutputs(kCommand, o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
                return refused;
        // Every option has been validated by now, so a missing --yes is the only reason apply
        // stops here, still without opening the database.
        if (apply && !o.has(QStringLiteral("yes"))) {
            err(QStringLiteral("YENİ YEVMİYELER YAZILACAK (onay için --yes)"));
            return Refused;
        }
        // The workspace is opened with apply as its flag, so simulate passes false here just as
        // list does.
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), apply);
        if (!workspace)
            return Failed;
        // A unit code the database does not know is a wrong value, not an empty raise.
        for (const int bkod : terms.units) {
            // Each --unit code is looked up. A lookup error ends the command as Failed, and an
            // unknown code ends it as a usage error.
            db::UnitRow unit;
            bool found = false;
            if (const services::Error e = services::findUnit(*workspace, bkod, unit, found); !e.ok()) {
                err(e.text());
                return Failed;
            }
            if (!found)
                return usageError(kCommand, QStringLiteral("--unit %1: böyle bir birim yok").arg(bkod));
        }
        // Either branch fills simulation. changed is set only by apply and stays 0 for simulate.
        services::RaiseSimulation simulation;
        int changed = 0;
        if (apply) {
            // applyRaise returns the simulation it wrote along with the count of changed rows. Its
            // refused flag decides between the Refused and Failed exit codes.
            const services::RaiseApplied r = services::applyRaise(*workspace, workspace->session(), month, terms);
            if (!r.error.isEmpty()) {
                err(r.error);
                return r.refused ? Refused : Failed;
            }
            simulation = r.simulation;
            changed = r.changed;
        } else {
            simulation = services::simulateRaise(*workspace, month, terms);
            if (!simulation.ok()) {
                err(simulation.error);
                return simulation.refused ? Refused : Failed;
            }
            if (o.has(QStringLiteral("pdf")) || o.has(QStringLiteral("xlsx"))) {
                // The report caption is the month's name, a space, and the year text exactly as
                // given after trimming.
                const QString period = services::monthName(month.month) + QLatin1Char(' ') + month.year;
                QStringList chosen;
                // Captions appear in the fixed order rate, amount, floor, and only for options
                // that were given, joined by four spaces. For example, --rate 10 --floor 500 gives
                // "Oran (%): 10    Alt Sınır: 500".
                const std::pair<const char*, QString> captions[] = { { "rate", QStringLiteral("Oran (%)") },
                    { "amount", QStringLiteral("Günlük Tutar") }, { "floor", QStringLiteral("Alt Sınır") } };
                for (const auto& [name, caption] : captions)
                    if (o.has(QString::fromLatin1(name)))
                        chosen << QStringLiteral("%1: %2").arg(caption, o.value(QString::fromLatin1(name)).trimmed());
                auto report = reports::makeRaiseSimulationList(simulation, period, chosen.join(QStringLiteral("    ")));
                if (const QString e = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")));
                    !e.isEmpty()) {
                    err(e);
                    return Failed;
                }
            }
        }
        // Simulate prints a header and one before/after line per simulated worker. Apply prints
        // only "DEGISEN" with its count. Both then append the same four total and difference
        // lines.
        QStringList lines;
        if (!apply) {
            lines << QStringLiteral("PKAYNO\tESKI_YEVMIYE\tYENI_YEVMIYE\tESKI_GELTOP\tYENI_GELTOP\tESKI_NET\tYENI_NET\tESKI_MALIYET\tYENI_MALIYET");
            for (const services::SimulatedWorker& w : simulation.workers)
                lines << QStringList { QString::number(w.pkayno), decimal(w.oldWage), decimal(w.newWage), decimal(w.before.geltop),
                             decimal(w.after.geltop), decimal(w.before.net), decimal(w.after.net), decimal(w.before.maliyet),
                             decimal(w.after.maliyet) }
                             .join(u'\t');
        } else {
            lines << QStringLiteral("DEGISEN\t%1").arg(changed);
        }
        lines << QStringLiteral("ESKI_TOPLAM_MALIYET\t%1").arg(decimal(simulation.before.maliyet))
              << QStringLiteral("YENI_TOPLAM_MALIYET\t%1").arg(decimal(simulation.after.maliyet))
              << QStringLiteral("AYLIK_FARK\t%1").arg(decimal(simulation.monthly()))
              << QStringLiteral("YILLIK_FARK\t%1").arg(decimal(simulation.yearly()));
        out(lines.join(u'\n'));
        return Ok;
    }

} // namespace

// args[0] is the command word and args[1] the subcommand. value(1) yields an empty string when it
// is missing, which falls through to the usage error. The mid(1) list given to each handler begins
// with the subcommand.
int runWages(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("list"))
        return list(args.mid(1));
    if (sub == QLatin1String("simulate"))
        return raise(args.mid(1), false);
    if (sub == QLatin1String("apply"))
        return raise(args.mid(1), true);
    return usageError(kCommand, QStringLiteral("wages: alt komut gerekli (list, simulate, apply)"));
}

} // namespace cli
