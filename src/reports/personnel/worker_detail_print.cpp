/*
 * Lays out the worker detail printout and builds it for the command line. workerDetailPrintout
 * reads the session settings, loads a WorkerOverview and hands it to makeWorkerDetailReport. The
 * report has a page header and a group header with the identity, the unit records and the
 * months-table captions. Below come one detail row per stored month, a totals footer, and a
 * summary with a bar chart, the leave balance, garnishments, service debts and children. Only the
 * months become report rows; everything else is fixed labels whose positions are computed from the
 * list sizes.
 */
#include "reports/personnel/worker_detail_print.h"

#include "reports/registry.h"
#include "services/shell/session_settings.h"

#include <QPainter>
#include <algorithm>
#include <memory>

namespace reports {

namespace {

    QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

    // Height in millimetres of every table line, used both to place labels and to size the bands
    // that hold them.
    constexpr double kRow = 4.5;
    constexpr double kChartHeight = 50;
    const QColor kGrossColour(90, 120, 170);
    const QColor kNetColour(170, 190, 120);

    // Columns of the months table: caption, width (mm), alignment.
    struct Column {
        const char* caption;
        double width;
        int alignment;
    };
    // The widths add up to 188 mm. cells lays the columns side by side from x 0, so captions,
    // month rows and totals share the same positions.
    constexpr Column kMonthColumns[] = { { "YIL", 14, align::Center }, { "AY", 10, align::Center }, { "TÜR", 28, align::Left },
        { "BRÜT (GELTOP)", 34, align::Right }, { "KESİNTİ (KESTOP)", 34, align::Right }, { "NET", 34, align::Right },
        { "İŞVEREN MALİYETİ", 34, align::Right } };

    // Adds one framed label per column at height y and returns pointers to them. texts.value gives
    // an empty string past the list's end, which is how the detail row gets blank labels to fill
    // later.
    std::vector<Label*> cells(Band& b, double y, const QStringList& texts, Font font)
    {
        std::vector<Label*> labels;
        double x = 0;
        for (size_t i = 0; i < std::size(kMonthColumns); ++i) {
            Label& l = b.add({ x, y, kMonthColumns[i].width, kRow }, texts.value(static_cast<qsizetype>(i)), kMonthColumns[i].alignment, font);
            l.frame = true;
            labels.push_back(&l);
            x += kMonthColumns[i].width;
        }
        return labels;
    }

