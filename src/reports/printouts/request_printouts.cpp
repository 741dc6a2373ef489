/*
 * Turns a command-line print request into report objects, one function per printout. Each function
 * checks the request's options, reads its data through a service and builds the report from it. On
 * a problem it fills PrintFailure and returns null, or an empty vector. `usage` marks a bad
 * option, `refused` marks data that rules the printout out, and a bare message is a read error.
 * Warnings go to failure.warnings while the report is still built, and most printouts first read
 * the institution settings into a Session.
 */
#include "reports/printouts/request_printouts.h"

#include "reports/accounting/payment_order.h"
#include "reports/files/bank_list_print.h"
#include "reports/files/declaration_list.h"
#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/payroll/single_worker_print.h"
#include "reports/personnel/leave_form.h"
#include "reports/printouts/archive_print.h"
#include "reports/printouts/history_print.h"
#include "reports/printouts/insured_print.h"
#include "reports/printouts/payroll_lists.h"
#include "reports/special/severance_form.h"
#include "services/accounting/voucher.h"
#include "services/definitions/units.h"
#include "services/files/bank_list.h"
#include "services/files/declaration.h"
#include "services/personnel/leave.h"
#include "services/personnel/leave_pay.h"
#include "services/personnel/worker_payroll.h"
#include "services/printouts/archive.h"
#include "services/printouts/history.h"
#include "services/printouts/pension_list.h"
#include "services/printouts/yearly.h"
#include "services/shell/calendar.h"
#include "services/shell/session_settings.h"
#include "services/special/severance.h"

#include <QDate>
#include <cmath>

namespace reports {

namespace {

    // The institution settings as the commands read them; false with `failure` set when they cannot be.
    bool institution(const PrintRequest& r, services::Session& session, PrintFailure& failure)
    {
        // TANIMOKU fills the session and returns an error text, so an empty text means success,
        // and the returned bool always agrees with failure.message.
        failure.message = services::TANIMOKU(r.database, session);
        return failure.message.isEmpty();
    }

    // Returns null so a caller can end with `return refuse(...)`; the refused flag tells the data
    // apart from a bad option.
    std::unique_ptr<Report> refuse(PrintFailure& failure, const QString& message)
    {
        failure.message = message;
        failure.refused = true;
        return nullptr;
    }

    // Same shape as refuse, but flags a bad option or combination instead of refused data.
    std::unique_ptr<Report> usage(PrintFailure& failure, const QString& message)
    {
        failure.message = message;
        failure.usage = true;
        return nullptr;
    }

    // Shared by the union and pension detail lists, which differ only in the reader, the form and
    // whether a union code is passed.
    std::unique_ptr<Report> detailList(const PrintRequest& r, PrintFailure& failure, bool pension)
    {
        services::DetailRequest request;
        request.from = r.from;
        request.to = r.to;
        // Both dates are checked before any read, and the first one that does not parse is the one
        // reported.
        for (const QString& d : { request.from, request.to })
            if (!services::detailDate(d).isValid())
                return usage(failure, QStringLiteral("%1: Dikkat!! Tarih formatı uygun değil.. (GG.AA.YYYY)").arg(d));
        request.unit = r.selection.unit;
        // The pension list never filters by union, so any --union value is dropped here rather
        // than rejected.
        request.senkod = pension ? 0 : r.senkod;
        request.pkayno = r.worker; // --worker, as the lists' own commands take it
        request.byName = r.byName;
        const services::DetailList list
            = pension ? services::readPensionDetail(r.database, request) : services::readUnionDetail(r.database, request);
        // The reader's error and its refused flag are passed through as they are.
        if (!list.ok()) {
            failure.message = list.error;
            failure.refused = list.refused;
            return nullptr;
        }
        return pension ? makePensionDetailForm(list) : makeUnionDetailForm(list);
    }

