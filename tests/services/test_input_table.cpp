// The one reader of the input files: separators, quotes, skipped lines, the header, the text's
// encoding, and the line each row (or a broken quote) is named by.
#include "services/files/input_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using services::InputTable;
using services::TableFormat;
using Sep = TableFormat::Separator;
using Skip = TableFormat::Skip;

// Builds a TableFormat from its five settings so that each case states its reading rules in one
// call.
TableFormat format(Sep separator, Skip skip, bool comments, bool header, bool quotes)
{
    TableFormat f;
    f.separator = separator;
    f.skip = skip;
    f.comments = comments;
    f.header = header;
    f.quotes = quotes;
    return f;
}

// Rows as "line:cell|cell" with the header first as "H<line>:...", or "error <line>: <why>".
QString shown(const InputTable& t)
{
    // A failed read shows only its error and the line it names; no rows are shown with it.
    if (!t.ok())
        return QStringLiteral("error %1: %2").arg(t.errorLine).arg(t.error);
    QStringList parts;
    // headerLine 0 means no header was taken, as with an empty file or a format without a header.
    if (t.headerLine > 0)
        parts << QStringLiteral("H%1:%2").arg(t.headerLine).arg(t.header.join(u'|'));
    // Cells join with '|' and rows with a blank, so a cell's own blanks or line breaks show as
    // they are: the row 2 of one two-space cell prints as "2:" and those spaces, then the row
    // blank, giving "2:   3:2".
    for (const services::TableRow& r : t.rows)
        parts << QStringLiteral("%1:%2").arg(r.line).arg(r.cells.join(u'|'));
    return parts.join(u' ');
}

TEST(InputTable, SplitsLinesIntoNumberedRows)
{
    // Three formats recur: tab-separated with blank lines skipped; registry, with header and
    // quotes, which takes a tab when the first non-empty line has one and a semicolon otherwise;
    // and attendance, which also skips comment lines before its header.
    const TableFormat tab = format(Sep::Tab, Skip::Blank, false, false, false);
    const TableFormat registry = format(Sep::TabOrSemicolon, Skip::Empty, false, true, true);
    const TableFormat attendance = format(Sep::Tab, Skip::Blank, true, true, false);
    // Row numbers count every line of the text, skipped ones too. A quoted cell spanning lines
    // keeps the line it started on while the next row keeps its own: "1\n2\n3" is row 2 and the
    // next row is 5. Errors name the line where the quote problem is found.
    const struct {
        const char* name;
        const char* text;
        TableFormat format;
        const char* rows;
    } cases[] = {
        { "tabs, LF and CR LF, no break after the last line", "1\t2\r\n3\t4\n5\t6", tab, "1:1|2 2:3|4 3:5|6" },
        { "empty cells are kept", "\t\t\n", format(Sep::Tab, Skip::Empty, false, false, false), "1:||" },
        { "a line of only tabs is blank", "\t\t\n1\n", tab, "2:1" },
        { "semicolons", "a;b\n", format(Sep::Semicolon, Skip::Blank, false, false, false), "1:a|b" },
        { "a tab in the first line decides", "A\tB\n1;2\t3\n", registry, "H1:A|B 2:1;2|3" },
        { "no tab in the first line: semicolons", "A;B\n1;2\t3\n", registry, "H1:A|B 2:1|2\t3" },
        // The separator was taken from the very first line, blank or not: a tab file that began
        // with an empty line was read as one column.
        { "the separator is the first non-empty line's", "\n\nA\tB\n1\t2\n", registry, "H3:A|B 4:1|2" },
        { "empty lines are skipped and still counted", "1\n\n\r\n2\n", tab, "1:1 4:2" },
        { "blank lines skipped too", "1\n  \t\n2\n", tab, "1:1 3:2" },
        { "only empty lines skipped", "A\n  \n2\n", format(Sep::Tab, Skip::Empty, false, true, false), "H1:A 2:   3:2" },
        { "comments skipped where the file has them", "# note\nA\n#x\n1\n", attendance, "H2:A 4:1" },
        { "no comments elsewhere", "#x\n", tab, "1:#x" },
        { "header after skipped lines", "\n# c\n\nPKAYNO\tBKOD\n1\t2\n", attendance, "H4:PKAYNO|BKOD 5:1|2" },
        { "a file of only a header", "A\tB\n", attendance, "H1:A|B" },
        { "nothing but blank lines", "\n \n\r\n", attendance, "" },
        { "empty file", "", attendance, "" },
        { "quoted separator and doubled quotes", "A;B\n\"x;y\";\"say \"\"hi\"\"\"\n", registry,
            "H1:A|B 2:x;y|say \"hi\"" },
        { "quoted line break: the next row keeps its own line", "A\tB\n\"1\n2\n3\"\tx\n4\ty\n", registry,
            "H1:A|B 2:1\n2\n3|x 5:4|y" },
        { "a quoted cell before CR LF", "A\tB\r\n\"1\"\t\"2\"\r\n3\t4\r\n", registry, "H1:A|B 2:1|2 3:3|4" },
        { "a quote inside a cell is an ordinary character", "A\tB\n5\"\t6\n", registry, "H1:A|B 2:5\"|6" },
        { "quotes are ordinary characters where the file has none", "\"a\tb\n", tab, "1:\"a|b" },
        { "a line of one empty quoted cell says nothing", "A\n\"\"\n1\n", registry, "H1:A 3:1" },
        // The last line's CR stayed in its last cell when a quote was in the file.
        { "CR at the end without LF", "A\tB\n\"1\"\t2\r", registry, "H1:A|B 2:1|2" },
        // A quote that never closes took everything after it as one cell.
        { "a quote that never closes", "A\tB\n1\t2\n3\t\"4\n5\t6\n", registry, "error 3: tırnak kapanmıyor" },
        { "text after the closing quote", "A\tB\n\"1\nx\"y\t2\n", registry, "error 3: kapanan tırnaktan sonra ayırıcı yok" },
    };
    // Each text is read as a QString, so encoding plays no part in these cases.
    for (const auto& c : cases) {
        const InputTable t = services::readTable(QString::fromUtf8(c.text), c.format);
        EXPECT_EQ(shown(t), QString::fromUtf8(c.rows)) << c.name;
    }
}

