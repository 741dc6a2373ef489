// The one workbook writer: identifiers stay text, amounts are numbers to the kuruş, a failure is reported.
#include "db/output_file.h"
#include "reports/output.h"
#include "reports/sheet_writer.h"
#include "readers.h"

#include <QDir>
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
    book.addSheet(QStringLiteral("A VERY LONG SHEET NAME THAT EXCEL CUTS AT 31"));
    book.columnWidth(0, 2, 15);
    book.text(0, 0, QStringLiteral("00123"));
    book.text(0, 1, QStringLiteral("TR330006100519786457841326"));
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
    EXPECT_TRUE(rows[3].toArray()[0].isDouble());
    EXPECT_EQ(rows[4].toArray()[0].toString(), QStringLiteral("TOPLAM İŞÇİ"));
}

TEST(SheetWriter, AFileThatCannotBeWrittenIsReportedAndReplacingKeepsTheOldFile)
{
    QTemporaryDir dir;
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

} // namespace