    // The caller supplies the layout, short or detail form, and the archive reading is the same
    // for both. A kind of 0 means no kind filter; any other kind is passed as its decimal text.
    std::unique_ptr<Report> archiveForm(const PrintRequest& r, PrintFailure& failure, std::unique_ptr<Report> (*layout)(PayrollPrint))
    {
        services::ArchiveFilter f;
        f.year = r.selection.year;
        f.month = r.selection.month;
        f.unit = r.selection.unit;
        f.pkayno = r.worker;
        if (r.kind != 0)
            f.kind = QString::number(r.kind);
        bool failed = false;
        // A non-empty problem with `failed` set is a read error; without it the unit or worker
        // choice itself is wrong, so it counts as a usage error.
        if (const QString problem = services::checkArchiveChoices(r.database, f.unit, f.pkayno, &failed); !problem.isEmpty()) {
            failure.message = problem;
            failure.usage = !failed;
            return nullptr;
        }
        // archivePrint reports through the two pointers, and the layout is only called when it
        // left no message.
        PayrollPrint print = archivePrint(r.database, f, f.unit, &failure.message, &failure.refused);
        return failure.message.isEmpty() ? layout(std::move(print)) : nullptr;
    }

} // namespace

// The two archive printouts differ only in the layout function handed to archiveForm.
std::unique_ptr<Report> archiveShortPrintout(const PrintRequest& r, PrintFailure& failure)
{
    return archiveForm(r, failure, &makePayrollShortForm);
}

std::unique_ptr<Report> archiveDetailPrintout(const PrintRequest& r, PrintFailure& failure)
{
    return archiveForm(r, failure, &makePayrollDetailForm);
}

std::unique_ptr<Report> severancePrintout(const PrintRequest& r, PrintFailure& failure)
{
    // A severance that is not done fails the printout, and only a Refused status marks it refused.
    const services::Severance s = services::computeSeverance(r.database, r.pkayno, r.selection.unit);
    if (!s.done()) {
        failure.message = s.message;
        failure.refused = s.status == services::Severance::Status::Refused;
        return nullptr;
    }
    // A message on a finished computation does not stop the form; it is carried as a warning.
    if (!s.message.isEmpty())
        failure.warnings << s.message;
    // The page goes without the institution's name when its row cannot be read, as the command's.
    services::Session session;
    // A failed institution read is not an error here: the name is simply left empty.
    const QString kurum = services::TANIMOKU(r.database, session).isEmpty() ? session.kurum : QString();
    return makeSeveranceForm(s, kurum, QDate::currentDate());
}

// The institution row is needed for the institution name on the form, so a failed read stops the
// printout.
std::unique_ptr<Report> leaveFormPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::Session session;
    if (!institution(r, session, failure))
        return nullptr;
    bool found = false;
    const LeaveFormData d = leaveFormData(r.database, r.harno, session.kurum, QDate::currentDate(), &failure.message, &found);
    // A read error is checked before `found`, so a missing leave record is only refused when the
    // read itself succeeded.
    if (!failure.message.isEmpty())
        return nullptr;
    if (!found)
        return refuse(failure, QStringLiteral("DİKKAT! %1 numaralı izin kaydı yok.").arg(r.harno));
    return makeLeaveForm(d);
}

// A month of its own is given with its year, as on the screens.
bool bothOrNeither(const PrintRequest& r, PrintFailure& failure)
{
    // Both sides are true when neither is given and false when both are. For example, a year with
    // month 0 compares false with true and is rejected.
    if (r.selection.year.isEmpty() == (r.selection.month == 0))
        return true;
    failure.message = QStringLiteral("--year ve --month birlikte verilir");
    failure.usage = true;
    return false;
}

// Every option is checked before the database is touched, so a bad --days or --tax-rate never
// costs a read.
std::unique_ptr<Report> leavePayPrintout(const PrintRequest& r, PrintFailure& failure)
{
    // The values as the leave command checks them: a bad one is a usage error, never a refusal.
    core::Money days;
    if (!services::parseLeaveDays(r.days, days))
        return usage(failure, QStringLiteral("--days %1: %2").arg(r.days, services::kLeaveDaysWrong));
    engine::Rate rate;
    // The tax rate is optional and only parsed when it is given; otherwise it is derived from the
    // worker further down.
    if (!r.taxRate.isEmpty() && !services::parseTaxRate(r.taxRate, rate))
        return usage(failure, QStringLiteral("--tax-rate %1: %2").arg(r.taxRate, services::kLeavePayTaxRateWrong));
    if (!bothOrNeither(r, failure))
        return nullptr;
    services::Session session;
    if (!institution(r, session, failure))
        return nullptr;
    // Without a period the working year and today's month, as the leave pay screen starts.
    const QString year = r.selection.year.isEmpty() ? session.calyil : r.selection.year;
    const int month = r.selection.month != 0 ? r.selection.month : QDate::currentDate().month();
    // The rates are looked up by half year: months 1 to 6 give "1" and months 7 to 12 give "2", so
    // month 7 reads the second half's rates.
    const services::LeavePayRates rates = services::leavePayRates(r.database, year, month <= 6 ? QStringLiteral("1") : QStringLiteral("2"));
    const services::LeavePayWorker worker = services::leavePayWorker(r.database, r.pkayno, &failure.message);
    // A worker read error wins. Without one, the rates' own message is the failure when they carry
    // no legal row and are not marked refused.
    if (!failure.message.isEmpty() || (!rates.legal && !rates.refused)) {
        if (failure.message.isEmpty())
            failure.message = rates.message;
        return nullptr;
    }
    // The default rate is the worker's gvor as a whole percent rounded to the nearest integer,
    // e.g. 15.5 becomes "16".
    const QString taxRate = !r.taxRate.isEmpty() ? r.taxRate : QString::number(std::llround(worker.salary.gvor.asPercent()));
    const services::LeavePayResult pay = services::computeLeavePay(worker, rates, r.days, taxRate);
    // A computation that is not ok is a refusal, not a usage error, since the options were already
    // checked.
    if (!pay.ok)
        return refuse(failure, pay.message);
    return makeLeavePayForm({ worker.adsoy, QDate::currentDate(), rates.legal->stav, worker.salary.sskmatrah, pay.pay });
}

