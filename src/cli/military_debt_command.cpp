// military-debt: the military service debt of TFRMASKBOR for a worker, and with --instalments its
// service-debt item and plan.
#include "cli/commands.h"
#include "cli/options.h"

#include "core/decimal_text.h"
#include "reports/output.h"
#include "reports/personnel/military_debt_form.h"
#include "services/personnel/military_debt.h"
#include "services/shell/session_settings.h"

#include <QDate>

namespace cli {

namespace {

    // The command name is used both in usage errors and in guardOutputs.
    const QString kCommand = QStringLiteral("military-debt");

    // Gives money in the single text form used by every output line and by the confirmation
    // question of this command.
    QString decimal(core::Money m) { return QString::fromStdString(core::writeMoney(m, { '.', false, 2, 2 })); }

    // Returns a null QDate, without reporting anything, when the option is absent or an earlier
    // error already exists. Otherwise it parses dd.MM.yyyy and records an error when the text is
    // not a real day.
    QDate dateOption(Options& o, const char* name)
    {
        const QString option = QString::fromLatin1(name);
        if (!o.has(option) || !o.ok())
            return {};
        const QDate d = QDate::fromString(o.value(option), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            o.fail(QStringLiteral("--%1 %2: tarih GG.AA.YYYY olmalı").arg(option, o.value(option)));
        return d;
    }

} // namespace

int runMilitaryDebt(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("days"), QStringLiteral("from"), QStringLiteral("to"),
            QStringLiteral("date"), QStringLiteral("daily"), QStringLiteral("instalments"), QStringLiteral("start"),
            QStringLiteral("pdf") },
        { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    o.require(QStringLiteral("pkayno"));
    o.require(QStringLiteral("date"));
    services::MilitaryDebtRequest request;
    request.pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("personel numarası"));
    // Exactly one way of giving the length is allowed. The equality holds when both ways or
    // neither are given: --days together with --from fails, and so does giving none of the three.
    if (o.ok() && o.has(QStringLiteral("days")) == (o.has(QStringLiteral("from")) || o.has(QStringLiteral("to"))))
        o.fail(QStringLiteral("--days ya da --from ile --to verilmeli (ikisi birden değil)"));
    if (o.has(QStringLiteral("days")))
        request.days = o.integer(QStringLiteral("days"), 1, 36500, 0, QStringLiteral("gün sayısı"));
    else if (o.ok()) {
        o.require(QStringLiteral("from"));
        o.require(QStringLiteral("to"));
    }
    request.from = dateOption(o, "from");
    request.to = dateOption(o, "to");
    // --date is required, so applied is always parsed once the earlier checks have passed.
    request.applied = dateOption(o, "date");
    // --daily is optional. Its text must read as money in the Turkish or dot form, with at most
    // two decimals as the error text says, and it must be greater than zero.
    if (o.ok() && o.has(QStringLiteral("daily"))) {
        const auto daily = core::readMoney(o.value(QStringLiteral("daily")).toStdString(),
            { core::DecimalForm::TurkishOrDot, 2 });
        if (!daily || *daily <= core::Money {})
            o.fail(QStringLiteral("--daily %1: tutar (en çok iki ondalık) olmalı").arg(o.value(QStringLiteral("daily"))));
        else
            request.daily = *daily;
    }
    int instalments = 0;
    std::optional<core::Period> start;
    // An instalment count of 1..600 needs --start in the form YYYY/MM. A value without a slash
    // gives one part and fails. A non-numeric part fails through the toInt flags, and Period::of
    // returns nothing for a pair it rejects.
    if (o.has(QStringLiteral("instalments"))) {
        o.require(QStringLiteral("start"));
        instalments = o.integer(QStringLiteral("instalments"), 1, 600, 0, QStringLiteral("taksit sayısı"));
        if (o.ok()) {
            const QStringList parts = o.value(QStringLiteral("start")).split(u'/');
            bool yearOk = false, monthOk = false;
            if (parts.size() == 2)
                start = core::Period::of(parts[0].toInt(&yearOk), parts[1].toInt(&monthOk));
            if (!start || !yearOk || !monthOk)
                o.fail(QStringLiteral("--start %1: ay YYYY/AA olmalı").arg(o.value(QStringLiteral("start"))));
        }
    } else if (o.ok() && o.has(QStringLiteral("start"))) {
        o.fail(QStringLiteral("--start yalnızca --instalments ile verilir"));
    }
    // --pdf stays optional. When it is given, require rejects a value that is blank after
    // trimming.
    if (o.has(QStringLiteral("pdf")))
        o.require(QStringLiteral("pdf"));
    if (!o.ok())
        return usageError(kCommand, o.error());
    if (const int refused = guardOutputs(kCommand, o, { o.value(QStringLiteral("pdf")) }))
        return refused;
    // The second argument is true only when a plan will be saved.
    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), instalments > 0);
    if (!workspace)
        return Failed;
    const services::Workspace& d = *workspace;
    const services::MilitaryDebtOutcome computed = services::computeMilitaryDebt(d, request);
    // A failed outcome with an ok error is a refusal: its refusal text is printed and the status
    // is Refused. Otherwise the error is a database failure and the status is Failed.
    if (!computed.ok()) {
        err(computed.error.ok() ? computed.refusal : computed.error.text());
        return computed.error.ok() ? Refused : Failed;
    }
    const services::MilitaryDebtFigures& f = computed.figures;
    std::optional<engine::InstalmentPlan> plan;
    // The plan is computed before asking, so the question can show the monthly amount. Without
    // --yes nothing is saved and nothing else is printed.
    if (instalments > 0) {
        QString refusal;
        plan = services::planMilitaryDebt(f.debt, instalments, *start, refusal);
        if (!plan) {
            err(refusal);
            return Refused;
        }
        if (!o.has(QStringLiteral("yes"))) {
            err(QStringLiteral("%1 borç %2 taksitte (aylık %3) hizmet borçlanması olarak kaydedilsin mi? Onay için --yes verin.")
                    .arg(decimal(f.debt))
                    .arg(instalments)
                    .arg(decimal(plan->monthly)));
            return Refused;
        }
    }
    // The figures are printed only after any confirmation has passed.
    out(QStringLiteral("GUN\t%1").arg(f.days));
    out(QStringLiteral("TABAN\t%1").arg(decimal(f.floor)));
    out(QStringLiteral("TAVAN\t%1").arg(decimal(f.ceiling)));
    out(QStringLiteral("GUNLUK_KAZANC\t%1").arg(decimal(f.daily)));
    out(QStringLiteral("ORAN\t%1").arg(decimal(f.rate)));
    out(QStringLiteral("BORC\t%1").arg(decimal(f.debt)));
    if (plan) {
        // The save returns its own plan, and that plan replaces the earlier one, so the printed
        // months and the PDF show what was stored.
        const services::MilitaryDebtSave saved = services::saveMilitaryDebt(d, f, instalments, *start);
        if (!saved.ok()) {
            err(saved.error.ok() ? saved.refusal : saved.error.text());
            return saved.error.ok() ? Refused : Failed;
        }
        plan = saved.plan;
        out(QStringLiteral("TAKSIT\t%1").arg(decimal(plan->monthly)));
        out(QStringLiteral("HARNO\t%1").arg(saved.harno));
        // Each line has the month as year/zero-padded month, then the amount and the remaining
        // debt, e.g. month 3 prints as "03".
        for (const engine::Instalment& m : plan->months)
            out(QStringLiteral("AY\t%1/%2\t%3\t%4")
                    .arg(m.year)
                    .arg(m.month, 2, 10, QLatin1Char('0'))
                    .arg(decimal(m.amount), decimal(m.remaining)));
        // A note from the save is printed through err even though the command succeeds.
        if (!saved.note.isEmpty())
            err(saved.note);
    }
    if (o.has(QStringLiteral("pdf"))) {
        services::Session session;
        // session.kurum is used only when TANIMOKU returns an empty string. Otherwise the form
        // gets no institution text.
        const QString institution = services::TANIMOKU(d, session).isEmpty() ? session.kurum : QString();
        const auto report = reports::makeMilitaryDebtForm(f, plan, institution, QDate::currentDate());
        // The PDF is written after the save, so a failed write returns Failed while the plan stays
        // saved.
        if (const QString e = reports::writePdf(*report, o.value(QStringLiteral("pdf"))); !e.isEmpty()) {
            err(e);
            return Failed;
        }
    }
    return Ok;
}

} // namespace cli
