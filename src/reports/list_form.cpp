/*
 * Turns a ListDeclaration into a Report. It scales the declared column widths to the page and lays
 * out the page header, column header, optional group bands, detail band and summary band. Each
 * band gets a beforePrint callback that fills its labels at print time. One Totals object is
 * shared by the detail, group footer and summary callbacks: beforeRender clears it, the group
 * header clears the group part, the detail adds to it and the footers read it. The same columns
 * become the export columns, and the rows are handed to the report last.
 */
#include "reports/list_form.h"

#include <QDate>
#include <memory>

namespace reports {

namespace {

    constexpr double kRow = 4.2; // mm per line

    // Text columns align left; Number and Money columns align right.
    int alignmentOf(ListColumn::Format f) { return f == ListColumn::Format::Text ? align::Left : align::Right; }

    QString cellText(const ListColumn& c, const QVariant& v)
    {
        switch (c.format) {
        // A null amount prints empty rather than as zero.
        case ListColumn::Format::Money: return v.isNull() ? QString() : moneyText(cellMoney(v));
        case ListColumn::Format::Number:
            if (v.isNull())
                return {};
            // A stored figure comes as an exact amount; counts and computed numbers as plain numbers.
            return v.metaType() == QMetaType::fromType<core::Money>() ? numberText(v.value<core::Money>()) : numberText(v.toDouble());
        case ListColumn::Format::Text: break;
        }
        // Text values are trimmed, so padded database text prints without its spaces.
        return v.toString().trimmed();
    }

    // The running totals of the list: one per column, for the current group and for the whole list.
    struct Totals {
        // Number columns are summed exactly too, and printed in the general format.
        std::vector<core::Money> group, all, groupNumber, allNumber;
        // Sizes all four vectors to the column count with zero amounts. The detail callback writes
        // by column index, so this must run before any row prints.
        void reset(size_t n)
        {
            group.assign(n, {});
            all.assign(n, {});
            groupNumber.assign(n, {});
            allNumber.assign(n, {});
        }
    };

} // namespace

ListColumn textColumn(const QString& caption, double width, const QString& column)
{
    // The value is read with Record::text, and total is false, so a text column is never summed.
    return { caption, width, ListColumn::Format::Text, [column](const Record& r) { return QVariant(r.text(column)); }, false };
}

ListColumn moneyColumn(const QString& caption, double width, const QString& column, bool total)
{
    return { caption, width, ListColumn::Format::Money, [column](const Record& r) { return moneyCell(r.money(column)); }, total };
}

std::unique_ptr<Report> makeListReport(const ListDeclaration& list, RowSet rows)
{
    auto report = std::make_unique<Report>(list.title, list.orientation);
    Report& r = *report;
    r.fontPoints = { 7.5, 7.5, 7.0, 11.0, 6.0 };
    const double width = r.contentWidth();
    double declared = 0;
    for (const ListColumn& c : list.columns)
        declared += c.width;
    // When the widths add up to zero or there are no columns, the scale stays 1 instead of
    // dividing by zero. For example, a declared 205 mm on a 190 mm content width gives a scale of
    // about 0.927, so a 46 mm column becomes about 42.6 mm.
    const double scale = declared > 0 ? width / declared : 1;
    std::vector<double> x, w;
    double at = 0;
    // x holds each column's left edge as the running sum of the scaled widths.
    for (const ListColumn& c : list.columns) {
        x.push_back(at);
        w.push_back(c.width * scale);
        at += c.width * scale;
    }
    const size_t n = list.columns.size();
    // The caption of a totals line takes the room of the columns before the first summed one.
    size_t firstTotal = 0;
    while (firstTotal < n && !list.columns[firstTotal].total)
        ++firstTotal;
    // With no columns or no summed column, the caption spans the full width. When the first column
    // is summed, it keeps its own width. Otherwise it reaches the first summed column's left edge;
    // in the declaration list that is column 4, Ücret.
    const double captionWidth = n == 0 ? width : firstTotal == 0 ? w[0] : firstTotal < n ? x[firstTotal] : width;
    const bool anyTotal = std::any_of(list.columns.begin(), list.columns.end(), [](const ListColumn& c) { return c.total; });

    // A subtitle occupies 6 to 11 mm, so the header lines start at 11 mm, or at 7 mm without one.
    const double linesTop = list.subtitle.isEmpty() ? 7 : 11;
    const double headerLines = double(list.headerLines.size()) * 4.2;
    // With a subtitle and two header lines the height is 11 + 8.4 + 2 = 21.4 mm; with neither it
    // is 7 + 0 + 5 = 12 mm.
    Band& header = r.band(BandKind::PageHeader, linesTop + headerLines + (list.headerLines.isEmpty() ? 5 : 2));
    header.add(QRectF(0, 0, width, 6), list.title, align::Center, Font::Title);
    if (!list.subtitle.isEmpty())
        header.add(QRectF(0, 6, width, 5), list.subtitle, align::Center, Font::Bold);
    // Header lines stop 62 mm short of the right edge, leaving room for the 60 mm page label.
    for (int i = 0; i < list.headerLines.size(); ++i)
        header.add(QRectF(0, linesTop + 4.2 * i, width - 62, 4.2), list.headerLines.at(i), align::Left, Font::Bold);
    // The page label sits at the top right without header lines, otherwise level with the first
    // header line. It is bold only when a page caption is set.
    Label& page = header.add(QRectF(width - 60, list.headerLines.isEmpty() ? 0 : linesTop, 60, 4), {}, align::Right,
        list.pageCaption.isEmpty() ? Font::Small : Font::Bold);
    // The date is taken once when the report is built, so every page and every dated signature
    // shows the same day.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    header.beforePrint = [&page, today, caption = list.pageCaption](const Context& c) {
        page.text = caption.isEmpty() ? QStringLiteral("%1   Sayfa: %2").arg(today).arg(c.page) : QStringLiteral("%1 %2").arg(caption).arg(c.page);
    };