// The institution read supplies the institution name on the report; unit and worker are then
// checked as for the archive forms.
std::unique_ptr<Report> historyPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::Session session;
    if (!institution(r, session, failure))
        return nullptr;
    bool failed = false;
    if (const QString problem = services::checkArchiveChoices(r.database, r.selection.unit, r.pkayno, &failed); !problem.isEmpty()) {
        failure.message = problem;
        failure.usage = !failed;
        return nullptr;
    }
    services::HistoryQuery q;
    q.unit = r.selection.unit;
    q.pkayno = r.pkayno;
    q.year = r.selection.year;
    q.month = r.selection.month;
    // As in archiveForm, kind 0 means no kind filter.
    if (r.kind != 0)
        q.kind = QString::number(r.kind);
    const services::WorkerHistory h = services::workerHistory(r.database, q);
    // A history read error is a plain failure, never refused.
    if (!h.error.isEmpty()) {
        failure.message = h.error;
        return nullptr;
    }
    return makeHistoryReport(h, session.kurum);
}

std::unique_ptr<Report> bankListPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::BankRequest request;
    request.year = r.selection.year;
    request.month = r.selection.month;
    request.unit = r.selection.unit;
    // The mode is range-checked before the cast, so only 0, 1 and 2 ever become a BankMode.
    if (r.mode < 0 || r.mode > 2)
        return usage(failure, QStringLiteral("--mode %1: liste türü 0 ile 2 arasında olmalı").arg(r.mode));
    request.mode = static_cast<services::BankMode>(r.mode);
    request.options.addDifference = r.addDifference;
    request.options.addOvertime = r.addOvertime;
    request.options.addBonus = r.addBonus;
    request.options.addEducation = r.addEducation;
    db::BankSettings settings;
    // The settings are read before the add options are checked, because their bdtur decides which
    // options the mode shows.
    if (const db::Error e = services::loadBankSettings(r.database, settings); !e.ok()) {
        failure.message = e.text();
        return nullptr;
    }
    // Each add option is accepted only when the screen would show it for this mode and bank file
    // kind; any other is a usage error.
    const services::BankOptions shown = services::bankOptionsShown(request.mode, services::bankFileKind(settings.bdtur));
    if (r.addDifference && !shown.addDifference)
        return usage(failure, QStringLiteral("--add-difference: yalnızca --mode 1 ile verilir"));
    if (r.addOvertime && !shown.addOvertime)
        return usage(failure, QStringLiteral("--add-overtime: --mode 0 listesinde mesai satırları zaten var (--mode %1)").arg(r.mode));
    if (r.addBonus && !shown.addBonus)
        return usage(failure, QStringLiteral("--add-bonus: yalnızca --mode 0 ile verilir"));
    if (r.addEducation && !shown.addEducation)
        return usage(failure, QStringLiteral("--add-education: yalnızca --mode 0 ile verilir"));
    const services::BankList list = services::SORGULA(r.database, settings, request);
    if (!list.error.isEmpty()) {
        failure.message = list.error;
        return nullptr;
    }
    // The title is the month's name, a space and the year.
    return makeBankListReport(list, settings.kurum, services::monthName(request.month) + QLatin1Char(' ') + request.year);
}

