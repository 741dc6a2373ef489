// leave: a worker's leave records and balance, the yearly entitlements, the leave form and leave pay
// without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/special_support.h"

#include "reports/output.h"
#include "reports/personnel/leave_form.h"
#include "services/personnel/children.h"
#include "services/personnel/leave.h"
#include "services/personnel/leave_pay.h"

namespace cli {

namespace {

    // Handles the leave verbs add, balance, entitle, form, year and pay. runLeave reads the verb,
    // checks every option that verb uses, guards the --pdf path and only then opens the database,
    // so the helpers below convert values with toInt without checking them again. add, balance,
    // form and pay each get the parsed Options and the opened SpecialContext; entitle and year run
    // bulk services inline and map their result with exitOfBulk. Results go to standard output as
    // "caption<TAB>value" lines.
    const QString kCommand = QStringLiteral("leave");

    // "31.12.2025" or "2025-12-31"; null when it is neither.
    QDate dateOption(const QString& text)
    {
        // The Turkish form is tried first, then ISO: "31.12.2025" passes the first, "2025-12-31"
        // passes the second, and "31/12/2025" passes neither and gives a null date.
        QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(text.trimmed(), Qt::ISODate);
        return d;
    }

    // Success prints nothing here; a failure prints the service message and exits Refused (3) only
    // for BulkStatus::Refused, otherwise Failed (1).
    int exitOfBulk(const services::BulkResult& r)
    {
        if (r.ok())
            return Ok;
        err(r.message);
        return r.status == services::BulkStatus::Refused ? Refused : Failed;
    }

    void line(const QString& caption, const QString& value) { out(caption + QLatin1Char('\t') + value); }

    int add(Options& o, SpecialContext& c)
    {
        const int pkayno = o.value(QStringLiteral("pkayno")).toInt();
        bool found = false;
        QString name, tckno;
        // A database error exits Failed, while a worker number that is simply not in the register
        // exits Refused.
        if (const services::Error e = services::personHeader(c.database, pkayno, name, tckno, found); !e.ok()) {
            err(e.text());
            return Failed;
        }
        if (!found) {
            err(QStringLiteral("DİKKAT! %1 numaralı personel sicilde yok.").arg(pkayno));
            return Refused;
        }
        // The new leave record starts from the source's blank record and gets each field from the
        // options.
        services::LeaveSource source(c.database, c.session, pkayno);
        services::Record r = source.blank();
        r.setValue(QStringLiteral("ITUR"), o.value(QStringLiteral("kind")).toInt());
        r.setValue(QStringLiteral("BASTAR"), dateOption(o.value(QStringLiteral("from"))));
        r.setValue(QStringLiteral("BITTAR"), dateOption(o.value(QStringLiteral("to"))));
        // MIKTAR gets the raw --days text; runLeave parsed it only to reject bad input before the
        // database was opened.
        r.setValue(QStringLiteral("MIKTAR"), o.value(QStringLiteral("days")));
        r.setValue(QStringLiteral("OTAR"), dateOption(o.value(QStringLiteral("approval"))));
        r.setValue(QStringLiteral("OSAY"), o.value(QStringLiteral("number")));
        r.setValue(QStringLiteral("NOT"), o.value(QStringLiteral("note")));
        services::RecordChanges changes;
        changes.added.push_back(r);
        if (const services::Error e = source.save(changes); !e.ok()) {
            err(e.text());
            return Failed;
        }
        // The number is read back from the record held in changes after save, so it prints
        // whatever save left in HARNO.
        line(QStringLiteral("HARNO"), changes.added.front().value(QStringLiteral("HARNO")).toString());
        return Ok;
    }

