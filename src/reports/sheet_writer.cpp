/*
 * Wraps libxlsxwriter behind SheetWriter: the private Book holds the workbook, the current sheet,
 * a cache of formats and a sticky failure flag. Each write first asks ready(), which also fails
 * when no sheet was added, and passes any library error to check(). After the first failure every
 * later write is skipped. close() writes the file and reports either a failed close or the failure
 * flag as one message naming the path; on success it then rewrites the workbook's numbers.
 */
#include "reports/sheet_writer.h"

#include "reports/workbook_numbers.h"

#include <QFile>
#include <tuple>
#include <xlsxwriter.h>

namespace reports {

bool CellFormat::operator<(const CellFormat& o) const
{
    // Compares all six fields in order, so formats that differ in any field get separate map
    // entries and separate library formats.
    return std::tie(bold, numberFormat, border, wrap, align, fontSize)
        < std::tie(o.bold, o.numberFormat, o.border, o.wrap, o.align, o.fontSize);
}

struct SheetWriter::Book {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::map<CellFormat, lxw_format*> formats;
    bool failed = false;

    lxw_format* format(const CellFormat& f)
    {
        // An all-default format maps to nullptr, which makes the library use its default cell
        // format and adds nothing to the workbook.
        if (!f.bold && f.numberFormat.isEmpty() && !f.border && !f.wrap && f.align == CellFormat::Align::Default
            && f.fontSize <= 0)
            return nullptr;
        auto found = formats.find(f);
        if (found != formats.end())
            return found->second;
        // Each distinct format is created once in the workbook and reused for every later cell
        // that asks for it.
        lxw_format* made = workbook_add_format(workbook);
        if (f.bold)
            format_set_bold(made);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(made, f.numberFormat.toUtf8().constData());
        if (f.border)
            format_set_border(made, LXW_BORDER_THIN);
        if (f.wrap)
            format_set_text_wrap(made);
        switch (f.align) {
        case CellFormat::Align::Left:
            format_set_align(made, LXW_ALIGN_LEFT);
            break;
        case CellFormat::Align::Center:
            format_set_align(made, LXW_ALIGN_CENTER);
            break;
        case CellFormat::Align::Right:
            format_set_align(made, LXW_ALIGN_RIGHT);
            break;
        case CellFormat::Align::Default:
            break;
        }
        if (f.fontSize > 0)
            format_set_font_size(made, f.fontSize);
        formats.emplace(f, made);
        return made;
    }

    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            failed = true;
    }

    bool ready()
    {
        // Writing before addSheet() marks the writer failed, so close() then returns the error
        // message.
        if (!sheet)
            failed = true;
        return !failed;
    }
};

SheetWriter::SheetWriter(const QString& path)
    : book_(std::make_unique<Book>())
    , path_(path)
{
    // The path goes through the file-system encoding; a null workbook marks the writer failed from
    // the start.
    book_->workbook = workbook_new(QFile::encodeName(path).constData());
    if (!book_->workbook)
        book_->failed = true;
}

SheetWriter::~SheetWriter()
{
    // A writer dropped without close() still frees its workbook; the file it leaves is a temporary one.
    if (book_->workbook)
        workbook_close(book_->workbook);
}

void SheetWriter::addSheet(const QString& name)
{
    if (!book_->workbook)
        return;
    // The cut counts UTF-16 units of the QString; a later addSheet() makes the new sheet the
    // target and leaves the earlier sheets in the workbook.
    book_->sheet = workbook_add_worksheet(book_->workbook, name.left(31).toUtf8().constData());
    if (!book_->sheet)
        book_->failed = true;
}

void SheetWriter::text(int row, int column, const QString& value, const CellFormat& format)
{
    if (book_->ready())
        book_->check(worksheet_write_string(book_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
            value.toUtf8().constData(), book_->format(format)));
}

void SheetWriter::number(int row, int column, double value, const CellFormat& format)
{
    if (book_->ready())
        book_->check(worksheet_write_number(book_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
            value, book_->format(format)));
}

void SheetWriter::money(int row, int column, core::Money value, const CellFormat& format)
{
    // Goes through number(), so the same ready and error checks apply.
    number(row, column, core::YUVARLA1(value).toDouble(), format);
}

void SheetWriter::blank(int row, int column, const CellFormat& format)
{
    if (book_->ready())
        book_->check(worksheet_write_blank(book_->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
            book_->format(format)));
}

void SheetWriter::merge(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& value,
    const CellFormat& format)
{
    if (book_->ready())
        book_->check(worksheet_merge_range(book_->sheet, static_cast<lxw_row_t>(firstRow),
            static_cast<lxw_col_t>(firstColumn), static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastColumn),
            value.toUtf8().constData(), book_->format(format)));
}

void SheetWriter::columnWidth(int firstColumn, int lastColumn, double width)
{
    if (book_->ready())
        book_->check(worksheet_set_column(book_->sheet, static_cast<lxw_col_t>(firstColumn),
            static_cast<lxw_col_t>(lastColumn), width, nullptr));
}

void SheetWriter::columnFormat(int firstColumn, int lastColumn, double width, const CellFormat& format)
{
    if (book_->ready())
        book_->check(worksheet_set_column(book_->sheet, static_cast<lxw_col_t>(firstColumn),
            static_cast<lxw_col_t>(lastColumn), width > 0 ? width : LXW_DEF_COL_WIDTH, book_->format(format)));
}

void SheetWriter::rowHeight(int row, double height)
{
    if (book_->ready())
        book_->check(worksheet_set_row(book_->sheet, static_cast<lxw_row_t>(row), height, nullptr));
}

void SheetWriter::freeze(int rows, int columns)
{
    if (book_->ready())
        worksheet_freeze_panes(book_->sheet, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(columns));
}

QString SheetWriter::close()
{
    lxw_workbook* workbook = book_->workbook;
    // Clearing the pointer first keeps the destructor from closing the workbook a second time; a
    // second close() call finds null and returns the error message.
    book_->workbook = nullptr;
    const bool closed = workbook && workbook_close(workbook) == LXW_NO_ERROR;
    if (!closed || book_->failed)
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI...").arg(path_);
    // Amounts as their own text (84.93), not the 16 digits of their nearest double (84.93000000000001).
    if (const QString e = shortenWorkbookNumbers(path_); !e.isEmpty())
        return QStringLiteral("DİKKAT! %1 DOSYASI YAZILAMADI... (%2)").arg(path_, e);
    return {};
}

} // namespace reports
