// The short and detailed payroll forms of a stored month, read back from the PDF and the workbook.
#include "fixture.h"
#include "reports/registry.h"
#include "reports/payroll/payroll_detail_form.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/payroll/printouts.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

using namespace report_tests;
using reports::PayrollPrint;
using reports::PayrollSource;

// Uses StoredMonth's database and helpers and adds nothing.
class PayrollForms : public StoredMonth { };

TEST_F(PayrollForms, ShortFormPrintsCaptionsWorkersAndTheStoredTotals)
{
    QString error;
    // march() with no unit reads the whole stored month.
    PayrollPrint print = reports::storedMonth(d(), march(), &error);
    ASSERT_EQ(error, QString());
    // The name of the worker with the highest net (FIRST 1 … ORDER BY NET DESC), whose net is the
    // MAX(NET) below.
    const QString someone
        = value(QStringLiteral("SELECT FIRST 1 S.ADI||' '||S.SOYADI FROM ISCMAAS M JOIN SICIL S ON "
                               "S.PKAYNO=M.PKAYNO WHERE M.YIL='2026' AND M.AY=3 ORDER BY M.NET DESC"))
              .toString();
    const QString hisNet = reports::moneyText(core::Money::fromDouble(
        value(QStringLiteral("SELECT MAX(NET) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toDouble()));
    // The print is moved into the report and is not used again.
    auto report = reports::makePayrollShortForm(std::move(print));
    const QStringList pages = pdfPages(pdf(*report, QStringLiteral("short")));
    // The PDF must have exactly as many pages as the report laid out.
    ASSERT_EQ(pages.size(), report->pageCount());
    const QString all = pages.join(u'\n');
    for (const char* caption :
        { "İŞÇİ ÜCRET BORDROSU", "KURUMU : Tümü", "AİT OLDUĞU AY : MART 2026", "SAYFA NO : 1",
            "Adı ve Soyadı", "Ver.Mat(Kesilen)", "1475 sk.Tut.", "Net TUTAR", "İmza", "Sigorta Tavanı" })
        EXPECT_TRUE(all.contains(QString::fromUtf8(caption))) << caption;
    // pdftotext closes up the letter-spaced caption.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("TOPLAMLAR"))) << "summary band on the last page";
    EXPECT_TRUE(all.contains(someone));
    EXPECT_TRUE(all.contains(hisNet));
    // The stored column sums must appear on the last page, where the summary band is.
    for (const char* column : { "GELTOP", "KESTOP", "NET", "SSKMATRAH", "SIGHI", "YEVTUT" })
        EXPECT_TRUE(pages.last().contains(storedSum(QString::fromLatin1(column)))) << column;

    // A worker's three lines stay on one page: on every page as many code lines as number lines.
    const QRegularExpression codeLine(QStringLiteral("\\b\\d+ / \\d{6,}"));
    int workers = 0;
    // Each worker has a code line "PKOD / SSN" (a number, a slash and at least six digits) and a
    // "3/2026 MAAŞ" line. Equal counts on every page mean no worker's lines were split across
    // pages.
    for (const QString& page : pages) {
        const auto codes = page.count(codeLine);
        EXPECT_EQ(codes, page.count(QStringLiteral("3/2026 MAAŞ")));
        workers += static_cast<int>(codes);
    }
    // The stored March has 40 workers.
    EXPECT_EQ(workers, 40);
    // At least three pages, so page breaks are actually exercised.
    EXPECT_GE(pages.size(), 3);
}

TEST_F(PayrollForms, EightDigitTotalsPrintWholeAndNothingBelowSixPoints)
{
    QString error;
    PayrollPrint print = reports::storedMonth(d(), march(3), &error);
    ASSERT_EQ(error, QString());
    // The overwrite below needs the stored totals.
    ASSERT_TRUE(print.totals.has_value());
    // Totals of ten thousand well-paid workers, each one different.
    QStringList expected;
    // Each total gets its own descending value: 99.999.999,99, then 98.888.888,88, then
    // 97.777.777,77, and so on. Each amount is then found whole and cannot be mistaken for another
    // column's.
    core::Money next = core::Money::fromDouble(99'999'999.99);
    for (auto it = print.totals->values.begin(); it != print.totals->values.end(); ++it) {
        it.value() = next;
        next -= core::Money::fromDouble(1'111'111.11);
    }
    // The expected texts are taken after the overwrite, from the values the form will print.
    for (const char* column : { "GELTOP", "KESTOP", "NET", "SSKMATRAH", "YEVTUT", "SIGHD", "KES1", "KAZ10" })
        expected << reports::moneyText(print.totals->value(QString::fromLatin1(column)));
    auto report = reports::makePayrollShortForm(std::move(print));
    const QString path = pdf(*report, QStringLiteral("large"));
    // Only the text after TOPLAMLAR on the last page is searched, so worker lines cannot satisfy
    // the check.
    const QString summary = pdfPages(path).last().section(QStringLiteral("TOPLAMLAR"), 1);
    for (const QString& amount : expected)
        EXPECT_TRUE(summary.contains(amount)) << amount.toStdString();

    // Word boxes grow with the font: the title's box, the tallest, gives the points; every word must reach 6 pt.
    const auto words = pdfWords(path);
    // The tallest word box is taken as the title's, and its known point size sets the height per
    // point.
    const auto title = std::max_element(
        words.begin(), words.end(), [](const Word& a, const Word& b) { return a.height < b.height; });
    ASSERT_NE(title, words.end());
    const double perPoint = title->height / report->fontPoints[static_cast<size_t>(reports::Font::Title)];
    // Each word must reach 6 pt, with 3% allowed for measuring.
    for (const Word& w : words)
        EXPECT_GE(w.height / perPoint, 6 * 0.97) << w.text.toStdString();
}

TEST_F(PayrollForms, EachFontIsEmbeddedOnce)
{
    QString error;
    auto report = reports::makePayrollShortForm(reports::storedMonth(d(), march(), &error));
    const QString fonts = runTool(QStringLiteral("pdffonts"), { pdf(*report, QStringLiteral("fonts")) });
    QStringList names;
    // The first two lines of pdffonts output are its header, and each later line starts with the
    // font name. A repeated name means one font was embedded twice.
    for (const QString& line : fonts.split(u'\n').mid(2))
        if (!line.trimmed().isEmpty())
            names << line.section(u' ', 0, 0);
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVu")));
}

TEST_F(PayrollForms, WorkbookHoldsThePrintedValuesAndTotals)
{
    QString error;
    auto report = reports::makePayrollShortForm(reports::storedMonth(d(), march(), &error));
    const QString path = m_out.filePath(QStringLiteral("short.xlsx"));
    // Only the workbook is written here; no PDF is needed.
    ASSERT_EQ(reports::writeXlsx(*report, path), QString());
    const QJsonArray rows = xlsxRows(path);
    ASSERT_EQ(rows.size(), 2 + 40 + 1); // title, captions, workers, totals
    const QJsonArray captions = rows.at(1).toArray();
    const QJsonArray totals = rows.last().toArray();
    EXPECT_EQ(totals.at(0).toString(), QStringLiteral("TOPLAM"));
    // Looks a caption up in the captions row and gives -1 when it is absent.
    auto column = [&](const QString& caption) {
        for (int i = 0; i < captions.size(); ++i)
            if (captions.at(i).toString() == caption)
                return i;
        return -1;
    };
    // Each workbook caption is paired with the stored column whose month sum its totals cell must
    // match when printed as money.
    for (const auto& [caption, stored] : { std::pair { "Genel Toplam", "GELTOP" }, { "Net TUTAR", "NET" },
             { "Kes. Tutarı", "KESTOP" }, { "Sigorta(İ)", "SIGHI" } }) {
        const int c = column(QString::fromUtf8(caption));
        ASSERT_GE(c, 0) << caption;
        EXPECT_EQ(reports::moneyText(core::Money::fromDouble(totals.at(c).toDouble())), storedSum(QString::fromLatin1(stored)))
            << caption;
    }
    // A worker's row: his net as stored.
    const QJsonArray first = rows.at(2).toArray();
    // The first worker row is matched to its stored net through the SSN in the "S. Sicil No"
    // column.
    const double net
        = value(QStringLiteral("SELECT NET FROM ISCMAAS M JOIN SICIL S ON S.PKAYNO=M.PKAYNO WHERE "
                               "M.YIL='2026' AND M.AY=3 AND S.SSN=?"),
            { first.at(column(QStringLiteral("S. Sicil No"))).toString() })
              .toDouble();
    EXPECT_DOUBLE_EQ(first.at(column(QStringLiteral("Net TUTAR"))).toDouble(), net);
}

// Two workers with unique figures: the first had tax withheld, the second had none.
reports::RowSet taxRows()
{
    // Two workers built directly, without the database.
    reports::RowSet rows(QStringList {
        "ADSOY", "PKOD", "SSN", "MTUR", "GVMAT", "GVMAT1", "GELVER", "GELVERKES", "DAMVER", "DAMVERKES" });
    // The first worker had tax withheld: GELVERKES 77,77 and DAMVERKES 8,88. GVMAT 5.555,55 −
    // GVMAT1 555,55 gives the base 5.000,00.
    rows.append({ QStringLiteral("Birinci İşçi"), QStringLiteral("1"), QStringLiteral("11111111"),
        QStringLiteral("S"), 5555.55, 555.55, 99.91, 77.77, 9.19, 8.88 });
    // The second worker had nothing withheld (GELVERKES and DAMVERKES 0). His base would be
    // 1.111,11 − 111,11 = 1.000,00.
    rows.append({ QStringLiteral("İkinci İşçi"), QStringLiteral("2"), QStringLiteral("22222222"),
        QStringLiteral("S"), 1111.11, 111.11, 222.22, 0.0, 33.33, 0.0 });
    return rows;
}

TEST_F(PayrollForms, WorkerWithoutWithheldTaxShowsComputedTaxesAndNoWithheldBase)
{
    PayrollPrint print;
    // A computed list, not a stored month, so the form prints the row values directly.
    print.source = PayrollSource::ComputedList;
    print.rows = taxRows();
    auto report = reports::makePayrollShortForm(print);
    const QString text = pdfText(pdf(*report, QStringLiteral("tax")));
    // The withheld base 5.555,55 − 555,55 = 5.000,00 is printed once, for the first worker.
    EXPECT_EQ(text.count(QStringLiteral("5.000,00")), 1); // the first worker's withheld base, not repeated
    EXPECT_TRUE(text.contains(QStringLiteral("77,77")));
    EXPECT_TRUE(text.contains(QStringLiteral("8,88")));
    // The first worker's computed income tax (99,91) gives way to the withheld 77,77.
    EXPECT_FALSE(text.contains(QStringLiteral("99,91")));
    // The second worker shows his computed taxes, 222,22 and 33,33, since nothing was withheld.
    EXPECT_TRUE(text.contains(QStringLiteral("222,22")));
    EXPECT_TRUE(text.contains(QStringLiteral("33,33")));
    EXPECT_FALSE(text.contains(QStringLiteral("1.000,00"))) << "no withheld base for the second worker";

    // The detailed form follows the same rule for its tax lines.
    auto detail = reports::makePayrollDetailForm(print);
    const QString detailText = pdfText(pdf(*detail, QStringLiteral("taxdetail")));
    EXPECT_TRUE(detailText.contains(QStringLiteral("77,77")));
    EXPECT_TRUE(detailText.contains(QStringLiteral("222,22")));
}

TEST_F(PayrollForms, WithoutTotalsTheSummaryCellsStayZero)
{
    PayrollPrint print;
    // WorkerRecords source with no totals set, so the summary must not add the rows up itself.
    print.source = PayrollSource::WorkerRecords;
    print.rows = taxRows();
    auto report = reports::makePayrollShortForm(print);
    const QStringList pages = pdfPages(pdf(*report, QStringLiteral("nototals")));
    const QString summary = pages.last().section(QStringLiteral("TOPLAMLAR"), 1);
    EXPECT_FALSE(summary.contains(QStringLiteral("299,99")))
        << summary.toStdString(); // 77,77+222,22 not summed
    // The summary cells print zero instead.
    EXPECT_TRUE(summary.contains(QStringLiteral("0,00")));
}

TEST_F(PayrollForms, TitleAndSlotCaptionsComeFromTheDefinitions)
{
    // Unit 1 is a normal-staff unit: earning slot 1 (type 5) defined, slot 2 left undefined.
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='V', ADI='Nöbet Ücreti' WHERE HNO=5 AND PTUR='N'"));
    struct Case {
        const char* baslik;
        const char* title;
    };
    // A unit's BASLIK replaces the title. An empty BASLIK falls back to the default title.
    for (const Case& c :
        { Case { "FEN İŞLERİ BORDROSU", "FEN İŞLERİ BORDROSU" }, Case { "", "İŞÇİ ÜCRET BORDROSU" } }) {
        exec(QStringLiteral("UPDATE BIRIM SET BASLIK=? WHERE BKOD=1 AND TUR='I'"),
            { QString::fromUtf8(c.baslik) });
        PayrollPrint print;
        print.source = PayrollSource::ComputedList;
        // preparePrint reads the title and slot definitions for unit 1, and then the unit's stored
        // rows are attached.
        ASSERT_EQ(reports::preparePrint(d(), march(1), print), QString());
        print.rows = reports::storedRows(d(), march(1), nullptr);
        // Slot 1 has the defined caption; slot 2 is undefined and gets an empty name.
        EXPECT_EQ(print.columnEarningName(1), QStringLiteral("Nöbet Ücreti"));
        EXPECT_EQ(print.columnEarningName(2), QString());
        auto report = reports::makePayrollShortForm(print);
        const QString text = pdfText(pdf(*report, QStringLiteral("title")));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << c.title;
        EXPECT_TRUE(text.contains(QStringLiteral("Nöbet Ücreti")));
        EXPECT_FALSE(text.contains(QStringLiteral("Hesap Adı"))) << "undefined slots print no caption";
        EXPECT_TRUE(text.contains(QStringLiteral("Düzenleyen")));
        EXPECT_TRUE(text.contains(
            value(QStringLiteral("SELECT TAS FROM BIRIM WHERE BKOD=1 AND TUR='I'")).toString()));
    }
    // Resets slot type 5 as undefined.
    exec(QStringLiteral("UPDATE ISCHESTUR SET DUR='Y', ADI='Hesap Adı' WHERE HNO=5 AND PTUR='N'"));
}

TEST_F(PayrollForms, AllUnitsPrintEachStaffKindUnderItsOwnCaptionsAndTotals)
{
    // The stored slot names differ by kind: the same column holds a different earning for each.
    const QString ofKind = QStringLiteral(" AND BKOD IN (SELECT BKOD FROM BIRIM WHERE TUR='I' AND MTUR='%1')");
    const QString month = QStringLiteral("UPDATE ISCMAAS SET KAZA1=? WHERE YIL='2026' AND AY=3");
    // The whole month must share one KAZA1 value, so the single value saved below is enough to
    // restore it.
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT COALESCE(KAZA1,'')) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toInt(), 1);
    const QVariant stored = value(QStringLiteral("SELECT FIRST 1 KAZA1 FROM ISCMAAS WHERE YIL='2026' AND AY=3"));
    const std::map<QString, QString> caption { { QStringLiteral("N"), QStringLiteral("Nöbet Ücreti") },
        { QStringLiteral("S"), QStringLiteral("Sözleşme Primi") } };
    // Gives each kind's workers a different KAZA1 name, so the captions show which kind a page's
    // header belongs to.
    for (const auto& [kind, name] : caption)
        exec(month + ofKind.arg(kind), { name });

    QString error;
    PayrollPrint print = reports::storedMonth(d(), march(), &error);
    // Restored right after reading, before any assertion can end the test.
    exec(month, { stored });
    ASSERT_EQ(error, QString());
    auto report = reports::makePayrollShortForm(std::move(print));
    const QString all = pdfText(pdf(*report, QStringLiteral("kinds")));

    // Every worker's line stands below the captions of his own kind, whichever came last.
    QSqlQuery q(d());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT M.PKOD, S.SSN, B.MTUR FROM ISCMAAS M JOIN SICIL S ON S.PKAYNO=M.PKAYNO "
                                      "JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' WHERE M.YIL='2026' AND M.AY=3")));
    int workers = 0;
    while (q.next()) {
        // A worker's printed code, "PKOD / SSN".
        const QString code = q.value(0).toString() + QStringLiteral(" / ") + q.value(1).toString();
        const qsizetype at = all.indexOf(code);
        ASSERT_GE(at, 0) << code.toStdString();
        // The nearest preceding caption of each kind. Whichever stands later is the header the
        // worker's line falls under.
        const qsizetype n = all.lastIndexOf(caption.at(QStringLiteral("N")), at);
        const qsizetype s = all.lastIndexOf(caption.at(QStringLiteral("S")), at);
        EXPECT_EQ(n > s ? QStringLiteral("N") : QStringLiteral("S"), q.value(2).toString()) << code.toStdString();
        ++workers;
    }
    EXPECT_EQ(workers, 40);

    // Each kind's totals, then the grand totals of both.
    const qsizetype normal = all.indexOf(QStringLiteral("NORMAL İŞÇİ TOPLAMLARI"));
    const qsizetype contract = all.indexOf(QStringLiteral("SÖZLEŞMELİ TOPLAMLARI"));
    // The search starts 25 characters past "SÖZLEŞMELİ TOPLAMLARI", which itself contains
    // "TOPLAMLAR". Otherwise it would find that caption again instead of the grand totals.
    const qsizetype grand = all.indexOf(QStringLiteral("TOPLAMLAR"), contract + 25);
    ASSERT_GE(normal, 0);
    ASSERT_GT(contract, normal);
    ASSERT_GT(grand, contract);
    // The normal staff's totals run up to the next "PERSONEL TÜRÜ" caption.
    const QString normalTotals = all.mid(normal, all.indexOf(QStringLiteral("PERSONEL TÜRÜ"), normal) - normal);
    const QString contractTotals = all.mid(contract, grand - contract);
    const QString grandTotals = all.mid(grand);
    // The expected sum of one column over one kind's units, for the month's TUR '1' rows.
    auto sum = [&](const QString& column, const QString& kind) {
        return core::Money::fromDouble(value(QStringLiteral("SELECT SUM(%1) FROM ISCMAAS WHERE YIL='2026' AND AY=3 "
                                                            "AND TUR='1'%2")
                                                 .arg(column, ofKind.arg(kind)))
                                           .toDouble());
    };
    for (const char* c : { "NET", "GELTOP", "KESTOP", "SSKMATRAH" }) {
        const QString column = QString::fromLatin1(c);
        const core::Money n = sum(column, QStringLiteral("N")), s = sum(column, QStringLiteral("S"));
        EXPECT_TRUE(normalTotals.contains(reports::moneyText(n))) << c;
        EXPECT_TRUE(contractTotals.contains(reports::moneyText(s))) << c;
        // The contract staff's totals must not repeat the normal staff's sums.
        EXPECT_FALSE(contractTotals.contains(reports::moneyText(n))) << c;
        EXPECT_TRUE(grandTotals.contains(reports::moneyText(n + s))) << c;
    }
}

