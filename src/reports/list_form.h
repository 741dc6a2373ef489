#pragma once
// A list printout declared by its columns: title lines, a column header, one line per row, optional groups
// (a header with the group's caption and a footer with its subtotals), a summary with the totals and the
// row count, page numbers and an optional signature block. The same columns give the workbook export.
#include "reports/report.h"

#include <QPageLayout>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

struct ListColumn {
    enum class Format { Text, Number, Money };
    QString caption;
    double width = 20; // mm; the widths are scaled to the page's width
    Format format = Format::Text;
    // The cell's value: a Money cell holds a core::Money (moneyCell), a Number a double.
    std::function<QVariant(const Record&)> value;
    bool total = false; // summed in the group footers and the summary
};

// A column that shows a row's column as it is (text), as a number or as an amount.
ListColumn textColumn(const QString& caption, double width, const QString& column);
ListColumn moneyColumn(const QString& caption, double width, const QString& column, bool total = true);

struct ListSignature {
    QString caption; // "Düzenleyen"
    QString name;
    QString title;
};

struct ListDeclaration {
    QString title;
    QString subtitle; // a second title line: period, filter
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<ListColumn> columns;
    // Rows with the same key form a group; its caption heads the group and names its subtotal line.
    std::function<QVariant(const Record&)> groupKey;
    std::function<QString(const Record&)> groupCaption;
    std::vector<ListSignature> signatures; // under the summary, side by side
    QString sheetName; // the workbook's sheet
    QStringList headerLines; // under the title lines, left aligned: "Kurum Adı : ..."
    QString pageCaption; // "SAYFA NO :" before the page number; empty: the date and "Sayfa:"
    QString totalCaption; // the totals line's caption; empty: "GENEL TOPLAM (n kayıt)"
    QStringList closingLines; // under the signatures
    bool datedSignatures = false; // today's date under each signature's caption
    QString groupTotalCaption; // a group's subtotal caption; empty: "<group> TOPLAMI (n kayıt)"
};

std::unique_ptr<Report> makeListReport(const ListDeclaration& list, RowSet rows);

} // namespace reports
