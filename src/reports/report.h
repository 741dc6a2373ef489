#pragma once
// The banded report: a page header, a column header, one detail band per row, a summary and a page
// footer. A printout declares its bands and labels once and fills the labels in each band's
// beforePrint, which runs just before the band is drawn. Positions are millimetres inside the band.
#include "engine/rate.h"
#include "reports/rows.h"

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace reports {

// Group bands frame each run of rows with the same group key (a unit, say): the header before its first
// row, the footer after its last.
enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// Font roles; each role is one face and size, so a PDF embeds a face once whatever the page count.
enum class Font { Body, Bold, Caption, Title, Small };

namespace align {
    inline constexpr int Left = Qt::AlignLeft | Qt::AlignVCenter;
    inline constexpr int Right = Qt::AlignRight | Qt::AlignVCenter;
    inline constexpr int Center = Qt::AlignHCenter | Qt::AlignVCenter;
}

struct Label {
    QRectF box; // mm, relative to the band's top left
    QString text;
    int alignment = align::Left;
    Font font = Font::Body;
    bool visible = true;
    bool frame = false;
};

struct Line {
    QPointF from, to; // mm inside the band
    bool dashed = false;
};

// What a band's code sees while the report prints.
struct Context {
    const Record* row = nullptr; // the detail row; in group bands the group's first (header) or last (footer) row
    int rowNumber = 0; // 1-based number of the detail row just printed or printing
    int groupRows = 0; // rows of the current group printed so far
    int page = 1;
};

class Band {
public:
    Band(BandKind kind, double heightMm)
        : m_kind(kind)
        , m_height(heightMm)
    {
    }
    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }

    // Labels keep their address for the band's life, so a printout may hold on to them.
    Label& add(
        const QRectF& box, const QString& text = {}, int alignment = align::Left, Font font = Font::Body);
    void line(double x1, double y1, double x2, double y2, bool dashed = false);
    void frame(const QRectF& box); // four lines

    const std::deque<Label>& labels() const { return m_labels; }
    const std::vector<Line>& lines() const { return m_lines; }

    bool enabled = true;
    std::function<void(const Context&)> beforePrint;
    // Drawing of its own after the lines and labels (a chart): the painter's units are millimetres from
    // the band's top left.
    std::function<void(QPainter&)> paint;

private:
    BandKind m_kind;
    double m_height;
    std::deque<Label> m_labels;
    std::vector<Line> m_lines;
};

// One column of the workbook export: caption and the row's value. Money columns get a totals row; their
// value is a Money (QVariant::fromValue) or, from older callers, a lira amount.
struct ExportColumn {
    enum class Type { Text, Number, Money };
    QString caption;
    Type type = Type::Text;
    std::function<QVariant(const Record&)> value;
};

class Report {
public:
    explicit Report(QString title, QPageLayout::Orientation orientation = QPageLayout::Landscape);
    virtual ~Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& title() const { return m_title; }
    QPageLayout pageLayout() const;
    double marginMm = 8.0;
    // Width and height inside the margins.
    double contentWidth() const;
    double contentHeight() const;

    Band& band(BandKind kind, double heightMm);
    const std::deque<Band>& bands() const { return m_bands; }

    void setRows(RowSet rows) { m_rows = std::move(rows); }
    const RowSet& rows() const { return m_rows; }
    // The rows read a chunk at a time on each walk instead of held (rows() stays empty): pages go to the
    // device as they are laid out and the workbook's rows to it as they are read, in constant memory.
    void setRowChunks(RowChunks chunks) { m_chunks = std::move(chunks); }
    bool walksChunks() const { return bool(m_chunks); }
    // Every row in order with the one before it (none for the first), and a copy of the last into `last`;
    // the failure of a chunked read, or empty.
    QString forEachRow(const std::function<void(const Record& row, const Record* previous)>& each, RowSet* last = nullptr) const;
    // The failure of the last render's chunked read; empty when it read every row.
    const QString& rowError() const { return m_rowError; }

    // Point sizes of the font roles (Body, Bold, Caption, Title, Small).
    std::array<double, 5> fontPoints { 6.5, 6.5, 5.5, 11.0, 5.0 };

    std::vector<ExportColumn> exportColumns;
    QString exportSheetName;

    // Draws every page on the device; false when painting could not start.
    bool render(QPagedPaintDevice& device);
    // Paints on a painter already begun on `device`: after another report's pages, a new page in this
    // report's layout first (`newPage`). Several forms of one request make one file this way.
    void renderOn(QPainter& painter, QPagedPaintDevice& device, bool newPage = true);
    // Pages of the last render.
    int pageCount() const { return m_pages; }

    // Runs before the first band of a render; printouts reset their running sums here.
    std::function<void()> beforeRender;
    // The key whose change between two rows closes a group and opens the next; unset: no groups.
    std::function<QVariant(const Record&)> groupKey;

private:
    void paint(QPainter& painter, QPagedPaintDevice& device);
    QString m_title;
    QPageLayout::Orientation m_orientation;
    std::deque<Band> m_bands;
    RowSet m_rows;
    RowChunks m_chunks;
    QString m_rowError;
    int m_pages = 0;
};

// A Money cell's value, exact to the kuruş; and the amount a cell holds (a plain number is taken as lira).
inline QVariant moneyCell(core::Money amount) { return QVariant::fromValue(amount); }
core::Money cellMoney(const QVariant& value);

// "#,0.00" in Turkish.
QString moneyText(core::Money amount);
// Day counts, hours and rates in the general number format: 30, 7,5.
QString numberText(double value);
// An amount or a rate as it is stored, in the same format: 33030, 7,5, 20,5.
QString numberText(core::Money value);
QString numberText(engine::Rate percent);

} // namespace reports
