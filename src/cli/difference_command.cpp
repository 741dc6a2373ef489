// difference: the month's difference rows from two salary months, their amounts and the difference
// payroll without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"

#include "services/special/difference_entries.h"

namespace cli {

namespace {

    // The 15 columns of the amounts file, in file order. Entry i+2 names the money column that
    // amountsOf writes to targets[i], and is used only as the prefix of that column's error
    // message.
    const char* const kFileColumns[] = { "CG", "YG", "YEVMIYE", "YEMEK", "KAZ1", "KAZ2", "KAZ3", "KAZ4", "KAZ5", "KAZ6", "KAZ7",
        "KAZ8", "KAZ9", "KAZ10", "KES1" };

    // One line of the amounts file; "" or what is wrong with it.
    QString amountsOf(const FileLine& l, db::DifferenceAmounts& a)
    {
        // CG and YG are day counts checked as day answers, then kept as whole-lira Money; a CG of
        // "12" becomes Money::lira(12). YG is checked only when CG passed.
        a.pkayno = l.pkayno;
        int days = 0;
        QString bad = services::checkDayAnswer(QStringLiteral("CG"), l.values.at(0), &days);
        a.cg = core::Money::lira(days);
        if (bad.isEmpty())
            bad = services::checkDayAnswer(QStringLiteral("YG"), l.values.at(1), &days);
        a.yg = core::Money::lira(days);
        // Thirteen money targets in the order of file columns 2 to 14. values.at assumes
        // readTabFile returned all 15 columns of the line.
        core::Money* targets[] = { &a.yevmiye, &a.yemek, &a.kaz[0], &a.kaz[1], &a.kaz[2], &a.kaz[3], &a.kaz[4], &a.kaz[5], &a.kaz[6],
            &a.kaz[7], &a.kaz[8], &a.kaz[9], &a.kes1 };
        // Stops at the first bad column, so only one problem is reported per line, for example
        // "KAZ3: <reason>".
        for (int i = 0; bad.isEmpty() && i < 13; ++i)
            if (const QString b = services::checkDifferenceAmount(l.values.at(i + 2), targets[i]); !b.isEmpty())
                bad = QStringLiteral("%1: %2").arg(QLatin1String(kFileColumns[i + 2]), b);
        return bad;
    }

} // namespace

int runDifference(const QStringList& args)
{
    // The action is the word after the command name. Options reads the arguments from the action
    // onward.
    const QString action = args.value(1);
    Options o(args.mid(1),
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("file"),
            QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("days"), QStringLiteral("meal-days"), QStringLiteral("union") },
        { QStringLiteral("yes"), QStringLiteral("no-insurance"), QStringLiteral("meal-by-days") });
    o.require(QStringLiteral("db"));
    // Every option problem below is collected in `o` and reported once, at the ok() check. A bad
    // period and a bad action can therefore fail together and show only the message that `o`
    // keeps.
    const services::Selection s = o.period();
    const bool create = action == QLatin1String("create"), amounts = action == QLatin1String("amounts"),
               compute = action == QLatin1String("compute");
    if (!create && !amounts && !compute)
        o.fail(QStringLiteral("%1: create, amounts ya da compute olmalı").arg(action));
    if (create || amounts)
        o.require(QStringLiteral("unit"));
    services::DifferenceCreateRequest request;
    // --from and --to are parsed only for create and only when both are present. --days and
    // --meal-days are checked into the request even when they are absent, so checkDayAnswer
    // decides whether an empty answer is allowed.
    if (create && o.require(QStringLiteral("from")) && o.require(QStringLiteral("to"))) {
        if (const QString bad = services::checkSalaryMonths(o.value(QStringLiteral("from")), o.value(QStringLiteral("to")),
                &request.month1, &request.month2);
            !bad.isEmpty())
            o.fail(QStringLiteral("--from/--to: %1").arg(bad));
        if (const QString bad = services::checkDayAnswer(QStringLiteral("Çalışma Günü"), o.value(QStringLiteral("days")), &request.days);
            !bad.isEmpty())
            o.fail(QStringLiteral("--days: %1").arg(bad));
        if (const QString bad = services::checkDayAnswer(QStringLiteral("Yemek Günü"), o.value(QStringLiteral("meal-days")), &request.mealDays);
            !bad.isEmpty())
            o.fail(QStringLiteral("--meal-days: %1").arg(bad));
    }
    if (amounts)
        o.require(QStringLiteral("file"));
    // --union var counts dues by days, diger uses the unit's own, and yok or no --union leaves
    // dues off. Any other word is a usage error.
    engine::DifferenceUnion unionDues = engine::DifferenceUnion::Off;
    const QString unionText = o.value(QStringLiteral("union"));
    if (unionText == QLatin1String("var"))
        unionDues = engine::DifferenceUnion::ByDays;
    else if (unionText == QLatin1String("diger"))
        unionDues = engine::DifferenceUnion::Own;
    else if (o.has(QStringLiteral("union")) && unionText != QLatin1String("yok"))
        o.fail(QStringLiteral("--union %1: var, yok ya da diger olmalı").arg(unionText));
    if (!o.ok())
        return usageError(QStringLiteral("difference"), o.error());