// The month walked from the database a few rows at a time prints what the held month prints: rows that
// cross a chunk's end keep their order, numbers and kind groups, and each kind's totals are its own.
TEST_F(PayrollForms, ShortFormWalkedInChunksPrintsAsTheHeldMonth)
{
    const QString ofKind = QStringLiteral(" AND BKOD IN (SELECT BKOD FROM BIRIM WHERE TUR='I' AND MTUR='%1')");
    const QString month = QStringLiteral("UPDATE ISCMAAS SET KAZA1=? WHERE YIL='2026' AND AY=3");
    const QVariant stored = value(QStringLiteral("SELECT FIRST 1 KAZA1 FROM ISCMAAS WHERE YIL='2026' AND AY=3"));
    exec(month + ofKind.arg(QStringLiteral("N")), { QStringLiteral("Nöbet Ücreti") });
    exec(month + ofKind.arg(QStringLiteral("S")), { QStringLiteral("Sözleşme Primi") });
    // Both kinds must be present, so chunk ends can fall between kind groups.
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT B.MTUR) FROM ISCMAAS M JOIN BIRIM B ON B.BKOD=M.BKOD AND B.TUR='I' "
                                   "WHERE M.YIL='2026' AND M.AY=3"))
                  .toInt(),
        2);

    struct Case {
        const char* name;
        services::Selection selection;
        int chunkRows;
    };
    // Chunks of three rows and of one row cross row and group ends. The 256-row chunk holds unit
    // 2's whole month at once.
    const Case cases[] = { { "all units, three rows a chunk", march(), 3 }, { "all units, one row a chunk", march(), 1 },
        { "one unit, a chunk larger than the month", march(2), 256 } };
    for (const Case& c : cases) {
        QString error;
        PayrollPrint held = reports::storedMonth(d(), c.selection, &error);
        ASSERT_EQ(error, QString()) << c.name;
        PayrollPrint walked = reports::storedMonthInChunks(d(), c.selection, &error, c.chunkRows);
        ASSERT_EQ(error, QString()) << c.name;
        // A chunked print holds no rows of its own; they are read while the form is laid out.
        ASSERT_TRUE(walked.chunks) << c.name;
        EXPECT_TRUE(walked.rows.isEmpty()) << c.name;
        // The same print date on both prints, so the two PDFs can be compared as text.
        held.printDate = walked.printDate = QDate(2026, 4, 1);
        auto heldReport = reports::makePayrollShortForm(std::move(held));
        auto walkedReport = reports::makePayrollShortForm(std::move(walked));
        const QString heldPdf = m_out.filePath(QStringLiteral("held.pdf")), heldXlsx = m_out.filePath(QStringLiteral("held.xlsx"));
        const QString walkedPdf = m_out.filePath(QStringLiteral("walked.pdf")),
                      walkedXlsx = m_out.filePath(QStringLiteral("walked.xlsx"));
        // Each case starts without the previous case's files.
        QFile::remove(heldPdf), QFile::remove(heldXlsx), QFile::remove(walkedPdf), QFile::remove(walkedXlsx);
        ASSERT_EQ(reports::writeReportFiles(*heldReport, heldPdf, heldXlsx), QString()) << c.name;
        ASSERT_EQ(reports::writeReportFiles(*walkedReport, walkedPdf, walkedXlsx), QString()) << c.name;
        const QString text = pdfText(walkedPdf);
        EXPECT_FALSE(text.isEmpty()) << c.name;
        // The chunked PDF must read exactly as the held one does, page for page.
        EXPECT_EQ(text, pdfText(heldPdf)) << c.name;
        EXPECT_EQ(walkedReport->pageCount(), heldReport->pageCount()) << c.name;
        EXPECT_EQ(xlsxRows(walkedXlsx), xlsxRows(heldXlsx)) << c.name;
    }
    // Restores the month's single KAZA1 value.
    exec(month, { stored });
}

