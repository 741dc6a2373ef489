// worker children|garnishment|payroll: what TFRMCOC, TFRMICRA and TFRMPBOR show of one worker.
#include "cli/worker_detail.h"

#include "cli/commands.h"
#include "cli/options.h"
#include "core/decimal_text.h"

#include "reports/output.h"
#include "reports/payroll/single_worker_print.h"
#include "reports/registry.h"
#include "services/payroll/payroll_record.h"
#include "services/personnel/children.h"
#include "services/personnel/garnishment.h"
#include "services/personnel/worker_payroll.h"

#include <QDate>

namespace cli {

namespace {

    const QString kCommand = QStringLiteral("worker");

    // Amounts are printed in the Turkish text form produced by toTurkishText.
    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }

    // --year and --month together, else the working month (today's).
    void workingMonth(Options& o, QString& year, int& month)
    {
        // The current year and month are filled in first, so they remain when neither option is
        // given. Giving only one of the two is a usage error. A given year is range-checked as
        // 1999..2100 and turned back into text.
        const QDate today = QDate::currentDate();
        year = QString::number(today.year());
        month = today.month();
        if (o.has(QStringLiteral("year")) != o.has(QStringLiteral("month"))) {
            o.fail(QStringLiteral("--year ve --month birlikte verilir"));
            return;
        }
        if (o.has(QStringLiteral("year"))) {
            year = QString::number(o.integer(QStringLiteral("year"), 1999, 2100, 0, QStringLiteral("yıl")));
            month = o.integer(QStringLiteral("month"), 1, 12, 0, QStringLiteral("ay"));
        }
    }

    // Handles "worker children". It prints the worker's child counts, and with --yes it first
    // writes the counts before printing them.
    int children(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno") }, { QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        // The number is parsed only when --pkayno is present. Otherwise pkayno stays 0, and
        // require has already recorded the failure.
        const int pkayno = o.require(QStringLiteral("pkayno")) ? o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO")) : 0;
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        services::Session& session = d.session();
        const QDate today = QDate::currentDate();
        services::ChildSummary s = services::childSummary(d, pkayno, 0, today);
        if (!s.error.isEmpty()) {
            err(s.error);
            return Failed;
        }
        // An empty name in the summary is how an unknown worker is detected.
        if (s.name.isEmpty()) {
            err(QStringLiteral("DİKKAT! %1 sicil numaralı personel bulunamadı.").arg(pkayno));
            return Refused;
        }
        // "Güncelle": the counts go into every unit row of the worker.
        if (o.has(QStringLiteral("yes"))) {
            if (const QString error = services::updateChildCounts(d, session, pkayno, today); !error.isEmpty()) {
                err(error);
                return Failed;
            }
            // The summary is read again after the update, so the printed counts reflect what was
            // written.
            s = services::childSummary(d, pkayno, 0, today);
        }
        out(QStringLiteral("ADI SOYADI\t%1").arg(s.name));
        out(QStringLiteral("6 Yaş Altı:\t%1").arg(s.tally.under));
        out(QStringLiteral("6 Yaş Üstü:\t%1").arg(s.tally.over));
        out(QStringLiteral("Toplam :\t%1").arg(s.tally.total()));
        // The UYARI line is always printed. Its value is empty when there is no mismatch.
        out(QStringLiteral("UYARI\t%1").arg(s.mismatch ? services::kChildMismatch : QString()));
        return Ok;
    }

    // Handles "worker garnishment". It prints the person's header, the garnishment totals and the
    // deduction shown for the chosen or current month.
    int garnishment(const QStringList& args)
    {
        Options o(args, { QStringLiteral("db"), QStringLiteral("pkayno"), QStringLiteral("year"), QStringLiteral("month") });
        o.require(QStringLiteral("db"));
        const int pkayno = o.require(QStringLiteral("pkayno")) ? o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO")) : 0;
        QString year;
        int month = 0;
        workingMonth(o, year, month);
        if (!o.ok())
            return usageError(kCommand, o.error());
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        services::Session& session = d.session();
        QString name, tckno;
        bool found = false;
        if (const services::Error e = services::personHeader(d, pkayno, name, tckno, found); !e.ok()) {
            err(e.text());
            return Failed;
        }
        if (!found) {
            err(QStringLiteral("DİKKAT! %1 sicil numaralı personel bulunamadı.").arg(pkayno));
            return Refused;
        }
        QString error;
        const services::GarnishmentTotals t = services::garnishmentTotals(d, pkayno, &error);
        // shownGarnishment runs only if the totals succeeded, so the one error variable holds the
        // first failure.
        const core::Money shown = error.isEmpty() ? services::shownGarnishment(d, session.ikesdur, pkayno, year, month, &error) : core::Money {};
        if (!error.isEmpty()) {
            err(error);
            return Failed;
        }
        out(QStringLiteral("ADI SOYADI\t%1").arg(name));
        out(QStringLiteral("TC KİMLİK NO\t%1").arg(tckno));
        out(QStringLiteral("Toplam İcra\t%1").arg(money(t.total)));
        out(QStringLiteral("Ödenen Tutar\t%1").arg(money(t.paid)));
        out(QStringLiteral("Kalan\t%1").arg(money(t.remaining())));
        out(QStringLiteral("İcra Kesintisi\t%1").arg(money(shown)));
        return Ok;
    }

    // The stored row's values: amounts as the screens show them, whole numbers and texts as they are.
    QString cellText(const QVariant& v)
    {
        if (v.isNull())
            return {};
        if (v.metaType() == QMetaType::fromType<core::Money>())
            return money(v.value<core::Money>());
        if (v.metaType().id() == QMetaType::Double)
            return money(services::storedAmount(v));
        // Rates as stored, in percent.
        if (v.metaType() == QMetaType::fromType<engine::Rate>())
            return QString::fromStdString(core::writeDecimal(v.value<engine::Rate>().units(), 6, { '.', false, 4, 4 }));
        return v.toString().trimmed();
    }

