// A list declared by its columns: groups with their subtotals, the grand total exact to the kuruş, the
// same columns in the workbook, and a group header never left alone at the foot of a page.
#include "reports/list_form.h"
#include "reports/output.h"
#include "readers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using core::Money;
using reports::ListColumn;
using reports::RowSet;

reports::ListDeclaration unitList()
{
    reports::ListDeclaration list;
    list.title = QStringLiteral("YEVMİYE LİSTESİ");
    list.subtitle = QStringLiteral("MART 2026");
    list.columns = { reports::textColumn(QStringLiteral("Adı Soyadı"), 60, QStringLiteral("ADSOY")),
        reports::moneyColumn(QStringLiteral("Yevmiye"), 25, QStringLiteral("YEVMIYE")) };
    list.groupKey = [](const reports::Record& r) { return r.value(QStringLiteral("BIRIM")); };
    list.groupCaption = [](const reports::Record& r) { return r.text(QStringLiteral("BIRIM")); };
    list.signatures = { { QStringLiteral("Düzenleyen"), QStringLiteral("AYŞE KAYA"), QStringLiteral("Memur") } };
    return list;
}

RowSet rows(int perUnit)
{
    RowSet set({ QStringLiteral("BIRIM"), QStringLiteral("ADSOY"), QStringLiteral("YEVMIYE") });
    for (const char* unit : { "FEN İŞLERİ", "ZABITA" })
        for (int i = 1; i <= perUnit; ++i)
            // 0.1 + 0.2 in binary is not 0.3: the totals must still come out exact.
            set.append({ QString::fromUtf8(unit), QStringLiteral("İŞÇİ %1").arg(i), i % 2 ? 1234.10 : 0.20 });
    return set;
}

TEST(ListForm, GroupsCarryTheirSubtotalsAndTheSummaryTheGrandTotal)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/liste.pdf");
    const QString xlsx = dir.path() + QStringLiteral("/liste.xlsx");
    auto report = reports::makeListReport(unitList(), rows(3));
    ASSERT_TRUE(reports::writeReportFiles(*report, pdf, xlsx).isEmpty());
    const QString text = report_tests::pdfText(pdf).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not available";
    // Each unit: header, three rows, its subtotal (1.234,10 + 0,20 + 1.234,10).
    EXPECT_TRUE(text.contains(QStringLiteral("FEN İŞLERİ İŞÇİ 1 1.234,10 İŞÇİ 2 0,20 İŞÇİ 3 1.234,10 FEN İŞLERİ TOPLAMI (3 kayıt) 2.468,40")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ZABITA TOPLAMI (3 kayıt) 2.468,40")));
    EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM (6 kayıt) 4.936,80")));
    EXPECT_TRUE(text.contains(QStringLiteral("Düzenleyen AYŞE KAYA Memur")));
    EXPECT_TRUE(text.contains(QStringLiteral("YEVMİYE LİSTESİ")) && text.contains(QStringLiteral("MART 2026")));

    // The workbook: the same columns, a row per worker, the total of the amounts.
    const QJsonArray sheet = report_tests::xlsxRows(xlsx);
    ASSERT_EQ(sheet.size(), 2 + 6 + 1) << QJsonDocument(sheet).toJson().toStdString();
    EXPECT_EQ(sheet[1].toArray()[1].toString(), QStringLiteral("Yevmiye"));
    EXPECT_EQ(sheet[3].toArray()[1].toDouble(), 0.2);
    EXPECT_EQ(sheet[8].toArray()[0].toString(), QStringLiteral("TOPLAM"));
    EXPECT_EQ(sheet[8].toArray()[1].toDouble(), 4936.8);
}

TEST(ListForm, AGroupHeaderIsNeverLeftAloneAtTheFootOfAPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/liste.pdf");
    // Enough rows that the second unit's header falls near the foot of the first page somewhere in the range.
    for (int perUnit = 50; perUnit <= 62; ++perUnit) {
        auto report = reports::makeListReport(unitList(), rows(perUnit));
        ASSERT_TRUE(reports::writeReportFiles(*report, pdf).isEmpty());
        const QStringList pages = report_tests::pdfPages(pdf);
        if (pages.isEmpty())
            GTEST_SKIP() << "pdftotext is not available";
        for (const QString& page : pages) {
            const QStringList lines = page.trimmed().split(u'\n');
            EXPECT_NE(lines.last().trimmed(), QStringLiteral("ZABITA")) << perUnit;
        }
    }
}

} // namespace