TEST_F(PayrollForms, DetailedFormShowsEveryAreaAndTheStoredTotals)
{
    QString error;
    auto report = reports::makePayrollDetailForm(reports::storedMonth(d(), march(), &error));
    const QStringList pages = pdfPages(pdf(*report, QStringLiteral("detail")));
    const QString all = pages.join(u'\n');
    for (const char* caption :
        { "PUANTAJ BİLGİLERİ", "KAZANÇ BİLGİLERİ", "KESİNTİ BİLGİLERİ", "MATRAHLAR", "ASGARİ ÜCRET MATRAHLAR",
            "TOPLAMLAR", "Sakatlık Derecesi/Oran", "GELİR TOPLAMI", "Harcama Yetkilisi" })
        EXPECT_TRUE(all.contains(QString::fromUtf8(caption))) << caption;
    // The stored sums must appear on the last page.
    for (const char* column : { "GELTOP", "KESTOP", "NET", "YEVTUT", "SSKMATRAH" })
        EXPECT_TRUE(pages.last().contains(storedSum(QString::fromLatin1(column)))) << column;
    // One worker's band is never split: each page holds whole bands.
    int bands = 0;
    // A worker's band starts with "T.C.Kimlik No" and ends with "NET TUTAR". Equal counts on every
    // page mean no band was split.
    for (const QString& page : pages) {
        EXPECT_EQ(page.count(QStringLiteral("T.C.Kimlik No")), page.count(QStringLiteral("NET TUTAR")));
        bands += static_cast<int>(page.count(QStringLiteral("T.C.Kimlik No")));
    }
    EXPECT_EQ(bands, 40);
}

