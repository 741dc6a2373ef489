// service-debt list|add: the service-debt items of TFRMHIZBOR and their totals.
#include "cli/commands.h"
#include "cli/options.h"
#include "core/decimal_text.h"

#include "services/definitions/rates.h"
#include "services/personnel/children.h"
#include "services/personnel/service_debt.h"

#include <QDate>

namespace cli {

namespace {

    // Shared by both subcommands and the dispatcher, so every usage error is reported under
    // "service-debt".
    const QString kCommand = QStringLiteral("service-debt");

    // Used for the three summary lines. Table cells use decimal() instead.
    QString money(core::Money m) { return QString::fromStdString(core::writeMoney(m)); }
    // Kuruş with a point, rounded exactly (a double's printf rounded 0,125 down to 0.12).
    QString decimal(core::Money m) { return QString::fromStdString(core::writeMoney(m, { '.', false, 2, 2 })); }

    // Needs --db and --pkayno. It loads the worker's rows, then computes the totals separately,
    // and prints a tab-separated table followed by the total, paid and remaining lines. It exits
    // Failed if either step reports an error.
    int list(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno") });
        o.require(QStringLiteral("db"));
        o.require(QStringLiteral("pkayno"));
        // pkayno must be between 1 and 32767. A value outside that range makes ok() false.
        const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("personel numarası"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        // The source is bound to this one worker, so load() returns only that worker's items.
        services::ServiceDebtSource source(d, d.session(), pkayno);
        std::vector<services::Record> rows;
        if (const db::Error e = source.load(rows); !e.ok()) {
            err(e.text());
            return Failed;
        }
        QString error;
        // serviceDebtTotals reports failure through the error text, not a return code, so a
        // non-empty text is the only failure signal here.
        const services::ServiceDebtTotals t = services::serviceDebtTotals(d, pkayno, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        out(QStringLiteral("HARNO\tBASTAR\tACIK\tTUTAR\tKESTUT\tDUR"));
        // Each row: HARNO as an integer, BASTAR turned into an ISO date, ACIK with runs of
        // whitespace collapsed, and TUTAR and KESTUT with decimal().
        for (const services::Record& r : rows)
            out(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                    .arg(r.value(QStringLiteral("HARNO")).toInt())
                    .arg(services::dateOfText(r.value(QStringLiteral("BASTAR")).toString()).toString(Qt::ISODate),
                        r.value(QStringLiteral("ACIK")).toString().simplified(),
                        decimal(services::moneyOf(r.value(QStringLiteral("TUTAR")))),
                        decimal(services::moneyOf(r.value(QStringLiteral("KESTUT")))), r.value(QStringLiteral("DUR")).toString()));
        out(QStringLiteral("Toplam Tutar\t%1").arg(money(t.total)));
        out(QStringLiteral("Ödenen Tutar\t%1").arg(money(t.paid)));
        // remaining() comes from the totals object itself and is not recomputed here.
        out(QStringLiteral("Kalan\t%1").arg(money(t.remaining())));
        return Ok;
    }

    // Every option is checked before the database is opened, so a bad value never leaves a
    // half-done write. On success it prints the HARNO that the new item received.
    int add(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("total"), QStringLiteral("monthly"),
                            QStringLiteral("start"), QStringLiteral("text") });
        // --text is the only optional value. The other five are required.
        for (const char* name : { "db", "pkayno", "total", "monthly", "start" })
            o.require(QString::fromLatin1(name));
        const int pkayno = o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("personel numarası"));
        core::Money total, monthly;
        // Each later check runs only while ok() holds, so just the first problem is reported, and
        // fail() is never called twice.
        if (o.ok() && !services::parseRateNumber(o.value(QStringLiteral("total")), total))
            o.fail(QStringLiteral("--total %1: tutar bir sayı olmalı").arg(o.value(QStringLiteral("total"))));
        if (o.ok() && !services::parseRateNumber(o.value(QStringLiteral("monthly")), monthly))
            o.fail(QStringLiteral("--monthly %1: tutar bir sayı olmalı").arg(o.value(QStringLiteral("monthly"))));
        // The date is parsed even when ok() is false. It is only judged invalid while no earlier
        // error exists.
        const QDate start = services::dateOfText(o.value(QStringLiteral("start")));
        if (o.ok() && !start.isValid())
            o.fail(QStringLiteral("--start %1: tarih GG.AA.YYYY ya da YYYY-AA-GG olmalı").arg(o.value(QStringLiteral("start"))));
        // The 60 limit counts QString units, so a character outside the basic plane counts as two.
        if (o.ok() && o.value(QStringLiteral("text")).size() > 60)
            o.fail(QStringLiteral("--text: en çok 60 karakter"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        services::ServiceDebtSource source(d, d.session(), pkayno);
        // blank() gives a record set up for this worker. Only the four typed fields are filled
        // here.
        services::Record r = source.blank();
        r.setValue(QStringLiteral("BASTAR"), services::textOfDate(start));
        r.setValue(QStringLiteral("ACIK"), o.value(QStringLiteral("text")));
        r.setValue(QStringLiteral("TUTAR"), services::moneyValue(total));
        r.setValue(QStringLiteral("KESTUT"), services::moneyValue(monthly));
        services::RecordChanges changes;
        changes.added.push_back(r);
        // save() writes back into changes: the success line reads HARNO from the same added
        // record.
        if (const db::Error e = source.save(changes); !e.ok()) {
            err(e.text());
            // A rule of the item (no total) is the program's refusal; anything else a failure.
            return e.kind == db::Error::Kind::Other && e.detail.startsWith(QStringLiteral("DİKKAT")) ? Refused : Failed;
        }
        out(QStringLiteral("HARNO\t%1").arg(changes.added.front().value(QStringLiteral("HARNO")).toInt()));
        return Ok;
    }

} // namespace

// Dispatches on args[1]. rest keeps the subcommand as its first element, so it stands where a
// command name would. For example, ["service-debt","list","--db","x"] gives rest
// ["list","--db","x"].
int runServiceDebt(const QStringList& args)
{
    const QString sub = args.value(1);
    const QStringList rest = args.mid(1);
    if (sub == QLatin1String("list"))
        return list(rest);
    if (sub == QLatin1String("add"))
        return add(rest);
    // A missing subcommand and an unknown one get different messages. Both list the two accepted
    // names.
    return usageError(kCommand, sub.isEmpty() ? QStringLiteral("service-debt: işlem eksik (list, add)")
                                              : QStringLiteral("service-debt %1: bilinmeyen işlem (list, add)").arg(sub));
}

} // namespace cli
