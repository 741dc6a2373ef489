/*
 * Turns the bytes of an input file into rows of cells. decodeInputText picks UTF-8 or Windows-1254
 * for the whole text. readTable walks the text one physical line at a time, skips blank and
 * comment lines and settles the separator on the first line it keeps. It splits each line either
 * plainly or, when quotes are enabled and the line holds a quote, through splitQuoted, which may
 * consume several lines and advances the shared position and line counter itself. The first kept
 * row may become the header. A broken quote stops the read with errorLine and error set.
 */
#include "services/files/input_table.h"

#include "core/windows1254.h"

#include <QStringDecoder>
#include <string>

namespace services {

QString decodeInputText(const QByteArray& bytes)
{
    QByteArray body = bytes;
    // A UTF-8 byte order mark is dropped so that it does not end up in the first cell.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // The whole body is decoded as UTF-8 first; if any byte is invalid, the whole body is decoded
    // again as Windows-1254, so a file is never decoded with two encodings mixed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    const std::u32string decoded = core::decodeWindows1254(std::string_view(body.constData(), size_t(body.size())));
    return QString::fromStdU32String(decoded);
}

namespace {

    // One row that has quoted cells, from `pos` to the line break that ends it (or the file's end);
    // `line` counts the breaks inside quotes too. False, with `table`'s error, for a broken quote.
    bool splitQuoted(const QString& text, qsizetype& pos, int& line, QChar separator, TableRow& row, InputTable& table)
    {
        const qsizetype n = text.size();
        QString cell;
        bool cellStart = true;
        qsizetype i = pos;
        for (;;) {
            if (i >= n) {
                // At the end of the text, a CR that ends both the cell and the text is the
                // remainder of a last line written with CR LF; e.g. "a;b\r" gives the cells a and
                // b.
                if (cell.endsWith(u'\r') && text.endsWith(u'\r'))
                    cell.chop(1);
                row.cells << cell;
                pos = n;
                return true;
            }
            const QChar c = text.at(i);
            if (cellStart && c == u'"') {
                // Remembers the line the quote opened on, so an unclosed quote is reported there
                // and not at the end of the file.
                const int opened = line;
                bool closed = false;
                for (++i; i < n; ++i) {
                    const QChar q = text.at(i);
                    if (q == u'"') {
                        // A doubled quote inside quotes stands for one quote character and does
                        // not close the cell.
                        if (i + 1 < n && text.at(i + 1) == u'"') {
                            cell += u'"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        ++i;
                        break;
                    }
                    // A line break inside quotes stays in the cell but still counts, so later rows
                    // keep their true line numbers.
                    if (q == u'\n')
                        ++line;
                    cell += q;
                }
                if (!closed) {
                    table.errorLine = opened;
                    table.error = QStringLiteral("tırnak kapanmıyor");
                    return false;
                }
                // Only the separator or the line's end may follow: "ab"cd says nothing clear.
                const bool lineEnds = i >= n || text.at(i) == u'\n'
                    || (text.at(i) == u'\r' && (i + 1 == n || text.at(i + 1) == u'\n'));
                if (!lineEnds && text.at(i) != separator) {
                    table.errorLine = line;
                    table.error = QStringLiteral("kapanan tırnaktan sonra ayırıcı yok");
                    return false;
                }
                // After the closing quote the cell is no longer at its start, so a following CR is
                // added to the cell and a later quote is an ordinary character.
                cellStart = false;
                continue;
            }
            // The separator ends the cell, and the next character starts a new one, where a quote
            // opens a quoted cell.
            if (c == separator) {
                row.cells << cell;
                cell.clear();
                cellStart = true;
                ++i;
                continue;
            }
            if (c == u'\n') {
                // Drops the CR of a CR LF break. It is in the cell when it followed a closing
                // quote or plain text; e.g. "a";"b" followed by CR LF gives the cells a and b.
                if (text.at(i - 1) == u'\r' && cell.endsWith(u'\r'))
                    cell.chop(1);
                row.cells << cell;
                ++line;
                // The row ends at this LF; the next row starts after it, on the next line.
                pos = i + 1;
                return true;
            }
            // A quote that is not at the start of a cell is an ordinary character.
            cell += c;
            cellStart = false;
            ++i;
        }
    }

} // namespace

InputTable readTable(const QString& text, const TableFormat& format)
{
    InputTable table;
    // A fixed separator is known at once; TabOrSemicolon starts with a tab until the first kept
    // line decides.
    bool separatorKnown = format.separator != TableFormat::Separator::TabOrSemicolon;
    table.separator = format.separator == TableFormat::Separator::Semicolon ? QChar(u';') : QChar(u'\t');
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int line = 1;
    while (pos < n) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = n;
        // The line up to its LF with a trailing CR removed; used for the skip tests and the plain
        // split.
        QStringView physical = QStringView(text).mid(pos, end - pos);
        if (physical.endsWith(u'\r'))
            physical.chop(1);
        // Skip::Empty skips only lines with no characters; Skip::Blank also skips lines of spaces
        // or tabs.
        const bool blank = format.skip == TableFormat::Skip::Empty ? physical.isEmpty() : physical.trimmed().isEmpty();
        // A comment needs "#" as the very first character; "  #x" is an ordinary row.
        if (blank || (format.comments && physical.startsWith(u'#'))) {
            pos = end + 1;
            ++line;
            continue;
        }
        // The separator is the first line's that says something, whatever blank lines come before it.
        if (!separatorKnown) {
            table.separator = physical.contains(u'\t') ? QChar(u'\t') : QChar(u';');
            separatorKnown = true;
        }
        TableRow row;
        row.line = line;
        // The quoted split runs only when this physical line holds a quote; it reads from the full
        // text, so a quoted cell may run over later lines.
        if (format.quotes && physical.contains(u'"')) {
            // Returns at once with the error set; the caller tells this apart by ok().
            if (!splitQuoted(text, pos, line, table.separator, row, table))
                return table;
            // A line of one empty quoted cell says nothing, as an empty line.
            if (row.cells.size() == 1 && row.cells.first().isEmpty())
                continue;
        } else {
            // Empty cells are kept, e.g. "a\t\tb" gives three cells, and quotes stay as ordinary
            // characters.
            for (QStringView cell : physical.split(table.separator))
                row.cells << cell.toString();
            pos = end + 1;
            ++line;
        }
        // Only the first kept row becomes the header; line starts at 1, so headerLine is non-zero
        // afterwards.
        if (format.header && table.headerLine == 0) {
            table.headerLine = row.line;
            table.header = std::move(row.cells);
            continue;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace services
