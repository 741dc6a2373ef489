/*
 * Lays out banded reports on A4 pages and paints them. A Report keeps bands of several kinds, each
 * holding labels and lines in millimetres measured from the band's top. paint walks the rows, from
 * the in-memory set or chunk by chunk through a callback, and emits group footers and headers when
 * the group key changes. It starts a new page whenever the next band would run into the page
 * footers. The private Painter turns millimetres into device units and shrinks or narrows text
 * that overflows its box. The file also formats money and numbers for print.
 */
#include "reports/report.h"

#include "core/decimal_text.h"
#include "services/progress.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

namespace reports {

namespace {

    const QLocale& turkish()
    {
        // The locale is built once. With group separators off, a value prints as "1234,5", not
        // "1.234,5".
        static const QLocale l = [] {
            QLocale t(QLocale::Turkish, QLocale::Turkey);
            t.setNumberOptions(QLocale::OmitGroupSeparator);
            return t;
        }();
        return l;
    }

    // Nothing smaller is legible on paper: no role and no shrunk amount goes below it.
    constexpr double kSmallestPoints = 6.0;

    // Condensed DejaVu carries the Turkish letters and lets a 19-column payroll fit an A4 landscape line.
    QFont roleFont(Font role, double points)
    {
        QFont f(QStringLiteral("DejaVu Sans Condensed"));
        f.setStyleHint(QFont::SansSerif);
        // Any requested size below the legible floor is raised to it, e.g. 5 pt becomes 6 pt.
        f.setPointSizeF(std::max(points, kSmallestPoints));
        // The Bold and Title roles are bold; every other role is regular.
        f.setBold(role == Font::Bold || role == Font::Title);
        f.setKerning(false);
        return f;
    }

    // Draws bands in device units; keeps the painter's font and metrics per role.
    class Painter {
    public:
        // m_scale is device units per millimetre: a device with 1200 dpi logical resolution gives
        // 1200 / 25.4, about 47.24. Fonts and metrics are indexed by the Font value cast to an
        // index, so the five roles must map to 0 to 4 in the order of `points`.
        Painter(QPainter& p, const QPaintDevice& device, const std::array<double, 5>& points, double marginMm)
            : m_p(p)
            , m_scale(device.logicalDpiX() / 25.4)
            , m_margin(marginMm)
        {
            for (size_t i = 0; i < m_fonts.size(); ++i) {
                m_fonts[i] = roleFont(static_cast<Font>(i), points[i]);
                // The metrics are taken against the target device, so measured widths come out in
                // the same units as the scaled boxes.
                m_metrics.emplace_back(m_fonts[i], &device);
            }
            m_solid = QPen(Qt::black);
            // The rule lines are 0.15 mm wide at any resolution.
            m_solid.setWidthF(0.15 * m_scale);
            m_p.setPen(m_solid);
            m_dashed = m_solid;
            m_dashed.setStyle(Qt::DashLine);
            m_device = &device;
        }

        void draw(const Band& band, double top)
        {
            // All band coordinates are millimetres from the band's top-left. The margin is added
            // to both axes before scaling.
            const double y0 = m_margin + top;
            for (const Line& l : band.lines()) {
                // The dashed pen is set only for its own line and the solid pen comes back right
                // after. Label frames drawn later therefore stay solid.
                if (l.dashed)
                    m_p.setPen(m_dashed);
                m_p.drawLine(QPointF((m_margin + l.from.x()) * m_scale, (y0 + l.from.y()) * m_scale),
                    QPointF((m_margin + l.to.x()) * m_scale, (y0 + l.to.y()) * m_scale));
                if (l.dashed)
                    m_p.setPen(m_solid);
            }
            for (const Label& label : band.labels())
                if (label.visible)
                    drawLabel(label, y0);
            // The band's own paint callback receives a painter already moved to the band's corner
            // and scaled to millimetres. save and restore keep that transform from leaking into
            // later bands.
            if (band.paint) {
                m_p.save();
                m_p.translate(m_margin * m_scale, y0 * m_scale);
                m_p.scale(m_scale, m_scale);
                band.paint(m_p);
                m_p.restore();
            }
        }

