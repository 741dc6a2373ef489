// education: the education aid's yearly amounts, the unit's month of counted children, the counts from a
// file and the payroll, without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"

#include "services/special/education.h"

#include <QDate>
#include <algorithm>
#include <array>

namespace cli {

namespace {

    const QString kCommand = QStringLiteral("education");

    // One line per school level: the level key in upper case, a tab, then the amount with two
    // decimals.
    void printAmounts(const engine::EducationAmounts& amounts)
    {
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            out(QStringLiteral("%1\t%2").arg(services::educationLevelKey(i).toUpper(), decimal2(amounts[i])));
    }

    // "--set LEVEL=AMOUNT" may come more than once: taken out before the other options are read.
    QStringList takeSettings(const QStringList& args, QStringList& settings)
    {
        QStringList rest;
        for (qsizetype i = 0; i < args.size(); ++i) {
            // A --set at the very end with no value after it stays in the rest, where Options sees
            // it. For example, "amounts --set lise=500 --db x" yields the setting "lise=500" and
            // the rest "amounts --db x".
            if (args.at(i) == QLatin1String("--set") && i + 1 < args.size()) {
                settings << args.at(++i);
                continue;
            }
            rest << args.at(i);
        }
        return rest;
    }

    int runAmounts(const Options& o, const services::Selection& s, const QStringList& settings)
    {
        // Every setting is read before the database is opened: a bad one changes nothing.
        std::array<std::optional<core::Money>, engine::kSchoolLevels> wanted;
        for (const QString& setting : settings) {
            // The key is the text before the first '=', trimmed and lower-cased; the value is
            // everything after it. A bare "lise" matches as a key, so the separate '=' check is
            // what rejects it.
            const QString key = setting.section(QLatin1Char('='), 0, 0).trimmed().toLower();
            const QString value = setting.section(QLatin1Char('='), 1);
            size_t level = engine::kSchoolLevels;
            for (size_t i = 0; i < engine::kSchoolLevels; ++i)
                if (services::educationLevelKey(i) == key)
                    level = i;
            if (level == engine::kSchoolLevels || !setting.contains(QLatin1Char('=')))
                return usageError(kCommand,
                    QStringLiteral("--set %1: ilkokul, ortaokul, lise ya da universite=TUTAR olmalı").arg(setting));
            core::Money amount;
            // An empty amount is refused even when checkEducationAmount accepts it, because
            // clearing a level is not done through --set.
            if (const QString bad = services::checkEducationAmount(value, &amount); !bad.isEmpty() || value.trimmed().isEmpty())
                return usageError(kCommand, QStringLiteral("--set %1: %2").arg(setting,
                                                bad.isEmpty() ? QStringLiteral("tutar boş olamaz") : bad));
            wanted[level] = amount;
        }
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        QString error;
        const std::optional<engine::EducationAmounts> stored = services::educationAmounts(*workspace, s.year, &error);
        // A non-empty error wins. No stored value with no error means the year has no amounts yet.
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        engine::EducationAmounts amounts = stored.value_or(engine::EducationAmounts {});
        // Without --set the stored amounts are printed, or zeros with a warning on standard error
        // when none are stored; the exit is Ok either way.
        if (settings.isEmpty()) {
            if (!stored)
                err(QStringLiteral("%1 yılı için eğitim yardımı tutarları girilmemiş.").arg(s.year));
            printAmounts(amounts);
            return Ok;
        }
        // Only the levels named by --set change. With only lise=500 given, the other levels keep
        // their stored amounts, or zero when the year had none.
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            if (wanted[i])
                amounts[i] = *wanted[i];
        // A mutable copy is taken because saving works on a non-const workspace.
        services::Workspace w = *workspace;
        const services::SpecialOutcome r = services::saveEducationAmounts(w, s.year, amounts, w.session());
        if (r.ok())
            printAmounts(amounts);
        return exitOf(r);
    }

} // namespace

int runEducation(const QStringList& all)
{
    QStringList settings;
    // The repeated --set pairs are removed before Options parses the rest.
    const QStringList args = takeSettings(all, settings);
    const QString action = args.value(1);
    Options o(args.mid(1),
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("unit"), QStringLiteral("file"),
            QStringLiteral("date") },
        { QStringLiteral("yes"), QStringLiteral("no-insurance"), QStringLiteral("no-unemployment"), QStringLiteral("from-children") });
    o.require(QStringLiteral("db"));
    const bool amounts = action == QLatin1String("amounts");
    if (amounts) {
        o.require(QStringLiteral("year"));
        if (o.has(QStringLiteral("month")))
            o.fail(QStringLiteral("--month: amounts yalnız --year alır"));
    }
    const services::Selection s = o.period(!amounts);
    if (!amounts && !settings.isEmpty())
        o.fail(QStringLiteral("--set yalnız amounts ile kullanılır"));
    if (action == QLatin1String("create") || action == QLatin1String("counts"))
        o.require(QStringLiteral("unit"));
    if (action == QLatin1String("counts"))
        o.require(QStringLiteral("file"));
    if (o.has(QStringLiteral("from-children")))
        o.require(QStringLiteral("date"));
    QDate childrenOn;
    // The date is parsed only when no earlier problem was found. It must match GG.AA.YYYY and is
    // accepted only together with --from-children.
    if (o.has(QStringLiteral("date")) && o.ok()) {
        childrenOn = QDate::fromString(o.value(QStringLiteral("date")), QStringLiteral("dd.MM.yyyy"));
        if (!childrenOn.isValid())
            o.fail(QStringLiteral("--date %1: tarih GG.AA.YYYY olmalı").arg(o.value(QStringLiteral("date"))));
        else if (!o.has(QStringLiteral("from-children")))
            o.fail(QStringLiteral("--date yalnız --from-children ile kullanılır"));
    }
    // Every other action is validated here, after the options. All problems are gathered and then
    // reported as one usage error.
    if (!amounts && action != QLatin1String("create") && action != QLatin1String("counts") && action != QLatin1String("compute"))
        o.fail(QStringLiteral("%1: amounts, create, counts ya da compute olmalı").arg(action));
    if (!o.ok())
        return usageError(kCommand, o.error());
    if (amounts)
        return runAmounts(o, s, settings);