    int balance(Options& o, SpecialContext& c)
    {
        const int pkayno = o.value(QStringLiteral("pkayno")).toInt();
        // Without --year the session's working year is used.
        const int year = o.has(QStringLiteral("year")) ? o.value(QStringLiteral("year")).toInt() : c.session.calyil.toInt();
        QString error;
        const services::LeaveBalance b = services::leaveBalance(c.database, pkayno, year, &error);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        line(QStringLiteral("Yıl"), QString::number(year));
        line(QStringLiteral("Devreden İzin Günü"), services::balanceText(b.carried));
        line(QStringLiteral("Mevcut Yıl İzin Günü"), services::balanceText(b.entitled));
        line(QStringLiteral("Kullandığı İzin Günü"), services::balanceText(b.used));
        line(QStringLiteral("Kalan İzin Günü"), services::balanceText(b.remaining()));
        return Ok;
    }

    int form(Options& o, SpecialContext& c)
    {
        QString error;
        bool found = false;
        // The form is dated today; a load error exits Failed, while a leave number with no record
        // exits Refused.
        const reports::LeaveFormData d = reports::leaveFormData(
            c.database, o.value(QStringLiteral("harno")).toInt(), c.session.kurum, QDate::currentDate(), &error, &found);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        if (!found) {
            err(QStringLiteral("DİKKAT! %1 numaralı izin kaydı yok.").arg(o.value(QStringLiteral("harno"))));
            return Refused;
        }
        auto report = reports::makeLeaveForm(d);
        if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf"))); !failure.isEmpty()) {
            err(failure);
            return Failed;
        }
        line(QStringLiteral("PDF"), o.value(QStringLiteral("pdf")));
        return Ok;
    }

    int pay(Options& o, SpecialContext& c)
    {
        const QString year = o.has(QStringLiteral("year")) ? o.value(QStringLiteral("year")) : c.session.calyil;
        const int month = o.has(QStringLiteral("month")) ? o.value(QStringLiteral("month")).toInt() : QDate::currentDate().month();
        // The half-year picks the rates: months 1 to 6 give "1", 7 to 12 give "2", e.g. --month 9
        // uses the second half. runLeave accepts --year and --month only together, so without them
        // this is the session year and the current month.
        const QString half = month <= 6 ? QStringLiteral("1") : QStringLiteral("2");
        const services::LeavePayRates rates = services::leavePayRates(c.database, year, half);
        QString error;
        const services::LeavePayWorker worker = services::leavePayWorker(c.database, o.value(QStringLiteral("pkayno")).toInt(), &error);
        // A worker load error, or rates that are neither found nor refused, exits Failed; the
        // worker's error text is shown in preference to the rates message.
        if (!error.isEmpty() || (!rates.legal && !rates.refused)) {
            err(error.isEmpty() ? rates.message : error);
            return Failed;
        }
        // Without --tax-rate the rate of the last monthly payroll, as the screen shows it.
        const QString taxRate = o.has(QStringLiteral("tax-rate")) ? o.value(QStringLiteral("tax-rate"))
                                                                  : QString::number(std::llround(worker.salary.gvor.asPercent()));
        // A computation the rules refuse exits Refused (3).
        const services::LeavePayResult r = services::computeLeavePay(worker, rates, o.value(QStringLiteral("days")), taxRate);
        if (!r.ok) {
            err(r.message);
            return Refused;
        }
        const engine::LeavePay& p = r.pay;
        const core::Money stav = rates.legal->stav;
        // The rows are built before the PDF but printed only after it is written, so a failed PDF
        // prints none of them.
        const std::pair<const char*, QString> lines[] = { { "ADI SOYADI", worker.adsoy },
            { "İzin Günü", reports::numberText(p.days) }, { "SSK TAVAN", reports::moneyText(stav) },
            { "SON MAAŞ PRİMİ", reports::moneyText(worker.salary.sskmatrah) }, { "Yevmiye", reports::moneyText(p.yevmiye) },
            { "Vergi Oranı", reports::numberText(p.gvor) }, { "Tutar", reports::moneyText(p.tutar) },
            { "SSK MATRAH", reports::moneyText(p.sskmatrah) }, { "SSK İşçi", reports::moneyText(p.premiums.sighi) },
            { "İşsizlik İşçi", reports::moneyText(p.premiums.issizi) }, { "SSK İşveren", reports::moneyText(p.premiums.sighd) },
            { "İşsizlik İşveren", reports::moneyText(p.premiums.issizd) }, { "Gelirler Toplamı", reports::moneyText(p.geltop) },
            { "GV.Matrah", reports::moneyText(p.gvmat) }, { "Gelir Vergisi", reports::moneyText(p.gelver) },
            { "Damga Vergisi", reports::moneyText(p.damver) }, { "Kesintiler Toplamı", reports::moneyText(p.kestop) },
            { "Net Tutar", reports::moneyText(p.net) } };
        if (o.has(QStringLiteral("pdf"))) {
            reports::LeavePayData d { worker.adsoy, QDate::currentDate(), stav, worker.salary.sskmatrah, p };
            auto report = reports::makeLeavePayForm(d);
            if (const QString failure = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf"))); !failure.isEmpty()) {
                err(failure);
                return Failed;
            }
        }
        for (const auto& [caption, value] : lines)
            line(QString::fromUtf8(caption), value);
        return Ok;
    }

} // namespace