    private:
        void drawLabel(const Label& label, double y0)
        {
            const QRectF r((m_margin + label.box.x()) * m_scale, (y0 + label.box.y()) * m_scale,
                label.box.width() * m_scale, label.box.height() * m_scale);
            if (label.frame)
                m_p.drawRect(r);
            if (label.text.isEmpty())
                return;
            const auto role = static_cast<size_t>(label.font);
            // The pointer into m_metrics stays valid because the vector is filled once in the
            // constructor and never grows afterwards.
            const QFontMetricsF* fm = &m_metrics[role];
            // The padding is 0.4 mm on each side, and room is what remains of the box between the
            // pads.
            const double pad = 0.4 * m_scale;
            const double room = r.width() - 2 * pad;
            double width = fm->horizontalAdvance(label.text);
            // A box no wider than its padding has no positive room, so its text is drawn at full
            // size with no attempt to shrink it.
            if (width > room && room > 0) {
                // Large amounts shrink into their cell instead of running into the next one; below the
                // smallest size the letters get narrower instead of smaller.
                QFont small = m_fonts[role];
                // The new size is the old size times room / width, but not below the smaller of
                // the old size and 6 pt. For example, 8 pt text measuring 120 units in a 90-unit
                // room becomes 6 pt. If the room were only 60 units, the ratio would give 4 pt,
                // which is clamped up to 6.
                small.setPointSizeF(std::max(small.pointSizeF() * room / width, std::min(small.pointSizeF(), kSmallestPoints)));
                const QFontMetricsF sfm(small, m_device);
                width = sfm.horizontalAdvance(label.text);
                m_p.setFont(small);
                // The painter now holds the shrunk font, so the cached role is cleared. The next
                // label of normal width then sets its role font again.
                m_current = -1;
                // Text still too wide after shrinking is squeezed horizontally by room / width,
                // limited to the range 0.55 to 1. Text that would need more squeezing than 0.55
                // stays wider than its room.
                place(label, r, width, pad, sfm.ascent(), sfm.descent(), std::max(0.55, std::min(1.0, room / width)));
                return;
            }
            // The painter's font is changed only when the role differs from that of the label
            // drawn before.
            if (m_current != static_cast<int>(role)) {
                m_p.setFont(m_fonts[role]);
                m_current = static_cast<int>(role);
            }
            place(label, r, width, pad, fm->ascent(), fm->descent());
        }

        // `narrow` below 1 draws the text that much narrower, at its height.
        void place(const Label& label, const QRectF& r, double width, double pad, double ascent, double descent,
            double narrow = 1.0)
        {
            // Alignment uses the squeezed width, so right-aligned text still ends at the right
            // pad.
            width *= narrow;
            double x = r.left() + pad;
            if (label.alignment & Qt::AlignRight)
                x = r.right() - pad - width;
            else if (label.alignment & Qt::AlignHCenter)
                x = r.left() + (r.width() - width) / 2;
            // The baseline centres the text's ascent and descent in the box. For a 100-unit box
            // with ascent 30 and descent 10, the baseline sits at top + 60, so the ink runs from
            // 30 to 70.
            const double baseline = r.top() + (r.height() + ascent - descent) / 2;
            if (narrow < 1.0) {
                m_p.save();
                // The text is drawn from its start point with only x scaled, so its height is
                // unchanged. The painter is restored afterwards.
                m_p.translate(x, baseline);
                m_p.scale(narrow, 1.0);
                m_p.drawText(QPointF(0, 0), label.text);
                m_p.restore();
                return;
            }
            m_p.drawText(QPointF(x, baseline), label.text);
        }

