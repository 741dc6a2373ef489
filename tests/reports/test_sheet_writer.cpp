// The one workbook writer: identifiers stay text, amounts are numbers to the kuruş, a failure is reported.
#include "db/output_file.h"
#include "reports/output.h"
#include "reports/sheet_writer.h"
#include "reports/workbook_numbers.h"
#include "readers.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;
using reports::CellFormat;
using reports::SheetWriter;

TEST(SheetWriter, TextStaysTextAndAmountsAreRoundedNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    SheetWriter book(path);
    // The sheet name is longer than 31 characters, and close must still succeed.
    book.addSheet(QStringLiteral("A VERY LONG SHEET NAME THAT EXCEL CUTS AT 31"));
    book.columnWidth(0, 2, 15);
    // Identifiers with a leading zero, or 26 characters long, are written as text so they read
    // back unchanged.
    book.text(0, 0, QStringLiteral("00123"));
    book.text(0, 1, QStringLiteral("TR330006100519786457841326"));
    // Money units are ten-thousandths here: 12345 units is 1,2345, which rounds down to 1,23.
    book.money(0, 2, Money::fromUnits(12345)); // 1,2345 -> 1,23
    book.money(1, 2, Money::fromUnits(12355)); // 1,2355 -> 1,24 (half away from zero)
    book.money(2, 2, Money::fromUnits(-12355));
    book.number(3, 0, 30);
    book.merge(4, 0, 4, 2, QStringLiteral("TOPLAM İŞÇİ"), CellFormat::boldText());
    ASSERT_EQ(book.close(), QString());

    const QJsonArray rows = report_tests::xlsxRows(path);
    ASSERT_GE(rows.size(), 5);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("00123"));
    EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("TR330006100519786457841326"));
    EXPECT_DOUBLE_EQ(rows[0].toArray()[2].toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(rows[1].toArray()[2].toDouble(), 1.24);
    EXPECT_DOUBLE_EQ(rows[2].toArray()[2].toDouble(), -1.24);
    // A plain number stays a numeric cell.
    EXPECT_TRUE(rows[3].toArray()[0].isDouble());
    EXPECT_EQ(rows[4].toArray()[0].toString(), QStringLiteral("TOPLAM İŞÇİ"));
}

TEST(SheetWriter, AFileThatCannotBeWrittenIsReportedAndReplacingKeepsTheOldFile)
{
    QTemporaryDir dir;
    // The folders in this path don't exist, so close fails and returns a message starting with
    // DİKKAT!.
    SheetWriter nowhere(dir.filePath(QStringLiteral("yok/klasor/liste.xlsx")));
    nowhere.addSheet(QStringLiteral("A"));
    nowhere.text(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(nowhere.close().startsWith(QStringLiteral("DİKKAT!")));

    // A sheet never added: nothing is written, and the failure is not reported as success.
    const QString target = dir.filePath(QStringLiteral("eski.xlsx"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old bytes");
    old.close();
    // writeOutput hands the callback a temporary path and takes the error it returns. With no
    // sheet added, close reports a failure; the old file keeps its bytes, and no temporary is
    // left, so the directory still holds one file.
    const QString error = db::writeOutput(target, [](const QString& temporary) {
        SheetWriter book(temporary);
        book.text(0, 0, QStringLiteral("no sheet"));
        return book.close();
    });
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old bytes"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Every amount cell holds the amount's own text, not the 16 digits of its nearest double (84.93, never
// 84.93000000000001), and the rewritten workbook still reads back with the same values.
TEST(SheetWriter, AmountCellsHoldTheirTwoDecimalText)
{
    const struct {
        // Each case pairs an amount in kuruş with the exact text expected in the cell's v element.
        qint64 kurus;
        const char* xml;
    } cases[] = { { 8493, "84.93" }, { 30, "0.3" }, { 123456789, "1234567.89" }, { -7, "-0.07" }, { 42221370, "422213.7" },
        { 999999999999, "9999999999.99" }, { 100, "1" }, { 0, "0" } };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tutar.xlsx"));
    SheetWriter book(path);
    book.addSheet(QStringLiteral("A"));
    int row = 0;
    // fromUnits takes ten-thousandths, so kuruş are multiplied by 100: 8493 becomes 849300 units,
    // that is 84.93. Trailing zeros are dropped, so 30 gives 0.3 and 100 gives 1.
    for (const auto& c : cases)
        book.money(row++, 0, Money::fromUnits(c.kurus * 100));
    book.text(row, 0, QStringLiteral("84.93000000000001")); // a text cell keeps what it says
    ASSERT_EQ(book.close(), QString());

    // unzip -p writes the worksheet XML to standard output without extracting any file.
    const QString xml = report_tests::runTool(QStringLiteral("unzip"), { QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml") });
    row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        ++row;
        // Rows start at A1, hence the increment before the pattern is built; the capture is the
        // cell's v text.
        const QRegularExpression cell(QStringLiteral("<c r=\"A%1\"[^>]*><v>([^<]*)</v>").arg(row));
        EXPECT_EQ(cell.match(xml).captured(1), QString::fromLatin1(c.xml)) << xml.toStdString();
    }
    const QJsonArray rows = report_tests::xlsxRows(path);
    // One row per case plus the text row.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ(rows[static_cast<qsizetype>(i)].toArray()[0].toDouble(), static_cast<double>(cases[i].kurus) / 100.0) << i;
    EXPECT_EQ(rows.last().toArray()[0].toString(), QStringLiteral("84.93000000000001"));
}

TEST(SheetWriter, TheShortestTextReadsBackAsTheSameDouble)
{
    // Each value, including the smallest subnormal and 1e15, must read back as exactly the same
    // double and be written without an exponent.
    for (const double v : { 84.93, 0.1 + 0.2, 1e-7, 123456789.0123, -0.07, 1e15, 5e-324 }) {
        const QByteArray text = reports::shortestNumberText(v);
        EXPECT_EQ(text.toDouble(), v) << text.toStdString();
        EXPECT_FALSE(text.contains('e') || text.contains('E')) << text.toStdString();
    }
    EXPECT_EQ(reports::shortestNumberText(84.93), QByteArray("84.93"));
}

} // namespace

