#pragma once
// Reading an Excel 97-2003 workbook (.xls) with libfreexl: the bank files' merge sources and the check
// that a converted workbook really is one.
#include <QString>
#include <QVariant>
#include <vector>

namespace services {

// Cells of one sheet by row and column from 0: a QString for text, a double for a number (dates as
// their text), an invalid QVariant for an empty cell. Rows are as wide as the sheet.
struct SheetCells {
    QString name;
    std::vector<std::vector<QVariant>> rows;
    QVariant at(int row, int column) const;
};

// The sheet at `index` (0 the first); empty on success, else the reason.
QString readXls(const QString& path, SheetCells& cells, int index = 0);

} // namespace services