        QPainter& m_p;
        double m_scale;
        double m_margin;
        std::array<QFont, 5> m_fonts;
        std::vector<QFontMetricsF> m_metrics;
        QPen m_solid, m_dashed;
        const QPaintDevice* m_device = nullptr;
        int m_current = -1;
    };

} // namespace

Label& Band::add(const QRectF& box, const QString& text, int alignment, Font font)
{
    // A new label starts visible and unframed. The reference returned lets the caller change those
    // flags or the label's text.
    m_labels.push_back(Label { box, text, alignment, font, true, false });
    return m_labels.back();
}

void Band::line(double x1, double y1, double x2, double y2, bool dashed)
{
    m_lines.push_back(Line { QPointF(x1, y1), QPointF(x2, y2), dashed });
}

void Band::frame(const QRectF& b)
{
    // The frame is four separate solid lines on the band, not a label frame.
    line(b.left(), b.top(), b.right(), b.top());
    line(b.left(), b.bottom(), b.right(), b.bottom());
    line(b.left(), b.top(), b.left(), b.bottom());
    line(b.right(), b.top(), b.right(), b.bottom());
}

Report::Report(QString title, QPageLayout::Orientation orientation)
    : m_title(std::move(title))
    , m_orientation(orientation)
{
}

QPageLayout Report::pageLayout() const
{
    // The page has no margins and uses full page mode, so coordinates cover the whole sheet. The
    // margin is applied only by Painter, through marginMm.
    QPageLayout layout(
        QPageSize(QPageSize::A4), m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

double Report::contentWidth() const
{
    // The width is the sheet's width in millimetres for the orientation, minus the margin on both
    // sides.
    return (m_orientation == QPageLayout::Landscape ? 297.0 : 210.0) - 2 * marginMm;
}

double Report::contentHeight() const
{
    return (m_orientation == QPageLayout::Landscape ? 210.0 : 297.0) - 2 * marginMm;
}

Band& Report::band(BandKind kind, double heightMm)
{
    // The bands of one kind print in the order they were added.
    m_bands.emplace_back(kind, heightMm);
    return m_bands.back();
}

bool Report::render(QPagedPaintDevice& device)
{
    // The layout is set before the painter begins, so the first page already has it. If begin
    // fails, false is returned and nothing is painted.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    paint(painter, device);
    painter.end();
    return true;
}

// renderOn puts this report after others on a painter that is already active, as in several forms
// in one file. The first report passes false, so it starts on the current page.
void Report::renderOn(QPainter& painter, QPagedPaintDevice& device, bool newPage)
{
    if (newPage) {
        // The new layout applies from the next page on.
        device.setPageLayout(pageLayout());
        device.newPage();
    }
    paint(painter, device);
}

void Report::paint(QPainter& painter, QPagedPaintDevice& device)
{
    // The hook runs before the Painter is built. Any change it makes to fontPoints or marginMm is
    // therefore still used for this rendering.
    if (beforeRender)
        beforeRender();
    Painter draw(painter, device, fontPoints, marginMm);

    auto kindBands = [this](BandKind kind) {
        std::vector<Band*> list;
        for (Band& b : m_bands)
            if (b.kind() == kind)
                list.push_back(&b);
        return list;
    };
    const auto headers = kindBands(BandKind::PageHeader);
    const auto columnHeaders = kindBands(BandKind::ColumnHeader);
    const auto details = kindBands(BandKind::Detail);
    const auto groupHeaders = kindBands(BandKind::GroupHeader);
    const auto groupFooters = kindBands(BandKind::GroupFooter);
    const auto summaries = kindBands(BandKind::Summary);
    const auto footers = kindBands(BandKind::PageFooter);
    double footerHeight = 0;
    for (const Band* b : footers)
        footerHeight += b->height();
    // bottom is the lowest y any body band may reach: all page footers together are kept clear at
    // the foot of the page.
    const double bottom = contentHeight() - footerHeight;

    Context ctx;
    double y = 0;
    // Headers and footers are drawn without a fit check. beforePrint runs even for bands it then
    // disables, and a disabled band takes no room.
    auto printBands = [&](const std::vector<Band*>& bands) {
        for (Band* b : bands) {
            if (b->beforePrint)
                b->beforePrint(ctx);
            if (!b->enabled)
                continue;
            draw.draw(*b, y);
            y += b->height();
        }
    };
    auto startPage = [&] {
        y = 0;
        printBands(headers);
        printBands(columnHeaders);
    };
    // Footers are pinned to the page bottom, however far the body got.
    auto endPage = [&] {
        y = bottom;
        printBands(footers);
    };
    // A band never splits: when it does not fit, the page ends first.
    // `keep` is the room the bands that must follow on the same page need (a group header keeps its first row).
    auto printFitting = [&](Band& b, double keep = 0) {
        if (b.beforePrint)
            b.beforePrint(ctx);
        if (!b.enabled)
            return;
        // The tolerance absorbs rounding in the summed heights. When y is 0, nothing is on the
        // page yet, so no break is made and an oversized band is drawn on that page. A band that
        // does not fit is never split: its whole height goes to the next page.
        if (y + b.height() + keep > bottom + 1e-6 && y > 0) {
            endPage();
            device.newPage();
            ++ctx.page;
            // Under a progress scope (a long printout on a screen or a terminal) each page is told.
            if (const services::Progress& shown = services::ProgressScope::current())
                shown.step(QStringLiteral("Sayfalar hazırlanıyor... (%1. sayfa)").arg(ctx.page), ctx.rowNumber,
                    int(m_rows.size()));
            startPage();
        }
        draw.draw(b, y);
        y += b.height();
    };

    startPage();
    QVariant group;
    RowSet last; // a copy of the last row walked, for the footers after it
    // The row walk's error is kept. Rows walked before the error have already been painted.
    m_rowError = forEachRow(
        [&](const Record& row, const Record* previous) {
            if (groupKey) {
                const QVariant key = groupKey(row);
                // A group opens on the first row, or whenever the key differs from that of the
                // current group. The previous group's footers are printed first, with ctx.row
                // pointing at that group's last row.
                if (!previous || key != group) {
                    if (previous) {
                        ctx.row = previous;
                        for (Band* b : groupFooters)
                            printFitting(*b);
                    }
                    ctx.row = &row;
                    // groupRows is reset before the headers print, so headers see 0 and footers
                    // see the count of the group they close.
                    ctx.groupRows = 0;
                    // Each group header keeps room for one full set of detail bands. For example,
                    // with an 8 mm header and 5 mm of details, a header that fits but leaves less
                    // than 5 mm moves to the next page.
                    double firstRow = 0;
                    for (const Band* b : details)
                        firstRow += b->height();
                    for (Band* b : groupHeaders)
                        printFitting(*b, firstRow);
                    group = key;
                }
            }
            ctx.row = &row;
            ++ctx.rowNumber;
            ++ctx.groupRows;
            for (Band* b : details)
                printFitting(*b);
        },
        &last);
    // The last group's footers print after the walk. They use the copy of the last row, because
    // chunk rows no longer exist by then.
    if (groupKey && !last.isEmpty()) {
        const Record lastRow = last.at(0);
        ctx.row = &lastRow;
        for (Band* b : groupFooters)
            printFitting(*b);
    }
    // Summaries see no current row.
    ctx.row = nullptr;
    for (Band* b : summaries)
        printFitting(*b);
    endPage();
    // The page count is kept for callers after painting.
    m_pages = ctx.page;
}

QString Report::forEachRow(const std::function<void(const Record& row, const Record* previous)>& each, RowSet* last) const
{
    // One row apart from its set, so that it outlives the chunk it came in.
    const auto copyRow = [](const RowSet& set, int index) {
        RowSet one(set.columns());
        QVector<QVariant> values;
        values.reserve(set.columns().size());
        for (int c = 0; c < set.columns().size(); ++c)
            values << set.cell(index, c);
        one.append(std::move(values));
        return one;
    };
    // Without a chunk source, the rows come from the in-memory set, and each row is paired with
    // the one before it.
    if (!m_chunks) {
        for (int i = 0; i < m_rows.size(); ++i) {
            const Record row = m_rows.at(i);
            if (i == 0) {
                each(row, nullptr);
            } else {
                const Record previous = m_rows.at(i - 1);
                each(row, &previous);
            }
        }
        if (last)
            *last = m_rows.isEmpty() ? RowSet() : copyRow(m_rows, m_rows.size() - 1);
        return {};
    }
    RowSet before; // the last row of the chunk before
    // With a chunk source, the callback is called once per chunk. The first row of a chunk gets a
    // copy of the previous chunk's last row as its `previous`, so a group change across a chunk
    // boundary is still seen.
    const QString error = m_chunks([&](const RowSet& chunk) {
        for (int i = 0; i < chunk.size(); ++i) {
            const Record row = chunk.at(i);
            if (i > 0) {
                const Record previous = chunk.at(i - 1);
                each(row, &previous);
            } else if (!before.isEmpty()) {
                const Record previous = before.at(0);
                each(row, &previous);
            } else {
                each(row, nullptr);
            }
        }
        // An empty chunk keeps the row carried from the chunk before.
        if (!chunk.isEmpty())
            before = copyRow(chunk, chunk.size() - 1);
    });
    if (last)
        *last = std::move(before);
    // The chunk source's error is passed up as it is. An empty text means the walk completed.
    return error;
}

core::Money cellMoney(const QVariant& value) { return db::moneyOf(value); }

QString moneyText(core::Money amount)
{
    return QString::fromStdString(core::toTurkishText(amount));
}

QString numberText(double value)
{
    // The number uses general format with 12 significant digits and a decimal comma, e.g. 1234.5
    // prints as "1234,5".
    return turkish().toString(value, 'g', 12);
}

QString numberText(core::Money value)
{
    // Four decimals, trailing zeros dropped: the general format of the stored figure, without binary noise.
    return QString::fromStdString(core::writeMoney(value, { ',', false, 0, 4 }));
}

// The rate's decimal text has its point turned into a comma, so "18.5" prints as "18,5".
QString numberText(engine::Rate percent) { return QString::fromStdString(engine::toDecimalText(percent)).replace(u'.', u','); }

} // namespace reports
