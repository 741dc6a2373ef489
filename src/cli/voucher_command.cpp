// voucher preview / transfer / recover / words: the voucher screen's jobs.
#include "cli/commands.h"
#include "cli/options.h"
#include "core/amount_words.h"
#include "core/decimal_text.h"
#include "reports/accounting/payment_order.h"
#include "reports/output.h"
#include "services/accounting/voucher.h"
#include "services/shell/session_settings.h"

#include <QRegularExpression>
#include <optional>

namespace cli {

namespace {

    // Rounds with YUVARLA1, then divides units() by 100 to get the kuruş count printed as
    // whole.cents. Since C++ truncates toward zero, -1234 kuruş gives whole -12 and cents 34,
    // printed as "-12.34". For -5 kuruş the whole part is 0 and would lose the sign, so the minus
    // is added explicitly, giving "-0.05".
    QString decimal(core::Money m)
    {
        const std::int64_t kurus = core::YUVARLA1(m).units() / 100;
        const std::int64_t whole = kurus / 100;
        const std::int64_t cents = kurus < 0 ? -(kurus % 100) : kurus % 100;
        const QString sign = kurus < 0 && whole == 0 ? QStringLiteral("-") : QString();
        return QStringLiteral("%1%2.%3").arg(sign).arg(whole).arg(cents, 2, 10, QLatin1Char('0'));
    }

    // Tabs and line breaks become spaces, so each field stays inside its tab-separated column.
    QString cell(QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); }

    // Copies any range of code parts into a vector, the form that joinedCode takes.
    QString joined(const auto& parts) { return services::joinedCode(std::vector<QString>(parts.begin(), parts.end())); }

    // The request of --year, --month, --mode, --unit and --staff; false with the problem in `o`.
    bool readRequest(Options& o, services::VoucherRequest& r)
    {
        for (const char* name : { "db", "year", "month", "mode" })
            o.require(QString::fromLatin1(name));
        // A year is checked only when given: four characters and at least 1900, so 2024 passes and
        // 24 fails.
        const QString year = o.value(QStringLiteral("year"));
        if (o.has(QStringLiteral("year")) && (year.size() != 4 || year.toInt() < 1900))
            o.fail(QStringLiteral("--year %1: dört haneli bir yıl olmalı").arg(year));
        r.year = year;
        r.month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
        // The mode runs from 1 to kLastVoucherMode; voucherMode() below is reached only when this
        // check and the others have passed.
        r.mode = o.integer(QStringLiteral("mode"), 1, services::kLastVoucherMode, 0, QStringLiteral("nakit türü"));
        if (!o.ok())
            return false;
        // Modes that are not combined need --unit. Combined modes take their unit from the
        // session's payment unit, set in compute(), so --unit is rejected there.
        if (!services::voucherMode(r.mode)->combined) {
            o.require(QStringLiteral("unit"));
            r.unit = o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu"));
        } else if (o.has(QStringLiteral("unit"))) {
            o.fail(QStringLiteral("--unit yalnız 1-4 ve 8 türlerinde verilir (5-7 ödeme biriminin tanımlarını kullanır)"));
        }
        const QString staff = o.value(QStringLiteral("staff"));
        // --staff is allowed only in mode 5 and only as N or S; otherwise r.staff stays unset.
        if (o.has(QStringLiteral("staff")) && r.mode != 5)
            o.fail(QStringLiteral("--staff yalnız 5. türde verilir"));
        else if (o.has(QStringLiteral("staff")) && staff != QLatin1String("N") && staff != QLatin1String("S"))
            o.fail(QStringLiteral("--staff %1: N ya da S olmalı").arg(staff));
        else if (!staff.isEmpty())
            r.staff = staff.at(0);
        return o.ok();
    }

    // Keeps the payroll workspace, the accounting database, its side and the session alive
    // together for one command. The accounting database gets its own name prefix.
    struct Opened {
        std::optional<services::Workspace> workspace;
        services::AccountingDatabase accounting { QStringLiteral("cli-voucher-accounting-") };
        services::AccountingSide side;
        services::Session session;
    };

    // Both databases and the institution settings; false (message printed) when the payroll one fails.
    bool open(const Options& o, const QString& year, Opened& opened)
    {
        opened.workspace = openWorkspace(o.value(QStringLiteral("db")), false);
        if (!opened.workspace)
            return false;
        const services::Workspace& payroll = *opened.workspace;
        const QString problem = services::TANIMOKU(payroll, opened.session);
        if (!problem.isEmpty()) {
            err(problem);
            return false;
        }
        QString accountingProblem;
        openAccounting(o, year, opened.accounting, accountingProblem);
        opened.side = services::accountingSide(opened.accounting.database(), accountingProblem);
        return true;
    }