    // The months' net and gross as bars, one pair a month, scaled to the largest gross.
    void drawChart(QPainter& p, const std::vector<services::OverviewMonth>& months, double width, double height)
    {
        struct Bar {
            QString label;
            core::Money gross, net;
        };
        std::vector<Bar> bars;
        for (const services::OverviewMonth& m : months) {
            // Rows share a bar when they have the same month and two-digit year; for example month
            // 3 of year "2024" gives "03/24". Only the last bar is compared, so rows of one month
            // merge into one bar only when they are adjacent in the list.
            const QString label = QStringLiteral("%1/%2").arg(m.month, 2, 10, QLatin1Char('0')).arg(m.year.right(2));
            if (bars.empty() || bars.back().label != label)
                bars.push_back({ label, {}, {} });
            bars.back().gross += m.geltop;
            bars.back().net += m.net;
        }
        core::Money top;
        // The scale's top is the largest gross or net value of any bar, so a net above its gross
        // still fits.
        for (const Bar& b : bars)
            top = std::max({ top, b.gross, b.net });
        const double base = height - 5;
        p.setPen(QPen(Qt::black, 0.2));
        p.drawLine(QPointF(0, base), QPointF(width, base));
        // With no bars, or nothing above zero, only the base line is drawn. This also keeps the
        // later division by top.units() away from zero.
        if (bars.empty() || top <= core::Money {})
            return;
        const double slot = width / static_cast<double>(bars.size());
        // Each month gets an equal slot. The gross bar sits left of the slot's centre and the net
        // bar right of it, each at most 6 mm wide or 40% of the slot.
        const double barWidth = std::min(6.0, slot * 0.4);
        QFont font = p.font();
        // The painter's unit is the millimetre, so the size is undone from the device's scale: 5 points on paper.
        const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
        // At 72 dpi this sets 5 × 25.4 / 72 ≈ 1.76 as the point size; without a device, 72 dpi is
        // assumed.
        font.setPointSizeF(5.0 * 25.4 / dpi);
        p.setFont(font);
        const auto heightOf = [&](core::Money m) {
            // Heights are proportional to top: with a top of 10000,00, a gross of 5000,00 reaches
            // half of base − 2. Negative amounts clamp to zero height.
            return std::max(0.0, (base - 2) * static_cast<double>(m.units()) / static_cast<double>(top.units()));
        };
        for (size_t i = 0; i < bars.size(); ++i) {
            const double x = slot * static_cast<double>(i) + slot / 2;
            const double g = heightOf(bars[i].gross);
            const double n = heightOf(bars[i].net);
            p.fillRect(QRectF(x - barWidth, base - g, barWidth, g), kGrossColour);
            p.fillRect(QRectF(x, base - n, barWidth, n), kNetColour);
            p.setPen(QPen(Qt::black, 0.1));
            p.drawText(QRectF(x - slot / 2, base + 0.5, slot, 4), Qt::AlignHCenter | Qt::AlignTop, bars[i].label);
        }
    }

} // namespace

std::unique_ptr<Report> makeWorkerDetailReport(const services::WorkerOverview& o, const QString& kurum, const QDate& today)
{
    auto report = std::make_unique<Report>(QStringLiteral("PERSONEL DETAY"), QPageLayout::Portrait);
    report->fontPoints = { 7.5, 7.5, 6.5, 12.0, 6.0 };
    const double w = report->contentWidth();

    // One row a month and kind; without months one row that says so.
    RowSet rows(QStringList { QStringLiteral("I") });
    const size_t count = std::max<size_t>(o.months.size(), 1);
    for (size_t i = 0; i < count; ++i)
        rows.append({ QVariant(static_cast<int>(i)) });
    report->setRows(std::move(rows));
    // A constant key puts every row in one group, so the group header and the totals footer each
    // stand once, around all the months.
    report->groupKey = [](const Record&) { return QVariant(1); };

    Band& page = report->band(BandKind::PageHeader, 14);
    page.add({ 0, 0, w, 6 }, kurum, align::Center, Font::Bold);
    page.add({ 0, 6, w, 7 }, QStringLiteral("PERSONEL DETAY"), align::Center, Font::Title);
    page.add({ w - 30, 0, 30, 5 }, dateText(today), align::Right, Font::Small);
    page.line(0, 13.5, w, 13.5);

    // The identity, the unit rows and the months table's captions, once.
    const db::WorkerIdentity& id = o.identity;
    const std::pair<QString, QString> identity[] = {
        { QStringLiteral("Kayıt No"), QString::number(id.pkayno) },
        { QStringLiteral("T.C. Kimlik No"), id.tckno },
        { QStringLiteral("Adı Soyadı"), o.name() },
        { QStringLiteral("Baba Adı"), id.baba },
        { QStringLiteral("Doğum Yeri / Tarihi"), id.dyer + QStringLiteral(" / ") + dateText(id.dtar) },
        { QStringLiteral("Sigorta Sicil No"), id.ssn },
        { QStringLiteral("İşe Giriş Tarihi"), dateText(id.igtar) },
        { QStringLiteral("İşten Çıkış Tarihi"), dateText(id.ictar) },
    };
    // The identity takes four lines of 5 mm from y 6, two pairs per line, so the unit block starts
    // at 30. With two units, monthsTop is 30 + 6 + 9 + 6 = 51 and the header band is 51 + 6 + 4.5
    // = 61.5 mm high.
    const double unitsTop = 4 * 5.0 + 10;
    const double monthsTop = unitsTop + 6 + kRow * static_cast<double>(std::max<size_t>(o.units.size(), 1)) + 6;
    Band& head = report->band(BandKind::GroupHeader, monthsTop + 6 + kRow);
    head.add({ 0, 1, w, 5 }, QStringLiteral("KİMLİK"), align::Left, Font::Bold);
    // Pair i goes to half i % 2 of the width and to line i / 2.
    for (size_t i = 0; i < std::size(identity); ++i) {
        const double x = static_cast<double>(i % 2) * (w / 2);
        const double y = 6 + 5.0 * static_cast<double>(i / 2);
        head.add({ x, y, 32, 5 }, identity[i].first, align::Left, Font::Caption);
        head.add({ x + 32, y, w / 2 - 32, 5 }, identity[i].second);
    }
    head.add({ 0, unitsTop, w, 5 }, QStringLiteral("BİRİM KAYITLARI"), align::Left, Font::Bold);
    // These are the left edges of the six unit columns. Each column runs to the next edge, and the
    // last one runs to w. Only column 4 (YEVMİYE) is right-aligned; the leading spaces on the last
    // column's text keep it apart from that amount.
    const double unitCols[] = { 0, 14, 74, 94, 150, 172 };
    const QStringList unitCaptions { QStringLiteral("BKOD"), QStringLiteral("BİRİM"), QStringLiteral("PERSONEL KODU"),
        QStringLiteral("POZİSYON"), QStringLiteral("YEVMİYE"), QStringLiteral("   KIDEM / DURUM") };
    for (int c = 0; c < unitCaptions.size(); ++c)
        head.add({ unitCols[c], unitsTop + 5, (c + 1 < unitCaptions.size() ? unitCols[c + 1] : w) - unitCols[c], kRow }, unitCaptions[c],
            c == 4 ? align::Right : align::Left, Font::Caption);
    double y = unitsTop + 5 + kRow;
    if (o.units.empty())
        head.add({ 0, y, w, kRow }, QStringLiteral("Birim kaydı yok"));
    // An mdur of "E" prints as Aktif, and any other value as Pasif.
    for (const db::WorkerUnitRow& u : o.units) {
        const QStringList texts { QString::number(u.bkod), u.birim, u.pkod, u.pozisyon, moneyText(u.yevmiye),
            QStringLiteral("   ") + numberText(u.kidem) + QStringLiteral(" yıl / ") + (u.mdur == QLatin1String("E") ? QStringLiteral("Aktif") : QStringLiteral("Pasif")) };
        for (int c = 0; c < texts.size(); ++c)
            head.add({ unitCols[c], y, (c + 1 < texts.size() ? unitCols[c + 1] : w) - unitCols[c], kRow }, texts[c],
                c == 4 ? align::Right : align::Left);
        y += kRow;
    }
    head.add({ 0, monthsTop, w, 5 }, QStringLiteral("BORDROLAR (SON %1 AY)").arg(services::kOverviewMonths), align::Left, Font::Bold);
    QStringList captions;
    for (const Column& c : kMonthColumns)
        captions << QString::fromUtf8(c.caption);
    cells(head, monthsTop + 6, captions, Font::Caption);

    Band& detail = report->band(BandKind::Detail, kRow);
    const std::vector<Label*> line = cells(detail, 0, {}, Font::Body);
    // The months are copied into shared storage because the detail and summary callbacks run at
    // print time, when the overview reference may no longer be valid. Both lambdas share this one
    // copy.
    const auto months = std::make_shared<std::vector<services::OverviewMonth>>(o.months);
    // `line` points at labels owned by the detail band. Each row rewrites their text from the
    // month at its index I.
    detail.beforePrint = [line, months](const Context& c) {
        const size_t i = static_cast<size_t>(c.row->value(QStringLiteral("I")).toInt());
        QStringList texts;
        if (months->empty())
            texts << QString() << QString() << QStringLiteral("Kayıtlı bordro yok");
        else {
            const services::OverviewMonth& m = months->at(i);
            texts << m.year << QString::number(m.month) << services::payrollKindName(m.kind) << moneyText(m.geltop) << moneyText(m.kestop)
                  << moneyText(m.net) << moneyText(m.employerCost);
        }
        for (size_t k = 0; k < line.size(); ++k)
            line[k]->text = texts.value(static_cast<qsizetype>(k));
    };

    // The footer shows o.totals() in the months columns, with TOPLAM under TÜR.
    const services::OverviewMonth t = o.totals();
    Band& foot = report->band(BandKind::GroupFooter, kRow + 2);
    cells(foot, 0, { QString(), QString(), QStringLiteral("TOPLAM"), moneyText(t.geltop), moneyText(t.kestop), moneyText(t.net), moneyText(t.employerCost) },
        Font::Bold);

    // The chart and the rest: leave, garnishments, service debts, children.
    const double itemsTop = kChartHeight + 20;
    // Each list block takes a 6 mm title, one line per item (at least one, for the "Açık kayıt
    // yok" line), a totals line and a 3 mm gap. With two garnishments that is 6 + 9 + 4.5 + 3 =
    // 22.5 mm, so the service debts start at 84 + 22.5 = 106.5.
    const auto itemHeight = [](size_t n) { return 6 + kRow * static_cast<double>(std::max<size_t>(n, 1)) + kRow + 3; };
    const double debtsTop = itemsTop + 14;
    const double serviceTop = debtsTop + itemHeight(o.garnishments.size());
    const double childrenTop = serviceTop + itemHeight(o.serviceDebts.size());
    // The band's height ends 4 mm after the last children line, so every label placed below fits
    // inside it.
    Band& summary = report->band(BandKind::Summary, childrenTop + 6 + kRow * static_cast<double>(std::max<size_t>(o.children.size(), 1)) + 4);
    summary.add({ 0, 2, w, 5 }, QStringLiteral("AYLARA GÖRE BRÜT VE NET"), align::Left, Font::Bold);
    summary.add({ w - 66, 2, 31, 5 }, QStringLiteral("Brüt"), align::Left, Font::Small);
    summary.add({ w - 31, 2, 31, 5 }, QStringLiteral("Net"), align::Left, Font::Small);
    // The legend swatches and the chart are painted, not labels. The 8 mm shift puts the chart's
    // base line at 8 + 45 = 53 mm, with the month labels ending by 57.5, above the leave block at
    // 70.
    summary.paint = [months, w](QPainter& p) {
        p.fillRect(QRectF(w - 70, 3.5, 2.5, 2.5), kGrossColour);
        p.fillRect(QRectF(w - 35, 3.5, 2.5, 2.5), kNetColour);
        p.translate(0, 8);
        drawChart(p, *months, w, kChartHeight);
    };
    // Four leave figures side by side, 48 mm apart, each a 28 mm caption and a 16 mm day count;
    // the remaining days come from leave.remaining().
    summary.add({ 0, itemsTop, w, 5 }, QStringLiteral("İZİN (%1)").arg(o.leaveYear), align::Left, Font::Bold);
    const std::pair<QString, double> leave[] = { { QStringLiteral("Devreden"), o.leave.carried },
        { QStringLiteral("Yıl İzni"), o.leave.entitled }, { QStringLiteral("Kullanılan"), o.leave.used },
        { QStringLiteral("Kalan İzin Günü"), o.leave.remaining() } };
    for (size_t i = 0; i < std::size(leave); ++i) {
        summary.add({ 48.0 * static_cast<double>(i), itemsTop + 6, 28, kRow }, leave[i].first, align::Left, Font::Caption);
        summary.add({ 48.0 * static_cast<double>(i) + 28, itemsTop + 6, 16, kRow }, services::daysText(leave[i].second), align::Right);
    }

    // A shared layout for the garnishment and service-debt blocks. Each item shows its number,
    // start date, trimmed description, amount and monthly deduction. The totals line follows right
    // after the last item, or after the empty-list line.
    const auto items = [&](double top, const QString& title, const std::vector<db::InstalmentItem>& list, const services::InstalmentTotals& totals) {
        summary.add({ 0, top, w, 5 }, title, align::Left, Font::Bold);
        double iy = top + 6;
        if (list.empty())
            summary.add({ 0, iy, w, kRow }, QStringLiteral("Açık kayıt yok"));
        for (const db::InstalmentItem& item : list) {
            summary.add({ 0, iy, 12, kRow }, QString::number(item.harno));
            summary.add({ 12, iy, 22, kRow }, dateText(item.bastar));
            summary.add({ 34, iy, 90, kRow }, item.acik.trimmed());
            summary.add({ 124, iy, 35, kRow }, moneyText(item.tutar), align::Right);
            summary.add({ 159, iy, w - 159, kRow }, moneyText(item.kestut) + QStringLiteral(" / ay"), align::Right);
            iy += kRow;
        }
        summary.add({ 0, iy, w, kRow },
            QStringLiteral("Toplam: %1   Ödenen: %2   Kalan: %3").arg(moneyText(totals.total), moneyText(totals.paid), moneyText(totals.remaining())),
            align::Right, Font::Bold);
    };
    items(debtsTop, QStringLiteral("AÇIK İCRALAR"), o.garnishments, o.garnishmentTotals);
    items(serviceTop, QStringLiteral("HİZMET BORÇLARI"), o.serviceDebts, o.serviceDebtTotals);

    summary.add({ 0, childrenTop, w, 5 }, QStringLiteral("ÇOCUKLAR"), align::Left, Font::Bold);
    double cy = childrenTop + 6;
    if (o.children.empty())
        summary.add({ 0, cy, w, kRow }, QStringLiteral("Çocuk kaydı yok"));
    for (const services::OverviewChild& c : o.children) {
        summary.add({ 0, cy, 80, kRow }, c.name);
        summary.add({ 80, cy, 25, kRow }, dateText(c.birth));
        summary.add({ 105, cy, 25, kRow }, QStringLiteral("%1 yaş").arg(c.age));
        // A gender of "K" prints Kız and "E" prints Erkek; anything else prints nothing.
        summary.add({ 130, cy, 20, kRow }, c.gender == QLatin1String("K") ? QStringLiteral("Kız") : c.gender == QLatin1String("E") ? QStringLiteral("Erkek") : QString());
        cy += kRow;
    }

    Band& pageFoot = report->band(BandKind::PageFooter, 5);
    Label& number = pageFoot.add({ w - 30, 0, 30, 5 }, {}, align::Right, Font::Small);
    // The page number is refilled from the print context before each page footer prints.
    pageFoot.beforePrint = [&number](const Context& c) { number.text = QStringLiteral("Sayfa %1").arg(c.page); };
    return report;
}

std::unique_ptr<Report> workerDetailPrintout(const PrintRequest& r, PrintFailure& failure)
{
    services::Session session;
    // A non-empty message from TANIMOKU becomes the failure and stops the printout before anything
    // is loaded.
    failure.message = services::TANIMOKU(r.database, session);
    if (!failure.message.isEmpty())
        return nullptr;
    // The leave balance of the year asked for, else of the working year.
    const QString year = r.selection.year.isEmpty() ? session.calyil : r.selection.year;
    const QDate today = QDate::currentDate();
    const services::WorkerOverview o = services::workerOverview(r.database, r.pkayno, services::kOverviewMonths, year.toInt(), today);
    // A load error is a plain failure. A worker that is not found is a refusal, with its own
    // message and `refused` set.
    if (!o.error.isEmpty()) {
        failure.message = o.error;
        return nullptr;
    }
    if (!o.found) {
        failure.message = services::workerNotFound(r.pkayno);
        failure.refused = true;
        return nullptr;
    }
    return makeWorkerDetailReport(o, session.kurum, today);
}

} // namespace reports
