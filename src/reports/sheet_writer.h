#pragma once
// One workbook written cell by cell: text and numeric cells, a few cell formats, column widths and merged
// ranges, on libxlsxwriter. Every workbook the program writes goes through it, so that the rules hold
// everywhere: identifiers stay text (leading zeros survive), amounts are numbers rounded to the kuruş.
#include "core/money.h"

#include <QString>
#include <map>
#include <memory>

namespace reports {

struct CellFormat {
    bool bold = false;
    QString numberFormat; // e.g. "#,##0.00"; empty: general
    bool border = false;
    bool wrap = false;
    enum class Align { Default, Left, Center, Right } align = Align::Default;
    double fontSize = 0; // 0: the workbook's default

    static CellFormat money() { return CellFormat { false, QStringLiteral("#,##0.00") }; }
    static CellFormat boldText() { return CellFormat { true, {} }; }
    static CellFormat boldMoney() { return CellFormat { true, QStringLiteral("#,##0.00") }; }
    bool operator<(const CellFormat& other) const;
};

class SheetWriter {
public:
    // Nothing is on disk until close(); the file is written whole then or not at all (libxlsxwriter
    // writes the zip at close). Write into a temporary path and let the output writer place it (db/output_file.h).
    explicit SheetWriter(const QString& path);
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Adds a sheet and makes it the one written to. Names longer than 31 characters are cut.
    void addSheet(const QString& name);

    void text(int row, int column, const QString& value, const CellFormat& format = {});
    void number(int row, int column, double value, const CellFormat& format = {});
    // An amount as a number of lira rounded to the kuruş, halves away from zero.
    void money(int row, int column, core::Money value, const CellFormat& format = CellFormat::money());
    void blank(int row, int column, const CellFormat& format);
    void merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& value,
        const CellFormat& format = {});
    void columnWidth(int firstColumn, int lastColumn, double width);
    // Width (0: the default) and format of whole columns: cells typed in later take the format too.
    void columnFormat(int firstColumn, int lastColumn, double width, const CellFormat& format);
    void rowHeight(int row, double height);
    void freeze(int rows, int columns);

    // "" on success; else the program's message naming the file.
    QString close();

private:
    struct Book;
    std::unique_ptr<Book> book_;
    QString path_;
};

} // namespace reports
