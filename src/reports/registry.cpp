/*
 * Builds the named printout table and the lookups over it. Each entry pairs a name and caption
 * with a maker that turns a PrintRequest into a Report, or returns null and leaves a message in
 * PrintFailure. The local makers adapt stored month payrolls, the summary, special payrolls, the
 * difference and allowance lists, wages and the audit to that one signature. The other printouts
 * come from their own headers. findPrintout searches the table, while makeForms and layoutPrint
 * call through its function pointers and printoutNames lists it for a usage message.
 */
#include "reports/registry.h"

#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/payroll/payroll_summary.h"
#include "reports/payroll/payslip.h"
#include "reports/payroll/printouts.h"
#include "reports/personnel/military_debt_form.h"
#include "reports/personnel/worker_detail_print.h"
#include "reports/printouts/request_printouts.h"
#include "reports/shell/audit_list.h"
#include "reports/special/special_printouts.h"
#include "reports/special/difference_printout.h"
#include "reports/special/allowance_printout.h"
#include "reports/payroll/wage_list.h"
#include "db/special_rows.h"

namespace reports {

namespace {

    using Layout = std::unique_ptr<Report> (*)(PayrollPrint);

    // A payroll form over the stored month; `inChunks`: its rows walked from the database as it prints.
    template <Layout layout, bool inChunks = false>
    std::unique_ptr<Report> storedMonth(const PrintRequest& r, PrintFailure& failure)
    {
        // storedMonthPrint reports through pointers into `failure`, both the message and whether a
        // rule refused the print. `inChunks` is passed on so the rows are read from the database
        // while the form prints, not loaded first.
        PayrollPrint print = storedMonthPrint(r.database, r.selection, &failure.message, &failure.refused, inChunks);
        // Only an empty message counts as success. Any message, even a refusal, gives null, and
        // the print reaches the layout only on success.
        return failure.message.isEmpty() ? layout(std::move(print)) : nullptr;
    }

    // The salary summary of the selection: one unit, or the units of the chosen staff kind.
    std::unique_ptr<Report> summary(const PrintRequest& r, PrintFailure& failure)
    {
        SummaryRequest request;
        // Only kinds 1 to 5 pass through. Any other value, including 0 and 7, becomes mode 1.
        request.mode = r.kind >= 1 && r.kind <= 5 ? r.kind : 1;
        request.year = r.selection.year;
        request.month = r.selection.month;
        request.unit = r.selection.unit;
        // Contract staff maps to 'S' and All maps to kBothStaffKinds. Every other filter value
        // maps to 'N'.
        request.staffKind = r.selection.filter == services::StaffFilter::Contract ? 'S'
            : r.selection.filter == services::StaffFilter::All                   ? kBothStaffKinds
                                                                                 : 'N';
        request.monthText = periodText(r.selection.year, r.selection.month);
        const SummaryFigures figures = computeSummary(r.database, request, &failure.message);
        // Whether a rule refused the summary is read from the message text itself. A message
        // starting with "LÜTFEN" is a refusal, and any other non-empty message is a failure.
        failure.refused = failure.message.startsWith(QStringLiteral("LÜTFEN"));
        return failure.message.isEmpty() ? makeSummaryReport(figures) : nullptr;
    }