std::vector<std::unique_ptr<Report>> payrollListPrintouts(const PrintRequest& r, PrintFailure& failure)
{
    services::ListRequest request;
    // "notice" is not one of listKinds; it is accepted on its own and printed from the staff list.
    const bool notice = r.list == QLatin1String("notice");
    bool known = notice;
    // All kinds are scanned, so a repeated name would leave the last match's kind.
    for (const services::ListKindInfo& k : services::listKinds())
        if (k.name == r.list) {
            request.kind = k.kind;
            known = true;
        }
    if (!known) {
        QStringList names;
        for (const services::ListKindInfo& k : services::listKinds())
            names << k.name;
        // The null that usage returns is dropped, since this function returns a vector of forms.
        usage(failure, QStringLiteral("--list %1: %2 ya da notice olmalı").arg(r.list, names.join(QStringLiteral(", "))));
        return {};
    }
    if (notice)
        request.kind = services::ListKind::Staff;
    // The union code is only allowed with the union list, and notice counts as the staff list
    // here, so it is rejected too.
    if (r.senkod != 0 && request.kind != services::ListKind::Union) {
        usage(failure, QStringLiteral("--union: yalnızca --list union ile verilir"));
        return {};
    }
    request.year = r.selection.year;
    request.month = r.selection.month;
    request.unit = r.selection.unit;
    request.staff = r.selection.filter;
    request.senkod = r.senkod;
    request.addBonus = r.addBonus;
    request.addDifference = r.addDifference;
    request.addOvertime = r.addOvertime;
    request.addEducation = r.addEducation;
    const services::PayrollList list = services::readPayrollList(r.database, request);
    if (!list.ok()) {
        failure.message = list.error;
        failure.refused = list.refused;
        return {};
    }
    std::vector<std::unique_ptr<Report>> forms;
    if (notice) {
        // The kind comes from the list's institution row, so this check can only run after the
        // list is read.
        if (institutionKind(list.institution) != u'T') {
            refuse(failure, QStringLiteral("DİKKAT! PERSONEL BİLDİRİMİ YALNIZCA KURUM TÜRÜ \"T\" İÇİN YAZDIRILIR.."));
            return {};
        }
        forms.push_back(makeStaffNotice(list));
        return forms;
    }
    ListForms made = makeListForms(list);
    // makeListForms can yield no forms, for example kind "K" with no deduction above 0. Its
    // message then becomes the refusal, and the empty vector is still returned.
    if (made.reports.empty())
        refuse(failure, made.message);
    return std::move(made.reports);
}

// Both wrappers share detailList; only the pension flag differs.
std::unique_ptr<Report> unionListPrintout(const PrintRequest& r, PrintFailure& failure) { return detailList(r, failure, false); }

std::unique_ptr<Report> pensionListPrintout(const PrintRequest& r, PrintFailure& failure) { return detailList(r, failure, true); }

std::unique_ptr<Report> insuredPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::Session session;
    if (!institution(r, session, failure))
        return nullptr;
    // Whether the institution is of kind "K" is judged by the first letter of the session's kind.
    const services::InsuredList list = services::insuredList(r.database, session.tur.startsWith(u'K'));
    if (!list.error.isEmpty()) {
        failure.message = list.error;
        return nullptr;
    }
    return makeInsuredReport(list);
}

std::unique_ptr<Report> declarationPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::DeclarationRequest request;
    request.year = r.selection.year;
    request.month = r.selection.month;
    request.unit = r.selection.unit;
    // Only the permanent and contract filters map to a staff kind; every other filter means all
    // staff.
    request.staff = r.selection.filter == services::StaffFilter::Permanent ? db::StaffKind::Permanent
        : r.selection.filter == services::StaffFilter::Contract           ? db::StaffKind::Contract
                                                                          : db::StaffKind::All;
    request.addBonus = r.addBonus;
    request.addEducation = r.addEducation;
    // Without --days the list uses 30 days; a given value is checked and written into days by
    // checkDeclarationDays.
    int days = 30;
    if (!r.days.isEmpty())
        if (const QString bad = services::checkDeclarationDays(r.days, &days); !bad.isEmpty())
            return usage(failure, QStringLiteral("--days %1: %2").arg(r.days, bad));
    // Unit 0 means all units, labelled "Tümü". Any other unit must exist, and its trimmed name
    // becomes the label.
    QString unitText = QStringLiteral("Tümü");
    if (request.unit != 0) {
        db::UnitRow unit;
        bool found = false;
        if (const db::Error e = services::findUnit(r.database, request.unit, unit, found); !e.ok()) {
            failure.message = e.text();
            return nullptr;
        }
        if (!found)
            return usage(failure, QStringLiteral("--unit %1: böyle bir birim yok").arg(request.unit));
        unitText = unit.birim.trimmed();
    }
    const services::DeclarationList list = services::SORGULA(r.database, request);
    if (!list.error.isEmpty()) {
        failure.message = list.error;
        return nullptr;
    }
    // A non-empty text from missingDocumentKinds refuses the printout.
    if (const QString missing = services::missingDocumentKinds(list); !missing.isEmpty())
        return refuse(failure, missing);
    return makeDeclarationList({ &list, days, unitText });
}