    Band& columns = r.band(BandKind::ColumnHeader, kRow + 1.5);
    for (size_t i = 0; i < n; ++i)
        columns.add(QRectF(x[i], 0, w[i], kRow), list.columns[i].caption, alignmentOf(list.columns[i].format), Font::Bold);
    columns.line(0, kRow + 0.5, width, kRow + 0.5);

    // Each callback holds its own shared_ptr, so the totals live as long as any of them does.
    auto totals = std::make_shared<Totals>();
    // Clearing at the start of each render makes a second render start again from zero.
    r.beforeRender = [totals, n] { totals->reset(n); };

    // Group bands exist only with a groupKey. Without one, the group vectors still accumulate but
    // nothing reads them.
    if (list.groupKey) {
        r.groupKey = list.groupKey;
        Band& groupHeader = r.band(BandKind::GroupHeader, kRow + 1);
        Label& caption = groupHeader.add(QRectF(0, 0.5, width, kRow), {}, align::Left, Font::Bold);
        groupHeader.beforePrint = [&caption, totals, n, caption_of = list.groupCaption](const Context& c) {
            // The caption is empty when there is no groupCaption or no current row.
            caption.text = caption_of && c.row ? caption_of(*c.row) : QString();
            // Group sums are cleared at each group header, so the footer shows only that group's
            // rows.
            totals->group.assign(n, {});
            totals->groupNumber.assign(n, {});
        };
        Band& groupFooter = r.band(BandKind::GroupFooter, kRow + 2);
        groupFooter.line(0, 0.3, width, 0.3, true);
        std::vector<Label*> cells;
        // The first cell is widened to captionWidth so that its caption can run over the unsummed
        // columns, whose cells stay empty.
        for (size_t i = 0; i < n; ++i)
            cells.push_back(&groupFooter.add(QRectF(x[i], 0.5, i == 0 ? captionWidth : w[i], kRow), {},
                i == 0 ? align::Left : alignmentOf(list.columns[i].format), Font::Bold));
        // Only summed columns get text. Money sums print through moneyText and Number sums through
        // numberText of their exact total.
        groupFooter.beforePrint = [cells, totals, cols = list.columns, caption_of = list.groupCaption, fixed = list.groupTotalCaption](const Context& c) {
            for (size_t i = 0; i < cols.size(); ++i) {
                if (cols[i].total)
                    cells[i]->text = cols[i].format == ListColumn::Format::Money ? moneyText(totals->group[i]) : numberText(totals->groupNumber[i]);
                else
                    cells[i]->text.clear();
            }
            // The caption replaces the first cell only when that column is not summed. The default
            // reads, for example, "MERKEZ TOPLAMI (12 kayıt)".
            if (!cells.empty() && !cols.front().total)
                cells.front()->text = !fixed.isEmpty() ? fixed
                                                       : QStringLiteral("%1 TOPLAMI (%2 kayıt)").arg(caption_of && c.row ? caption_of(*c.row) : QString()).arg(c.groupRows);
        };
    }

