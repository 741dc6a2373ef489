// bonus: the bonus rows of a month, their days, the bonus payroll and its workbook without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"

#include "reports/special/bonus_workbook.h"

namespace cli {

// Runs one of four actions named by the first argument after the command. All usage checks, and
// the whole days file, are checked before the database is opened. create and days write rows,
// export writes only the workbook, and compute computes the payroll and hands it to storeSpecial.
int runBonus(const QStringList& args)
{
    const QString action = args.value(1);
    // Options gets the list starting at the action word, in the place where the bank commands pass
    // their command name.
    const QStringList rest = args.mid(1);
    Options o(rest,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("file"),
            QStringLiteral("insurance-month"), QStringLiteral("xlsx") },
        { QStringLiteral("yes"), QStringLiteral("no-insurance"), QStringLiteral("no-unemployment"), QStringLiteral("disability") });
    o.require(QStringLiteral("db"));
    const services::Selection s = o.period();
    // Bounded to 1..12, with 0 when the option is absent.
    const int insuranceMonth = o.integer(QStringLiteral("insurance-month"), 1, 12, 0, QStringLiteral("ay"));
    if (action == QLatin1String("create") || action == QLatin1String("days"))
        o.require(QStringLiteral("unit"));
    if (action == QLatin1String("days"))
        o.require(QStringLiteral("file"));
    if (action == QLatin1String("export"))
        o.require(QStringLiteral("xlsx"));
    // An unknown or missing action is a usage error, whichever requirements above were met.
    if (action != QLatin1String("create") && action != QLatin1String("days") && action != QLatin1String("compute")
        && action != QLatin1String("export"))
        o.fail(QStringLiteral("%1: create, days, compute ya da export olmalı").arg(action));
    if (!o.ok())
        return usageError(QStringLiteral("bonus"), o.error());
    if (action == QLatin1String("export"))
        if (const int refused = guardOutputs(QStringLiteral("bonus"), o, { o.value(QStringLiteral("xlsx")) }))
            return refused;

    std::vector<db::BonusDaysEntry> entries;
    if (action == QLatin1String("days")) {
        std::vector<FileLine> lines;
        QString error;
        const QString file = o.value(QStringLiteral("file"));
        // Each line must carry two values besides its PKAYNO. Days (CG) are checked first and the
        // deduction (KES1) only when the days pass, so the error names the first bad column with
        // the file and line number.
        if (!readTabFile(file, 2, lines, error))
            return usageError(QStringLiteral("bonus"), error);
        for (const FileLine& l : lines) {
            db::BonusDaysEntry e;
            e.pkayno = l.pkayno;
            QString bad = services::checkBonusDays(l.values.at(0), &e.days);
            const char* column = "CG";
            if (bad.isEmpty()) {
                bad = services::checkDeduction(l.values.at(1), &e.deduction);
                column = "KES1";
            }
            if (!bad.isEmpty())
                return usageError(QStringLiteral("bonus"),
                    QStringLiteral("%1:%2: %3 (%4)").arg(file).arg(l.number).arg(bad, QLatin1String(column)));
            entries.push_back(e);
        }
    }

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    services::EntryOptions entry;
    entry.audit = services::specialAudit(c.session, services::SpecialKind::Bonus);
    entry.unitText = QString::number(s.unit);
    entry.confirmed = o.has(QStringLiteral("yes"));

    if (action == QLatin1String("create")) {
        const services::SpecialOutcome r = services::createBonusMonth(c.database, s.unit, s.year, s.month, entry);
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(r.rows));
        return exitOf(r);
    }

    services::SpecialRequest request;
    request.kind = services::SpecialKind::Bonus;
    request.year = s.year;
    request.month = s.month;
    request.unit = s.unit;
    // Insurance is on unless ikrsskmat is "H" or --no-insurance is given.
    request.insurance = c.ikrsskmat != QLatin1String("H") && !o.has(QStringLiteral("no-insurance"));
    request.unemployment = !o.has(QStringLiteral("no-unemployment"));
    request.disability = o.has(QStringLiteral("disability"));
    request.insuranceMonth = insuranceMonth;

    if (action == QLatin1String("days")) {
        // The payroll is computed only to learn which PKAYNOs have bonus rows this month. A file
        // line for any other worker stops the command before anything is saved.
        const services::SpecialPayroll stored = services::computeSpecial(c.database, request);
        for (const db::BonusDaysEntry& e : entries)
            if (std::none_of(stored.rows.begin(), stored.rows.end(), [&](const services::SpecialRow& r) { return r.pkayno == e.pkayno; }))
                return usageError(QStringLiteral("bonus"),
                    QStringLiteral("%1: PKAYNO %2 bu ayın ikramiye bilgilerinde yok").arg(o.value(QStringLiteral("file"))).arg(e.pkayno));
        const services::SpecialOutcome r = services::saveBonusDays(c.database, s.unit, s.year, s.month, entries, entry);
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(entries.size()));
        return exitOf(r);
    }

    const services::SpecialPayroll payroll = services::computeSpecial(c.database, request);
    // export writes the workbook and prints the totals without storing the payroll; a refused
    // computation gives the Refused exit code.
    if (action == QLatin1String("export")) {
        if (!payroll.error.isEmpty()) {
            err(payroll.error);
            return payroll.refused ? Refused : Failed;
        }
        const QString error = reports::writeBonusWorkbook(payroll, o.value(QStringLiteral("xlsx")));
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        printTotals(payroll.totals());
        return Ok;
    }
    services::SpecialWriteOptions options;
    options.audit = entry.audit;
    // Unit 0 is written as Tümü in the audit text. compute ends in storeSpecial, whose result is
    // the exit code.
    options.unitText = s.unit == 0 ? QStringLiteral("Tümü") : QString::number(s.unit);
    return storeSpecial(c.database, payroll, options);
}

} // namespace cli