TEST_F(PayrollForms, EveryFormPrintsTheScreensPeriod)
{
    // A screen-given period spanning two months, unlike the stored March.
    const QString period = QStringLiteral("15 ARALIK 2026 / 14 OCAK 2027");
    for (const char* form : { "short", "detail", "payslip" }) {
        QString error;
        PayrollPrint print = reports::storedMonth(d(), march(5), &error);
        ASSERT_EQ(error, QString());
        print.periodText = period;
        // With periodFromScreen set, the period text replaces the month name on every form.
        print.periodFromScreen = true;
        // The form is chosen by name: short, detail or payslip.
        auto report = reports::layoutPrint(QString::fromLatin1(form), std::move(print));
        ASSERT_NE(report, nullptr);
        const QString text = pdfText(pdf(*report, QString::fromLatin1(form)));
        EXPECT_TRUE(text.contains(QStringLiteral("AİT OLDUĞU AY : ") + period)) << form;
        EXPECT_FALSE(text.contains(QStringLiteral("MART 2026"))) << form;
    }
}

TEST_F(PayrollForms, PrintsTheStoredMonthToPdfAndWorkbook)
{
    const QString pdfPath = m_out.filePath(QStringLiteral("cli.pdf"));
    const QString xlsxPath = m_out.filePath(QStringLiteral("cli.xlsx"));
    const reports::Printout* shortForm = reports::findPrintout(QStringLiteral("short"));
    ASSERT_NE(shortForm, nullptr);
    reports::PrintFailure failure;
    // The registry form makes the report from the database and the unit 2 selection, as the
    // command line would.
    auto report = shortForm->make({ d(), march(2) }, failure);
    ASSERT_TRUE(report) << failure.message.toStdString();
    EXPECT_EQ(reports::writeReportFiles(*report, pdfPath, xlsxPath), QString());
    // The PDF must carry unit 2's stored net sum.
    EXPECT_TRUE(pdfText(pdfPath).contains(storedSum(QStringLiteral("NET"), QStringLiteral(" AND BKOD=2"))));
    const QJsonArray rows = xlsxRows(xlsxPath);
    // Three rows of the workbook are not workers: the title, the captions and the totals.
    EXPECT_EQ(
        rows.size() - 3, value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE AY=3 AND BKOD=2")).toInt());
    // A month that was never stored is refused.
    auto april = march(2);
    april.month = 4;
    EXPECT_FALSE(shortForm->make({ d(), april }, failure));
    EXPECT_TRUE(failure.refused);
    // The refusal message names the month that was asked for.
    EXPECT_TRUE(failure.message.contains(QStringLiteral("NİSAN 2026"))) << failure.message.toStdString();
}

} // namespace
