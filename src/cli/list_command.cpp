// list, union-list, pension-list: the payroll lists of a stored month and the union and pension detail
// lists over a date range, printed to a PDF (and their rows to a workbook) without a screen.
#include "cli/commands.h"
#include "cli/options.h"
#include "reports/output.h"
#include "reports/printouts/payroll_lists.h"
#include "services/printouts/lists.h"
#include "services/printouts/pension_list.h"


namespace cli {

namespace {

    // Passes every form to writeReportFiles with the --pdf and --xlsx paths. A non-empty returned
    // text means failure: it is printed through err and the status is Failed. On success each path
    // is echoed as a tab-separated line. The XLSX line appears only when that option was given,
    // because value() returns an empty string for an absent option.
    int write(const std::vector<reports::Report*>& forms, const Options& o)
    {
        const QString pdf = o.value(QStringLiteral("pdf")), xlsx = o.value(QStringLiteral("xlsx"));
        const QString error = reports::writeReportFiles(forms, pdf, xlsx);
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        out(QStringLiteral("PDF\t%1").arg(pdf));
        if (!xlsx.isEmpty())
            out(QStringLiteral("XLSX\t%1").arg(xlsx));
        return Ok;
    }

    // Reads an optional numeric code in the range 1..32767. An absent option gives 0, which the
    // callers treat as not given. An out-of-range value records the error in o and also returns 0,
    // so the result is usable only after o.ok() has been checked.
    int code(Options& o, const QString& name, const QString& what)
    {
        return o.integer(name, 1, 32767, 0, what);
    }

} // namespace

int runList(const QStringList& args)
{
    Options o(args,
        { QStringLiteral("db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("list"), QStringLiteral("unit"),
            QStringLiteral("staff"), QStringLiteral("union"), QStringLiteral("pdf"), QStringLiteral("xlsx") },
        { QStringLiteral("add-bonus"), QStringLiteral("add-difference"), QStringLiteral("add-overtime"), QStringLiteral("add-education"),
            QStringLiteral("yes") });
    o.require(QStringLiteral("db"));
    services::ListRequest request;
    // The year goes into the request as text, while the month stays an int. A bad year makes
    // integer return 0 and record the error, which stops the command at the ok() check further
    // down.
    if (o.require(QStringLiteral("year")))
        request.year = QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")));
    if (o.require(QStringLiteral("month")))
        request.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
    request.unit = code(o, QStringLiteral("unit"), QStringLiteral("birim kodu"));
    request.senkod = code(o, QStringLiteral("union"), QStringLiteral("sendika kodu"));
    const QString staff = o.value(QStringLiteral("staff"));
    // Only "permanent" and "contract" change the filter. An empty value or "all" keeps the
    // request's own default, and any other word is a usage error. options.cpp spells the first
    // choice "normal".
    if (staff == QLatin1String("permanent"))
        request.staff = services::StaffFilter::Permanent;
    else if (staff == QLatin1String("contract"))
        request.staff = services::StaffFilter::Contract;
    else if (!staff.isEmpty() && staff != QLatin1String("all"))
        o.fail(QStringLiteral("--staff %1: all, permanent ya da contract olmalı").arg(staff));
    if (request.unit != 0 && request.staff != services::StaffFilter::All)
        o.fail(QStringLiteral("--staff: --unit ile birlikte verilmez (birimin personel türü geçerlidir)"));
    bool notice = false;
    if (o.require(QStringLiteral("list"))) {
        const QString name = o.value(QStringLiteral("list"));
        bool known = false;
        // "notice" is not among listKinds. It reads the Staff list, and later it prints a staff
        // notice instead of the list forms. The loop keeps scanning after a match, so if two
        // entries share a name, the last one wins.
        notice = name == QLatin1String("notice");
        for (const services::ListKindInfo& k : services::listKinds())
            if (k.name == name) {
                request.kind = k.kind;
                known = true;
            }
        if (notice)
            request.kind = services::ListKind::Staff;
        else if (!known) {
            QStringList names;
            for (const services::ListKindInfo& k : services::listKinds())
                names << k.name;
            // The error text names every known kind and then notice, e.g. "--list foo: a, b ya da
            // notice olmalı".
            o.fail(QStringLiteral("--list %1: %2 ya da notice olmalı").arg(name, names.join(QStringLiteral(", "))));
        }
    }
    // This check runs only when all earlier parsing succeeded, so request.kind reflects a valid
    // --list. A union code is accepted only together with the Union kind.
    if (o.ok() && request.senkod != 0 && request.kind != services::ListKind::Union)
        o.fail(QStringLiteral("--union: yalnızca --list union ile verilir"));
    request.addBonus = o.has(QStringLiteral("add-bonus"));
    request.addDifference = o.has(QStringLiteral("add-difference"));
    request.addOvertime = o.has(QStringLiteral("add-overtime"));
    request.addEducation = o.has(QStringLiteral("add-education"));
    o.require(QStringLiteral("pdf"));
    if (!o.ok())
        return usageError(QStringLiteral("list"), o.error());
    // A non-zero result has already been printed and is the exit status. The check runs before the
    // database is opened, so a bad output path costs no work.
    if (const int refused = guardOutputs(QStringLiteral("list"), o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
        return refused;

    const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
    if (!workspace)
        return Failed;
    const services::PayrollList list = services::readPayrollList(*workspace, request);
    if (!list.ok()) {
        err(list.error);
        // list.refused separates a refusal, such as no data to list, from a real failure, and each
        // gets its own exit status.
        return list.refused ? Refused : Failed;
    }
    std::vector<std::unique_ptr<reports::Report>> owned;
    if (notice) {
        // The staff notice is printed only when the institution kind is 'T'. For any other kind
        // the command refuses without writing a file.
        if (reports::institutionKind(list.institution) != u'T') {
            err(QStringLiteral("DİKKAT! PERSONEL BİLDİRİMİ YALNIZCA KURUM TÜRÜ \"T\" İÇİN YAZDIRILIR.."));
            return Refused;
        }
        owned.push_back(reports::makeStaffNotice(list));
    } else {
        reports::ListForms forms = reports::makeListForms(list);
        // An empty form set means makeListForms declined the list, and forms.message says why.
        if (forms.reports.empty()) {
            err(forms.message);
            return Refused;
        }
        // Ownership of the forms moves into owned. The raw pointers collected next stay valid
        // while owned lives, which covers the call to write at the end.
        owned = std::move(forms.reports);
    }
    std::vector<reports::Report*> forms;
    for (auto& r : owned)
        forms.push_back(r.get());
    // Each summary line is "KEY<tab>value" so that scripts can read it. The lines go out before
    // the files are written, so they appear even when the write then fails.
    out(QStringLiteral("LISTE\t%1").arg(services::listKindInfo(request.kind).button));
    out(QStringLiteral("BIRIM\t%1").arg(list.unitText));
    out(QStringLiteral("AY\t%1").arg(services::listMonthText(request.year, request.month)));
    // The Summary kind prints each shown caption with its amount. Every other kind prints the row
    // count and, when printedTotal yields one, the total that appears on the printout.
    if (request.kind == services::ListKind::Summary) {
        for (const services::SummaryLine& line : list.summary)
            if (line.shown)
                out(QStringLiteral("%1\t%2").arg(line.caption, QString::fromStdString(core::toTurkishText(line.amount))));
    } else {
        out(QStringLiteral("KAYIT\t%1").arg(list.rows.rows.size()));
        if (const std::optional<core::Money> total = reports::printedTotal(list))
            out(QStringLiteral("TOPLAM\t%1").arg(QString::fromStdString(core::toTurkishText(*total))));
    }
    // These two union figures are printed only when the list reports them.
    if (list.hasUnionTotals) {
        out(QStringLiteral("Bu  yıl Toplamı\t%1").arg(QString::fromStdString(core::toTurkishText(list.unionYear))));
        out(QStringLiteral("Toplam Kesinti\t%1").arg(QString::fromStdString(core::toTurkishText(list.unionAll))));
    }
    out(QStringLiteral("FORM\t%1").arg(forms.size()));
    return write(forms, o);
}

namespace {

    // union-list and pension-list share this body. Only union-list accepts --union, so for
    // pension-list that option is an unknown option, and senkod below always stays 0.
    int runDetail(const QStringList& args, bool pension)
    {
        const QString command = pension ? QStringLiteral("pension-list") : QStringLiteral("union-list");
        QStringList valued { QStringLiteral("db"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("unit"),
            QStringLiteral("worker"), QStringLiteral("order"), QStringLiteral("pdf"), QStringLiteral("xlsx") };
        if (!pension)
            valued << QStringLiteral("union");
        Options o(args, valued, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        services::DetailRequest request;
        if (o.require(QStringLiteral("from")))
            request.from = o.value(QStringLiteral("from"));
        if (o.require(QStringLiteral("to")))
            request.to = o.value(QStringLiteral("to"));
        // Each date is checked only while no earlier error exists. A missing --from therefore
        // reports as missing rather than as badly formatted, and only the first bad date is named.
        for (const QString& d : { request.from, request.to })
            if (o.ok() && !services::detailDate(d).isValid())
                o.fail(QStringLiteral("%1: Dikkat!! Tarih formatı uygun değil.. (GG.AA.YYYY)").arg(d));
        request.unit = code(o, QStringLiteral("unit"), QStringLiteral("birim kodu"));
        request.senkod = code(o, QStringLiteral("union"), QStringLiteral("sendika kodu"));
        request.pkayno = code(o, QStringLiteral("worker"), QStringLiteral("PKAYNO"));
        // An empty value or "date" keeps the default date order, and "name" switches the order to
        // by name.
        const QString order = o.value(QStringLiteral("order"));
        if (order == QLatin1String("name"))
            request.byName = true;
        else if (!order.isEmpty() && order != QLatin1String("date"))
            o.fail(QStringLiteral("--order %1: date ya da name olmalı").arg(order));
        o.require(QStringLiteral("pdf"));
        if (!o.ok())
            return usageError(command, o.error());
        if (const int refused = guardOutputs(command, o, { o.value(QStringLiteral("pdf")), o.value(QStringLiteral("xlsx")) }))
            return refused;

        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        const services::DetailList list = pension ? services::readPensionDetail(d, request) : services::readUnionDetail(d, request);
        if (!list.ok()) {
            err(list.error);
            return list.refused ? Refused : Failed;
        }
        // The form is kept in report until write returns, so the raw pointer passed to write stays
        // valid.
        auto report = pension ? reports::makePensionDetailForm(list) : reports::makeUnionDetailForm(list);
        out(QStringLiteral("BIRIM\t%1").arg(list.unitText));
        out(QStringLiteral("KAYIT\t%1").arg(list.rows.rows.size()));
        out(QStringLiteral("TOPLAM\t%1").arg(QString::fromStdString(core::toTurkishText(list.total))));
        return write({ report.get() }, o);
    }

} // namespace

// Both entry points share runDetail. Only the bool differs, and it picks the options, the reader
// and the form.
int runUnionList(const QStringList& args) { return runDetail(args, false); }
int runPensionList(const QStringList& args) { return runDetail(args, true); }

} // namespace cli