namespace {

// A caption wider than its cell at the smallest size is drawn narrower, never into the next cell.
TEST(ReportLabels, ATooLongCaptionStaysInsideItsCell)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/dar.pdf");
    reports::Report report(QStringLiteral("DENEME"));
    reports::Band& band = report.band(reports::BandKind::PageHeader, 10);
    const double cell = 10; // mm
    band.add(QRectF(0, 0, cell, 4), QStringLiteral("ÇocukYardımı6Üzeri"), reports::align::Center, reports::Font::Caption);
    band.add(QRectF(cell + 5, 0, cell, 4), QStringLiteral("Sonraki"), reports::align::Left, reports::Font::Caption);
    ASSERT_TRUE(reports::writeReportFiles(report, pdf).isEmpty());
    const auto words = report_tests::pdfWords(pdf);
    if (words.empty())
        GTEST_SKIP() << "pdftotext is not available";
    const double mm = 72.0 / 25.4;
    bool seen = false;
    for (const auto& w : words)
        if (w.text == QStringLiteral("ÇocukYardımı6Üzeri")) {
            seen = true;
            EXPECT_LE(w.right, (report.marginMm + cell) * mm + 1.0) << w.right; // a glyph's side bearing
            EXPECT_GE(w.height, 6.0 * 0.97) << "never below 6 pt";
        }
    EXPECT_TRUE(seen);
}

} // namespace

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The PDF and the workbook of a request replace their old files together or not at all: a failure while
// the second is placed gives the first its old contents back, a new file made by the first is removed, and
// no temporary file stays in the folder.
TEST(ReportFiles, BothFilesReplaceTheirOldOnesTogetherOrNotAtAll)
{
    const QString pdfName = QStringLiteral("liste.pdf"), xlsxName = QStringLiteral("liste.xlsx");
    struct Case {
        const char* name;
        int forms;
        bool oldFiles;
        const char* failing; // the target whose replacement fails; "" none
        bool xlsxIsFolder; // a real failure: the workbook's name is taken by a folder
    };
    const Case cases[] = {
        { "several forms, the workbook fails", 2, true, "liste.xlsx", false },
        { "several forms, the PDF fails", 2, true, "liste.pdf", false },
        { "several forms, no old files, the workbook fails", 2, false, "liste.xlsx", false },
        { "one form, the workbook fails", 1, true, "liste.xlsx", false },
        { "the workbook's name is a folder", 2, true, "", true },
        { "several forms, nothing fails", 2, true, "", false },
        { "one form, nothing fails", 1, false, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(pdfName), xlsx = dir.filePath(xlsxName);
        if (c.oldFiles)
            writeBytes(pdf, "old pdf");
        if (c.xlsxIsFolder)
            ASSERT_TRUE(QDir(dir.path()).mkdir(xlsxName));
        else if (c.oldFiles)
            writeBytes(xlsx, "old workbook");
        std::vector<std::unique_ptr<reports::Report>> owned;
        std::vector<reports::Report*> forms;
        for (int i = 0; i < c.forms; ++i) {
            owned.push_back(reports::makeListReport(unitList(), rows(2)));
            forms.push_back(owned.back().get());
        }
        const QString failing = QString::fromLatin1(c.failing);
        const QString error = reports::writeReportFiles(forms, pdf, xlsx, [&](const QString& target) {
            return !failing.isEmpty() && target.endsWith(failing) ? QStringLiteral("YAZILAMADI") : QString();
        });
        const bool fails = !failing.isEmpty() || c.xlsxIsFolder;
        EXPECT_EQ(error.isEmpty(), !fails) << error.toStdString();
        QStringList expected { pdfName, xlsxName };
        if (fails) {
            if (c.oldFiles) {
                EXPECT_EQ(bytesOf(pdf), QByteArray("old pdf"));
            } else {
                expected = QStringList {};
            }
            if (c.oldFiles && !c.xlsxIsFolder) {
                EXPECT_EQ(bytesOf(xlsx), QByteArray("old workbook"));
            }
        } else {
            EXPECT_TRUE(bytesOf(pdf).startsWith("%PDF"));
            EXPECT_TRUE(bytesOf(xlsx).startsWith("PK"));
        }
        QStringList present = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        present.sort();
        expected.sort();
        EXPECT_EQ(present.join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

} // namespace
