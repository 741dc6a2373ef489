/*
 * Builds the military-service debt form, and the command-line printout that computes it.
 * militaryDebtPrintout parses and checks the --days, --date and --daily text and fills a
 * MilitaryDebtRequest. computeMilitaryDebt works out the figures, which go to
 * makeMilitaryDebtForm. The form shows the figures from militaryDebtLines in its page header. When
 * a plan is given, it also lists the instalments as detail rows with a summary, but the printout
 * never passes a plan.
 */
#include "reports/personnel/military_debt_form.h"

#include "core/decimal_text.h"
#include "core/period.h"
#include "reports/registry.h"
#include "services/shell/session_settings.h"

namespace reports {

namespace {
    QString date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
    // The rate is written as money text with a leading percent sign.
    QString rate(core::Money m) { return QStringLiteral("%") + QString::fromStdString(core::writeMoney(m)); }
} // namespace

std::vector<MilitaryDebtLine> militaryDebtLines(const services::MilitaryDebtFigures& f)
{
    // Eleven caption/value pairs in print order. makeMilitaryDebtForm sizes its header by their
    // count and finds the debt line by its caption, so changes here must match there.
    return { { QStringLiteral("Adı Soyadı"), f.name }, { QStringLiteral("Sosyal Güvenlik No"), f.ssn },
        { QStringLiteral("Askerlik Başlangıç Tarihi"), date(f.from) }, { QStringLiteral("Askerlik Bitiş Tarihi"), date(f.to) },
        { QStringLiteral("Başvuru Tarihi"), date(f.applied) }, { QStringLiteral("Gün Sayısı"), QString::number(f.days) },
        { QStringLiteral("Günlük Kazanç Alt Sınırı"), moneyText(f.floor) },
        { QStringLiteral("Günlük Kazanç Üst Sınırı"), moneyText(f.ceiling) },
        { QStringLiteral("Günlük Kazanç"), moneyText(f.daily) }, { QStringLiteral("Borçlanma Oranı"), rate(f.rate) },
        { QStringLiteral("Borçlanma Tutarı"), moneyText(f.debt) } };
}

std::unique_ptr<Report> makeMilitaryDebtForm(const services::MilitaryDebtFigures& f,
    const std::optional<engine::InstalmentPlan>& plan, const QString& institution, const QDate& printed)
{
    auto report = std::make_unique<Report>(QStringLiteral("ASKERLİK BORÇLANMASI"), QPageLayout::Portrait);
    report->marginMm = 15;
    report->fontPoints = { 10, 10, 9, 14, 8 };
    const double w = report->contentWidth();
    // NO, AY, TUTAR and KALAN hold ready-made texts, which the detail band copies into its labels
    // unchanged.
    RowSet rows(QStringList { QStringLiteral("NO"), QStringLiteral("AY"), QStringLiteral("TUTAR"), QStringLiteral("KALAN") });
    if (plan) {
        int n = 0;
        for (const engine::Instalment& m : plan->months) {
            // If core::Period::of rejects the year and month, the month cell is left empty and
            // printing goes on.
            const auto period = core::Period::of(m.year, m.month);
            rows.append({ ++n, period ? QString::fromStdString(period->name()) : QString(), moneyText(m.amount), moneyText(m.remaining) });
        }
    } else {
        // Without a plan, one row numbered 0 still goes in. No detail band is declared in that
        // case, so the page carries the header figures alone.
        rows.append({ 0, QString(), QString(), QString() }); // the page of the figures alone
    }
    report->setRows(rows);

    const auto lines = militaryDebtLines(f);
    const double line = 7.0;
    // The header grows with the line count: 32 + 7 × 11 + 4 = 113 mm, while the lines themselves
    // run from 28 to 105.
    Band& head = report->band(BandKind::PageHeader, 32 + line * double(lines.size()) + 4);
    head.add({ 0, 0, w, 7 }, institution, align::Center, Font::Bold);
    head.add({ 0, 9, w, 9 }, QStringLiteral("ASKERLİK BORÇLANMASI"), align::Center, Font::Title);
    head.add({ w - 50, 20, 50, 6 }, date(printed), align::Right);
    double y = 28;
    for (const MilitaryDebtLine& l : lines) {
        // The debt amount is picked out for bold by comparing caption text.
        const bool bold = l.caption == QStringLiteral("Borçlanma Tutarı");
        head.add({ 0, y, 80, line }, l.caption, align::Left, bold ? Font::Bold : Font::Body);
        head.add({ 80, y, 5, line }, QStringLiteral(":"), align::Center);
        head.add({ 85, y, 60, line }, l.value, align::Right, bold ? Font::Bold : Font::Body);
        y += line;
    }
    if (plan) {
        // The column header, detail and summary bands exist only with a plan. Their columns start
        // at 0, 20, 75 and 120 and end at 160, where the rule under them ends.
        Band& columns = report->band(BandKind::ColumnHeader, 9);
        columns.add({ 0, 1, 15, 7 }, QStringLiteral("Taksit"), align::Right, Font::Bold);
        columns.add({ 20, 1, 50, 7 }, QStringLiteral("Ay"), align::Left, Font::Bold);
        columns.add({ 75, 1, 40, 7 }, QStringLiteral("Tutar"), align::Right, Font::Bold);
        columns.add({ 120, 1, 40, 7 }, QStringLiteral("Kalan"), align::Right, Font::Bold);
        columns.line(0, 8.5, 160, 8.5);
        Band& detail = report->band(BandKind::Detail, 6);
        Label& no = detail.add({ 0, 0, 15, 6 }, {}, align::Right);
        Label& month = detail.add({ 20, 0, 50, 6 });
        Label& amount = detail.add({ 75, 0, 40, 6 }, {}, align::Right);
        Label& left = detail.add({ 120, 0, 40, 6 }, {}, align::Right);
        // The lambda holds references to labels owned by the detail band. It rewrites their text
        // from each row before that row prints.
        detail.beforePrint = [&no, &month, &amount, &left](const Context& c) {
            no.text = c.row->text(QStringLiteral("NO"));
            month.text = c.row->text(QStringLiteral("AY"));
            amount.text = c.row->text(QStringLiteral("TUTAR"));
            left.text = c.row->text(QStringLiteral("KALAN"));
        };
        Band& summary = report->band(BandKind::Summary, 10);
        summary.line(0, 1, 160, 1);
        // The amount column of the summary shows the whole debt f.debt, not a sum of the
        // instalment rows.
        summary.add({ 20, 2, 50, 7 }, QStringLiteral("Aylık kesinti %1").arg(moneyText(plan->monthly)), align::Left, Font::Bold);
        summary.add({ 75, 2, 40, 7 }, moneyText(f.debt), align::Right, Font::Bold);
    }
    return report;
}

std::unique_ptr<Report> militaryDebtPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::MilitaryDebtRequest request;
    request.pkayno = r.pkayno;
    // --days is optional, but when given it must be a whole number of at least 1. "0", "-3" or
    // "2a" each end in a usage failure and no report.
    if (!r.days.isEmpty()) {
        bool ok = false;
        request.days = r.days.toInt(&ok);
        if (!ok || request.days < 1) {
            failure.message = QStringLiteral("--days %1: gün sayısı 1 ya da daha büyük bir tam sayı olmalı").arg(r.days);
            failure.usage = true;
            return nullptr;
        }
    }
    // --from and --to are read as dd.MM.yyyy and passed on as they come out.
    request.from = QDate::fromString(r.from, QStringLiteral("dd.MM.yyyy"));
    request.to = QDate::fromString(r.to, QStringLiteral("dd.MM.yyyy"));
    // An empty --date means today; a given one that does not parse as dd.MM.yyyy is a usage
    // failure.
    request.applied = r.date.isEmpty() ? QDate::currentDate() : QDate::fromString(r.date, QStringLiteral("dd.MM.yyyy"));
    if (!request.applied.isValid()) {
        failure.message = QStringLiteral("--date %1: tarih GG.AA.YYYY olmalı").arg(r.date);
        failure.usage = true;
        return nullptr;
    }
    if (!r.daily.isEmpty()) {
        // --daily accepts Turkish or dot decimals with at most two places and must be above zero.
        // Without it, request.daily keeps the request's own default.
        const auto daily = core::readMoney(r.daily.toStdString(), { core::DecimalForm::TurkishOrDot, 2 });
        if (!daily || *daily <= core::Money {}) {
            failure.message = QStringLiteral("--daily %1: tutar (en çok iki ondalık) olmalı").arg(r.daily);
            failure.usage = true;
            return nullptr;
        }
        request.daily = *daily;
    }
    services::Workspace workspace(r.database);
    const services::MilitaryDebtOutcome o = services::computeMilitaryDebt(workspace, request);
    // When the error is ok, the failure is a refusal of the figures: the refusal text is shown and
    // `refused` is set. Otherwise the error's text is reported.
    if (!o.ok()) {
        failure.message = o.error.ok() ? o.refusal : o.error.text();
        failure.refused = o.error.ok();
        return nullptr;
    }
    services::Session session;
    // The institution name comes from the session only when TANIMOKU returns no message. Otherwise
    // the header's first line is empty, but the form still prints.
    const QString kurum = services::TANIMOKU(r.database, session).isEmpty() ? session.kurum : QString();
    // No plan is passed, so this printout always gives the figures page, dated today.
    return makeMilitaryDebtForm(o.figures, std::nullopt, kurum, QDate::currentDate());
}

} // namespace reports