// The QByteArray overload picks the encoding: bytes that are valid UTF-8 are read as UTF-8, with a
// leading byte order mark dropped before the header, and other bytes are read as Windows-1254.
TEST(InputTable, ReadsUtf8ElseWindows1254)
{
    const TableFormat tab = format(Sep::Tab, Skip::Blank, false, true, false);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* rows;
    } cases[] = {
        { "UTF-8", "ADI\n\xC5\x9E\xC4\xB0\xC4\x9E\xC3\x9C\n", "H1:ADI 2:ŞİĞÜ" },
        { "UTF-8 with a byte order mark", "\xEF\xBB\xBF" "ADI\nx\n", "H1:ADI 2:x" },
        // Formerly each Turkish letter of such a file became U+FFFD.
        { "Windows-1254", "ADI\n\xDE\xDD\xD0\xDC\xFE\xFD\xF0\n", "H1:ADI 2:ŞİĞÜşığ" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(services::readTable(c.bytes, tab)), QString::fromUtf8(c.rows)) << c.name;
}

// readInputFile returns the file's bytes together with a status; ok() must hold for a small plain
// file.
TEST(InputTable, ReadsAFileOrAPipeWithinTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hours.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("7\t1,5\n");
    f.close();
    const services::InputFile in = services::readInputFile(path);
    ASSERT_TRUE(in.ok()) << in.message.toStdString();
    // The default TableFormat splits "7\t1,5" at the tab and leaves the comma inside "1,5".
    EXPECT_EQ(shown(services::readTable(in.bytes, TableFormat())), QStringLiteral("1:7|1,5"));
    // The limit of 3 is below the six bytes written, so the file is refused rather than read in
    // part.
    EXPECT_EQ(services::readInputFile(path, 3).status, services::InputFile::Status::Refused);
    // A folder is Refused, while a path that does not exist gets the separate status Unreadable.
    EXPECT_EQ(services::readInputFile(dir.path()).status, services::InputFile::Status::Refused);
    EXPECT_EQ(services::readInputFile(dir.filePath(QStringLiteral("none"))).status, services::InputFile::Status::Unreadable);
}

} // namespace