    std::vector<db::EducationEntry> entries;
    if (action == QLatin1String("counts")) {
        std::vector<FileLine> lines;
        QString error;
        const QString file = o.value(QStringLiteral("file"));
        // PKAYNO, the four counts and TUTAR; an empty TUTAR is no hand amount.
        if (!readTabFile(file, 5, lines, error, 1))
            return usageError(kCommand, error);
        // The four level counts come from columns 0 to 3 and the hand amount from column 4.
        // value() yields an empty string for a missing column, and the check functions judge that.
        for (const FileLine& l : lines) {
            db::EducationEntry e;
            e.bkod = s.unit;
            e.pkayno = l.pkayno;
            for (size_t i = 0; i < engine::kSchoolLevels; ++i)
                if (const QString bad = services::checkEducationCount(l.values.value(qsizetype(i)), &e.counts[i]); !bad.isEmpty())
                    return usageError(kCommand,
                        QStringLiteral("%1:%2: %3 (%4)").arg(file).arg(l.number).arg(bad, services::educationLevelKey(i).toUpper()));
            if (const QString bad = services::checkEducationHand(l.values.value(4), &e.hand); !bad.isEmpty())
                return usageError(kCommand, QStringLiteral("%1:%2: %3 (TUTAR)").arg(file).arg(l.number).arg(bad));
            entries.push_back(e);
        }
    }

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    services::EntryOptions entry;
    entry.audit = services::specialAudit(c.session, services::SpecialKind::Education);
    // create and counts require a unit, so the audit text is the unit number. Compute builds its
    // own text below, where 0 becomes Tümü.
    entry.unitText = QString::number(s.unit);
    entry.confirmed = o.has(QStringLiteral("yes"));

    if (action == QLatin1String("create")) {
        // --from-children passes the parsed date to the month's creation; otherwise no date is
        // passed.
        const services::SpecialOutcome r = services::createEducationMonth(c.database, s.unit, s.year, s.month,
            o.has(QStringLiteral("from-children")) ? std::optional(childrenOn) : std::nullopt, entry);
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(r.rows));
        return exitOf(r);
    }
    if (action == QLatin1String("counts")) {
        QString error;
        const std::vector<db::EducationEntry> stored = services::educationEntries(c.database, s.unit, s.year, s.month, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        // Each PKAYNO in the file must already have an education row for this unit and month. The
        // first one without a row stops the command before anything is saved.
        for (const db::EducationEntry& e : entries)
            if (std::none_of(stored.begin(), stored.end(), [&](const db::EducationEntry& r) { return r.pkayno == e.pkayno; }))
                return usageError(kCommand,
                    QStringLiteral("%1: PKAYNO %2 bu ayın eğitim yardımı bilgilerinde yok").arg(o.value(QStringLiteral("file"))).arg(e.pkayno));
        const services::SpecialOutcome r = services::saveEducationCounts(c.database, s.unit, s.year, s.month, entries, entry);
        if (r.ok())
            out(QStringLiteral("ROWS\t%1").arg(entries.size()));
        return exitOf(r);
    }

    services::SpecialRequest request;
    request.kind = services::SpecialKind::Education;
    request.year = s.year;
    request.month = s.month;
    request.unit = s.unit;
    // Insurance applies unless the context's ikrsskmat is "H" or --no-insurance is given.
    // Unemployment applies unless --no-unemployment is given.
    request.insurance = c.ikrsskmat != QLatin1String("H") && !o.has(QStringLiteral("no-insurance"));
    request.unemployment = !o.has(QStringLiteral("no-unemployment"));
    services::SpecialWriteOptions options;
    options.audit = entry.audit;
    options.unitText = s.unit == 0 ? QStringLiteral("Tümü") : QString::number(s.unit);
    return storeSpecial(c.database, services::computeSpecial(c.database, request), options);
}

} // namespace cli
