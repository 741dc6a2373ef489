// overtime: the hours, their transfer and the overtime payroll of a month without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"


namespace cli {

namespace {

    // Builds the write options shared by the create, hours and transfer actions. overtimeMerged is
    // set only when the session's fmdur is "M", and the unit goes in as plain number text.
    services::EntryOptions entryOptions(const SpecialContext& c, int unit, bool confirmed)
    {
        services::EntryOptions o;
        o.audit = services::specialAudit(c.session, services::SpecialKind::Overtime);
        o.unitText = QString::number(unit);
        o.overtimeMerged = c.session.fmdur == QLatin1String("M");
        o.confirmed = confirmed;
        return o;
    }

} // namespace

int runOvertime(const QStringList& args)
{
    // The action is args[1]. Options is given args.mid(1), so the action sits in the first slot,
    // which Options skips.
    const QString action = args.value(1);
    const QStringList rest = args.mid(1);
    Options o(rest,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("file"),
            QStringLiteral("insurance-month") },
        { QStringLiteral("yes"), QStringLiteral("no-insurance") });
    o.require(QStringLiteral("db"));
    // With the default required=true, --year and --month are both required for every action.
    const services::Selection s = o.period();
    const int insuranceMonth = o.integer(QStringLiteral("insurance-month"), 1, 12, 0, QStringLiteral("ay"));
    const bool needsUnit = action != QLatin1String("compute");
    if (needsUnit)
        o.require(QStringLiteral("unit"));
    if (action == QLatin1String("hours"))
        o.require(QStringLiteral("file"));
    // Only these four actions are accepted. A missing action reads as an empty string and fails
    // here too.
    if (action != QLatin1String("create") && action != QLatin1String("hours") && action != QLatin1String("transfer")
        && action != QLatin1String("compute"))
        o.fail(QStringLiteral("%1: create, hours, transfer ya da compute olmalı").arg(action));
    if (!o.ok())
        return usageError(QStringLiteral("overtime"), o.error());

    // A bad line of the file is named before anything is opened or changed.
    std::vector<db::HoursEntry> entries;
    // The file needs four tab-separated values per line: weekday, Saturday, Sunday and holiday
    // hours, in that order, matching the hours array. The first bad value stops the command with
    // its file:line and column name, before the database is opened.
    if (action == QLatin1String("hours")) {
        std::vector<FileLine> lines;
        QString error;
        if (!readTabFile(o.value(QStringLiteral("file")), 4, lines, error))
            return usageError(QStringLiteral("overtime"), error);
        for (const FileLine& l : lines) {
            db::HoursEntry e;
            e.pkayno = l.pkayno;
            int* hours[] = { &e.weekday, &e.saturday, &e.sunday, &e.holiday };
            for (int i = 0; i < 4; ++i) {
                const QString bad = services::checkHours(l.values.at(i), hours[i]);
                static const char* const columns[] = { "FMGUN", "FMCT", "FMPZ", "FMBY" };
                if (!bad.isEmpty())
                    return usageError(QStringLiteral("overtime"),
                        QStringLiteral("%1:%2: %3 (%4)")
                            .arg(o.value(QStringLiteral("file")))
                            .arg(l.number)
                            .arg(bad, QLatin1String(columns[i])));
            }
            entries.push_back(e);
        }
    }

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;

    // Both reads run before either error is checked. Stored rows are counted with payroll kind
    // "4". When hours or rows already exist, the command asks for --yes, because renewing replaces
    // them.
    if (action == QLatin1String("create")) {
        QString error;
        const bool hasHours = !services::overtimeHours(c.database, s.unit, s.year, s.month, db::RowOrder::Code, &error).empty();
        db::PayrollScope scope;
        scope.year = s.year;
        scope.month = s.month;
        scope.kind = QStringLiteral("4");
        scope.unit = s.unit;
        services::Error e;
        const bool hasRows = services::storedPayrollRows(c.database, scope, e) > 0;
        if (!error.isEmpty() || !e.ok()) {
            err(error.isEmpty() ? e.text() : error);
            return Failed;
        }
        if ((hasHours || hasRows) && !o.has(QStringLiteral("yes"))) {
            err(QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?\n(Onaylamak için --yes)"));
            return Refused;
        }
        const services::SpecialOutcome r = services::renewOvertimeHours(c.database, s.unit, s.year, s.month, entryOptions(c, s.unit, true));
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(r.rows));
        return exitOf(r);
    }
    if (action == QLatin1String("hours")) {
        QString error;
        const std::vector<services::HoursRow> rows = services::overtimeHours(c.database, s.unit, s.year, s.month, db::RowOrder::Code, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        // Every PKAYNO in the file must already have an hours row for this unit and month. The
        // first one that does not is a usage error, and nothing is saved.
        for (const db::HoursEntry& e : entries)
            if (std::none_of(rows.begin(), rows.end(), [&](const services::HoursRow& r) { return r.pkayno == e.pkayno; }))
                return usageError(QStringLiteral("overtime"),
                    QStringLiteral("%1: PKAYNO %2 bu ayın mesai bilgilerinde yok").arg(o.value(QStringLiteral("file"))).arg(e.pkayno));
        const services::SpecialOutcome r = services::saveOvertimeHours(c.database, s.unit, s.year, s.month, entries, entryOptions(c, s.unit, true));
        // The count printed is the number of file lines, not a count returned by the save.
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(entries.size()));
        return exitOf(r);
    }
    if (action == QLatin1String("transfer")) {
        const services::SpecialOutcome r = services::transferOvertimeHours(c.database, s.unit, s.year, s.month, entryOptions(c, s.unit, true));
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(r.rows));
        return exitOf(r);
    }

    // Any other action reaches this point only as "compute", which builds and stores the overtime
    // payroll. Insurance is applied unless c.fmsskmat is "H" or --no-insurance is given.
    // insuranceMonth stays 0 when its option is absent.
    services::SpecialRequest request;
    request.kind = services::SpecialKind::Overtime;
    request.year = s.year;
    request.month = s.month;
    request.unit = s.unit;
    request.insurance = c.fmsskmat != QLatin1String("H") && !o.has(QStringLiteral("no-insurance"));
    request.insuranceMonth = insuranceMonth;
    services::SpecialWriteOptions options;
    options.audit = services::specialAudit(c.session, services::SpecialKind::Overtime);
    // Unit 0 means every unit, and it gets the text "Birim Seç" instead of a number.
    options.unitText = s.unit == 0 ? QStringLiteral("Birim Seç") : QString::number(s.unit);
    options.overtimeMerged = c.session.fmdur == QLatin1String("M");
    return storeSpecial(c.database, services::computeSpecial(c.database, request), options);
}

} // namespace cli