    std::vector<db::DifferenceAmounts> entries;
    const QString file = o.value(QStringLiteral("file"));
    // The amounts file is read and every line checked before the database opens. A bad line
    // therefore stops the command with a usage error naming file:line and saves nothing.
    if (amounts) {
        std::vector<FileLine> lines;
        QString error;
        if (!readTabFile(file, 15, lines, error))
            return usageError(QStringLiteral("difference"), error);
        for (const FileLine& l : lines) {
            db::DifferenceAmounts a;
            if (const QString bad = amountsOf(l, a); !bad.isEmpty())
                return usageError(QStringLiteral("difference"), QStringLiteral("%1:%2: %3").arg(file).arg(l.number).arg(bad));
            entries.push_back(a);
        }
    }

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    services::EntryOptions entry;
    entry.audit = services::specialAudit(c.session, services::SpecialKind::Difference);
    // Unit 0 stands for all units and is recorded as TÜMÜ in the audit text.
    entry.unitText = s.unit == 0 ? QStringLiteral("TÜMÜ") : QString::number(s.unit);
    entry.confirmed = o.has(QStringLiteral("yes"));

    // Create prints the number of rows made, then one MISSING line for each name absent from the
    // first or the second salary month.
    if (create) {
        request.bkod = s.unit;
        request.year = s.year;
        request.month = s.month;
        const services::DifferenceCreateOutcome r = services::createDifferenceMonth(c.database, request, entry);
        if (!r.ok())
            return exitOf(r);
        out(QStringLiteral("ROWS\t%1").arg(r.rows));
        for (const QString& name : r.missingMonth1)
            out(QStringLiteral("MISSING\t%1\t%2").arg(request.month1).arg(name));
        for (const QString& name : r.missingMonth2)
            out(QStringLiteral("MISSING\t%1\t%2").arg(request.month2).arg(name));
        return Ok;
    }
    if (amounts) {
        services::Error e;
        const db::Table records = services::differenceRecords(c.database, s.unit, s.year, s.month, e);
        if (!e.ok()) {
            err(e.text());
            return Failed;
        }
        // Every PKAYNO in the file must already have a difference row for this unit and month. The
        // first one without a row aborts the command before saveDifferenceAmounts runs.
        QSet<int> have;
        for (const auto& v : records.rows)
            have.insert(v.at(records.columns.indexOf(QLatin1String("PKAYNO"))).toInt());
        for (const db::DifferenceAmounts& a : entries)
            if (!have.contains(a.pkayno))
                return usageError(QStringLiteral("difference"),
                    QStringLiteral("%1: PKAYNO %2 bu ayın fark bilgilerinde yok").arg(file).arg(a.pkayno));
        const services::SpecialOutcome r = services::saveDifferenceAmounts(c.database, s.unit, s.year, s.month, entries, entry);
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(entries.size()));
        return exitOf(r);
    }

    // Compute starts insurance from the database's default for difference payrolls, and
    // --no-insurance turns it off. The result is stored under the same audit and unit text as the
    // entries.
    services::SpecialRequest run;
    run.kind = services::SpecialKind::Difference;
    run.year = s.year;
    run.month = s.month;
    run.unit = s.unit;
    run.insurance = services::insuranceByDefault(c.database, services::SpecialKind::Difference) && !o.has(QStringLiteral("no-insurance"));
    run.unionDues = unionDues;
    run.mealByDays = o.has(QStringLiteral("meal-by-days"));
    services::SpecialWriteOptions options;
    options.audit = entry.audit;
    options.unitText = entry.unitText;
    return storeSpecial(c.database, services::computeSpecial(c.database, run), options);
}

} // namespace cli
