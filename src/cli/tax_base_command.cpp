// tax-base, tax-base-add, tax-base-set, deductions, insured: the tax-base screen and the yearly lists.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"
#include "reports/output.h"
#include "reports/printouts/insured_print.h"
#include "services/definitions/rates.h"
#include "services/printouts/archive.h"
#include "services/printouts/tax_base.h"
#include "services/printouts/yearly.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"

namespace cli {

namespace {

    // Returns the year as text, 1999 to 2100. It returns an empty text when --year is missing,
    // with the error already recorded in o.
    QString yearOf(Options& o)
    {
        return o.require(QStringLiteral("year")) ? QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")))
                                                 : QString();
    }

    int workerOf(Options& o)
    {
        // Returns 0 when --worker is missing. Otherwise the value must be between 1 and 32767.
        return o.require(QStringLiteral("worker")) ? o.integer(QStringLiteral("worker"), 1, 32767, 0, QStringLiteral("personel kayıt no")) : 0;
    }

    int unitOf(Options& o)
    {
        // Returns 0 when --unit is missing. Otherwise the value must be between 1 and 32767.
        return o.require(QStringLiteral("unit")) ? o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu")) : 0;
    }

    // An amount as typed: digits with "," or "." before at most four decimals.
    core::Money amountOf(Options& o, const QString& name)
    {
        core::Money m;
        // An absent option is not an error. m is then left as constructed, as it is after a
        // rejected value.
        if (o.has(name) && !services::parseRateNumber(o.value(name), m))
            o.fail(QStringLiteral("--%1 %2: geçerli bir tutar değil").arg(name, o.value(name)));
        return m;
    }

    // The unit and worker named must exist: a bad value otherwise.
    int known(const QString& command, const services::Workspace& d, int unit, int pkayno)
    {
        bool failed = false;
        // An empty problem means both exist. failed marks a database error, which exits Failed.
        // Any other problem is a usage error.
        const QString problem = services::checkArchiveChoices(d, unit, pkayno, &failed);
        if (problem.isEmpty())
            return Ok;
        if (failed) {
            err(problem);
            return Failed;
        }
        return usageError(command, problem);
    }