    // A special payroll of the request computed as its screen shows it, with the institution's default
    // of the insurance switch; nothing is written.
    template <services::SpecialKind kind, std::unique_ptr<Report> (*layout)(const SpecialPrint&), bool year = false>
    std::unique_ptr<Report> specialPrint(const PrintRequest& r, PrintFailure& failure)
    {
        services::SpecialRequest request;
        request.kind = kind;
        request.year = r.selection.year;
        // A yearly list sends month 0 so the whole year is computed. print.month copies this 0
        // further down.
        request.month = year ? 0 : r.selection.month;
        request.unit = r.selection.unit;
        request.order = r.selection.sort;
        db::Error e;
        // A read error here lands in `e`, but the computation still runs. The error is only acted
        // on after it, where it takes precedence over the payroll's own error.
        const auto defaults = db::SpecialRows(r.database).insuranceDefaults(e);
        // The education aid is insured as the bonus is, under the bonus's switch.
        const bool bonusSwitch = kind == services::SpecialKind::Bonus || kind == services::SpecialKind::Education;
        // The pair's second value serves the bonus and the education aid, and its first serves
        // overtime. Insurance is on unless the stored default is exactly "H".
        request.insurance = (bonusSwitch ? defaults.second : defaults.first) != QLatin1String("H");
        const services::SpecialPayroll payroll = services::computeSpecial(r.database, request);
        if (!payroll.error.isEmpty() || !e.ok()) {
            // When both the defaults read and the computation failed, the database error's text is
            // the one reported.
            failure.message = e.ok() ? payroll.error : e.text();
            failure.refused = payroll.refused;
            return nullptr;
        }
        SpecialPrint print;
        print.rows = specialRows(payroll, r.worker);
        // No rows after computing is treated as a refusal, not a failure. The message names the
        // year alone for a yearly list, and the month's period text otherwise.
        if (print.rows.isEmpty()) {
            failure.message = QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...")
                                  .arg(year ? r.selection.year : periodText(r.selection.year, r.selection.month));
            failure.refused = true;
            return nullptr;
        }
        print.kind = kind;
        print.year = r.selection.year;
        print.month = request.month;
        print.title = r.title;
        // Unit 0 means no single unit, so nothing is loaded. A load failure fills the message and
        // stops the layout below.
        if (r.selection.unit != 0)
            print.unit = loadUnit(r.database, r.selection.unit, &failure.message);
        return failure.message.isEmpty() ? layout(print) : nullptr;
    }

    // The difference payroll as stored: "Hesapla" writes it, the printout reads it.
    std::unique_ptr<Report> differenceList(const PrintRequest& r, PrintFailure& failure)
    {
        DifferencePrint print = storedDifference(r.database, r.selection, &failure.message);
        // A stored difference payroll that reads fine but has no rows becomes the same refusal
        // that the special payrolls give.
        if (failure.message.isEmpty() && print.rows.isEmpty()) {
            failure.message = QStringLiteral("DİKKAT! %1 AYINA AİT KAYITLI BORDRO BULUNAMADI...").arg(periodText(r.selection.year, r.selection.month));
            failure.refused = true;
        }
        return failure.message.isEmpty() ? makeDifferenceList(print) : nullptr;
    }

    std::unique_ptr<Report> allowanceList(const PrintRequest& r, PrintFailure& failure)
    {
        const services::AllowanceList list = services::allowanceList(r.database, r.selection.year, r.selection.month, r.selection.unit);
        // The service's error is copied as it is and `refused` is left untouched, so every error
        // here counts as a failure.
        failure.message = list.error;
        return failure.message.isEmpty() ? makeAllowanceList(list) : nullptr;
    }

    // The daily wages of the request's unit (every unit when none).
    std::unique_ptr<Report> wageListPrintout(const PrintRequest& r, PrintFailure& failure)
    {
        const std::vector<services::WageRow> rows = services::wageList(r.database, r.selection.unit, &failure.message);
        if (!failure.message.isEmpty())
            return nullptr;
        // The heading shows the unit's name from the first row's birim. It shows "Tümü" when no
        // unit was chosen or when no rows came back.
        const QString unitText = r.selection.unit == 0 || rows.empty() ? QStringLiteral("Tümü") : rows.front().birim;
        return makeWageList(rows, unitText);
    }