// The verb is checked before any option parsing: "leave --db x" reports a missing verb and "leave
// foo" an unknown one, both with the list of verbs.
int runLeave(const QStringList& args)
{
    const QString sub = args.value(1);
    const QStringList verbs { QStringLiteral("add"), QStringLiteral("balance"), QStringLiteral("entitle"), QStringLiteral("form"),
        QStringLiteral("year"), QStringLiteral("pay") };
    if (!verbs.contains(sub))
        return usageError(kCommand, sub.isEmpty() || sub.startsWith(QLatin1String("--")) ? QStringLiteral("leave: işlem eksik (%1)").arg(verbs.join(QStringLiteral(", ")))
                                                  : QStringLiteral("leave %1: bilinmeyen işlem (%2)").arg(sub, verbs.join(QStringLiteral(", "))));
    // The command name is dropped so the list handed to Options starts at the verb.
    Options o(args.mid(1),
        { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("kind"), QStringLiteral("from"), QStringLiteral("to"),
            QStringLiteral("days"), QStringLiteral("approval"), QStringLiteral("number"), QStringLiteral("note"),
            QStringLiteral("year"), QStringLiteral("unit"), QStringLiteral("harno"), QStringLiteral("pdf"),
            QStringLiteral("tax-rate"), QStringLiteral("month") },
        { QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    // Every value is checked before the database is opened: a bad one changes nothing.
    if (sub == QLatin1String("add") || sub == QLatin1String("balance") || sub == QLatin1String("pay"))
        if (o.require(QStringLiteral("pkayno")))
            o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("sicil numarası"));
    if (sub == QLatin1String("entitle") || sub == QLatin1String("year"))
        if (o.require(QStringLiteral("unit")))
            o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
    if (sub == QLatin1String("year"))
        o.require(QStringLiteral("year"));
    // --year and --month are range-checked for every verb whenever given, though only some verbs
    // read them.
    o.integer(QStringLiteral("year"), 1901, 9999, 0, QStringLiteral("yıl"));
    o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    if (sub == QLatin1String("add")) {
        if (o.require(QStringLiteral("kind")))
            o.integer(QStringLiteral("kind"), 1, 4, 0, QStringLiteral("izin türü"));
        for (const char* name : { "from", "to" })
            if (o.require(QString::fromLatin1(name)) && !dateOption(o.value(QString::fromLatin1(name))).isValid())
                o.fail(QStringLiteral("--%1 %2: tarih GG.AA.YYYY olmalı").arg(QString::fromLatin1(name), o.value(QString::fromLatin1(name))));
        if (o.has(QStringLiteral("approval")) && !dateOption(o.value(QStringLiteral("approval"))).isValid())
            o.fail(QStringLiteral("--approval %1: tarih GG.AA.YYYY olmalı").arg(o.value(QStringLiteral("approval"))));
        core::Money days;
        if (o.require(QStringLiteral("days")) && !services::parseLeaveDays(o.value(QStringLiteral("days")), days))
            o.fail(QStringLiteral("--days %1: %2").arg(o.value(QStringLiteral("days")), services::kLeaveDaysWrong));
        // The order check runs only when all earlier checks passed, so both dates are known to
        // parse; an end before the start fails, while equal dates pass.
        if (o.ok() && dateOption(o.value(QStringLiteral("to"))) < dateOption(o.value(QStringLiteral("from"))))
            o.fail(services::kLeaveEndsBeforeStart);
    }
    if (sub == QLatin1String("entitle")) {
        int days = 0;
        if (o.require(QStringLiteral("days")) && !services::parseEntitlementDays(o.value(QStringLiteral("days")), days))
            o.fail(QStringLiteral("--days %1: %2").arg(o.value(QStringLiteral("days")), services::kEntitlementDaysWrong));
    }
    if (sub == QLatin1String("form")) {
        if (o.require(QStringLiteral("harno")))
            o.integer(QStringLiteral("harno"), 1, 32767, 0, QStringLiteral("izin numarası"));
        o.require(QStringLiteral("pdf"));
    }
    if (sub == QLatin1String("pay")) {
        core::Money days;
        if (o.require(QStringLiteral("days")) && !services::parseLeaveDays(o.value(QStringLiteral("days")), days))
            o.fail(QStringLiteral("--days %1: %2").arg(o.value(QStringLiteral("days")), services::kLeaveDaysWrong));
        engine::Rate rate;
        if (o.has(QStringLiteral("tax-rate")) && !services::parseTaxRate(o.value(QStringLiteral("tax-rate")), rate))
            o.fail(QStringLiteral("--tax-rate %1: %2").arg(o.value(QStringLiteral("tax-rate")), services::kLeavePayTaxRateWrong));
        // Giving only one of --year and --month would mix a chosen value with a current default,
        // so it is rejected.
        if (o.has(QStringLiteral("year")) != o.has(QStringLiteral("month")))
            o.fail(QStringLiteral("--year ve --month birlikte verilir"));
    }
    if (!o.ok())
        return usageError(kCommand, o.error());
    if (const int refused = guardOutputs(kCommand, o, { o.value(QStringLiteral("pdf")) }))
        return refused;

    std::optional<SpecialContext> opened = openSpecial(o.value(QStringLiteral("db")));
    if (!opened)
        return Failed;
    SpecialContext& c = *opened;
    if (sub == QLatin1String("add"))
        return add(o, c);
    if (sub == QLatin1String("balance"))
        return balance(o, c);
    if (sub == QLatin1String("form"))
        return form(o, c);
    if (sub == QLatin1String("pay"))
        return pay(o, c);
    // Only entitle and year reach this point, and runLeave required and checked --unit for both.
    const int unit = o.value(QStringLiteral("unit")).toInt();
    if (sub == QLatin1String("entitle")) {
        // Entitlements are written for a whole unit, so without --yes the question goes to
        // standard error and the command exits Refused before any change.
        if (!o.has(QStringLiteral("yes"))) {
            err(services::kEntitleQuestion + QStringLiteral("\n(Onaylamak için --yes)"));
            return Refused;
        }
        const QString year = o.has(QStringLiteral("year")) ? o.value(QStringLiteral("year")) : c.session.calyil;
        const services::BulkResult r = services::entitleUnit(c.database, c.session, unit, year, o.value(QStringLiteral("days")));
        if (r.ok()) {
            line(QStringLiteral("INSERTED"), QString::number(r.inserted));
            line(QStringLiteral("UPDATED"), QString::number(r.updated));
        }
        return exitOfBulk(r);
    }
    // The year verb needs --year; it reports only inserted rows, while entitle also reports
    // updated ones.
    const services::BulkResult r = services::openLeaveYear(c.database, c.session, unit, o.value(QStringLiteral("year")).toInt());
    if (r.ok())
        line(QStringLiteral("INSERTED"), QString::number(r.inserted));
    return exitOfBulk(r);
}

} // namespace cli