    Band& detail = r.band(BandKind::Detail, kRow);
    std::vector<Label*> cells;
    for (size_t i = 0; i < n; ++i)
        cells.push_back(&detail.add(QRectF(x[i], 0, w[i], kRow), {}, alignmentOf(list.columns[i].format)));
    // Each column's value is computed once per row and used both for the text and for the sums. A
    // column without a value function prints empty.
    detail.beforePrint = [cells, totals, cols = list.columns](const Context& c) {
        for (size_t i = 0; i < cols.size(); ++i) {
            const QVariant v = cols[i].value ? cols[i].value(*c.row) : QVariant();
            cells[i]->text = cellText(cols[i], v);
            if (!cols[i].total)
                continue;
            // Number columns are summed through cellMoney as well, but into separate vectors, so
            // counts add exactly.
            if (cols[i].format == ListColumn::Format::Money) {
                totals->group[i] += cellMoney(v);
                totals->all[i] += cellMoney(v);
            } else {
                totals->groupNumber[i] += cellMoney(v);
                totals->allNumber[i] += cellMoney(v);
            }
        }
    };

    const bool dated = list.datedSignatures;
    // The signatures take 22 mm, plus 4 mm when dated. With dated signatures and one closing line,
    // the summary is 4.2 + 3 + 26 + 5 = 38.2 mm high.
    const double signatureRoom = list.signatures.empty() ? 0 : 22 + (dated ? 4 : 0);
    Band& summary = r.band(BandKind::Summary, kRow + 3 + signatureRoom + 5 * double(list.closingLines.size()));
    summary.line(0, 0.5, width, 0.5);
    std::vector<Label*> sums;
    for (size_t i = 0; i < n; ++i)
        sums.push_back(&summary.add(QRectF(x[i], 1, i == 0 ? captionWidth : w[i], kRow), {},
            i == 0 ? align::Left : alignmentOf(list.columns[i].format), Font::Bold));
    // The row count is taken here because the rows are moved into the report below.
    const int rowCount = rows.size();
    // With no totalCaption, 25 rows and a summed column, the caption reads "GENEL TOPLAM (25
    // kayıt)"; with no summed column it reads "Toplam 25 kayıt".
    summary.beforePrint = [sums, totals, cols = list.columns, rowCount, anyTotal, caption = list.totalCaption](const Context&) {
        for (size_t i = 0; i < cols.size(); ++i)
            sums[i]->text = !cols[i].total ? QString()
                : cols[i].format == ListColumn::Format::Money ? moneyText(totals->all[i])
                                                               : numberText(totals->allNumber[i]);
        if (!sums.empty() && !cols.front().total)
            sums.front()->text = !caption.isEmpty() ? caption
                : anyTotal                       ? QStringLiteral("GENEL TOPLAM (%1 kayıt)").arg(rowCount)
                                                 : QStringLiteral("Toplam %1 kayıt").arg(rowCount);
    };
    if (!list.signatures.empty()) {
        // Signatures share the width equally, for example three at 63.3 mm each on 190 mm.
        const double each = width / double(list.signatures.size());
        for (size_t i = 0; i < list.signatures.size(); ++i) {
            const ListSignature& s = list.signatures[i];
            const double left = each * double(i);
            // Dating puts the date at 14 mm and pushes the name and title down by 4 mm.
            const double down = dated ? 4 : 0;
            summary.add(QRectF(left, 10, each, kRow), s.caption, align::Center, Font::Bold);
            if (dated)
                summary.add(QRectF(left, 14, each, kRow), today, align::Center);
            summary.add(QRectF(left, 15 + down, each, kRow), s.name, align::Center);
            summary.add(QRectF(left, 19 + down, each, kRow), s.title, align::Center);
        }
    }
    // Closing lines start below the signature room, 5 mm apart.
    for (int i = 0; i < list.closingLines.size(); ++i)
        summary.add(QRectF(0, kRow + 3 + signatureRoom + 5 * i, width, kRow), list.closingLines.at(i), align::Left);

    // Each export column reuses the list column's value function, so the workbook gets the same
    // values the print does.
    for (const ListColumn& c : list.columns) {
        ExportColumn e;
        e.caption = c.caption;
        e.type = c.format == ListColumn::Format::Money ? ExportColumn::Type::Money
            : c.format == ListColumn::Format::Number   ? ExportColumn::Type::Number
                                                       : ExportColumn::Type::Text;
        e.value = c.value;
        r.exportColumns.push_back(std::move(e));
    }
    // The sheet name falls back to the title when none is set.
    r.exportSheetName = list.sheetName.isEmpty() ? list.title : list.sheetName;
    r.setRows(std::move(rows));
    return report;
}

} // namespace reports