    int finish(const services::TaxBaseResult& r, const QString& done)
    {
        // On Done the given line goes to stdout. Otherwise the result's message goes to stderr.
        // The exit code follows the outcome either way.
        if (r.outcome == services::Outcome::Done)
            out(done);
        else
            err(r.message);
        return exitOf(r.outcome);
    }

} // namespace

// Needs --db, --year and --worker. It checks the worker exists, then prints one line per month
// base and a total line.
int runTaxBase(const QStringList& args)
{
    Options o(args, { "db", "year", "worker" });
    o.require(QStringLiteral("db"));
    const QString year = yearOf(o);
    const int pkayno = workerOf(o);
    if (!o.ok())
        return usageError(QStringLiteral("tax-base"), o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    // This command takes no unit, so 0 is passed for it.
    if (const int bad = known(QStringLiteral("tax-base"), d, 0, pkayno); bad != Ok)
        return bad;
    const services::TaxBaseView v = services::taxBases(d, year, pkayno);
    if (!v.error.isEmpty()) {
        err(v.error);
        return Failed;
    }
    QStringList lines { QStringLiteral("AY\tTURU\tMATRAH\tASGARI_UCRET_MATRAHI") };
    for (const db::MonthBase& b : v.bases)
        lines << QStringLiteral("%1\t%2\t%3\t%4").arg(services::monthName(b.month), services::baseKindName(b.kind), decimal2(b.gvmat), decimal2(b.gvmat1));
    lines << QStringLiteral("Toplam Matrah\t%1").arg(services::totalBaseText(v.total).trimmed());
    out(lines.join(u'\n'));
    return Ok;
}

int runTaxBaseWrite(const QStringList& args)
{
    // The command name in args[0] picks between adding a base and correcting one. Everything else
    // is shared.
    const bool add = args.value(0) == QLatin1String("tax-base-add");
    const QString command = add ? QStringLiteral("tax-base-add") : QStringLiteral("tax-base-set");
    Options o(args, { "db", "year", "unit", "worker", "kind", "month", "base", "exemption" });
    o.require(QStringLiteral("db"));
    db::BaseKey key;
    key.year = yearOf(o);
    key.bkod = unitOf(o);
    key.pkayno = workerOf(o);
    // Payroll kind must be 1 to 5 and is stored in the key as text.
    if (o.require(QStringLiteral("kind")))
        key.kind = QString::number(o.integer(QStringLiteral("kind"), 1, 5, 0, QStringLiteral("bordro türü")));
    if (o.require(QStringLiteral("month")))
        key.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    // --base is required. --exemption is optional and stays at its default value when it is left
    // out.
    o.require(QStringLiteral("base"));
    const core::Money base = amountOf(o, QStringLiteral("base"));
    const core::Money exemption = amountOf(o, QStringLiteral("exemption"));
    if (!o.ok())
        return usageError(command, o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    // The unit and worker are checked to exist before anything is written.
    if (const int bad = known(command, d, key.bkod, key.pkayno); bad != Ok)
        return bad;
    if (add)
        return finish(services::addBaseOnly(d, key, base, exemption), QStringLiteral("EKLENDI\t1"));
    return finish(services::correctBase(d, key, base, exemption), QStringLiteral("DUZELTILDI\t1"));
}

// Needs --db, --year, --unit and --worker. It prints a header, one line per month and a TOPLAM
// line, all tab-separated.
int runDeductions(const QStringList& args)
{
    Options o(args, { "db", "year", "unit", "worker" });
    o.require(QStringLiteral("db"));
    const QString year = yearOf(o);
    const int unit = unitOf(o);
    const int pkayno = workerOf(o);
    if (!o.ok())
        return usageError(QStringLiteral("deductions"), o.error());
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    if (const int bad = known(QStringLiteral("deductions"), d, unit, pkayno); bad != Ok)
        return bad;
    const services::DeductionSummary s = services::deductionSummary(d, year, unit, pkayno);
    if (!s.error.isEmpty()) {
        err(s.error);
        return Failed;
    }
    QStringList header { QStringLiteral("AY") };
    // The five deduction columns use the titles from the summary. A blank title becomes KES1 to
    // KES5 by position.
    for (size_t i = 0; i < 5; ++i)
        header << (s.titles[i].isEmpty() ? QStringLiteral("KES%1").arg(i + 1) : s.titles[i]);
    header << QStringLiteral("İcra Kesintisi") << QStringLiteral("Tür");
    QStringList lines { header.join(u'\t') };
    for (const db::DeductionMonth& m : s.rows) {
        QStringList line { services::monthName(m.month) };
        // Each month gives its deduction amounts, then the icra amount and the payroll kind's
        // name.
        for (const core::Money& k : m.kes)
            line << decimal2(k);
        line << decimal2(m.icra) << services::payrollKindName(m.kind);
        lines << line.join(u'\t');
    }
    QStringList total { QStringLiteral("TOPLAM") };
    for (const core::Money& k : s.totals)
        total << decimal2(k);
    // The kind column of the total line is left empty so that it lines up with the header.
    total << decimal2(s.icraTotal) << QString();
    lines << total.join(u'\t');
    out(lines.join(u'\n'));
    return Ok;
}

// --pdf is required and --xlsx is optional. Both are guarded before the database is opened. On
// success the command prints the number of people.
int runInsured(const QStringList& args)
{
    Options o(args, { "db", "pdf", "xlsx" }, { "yes" });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("pdf"));
    if (!o.ok())
        return usageError(QStringLiteral("insured"), o.error());
    if (const int refused = guardOutputs(QStringLiteral("insured"), o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
        return refused;
    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    // Whether the session's tur starts with 'K' is passed to insuredList as its flag.
    const services::InsuredList l = services::insuredList(c.database, c.session.tur.startsWith(u'K'));
    if (!l.error.isEmpty()) {
        err(l.error);
        return Failed;
    }
    std::unique_ptr<reports::Report> report = reports::makeInsuredReport(l);
    // Both files are written through writeReportFiles. Any failure text exits Failed.
    if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")));
        !failure.isEmpty()) {
        err(failure);
        return Failed;
    }
    out(QStringLiteral("Sigortalı Sayısı\t%1").arg(l.people.size()));
    return Ok;
}

} // namespace cli