    // Handles "worker payroll". It optionally converts the net wage to a daily wage, computes the
    // worker's payroll for the month, optionally writes a PDF, and then prints the computed record
    // column by column.
    int payroll(const QStringList& args)
    {
        Options o(args,
            { QStringLiteral("db"), QStringLiteral("unit"), QStringLiteral("pkayno"), QStringLiteral("year"), QStringLiteral("month"),
                QStringLiteral("pdf"), QStringLiteral("preparer") },
            { QStringLiteral("net-to-gross"), QStringLiteral("yes") });
        o.require(QStringLiteral("db"));
        const int bkod = o.require(QStringLiteral("unit")) ? o.integer(QStringLiteral("unit"), 1, 32767, 0, QStringLiteral("birim kodu")) : 0;
        const int pkayno = o.require(QStringLiteral("pkayno")) ? o.integer(QStringLiteral("pkayno"), 1, 32767, 0, QStringLiteral("PKAYNO")) : 0;
        QString year;
        int month = 0;
        workingMonth(o, year, month);
        const QString pdf = o.value(QStringLiteral("pdf"));
        if (!o.ok())
            return usageError(kCommand, o.error());
        // Output paths are checked before the database is opened.
        if (const int refused = guardOutputs(kCommand, o, { pdf }))
            return refused;
        const bool yes = o.has(QStringLiteral("yes"));
        const std::optional<services::Workspace> workspace = openWorkspace(o.value(QStringLiteral("db")), true);
        if (!workspace)
            return Failed;
        const services::Workspace& d = *workspace;
        services::Session& session = d.session();
        services::WorkerPayrollView view(d, year, month);
        const services::WorkerKey key { pkayno, bkod };

        // "Brütnet": the daily wage from the net contract wage, written only when confirmed.
        if (o.has(QStringLiteral("net-to-gross"))) {
            // Each outcome is handled in turn. An error gives Failed and a refusal gives Refused.
            // Without --yes, the current and proposed wages are shown and the command refuses.
            // With --yes, the new wage is written, and compute below sees it.
            const services::WorkerPayrollView::NetToGrossOffer offer = view.netToGross(key);
            if (!offer.error.isEmpty()) {
                err(offer.error);
                return Failed;
            }
            if (!offer.refusal.isEmpty()) {
                err(offer.refusal);
                return Refused;
            }
            if (!yes) {
                err(QStringLiteral("YEVMIYE\t%1 -> %2\n%3\n(Onaylamak için --yes)")
                        .arg(money(offer.current), money(offer.yevmiye), services::WorkerPayrollView::kAskDailyWage));
                return Refused;
            }
            if (const QString error = view.setDailyWage(session, key, offer.yevmiye); !error.isEmpty()) {
                err(error);
                return Failed;
            }
        }

        const services::SingleWorker s = view.compute(key);
        if (!s.error.isEmpty()) {
            err(s.error);
            // Refused is returned only when the computed inputs exist and report themselves as
            // refused.
            return s.inputs && s.inputs->refused() ? Refused : Failed;
        }
        if (!s.worker) {
            err(QStringLiteral("DİKKAT! %1 sicil numaralı personelin %2 kodlu birimde bordro bilgisi yok.").arg(pkayno).arg(bkod));
            return Refused;
        }
        // Rate warnings are printed to err but do not stop the command.
        for (engine::Warning w : s.inputs->rateWarnings())
            err(QString::fromUtf8(engine::warningText(w)));
        if (!pdf.isEmpty()) {
            QString error;
            reports::SingleWorkerPrint p
                = reports::singleWorkerPrint(d, *s.inputs, pkayno, bkod, o.value(QStringLiteral("preparer")), {}, &error);
            // A failure at any step leaves error set. A null layout with no error is given its own
            // message, so the PDF step always either writes the file or fails the command.
            std::unique_ptr<reports::Report> report = error.isEmpty() ? reports::layoutPrint(p.form, std::move(p.print)) : nullptr;
            if (error.isEmpty() && report)
                error = reports::writeReportFiles(*report, pdf);
            else if (error.isEmpty())
                error = QStringLiteral("DİKKAT! Bordro çıktısı hazırlanamadı.");
            if (!error.isEmpty()) {
                err(error);
                return Failed;
            }
        }
        out(QStringLiteral("POZISYON\t%1").arg(s.position));
        // The position comes first, followed by one tab-separated line per column of the payroll
        // record. Each value is formatted by cellText.
        for (const auto& [column, value] : services::payrollRecord(*s.inputs, *s.worker, s.line))
            out(QStringLiteral("%1\t%2").arg(QString(column), cellText(value)));
        if (!pdf.isEmpty())
            out(QStringLiteral("PDF\t%1").arg(pdf));
        return Ok;
    }

} // namespace

// Receives args still starting with the command word, so value(1) is the verb. Each handler gets
// the list starting at the verb.
int runWorkerDetail(const QStringList& args)
{
    const QString verb = args.value(1);
    const QStringList rest = args.mid(1);
    if (verb == QLatin1String("children"))
        return children(rest);
    if (verb == QLatin1String("garnishment"))
        return garnishment(rest);
    if (verb == QLatin1String("payroll"))
        return payroll(rest);
    return usageError(kCommand, verb.isEmpty() ? QStringLiteral("worker: işlem eksik") : QStringLiteral("worker %1: bilinmeyen işlem").arg(verb));
}

} // namespace cli