    // The audit rows written in the calendar month of the request.
    std::unique_ptr<Report> auditMonth(const PrintRequest& r, PrintFailure& failure)
    {
        const QDate first(r.selection.year.toInt(), r.selection.month, 1);
        services::AuditFilter filter;
        filter.date = first;
        filter.devam = true;
        std::vector<services::AuditRow> rows = services::auditRows(r.database, filter, &failure.message);
        if (!failure.message.isEmpty())
            return nullptr;
        // Rows dated after the month's last day are dropped here. For March,
        // first.addMonths(1).addDays(-1) is 31 March, so any row from 1 April on is erased.
        std::erase_if(rows, [&](const services::AuditRow& a) { return a.tarih > first.addMonths(1).addDays(-1); });
        return makeAuditList(rows, periodText(r.selection.year, r.selection.month));
    }

} // namespace

const std::vector<Printout>& printouts()
{
    // As a function-local static, the table is built once, on the first call, and its entries live
    // for the rest of the run. This keeps the pointers from findPrintout valid. The early entries
    // fill name, caption, make and layout by position, and the later ones use designated
    // initializers. Only the three payroll forms set `layout`, only "short" reads in chunks, and
    // `period` stays true unless an entry says false.
    static const std::vector<Printout> table {
        { QStringLiteral("short"), QStringLiteral("Maaş Bordrosu"), &storedMonth<&makePayrollShortForm, true>, &makePayrollShortForm },
        { QStringLiteral("detail"), QStringLiteral("Ayrıntılı Maaş Bordrosu"), &storedMonth<&makePayrollDetailForm>, &makePayrollDetailForm },
        { QStringLiteral("payslip"), QStringLiteral("Ücret Pusulası"), &storedMonth<&makePayslips>, &makePayslips },
        { QStringLiteral("summary"), QStringLiteral("Bordro İcmali"), &summary },
        { QStringLiteral("overtime-list"), QStringLiteral("Fazla Mesai Bordrosu"),
            &specialPrint<services::SpecialKind::Overtime, &makeOvertimeList> },
        { QStringLiteral("overtime-slips"), QStringLiteral("Fazla Mesai Pusulaları"),
            &specialPrint<services::SpecialKind::Overtime, &makeSpecialSlips> },
        { QStringLiteral("overtime-year"), QStringLiteral("Fazla Mesai Listesi (yıl)"),
            &specialPrint<services::SpecialKind::Overtime, &makeOvertimeYearList, true> },
        { QStringLiteral("bonus-list"), QStringLiteral("İkramiye Bordrosu"), &specialPrint<services::SpecialKind::Bonus, &makeBonusList> },
        { QStringLiteral("bonus-slips"), QStringLiteral("İkramiye Pusulaları"),
            &specialPrint<services::SpecialKind::Bonus, &makeSpecialSlips> },
        { QStringLiteral("education-list"), QStringLiteral("Eğitim Yardımı Bordrosu"),
            &specialPrint<services::SpecialKind::Education, &makeEducationList> },
        { QStringLiteral("education-slips"), QStringLiteral("Eğitim Yardımı Pusulaları"),
            &specialPrint<services::SpecialKind::Education, &makeSpecialSlips> },
        { QStringLiteral("audit"), QStringLiteral("Kullanıcı İşlem Listesi (ayın işlemleri)"), &auditMonth },
        { QStringLiteral("difference"), QStringLiteral("Fark Bordrosu"), &differenceList },
        { QStringLiteral("allowance"), QStringLiteral("Asgari Geçim İndirimi Bordrosu"), &allowanceList },
        { .name = QStringLiteral("list"), .caption = QStringLiteral("Bordro Listeleri"),
            .make = nullptr, .needs = { QStringLiteral("list") }, .forms = &payrollListPrintouts },
        { .name = QStringLiteral("bank-list"), .caption = QStringLiteral("Banka Ödeme Listesi"), .make = &bankListPrintout },
        { .name = QStringLiteral("declaration-list"), .caption = QStringLiteral("Aylık Bildirge Listesi"), .make = &declarationPrintout },
        { .name = QStringLiteral("payment-order"), .caption = QStringLiteral("Ödeme Emri Belgesi"),
            .make = &paymentOrderPrintout, .needs = { QStringLiteral("mode") }, .accounting = true },
        { .name = QStringLiteral("worker-payroll"), .caption = QStringLiteral("İşçinin Aylık Bordrosu"),
            .make = &workerPayrollPrintout, .needs = { QStringLiteral("unit"), QStringLiteral("pkayno") }, .period = false },
        { .name = QStringLiteral("history"), .caption = QStringLiteral("İşçi Bordrosu İcmali"), .make = &historyPrintout,
            .needs = { QStringLiteral("unit"), QStringLiteral("pkayno") }, .period = false },
        { .name = QStringLiteral("severance"), .caption = QStringLiteral("Kıdem Tazminatı Hesabı"), .make = &severancePrintout,
            .needs = { QStringLiteral("unit"), QStringLiteral("pkayno") }, .period = false },
        { .name = QStringLiteral("leave-form"), .caption = QStringLiteral("İzin Formu"), .make = &leaveFormPrintout,
            .needs = { QStringLiteral("harno") }, .period = false },
        { .name = QStringLiteral("leave-pay"), .caption = QStringLiteral("İzin Ücreti Hesabı"), .make = &leavePayPrintout,
            .needs = { QStringLiteral("pkayno"), QStringLiteral("days") }, .period = false },
        { .name = QStringLiteral("union-list"), .caption = QStringLiteral("Sendika Kesintileri Listesi"),
            .make = &unionListPrintout, .needs = { QStringLiteral("from"), QStringLiteral("to") }, .period = false },
        { .name = QStringLiteral("pension-list"), .caption = QStringLiteral("B.E.S. Kesintileri Listesi"),
            .make = &pensionListPrintout, .needs = { QStringLiteral("from"), QStringLiteral("to") }, .period = false },
        { .name = QStringLiteral("archive-short"), .caption = QStringLiteral("Maaş Arşivi, Kısa Bordro"), .make = &archiveShortPrintout,
            .needs = { QStringLiteral("year") }, .period = false },
        { .name = QStringLiteral("archive-detail"), .caption = QStringLiteral("Maaş Arşivi, Ayrıntılı Bordro"),
            .make = &archiveDetailPrintout, .needs = { QStringLiteral("year") }, .period = false },
        { .name = QStringLiteral("wages"), .caption = QStringLiteral("Yevmiye Listesi"), .make = &wageListPrintout, .period = false },
        { .name = QStringLiteral("military-debt"), .caption = QStringLiteral("Askerlik Borçlanması"), .make = &militaryDebtPrintout,
            .needs = { QStringLiteral("pkayno") }, .period = false },
        { .name = QStringLiteral("worker-detail"), .caption = QStringLiteral("Personel Detay"), .make = &workerDetailPrintout,
            .needs = { QStringLiteral("pkayno") }, .period = false },
        { .name = QStringLiteral("insured"), .caption = QStringLiteral("Sigortalı Personel Listesi"), .make = &insuredPrintout,
            .period = false },
    };
    return table;
}

const Printout* findPrintout(const QString& name)
{
    // The search is linear and case-sensitive, and the first entry with the name wins.
    for (const Printout& p : printouts())
        if (p.name == name)
            return &p;
    return nullptr;
}

std::unique_ptr<Report> layoutPrint(const QString& name, PayrollPrint print)
{
    const Printout* p = findPrintout(name);
    // Null comes back both for an unknown name and for a printout without a layout. In either case
    // the print is simply destroyed.
    return p && p->layout ? p->layout(std::move(print)) : nullptr;
}

std::vector<std::unique_ptr<Report>> makeForms(const Printout& printout, const PrintRequest& request, PrintFailure& failure)
{
    // This check must come first: a several-form printout such as "list" has a null `make`, and
    // calling it would crash.
    if (printout.forms)
        return printout.forms(request, failure);
    std::vector<std::unique_ptr<Report>> forms;
    // A maker that returns null leaves the vector empty, and the maker itself has already filled
    // `failure`.
    if (std::unique_ptr<Report> report = printout.make(request, failure))
        forms.push_back(std::move(report));
    return forms;
}

QString printoutNames()
{
    QStringList names;
    for (const Printout& p : printouts())
        names << p.name;
    // The last name is taken off the list so the join reads naturally, e.g. three names give
    // "short, detail ya da payslip".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" ya da ") + last;
}

} // namespace reports
