/*
 * Reads one worksheet of an Excel 97-2003 workbook through libfreexl into SheetCells. readXls
 * opens the file, selects the sheet by index and copies every cell into rows sized to the sheet's
 * dimensions. Numbers become doubles, text and date/time cells become strings, and all other cells
 * stay invalid QVariants. SheetCells::at reads from those rows and treats any position outside
 * them as an empty cell.
 */
#include "services/files/excel_read.h"

#include <QFile>
#include <freexl.h>

namespace services {

QVariant SheetCells::at(int row, int column) const
{
    // Negative or out-of-range positions give an invalid QVariant, the same value as an empty
    // cell.
    if (row < 0 || column < 0 || row >= static_cast<int>(rows.size()))
        return {};
    const auto& r = rows[static_cast<size_t>(row)];
    return column < static_cast<int>(r.size()) ? r[static_cast<size_t>(column)] : QVariant();
}

QString readXls(const QString& path, SheetCells& cells, int index)
{
    // Cleared first so that nothing of an earlier read survives in a reused object.
    cells = {};
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // Closes the freexl handle on every return below; the handle stays null when the open failed.
    struct Closer {
        const void* h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer { handle };
    if (opened != FREEXL_OK)
        return QStringLiteral("%1: Excel 97-2003 çalışma kitabı olarak okunamadı (%2)").arg(path).arg(opened);
    const char* name = nullptr;
    // The index is narrowed to freexl's unsigned short; the sheet must both have a name and be
    // selectable.
    if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) != FREEXL_OK
        || freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) != FREEXL_OK)
        return QStringLiteral("%1: çalışma sayfası bulunamadı").arg(path);
    cells.name = QString::fromUtf8(name);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        return QStringLiteral("%1: çalışma sayfası okunamadı").arg(path);
    // Every row is made columnCount wide up front, so cells that freexl leaves untouched stay
    // invalid QVariants.
    cells.rows.resize(rowCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
        auto& row = cells.rows[r];
        row.resize(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                return QStringLiteral("%1: hücre okunamadı (%2, %3)").arg(path).arg(r + 1).arg(c + 1);
            switch (v.type) {
            // Integers are stored as double, so each numeric cell has the same QVariant type.
            case FREEXL_CELL_INT: row[c] = double(v.value.int_value); break;
            case FREEXL_CELL_DOUBLE: row[c] = v.value.double_value; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            // Dates and times are kept as the text freexl gives for them, not as numbers.
            case FREEXL_CELL_TIME: row[c] = QString::fromUtf8(v.value.text_value); break;
            default: break;
            }
        }
    }
    return {};
}

} // namespace services