    int compute(const Options& o, services::VoucherRequest& request, Opened& opened, services::VoucherService& service,
        services::VoucherDraft& draft)
    {
        // The payment unit and the minimum wage exemption come from the session, not from the
        // command line; asucistisna E turns the exemption on.
        request.paymentUnit = opened.session.iodemebkod;
        request.minimumWageExemption = opened.session.asucistisna == QLatin1String("E");
        const services::VoucherResult r = service.compute(request, draft);
        if (r.outcome != services::Outcome::Done) {
            err(r.message);
            return exitOf(r.outcome);
        }
        // Warnings go to standard error but do not stop the command; the draft is still used.
        for (const QString& w : std::as_const(draft.warnings))
            err(w);
        Q_UNUSED(o);
        return Ok;
    }

    int preview(const QStringList& args)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("acc-db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("mode"),
                QStringLiteral("unit"), QStringLiteral("staff"), QStringLiteral("pdf") },
            { QStringLiteral("yes") });
        services::VoucherRequest request;
        if (!readRequest(o, request))
            return usageError(QStringLiteral("voucher"), o.error());
        // The --pdf path is checked before any database is opened; a nonzero return is the exit
        // code to end with.
        if (const int refused = guardOutputs(QStringLiteral("voucher"), o, { o.value(QStringLiteral("pdf")) }))
            return refused;
        Opened opened;
        if (!open(o, request.year, opened))
            return Failed;
        services::VoucherService service(*opened.workspace, opened.side);
        services::VoucherDraft draft;
        if (const int code = compute(o, request, opened, service, draft); code != Ok)
            return code;
        QStringList lines { QStringLiteral("SIRA\tHESNO\tBKAYNO\tKURUMSAL\tFONKSIYONEL\tFT\tEKONOMIK\tBORC\tALACAK\tTUR\tDUR\tCKOD\tACIK") };
        // Rows are numbered from 1 in draft order.
        int sira = 0;
        for (const db::VoucherWorkLine& l : draft.lines)
            lines << QStringList { QString::number(++sira), l.hesno, QString::number(l.bkayno), joined(l.k), joined(l.f), l.ft, joined(l.e),
                decimal(l.borc), decimal(l.alacak), l.tur, l.dur, l.ckod.isNull() ? QString() : l.ckod.toString(), cell(l.acik) }
                         .join(u'\t');
        const services::VoucherTotals& t = draft.totals;
        // After the rows come the totals and the amounts in words. YEVNO is left empty when the
        // stamp holds no positive number.
        lines << QStringLiteral("TAHAKKUK\t") + decimal(t.accrual) << QStringLiteral("BORC\t") + decimal(t.debit)
              << QStringLiteral("ALACAK\t") + decimal(t.credit) << QStringLiteral("KESINTI\t") + decimal(t.deduction)
              << QStringLiteral("ODENECEK\t") + decimal(t.cheques)
              << QStringLiteral("YAZIYLA1\t") + reports::paymentOrderAccrualWords(t.debit)
              << QStringLiteral("YAZIYLA2\t") + reports::paymentOrderChequeWords(t.cheques)
              << QStringLiteral("YEVNO\t") + (draft.stamp.yevno > 0 ? QString::number(draft.stamp.yevno) : QString());
        // A problem reading the payment order only warns. A failed write fails the command, with
        // the draft discarded first.
        if (o.has(QStringLiteral("pdf"))) {
            reports::PaymentOrder order;
            QString problem = reports::readPaymentOrder(draft, opened.side, order);
            if (!problem.isEmpty())
                err(QStringLiteral("UYARI: ") + problem);
            const std::unique_ptr<reports::Report> report = reports::makePaymentOrder(order);
            problem = reports::writeReportFiles(*report, o.value(QStringLiteral("pdf")));
            if (!problem.isEmpty()) {
                err(problem);
                service.discard(draft);
                return Failed;
            }
        }
        // The preview never transfers anything; the draft is discarded before the lines are
        // printed.
        service.discard(draft);
        out(lines.join(u'\n'));
        return Ok;
    }

    int transfer(const QStringList& args)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("acc-db"), QStringLiteral("year"), QStringLiteral("month"), QStringLiteral("mode"),
                QStringLiteral("unit"), QStringLiteral("staff") },
            { QStringLiteral("yes") });
        services::VoucherRequest request;
        if (!readRequest(o, request))
            return usageError(QStringLiteral("voucher"), o.error());
        Opened opened;
        if (!open(o, request.year, opened))
            return Failed;
        services::VoucherService service(*opened.workspace, opened.side);
        services::VoucherDraft draft;
        if (const int code = compute(o, request, opened, service, draft); code != Ok)
            return code;
        // --yes confirms a repeated transfer. The draft is discarded whatever the outcome.
        const services::TransferResult r = service.transfer(draft, o.has(QStringLiteral("yes")));
        service.discard(draft);
        if (r.outcome != services::Outcome::Done) {
            // Only the repeat question gets the --yes hint; other messages are printed as they
            // are.
            err(r.message == services::kVoucherRepeatQuestion ? r.message + QStringLiteral(" (onay için --yes)") : r.message);
            return exitOf(r.outcome);
        }
        out(QStringLiteral("YEVNO\t%1\nKAYNO\t%2\nSATIR\t%3").arg(r.yevno).arg(r.kayno).arg(r.lines));
        return Ok;
    }

    int recover(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("acc-db"), QStringLiteral("year") });
        o.require(QStringLiteral("db"));
        if (!o.ok())
            return usageError(QStringLiteral("voucher"), o.error());
        Opened opened;
        // Without --year the current calendar year chooses the accounting database.
        const QString year = o.has(QStringLiteral("year")) ? o.value(QStringLiteral("year")) : QString::number(QDate::currentDate().year());
        if (!open(o, year, opened))
            return Failed;
        services::VoucherService service(*opened.workspace, opened.side);
        // An unreachable accounting side is only a warning; recover() still runs against what is
        // available.
        if (!opened.side.usable())
            err(QStringLiteral("UYARI: ") + services::accountingUnreachable(opened.side.problem).replace(u'\n', u' '));
        const services::RecoverResult r = service.recover();
        // Only ends the server confirmed are listed; a part still in limbo fails the command.
        if (r.outcome != services::Outcome::Done && r.ended.empty()) {
            err(r.message);
            return exitOf(r.outcome);
        }
        QStringList lines { QStringLiteral("VERITABANI\tISLEM\tSONUC\tACIKLAMA") };
        for (const services::LimboEnd& e : r.ended)
            lines << QStringList { e.database, QString::number(e.id), e.committed ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"),
                cell(e.description) }
                         .join(u'\t');
        // The last line counts the ended parts, for example COZULEN 2 after one commit and one
        // rollback.
        lines << QStringLiteral("COZULEN\t%1").arg(r.ended.size());
        // Parts not belonging to this program are left untouched and only reported as a warning.
        if (r.foreign > 0)
            err(QStringLiteral("UYARI: bu programa ait olmayan %1 yarım işlem olduğu gibi bırakıldı.").arg(r.foreign));
        out(lines.join(u'\n'));
        if (r.outcome != services::Outcome::Done) {
            err(r.message);
            return exitOf(r.outcome);
        }
        return Ok;
    }

    int words(const QStringList& args)
    {
        // The amount is the single argument after words, in plain form with an optional minus and
        // at most 12 whole digits, for example 1234,56. A missing, extra or unreadable amount
        // gives the same usage error.
        const QString text = args.value(1).trimmed();
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::Plain;
        syntax.minus = true;
        syntax.wholeDigits = 12;
        const std::optional<core::Money> value = core::readMoney(text.toStdString(), syntax);
        if (args.size() != 2 || !value)
            return usageError(QStringLiteral("voucher"), QStringLiteral("voucher words: tutar gerekli (örnek 1234,56)"));
        out(QString::fromStdString(core::amountInWords(*value)));
        return Ok;
    }

} // namespace

// Dispatches on the second argument; each handler receives the arguments from the subcommand name
// onward.
int runVoucher(const QStringList& args)
{
    const QString sub = args.value(1);
    if (sub == QLatin1String("preview"))
        return preview(args.mid(1));
    if (sub == QLatin1String("transfer"))
        return transfer(args.mid(1));
    if (sub == QLatin1String("recover"))
        return recover(args.mid(1));
    if (sub == QLatin1String("words"))
        return words(args.mid(1));
    return usageError(QStringLiteral("voucher"), QStringLiteral("voucher: alt komut gerekli (preview, transfer, recover, words)"));
}

} // namespace cli