// The year and month must come together, as for leave pay.
std::unique_ptr<Report> workerPayrollPrintout(const PrintRequest& r, PrintFailure& failure)
{
    if (!bothOrNeither(r, failure))
        return nullptr;
    // Without a period the working month: today's.
    const QDate today = QDate::currentDate();
    // Without a period this uses today's year, not the session's working year that
    // leavePayPrintout falls back on.
    const QString year = r.selection.year.isEmpty() ? QString::number(today.year()) : r.selection.year;
    const int month = r.selection.month != 0 ? r.selection.month : today.month();
    services::WorkerPayrollView view(r.database, year, month);
    const services::SingleWorker s = view.compute({ r.pkayno, r.selection.unit });
    if (!s.error.isEmpty()) {
        failure.message = s.error;
        // An error is only a refusal when the inputs were built and report refused.
        failure.refused = s.inputs && s.inputs->refused();
        return nullptr;
    }
    // No error and no worker means the worker has no payroll in that unit, which is refused with
    // both numbers.
    if (!s.worker)
        return refuse(failure,
            QStringLiteral("DİKKAT! %1 sicil numaralı personelin %2 kodlu birimde bordro bilgisi yok.").arg(r.pkayno).arg(r.selection.unit));
    // Rate warnings from the inputs are added as text while the printout goes on.
    for (engine::Warning w : s.inputs->rateWarnings())
        failure.warnings << QString::fromUtf8(engine::warningText(w));
    SingleWorkerPrint p = singleWorkerPrint(r.database, *s.inputs, r.pkayno, r.selection.unit, r.preparer, {}, &failure.message);
    if (!failure.message.isEmpty())
        return nullptr;
    // A null layout gets a generic message, since layoutPrint gives no reason of its own.
    std::unique_ptr<Report> report = layoutPrint(p.form, std::move(p.print));
    if (!report)
        failure.message = QStringLiteral("DİKKAT! Bordro çıktısı hazırlanamadı.");
    return report;
}

std::unique_ptr<Report> paymentOrderPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::VoucherRequest request;
    request.year = r.selection.year;
    request.month = r.selection.month;
    request.mode = r.mode;
    // The mode is checked through voucherMode, so an unknown mode is a usage error before any
    // read.
    const services::VoucherModeInfo* info = services::voucherMode(r.mode);
    if (!info)
        return usage(failure, QStringLiteral("--mode %1: nakit türü 1 ile %2 arasında olmalı").arg(r.mode).arg(services::kLastVoucherMode));
    // Non-combined modes need a unit, while combined ones must not get one, since they take the
    // payment unit from the institution settings.
    if (!info->combined && r.selection.unit == 0)
        return usage(failure, QStringLiteral("--unit: 1-4 ve 8 türlerinde bu seçenek gerekli"));
    if (info->combined && r.selection.unit != 0)
        return usage(failure, QStringLiteral("--unit yalnız 1-4 ve 8 türlerinde verilir (5-7 ödeme biriminin tanımlarını kullanır)"));
    request.unit = r.selection.unit;
    // Only the contract filter selects 'S'; every other filter, including all staff, becomes 'N'.
    request.staff = r.selection.filter == services::StaffFilter::Contract ? u'S' : u'N';
    services::Session session;
    if (!institution(r, session, failure))
        return nullptr;
    // The payment unit and the minimum wage exemption ("E") come from the institution row read
    // just above.
    request.paymentUnit = session.iodemebkod;
    request.minimumWageExemption = session.asucistisna == QLatin1String("E");
    const services::AccountingSide side = services::accountingSide(r.accounting, r.accountingProblem);
    services::VoucherService service(r.database, side);
    services::VoucherDraft draft;
    const services::VoucherResult computed = service.compute(request, draft);
    // Any outcome other than Done fails the printout, and only Refused marks it refused.
    if (computed.outcome != services::Outcome::Done) {
        failure.message = computed.message;
        failure.refused = computed.outcome == services::Outcome::Refused;
        return nullptr;
    }
    failure.warnings << draft.warnings;
    PaymentOrder order;
    // A problem reading the order is only a warning and the order is still printed. The order must
    // be read before the draft is discarded below.
    if (const QString problem = readPaymentOrder(draft, side, order); !problem.isEmpty())
        failure.warnings << QStringLiteral("UYARI: ") + problem;
    // The work lines are the screen's scratch: nothing of the computation stays behind.
    service.discard(draft);
    return makePaymentOrder(order);
}

} // namespace reports
