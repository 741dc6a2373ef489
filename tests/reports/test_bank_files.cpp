// Every bank file kind written from a small month and read back independently (xlrd for .xls), one
// LibreOffice run per kind; and a failure in each writer leaves the previous file byte for byte.
#include "readers.h"
#include "reports/files/bank_file_writer.h"
#include "reports/files/bank_list_print.h"
#include "reports/output.h"
#include "services/files/excel_office.h"
#include "support/bank_month.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using services::BankMode;

// Every cell of a sheet as [type, value]: xlrd's 1 text, 2 number, 0 empty.
QJsonArray xlsCells(const QString& path, const QString& sheet = {})
{
    // The sheet is chosen by name when one is given; an empty name still goes as an argument, and
    // the script then takes the first sheet.
    const QString script = QStringLiteral(
        "import json,sys,xlrd\n"
        "b=xlrd.open_workbook(sys.argv[1])\n"
        "s=b.sheet_by_name(sys.argv[2]) if sys.argv[2] else b.sheet_by_index(0)\n"
        "print(json.dumps([[[c.ctype,c.value] for c in s.row(r)] for r in range(s.nrows)]))\n");
    return QJsonDocument::fromJson(report_tests::runTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path, sheet }).toUtf8()).array();
}

// Converts the 1-based row to an index and returns the value half of the [type, value] pair.
QJsonValue cellAt(const QJsonArray& rows, int row, int column) // 1-based row, 0-based column
{
    const QJsonArray r = rows.at(row - 1).toArray();
    return r.at(column).toArray().at(1);
}

bool isText(const QJsonArray& rows, int row, int column) { return rows.at(row - 1).toArray().at(column).toArray().at(0).toInt() == 1; }

// A file that cannot be opened reads as empty, so a missing target never equals earlier content.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh database with the bank month added and its own output folder, so changes
// to PTANIM or SICIL do not leak between tests.
class BankFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.error().isEmpty());
        // Without ASSERT_NO_FATAL_FAILURE a fatal failure inside addBankMonth would end only that
        // helper, and the test would run anyway.
        ASSERT_NO_FATAL_FAILURE(testing_support::addBankMonth(m_db.database()));
    }
    // The file kind is picked by writing BDTUR into every PTANIM row. The rows are listed with
    // difference and overtime always added, while q.options keeps the caller's options, so the
    // writer gets those and not the ones used for listing. now is fixed so that a date the writer
    // prints from it can be predicted.
    reports::BankFileRequest request(const QString& bdtur, const QString& target, services::BankOptions o = {})
    {
        testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET BDTUR=?"), { bdtur });
        reports::BankFileRequest q;
        EXPECT_TRUE(db::BankRows(m_db.database()).settings(q.settings).ok());
        services::BankOptions listed = o;
        listed.addDifference = listed.addOvertime = true;
        q.list = services::SORGULA(m_db.database(), q.settings, { QStringLiteral("2026"), 3, 0, BankMode::Salary, listed });
        q.input.paymentDate = QStringLiteral("15.03.2026");
        q.input.description = QStringLiteral("MART 2026 İŞÇİ MAAŞLARI");
        q.input.freeText = QStringLiteral("0099");
        q.options = o;
        q.year = QStringLiteral("2026");
        q.month = 3;
        q.target = target;
        q.now = QDateTime(QDate(2026, 3, 20), QTime(9, 5));
        return q;
    }
    // Files of the folder other than the target: a temporary file left behind shows here.
    QStringList leftovers() const
    {
        // Hidden files count too, so a temporary file whose name starts with a dot is found.
        return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    testing_support::TestDatabase m_db { 0, 2026, 3 };
    QTemporaryDir m_out;
};

TEST_F(BankFiles, ZiraatWorkbookKeepsIdentifiersAsTextAmountsAsNumbersAndTotalsTheMergedRows)
{
    // An earlier file to merge: its second row's amount is empty, so it adds nothing.
    const QString merge = m_out.filePath(QStringLiteral("eski.xls"));
    {
        // The earlier file is written by the same writer with kind E: one row of 99 and a copy of
        // it with an empty amount.
        reports::BankFileRequest earlier = request(QStringLiteral("E"), merge);
        earlier.list.rows.resize(1);
        earlier.list.rows[0].net = core::Money::lira(99);
        earlier.list.rows.push_back(earlier.list.rows[0]);
        earlier.list.rows[1].net = core::Money();
        ASSERT_EQ(reports::writeBankFile(earlier).error, QString());
    }
    services::BankOptions o;
    o.merge = true;
    reports::BankFileRequest q = request(QStringLiteral("E"), m_out.filePath(QStringLiteral("ISC_MART.XLS")), o);
    q.input.mergeSource = merge;
    const reports::BankFileResult r = reports::writeBankFile(q);
    ASSERT_EQ(r.error, QString());
    const QJsonArray rows = xlsCells(q.target);
    // Rows: 1 heading, 2 to 5 the month's own four, 6 the merged row, 7 empty, 8 the total.
    ASSERT_EQ(rows.size(), 1 + 4 + 1 + 1 + 1); // heading, own rows, one merged, an empty row, TOTAL
    EXPECT_EQ(cellAt(rows, 1, 5).toString(), QStringLiteral("HESAPNO"));
    // The date in the first column comes from q.now, not from the payment date.
    EXPECT_EQ(cellAt(rows, 2, 0).toString(), QStringLiteral("20.03.2026"));
    EXPECT_TRUE(isText(rows, 2, 2));
    EXPECT_EQ(cellAt(rows, 2, 2).toString(), QStringLiteral("0412")); // leading zero kept
    EXPECT_EQ(cellAt(rows, 2, 5).toString(), testing_support::bankMonthIban(1));
    EXPECT_DOUBLE_EQ(cellAt(rows, 2, 6).toDouble(), 1250.0); // salary, difference and overtime once
    EXPECT_EQ(cellAt(rows, 2, 8).toString(), QStringLiteral("ALİ"));
    EXPECT_DOUBLE_EQ(cellAt(rows, 6, 6).toDouble(), 99.0); // merged row
    EXPECT_EQ(cellAt(rows, 8, 5).toString(), QStringLiteral("TOPLAM"));
    // The total takes the merged 99 and nothing from the empty merged row: 1250.00 + 1500.01 +
    // 800.00 + 650.50 + 99.00 = 4299.51.
    EXPECT_DOUBLE_EQ(cellAt(rows, 8, 6).toDouble(), 1250.0 + 1500.01 + 800.0 + 650.5 + 99.0);
    // Five rows written: the four own and the one merged row with an amount.
    EXPECT_EQ(r.rows, 5);
    // Only the earlier file and the target remain, so no temporary file is left.
    EXPECT_EQ(leftovers().size(), 2);
}

TEST_F(BankFiles, HalkbankWorkbookIsAnExcel97FileFromTheFirstRow)
{
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE PTANIM SET TUR='B'"));
    const reports::BankFileRequest q = request(QStringLiteral("3"), m_out.filePath(QStringLiteral("H.XLS")));
    ASSERT_EQ(reports::writeBankFile(q).error, QString());
    const QJsonArray rows = xlsCells(q.target);
    // Four data rows and no heading: the first worker is already on row 1.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(cellAt(rows, 1, 0).toString(), QStringLiteral("20260315"));
    EXPECT_EQ(cellAt(rows, 1, 3).toString(), QStringLiteral("998877"));
    // Expects a four-character slice of the first IBAN, from index 22.
    EXPECT_EQ(cellAt(rows, 1, 5).toString(), testing_support::bankMonthIban(1).mid(22, 4));
    EXPECT_DOUBLE_EQ(cellAt(rows, 2, 6).toDouble(), 1500.01);
    EXPECT_EQ(cellAt(rows, 1, 8).toString(), QStringLiteral("ALİ VELİ"));
    EXPECT_TRUE(bytesOf(q.target).startsWith("\xD0\xCF\x11\xE0")); // the compound file of Excel 97-2003
}

// A template the bank would send, as the tests make it: the sheet, its count cell and earlier rows.
void makeTemplate(const QString& path, const QString& sheet, const QString& countCell, const QString& count,
    const QString& earlierRow = {})
{
    // openpyxl writes its own workbook format whatever the extension. The count cell is written as
    // a number when the text is all digits and as text otherwise; a nonempty earlierRow puts
    // 100.25 in column F and "ESKİ" in column G of that row.
    const QString script = QStringLiteral(
        "import openpyxl,sys\n"
        "wb=openpyxl.Workbook(); ws=wb.active; ws.title=sys.argv[2]\n"
        "c=sys.argv[4]; ws[sys.argv[3]]=int(c) if c.isdigit() else c\n"
        "if sys.argv[5]:\n  ws['F'+sys.argv[5]]=100.25; ws['G'+sys.argv[5]]='ESKİ'\n"
        "wb.save(sys.argv[1])\n");
    report_tests::runTool(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), script, path, sheet, countCell, count, earlierRow });
    // A failure here ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QFileInfo::exists(path));
}

TEST_F(BankFiles, HalkbankTemplateIsFilledAfterItsCountWithTheIbans)
{
    const QString target = m_out.filePath(QStringLiteral("ISC_MART.XLS"));
    ASSERT_NO_FATAL_FAILURE(makeTemplate(target, QStringLiteral("HalkbankDTO"), QStringLiteral("D8"), QStringLiteral("2")));
    services::BankOptions o;
    o.iban = true;
    const reports::BankFileRequest q = request(QStringLiteral("5"), target, o);
    ASSERT_EQ(reports::writeBankFile(q).error, QString());
    const QJsonArray rows = xlsCells(target, QStringLiteral("HalkbankDTO"));
    // 12 + 2: the first new row is 14.
    EXPECT_EQ(cellAt(rows, 14, 0).toString(), testing_support::bankMonthIban(1));
    EXPECT_DOUBLE_EQ(cellAt(rows, 14, 1).toDouble(), 1250.0);
    EXPECT_TRUE(isText(rows, 14, 2));
    // The fourth worker lands on row 17, the last of rows 14 to 17.
    EXPECT_EQ(cellAt(rows, 17, 3).toString(), QStringLiteral("ELİF AK"));
}

TEST_F(BankFiles, ZiraatTemplateAppendsAfterItsRowsAndCountsAndTotalsThemAll)
{
    // Gives each worker a BHN of "12345678-" plus their PKAYNO; row 19 expects only "12345678",
    // the part before the dash.
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE SICIL SET BHN='12345678-' || PKAYNO"));
    const QString target = m_out.filePath(QStringLiteral("ISC_MART.XLS"));
    // The template's count cell E14 holds 1 and row 18 holds an earlier row, so new rows start at
    // 19.
    ASSERT_NO_FATAL_FAILURE(makeTemplate(target, QStringLiteral("DATA"), QStringLiteral("E14"), QStringLiteral("1"), QStringLiteral("18")));
    const reports::BankFileRequest q = request(QStringLiteral("6"), target);
    ASSERT_EQ(reports::writeBankFile(q).error, QString());
    const QJsonArray rows = xlsCells(target, QStringLiteral("DATA"));
    EXPECT_EQ(cellAt(rows, 5, 4).toString(), QStringLiteral("DENEME BELEDİYESİ"));
    EXPECT_EQ(cellAt(rows, 9, 4).toString(), QStringLiteral("15.03.2026"));
    // The count becomes 1 + 4 = 5 and is written back as text, like the comma-decimal total next
    // to it.
    EXPECT_EQ(cellAt(rows, 14, 4).toString(), QStringLiteral("5"));
    EXPECT_EQ(cellAt(rows, 14, 7).toString(), QStringLiteral("4300,76")); // 100,25 + 4200,51
    EXPECT_EQ(cellAt(rows, 18, 6).toString(), QStringLiteral("ESKİ"));
    EXPECT_EQ(cellAt(rows, 19, 3).toString(), QStringLiteral("12345678"));
    EXPECT_DOUBLE_EQ(cellAt(rows, 19, 4).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(cellAt(rows, 19, 5).toDouble(), 1250.0);
}

TEST_F(BankFiles, AFailureInAnyWriterLeavesThePreviousFileAsItWas)
{
    // Each case first writes this content into the target, then checks that a failed writer left
    // exactly these bytes.
    const QByteArray previous("ÖNCEKİ DOSYA");
    const QString garbage = m_out.filePath(QStringLiteral("bozuk.xls"));
    {
        QFile g(garbage);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("not a workbook");
    }
    struct Case {
        const char* name;
        QString bdtur;
        bool merge;
        QString mergeSource;
    } cases[] = {
        { "text file, a merged line without an amount", "T", true, QStringLiteral("bad-dh") },
        { "text file, merge source missing", "T", true, m_out.filePath(QStringLiteral("yok.txt")) },
        { "Ziraat workbook, unreadable merge source", "E", true, garbage },
        { "Halkbank template, not a workbook", "5", false, {} },
        { "Ziraat template, not a workbook", "6", false, {} },
    };
    const QString badDh = m_out.filePath(QStringLiteral("bad-dh.txt"));
    {
        QFile f(badDh);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The merged line used by the first case; the case's name says its amount is missing.
        f.write("DH0412000111111112222333300000000000000X\r\n");
    }
    for (const Case& c : cases) {
        const QString target = m_out.filePath(QStringLiteral("hedef.dat"));
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(previous);
        }
        services::BankOptions o;
        o.merge = c.merge;
        reports::BankFileRequest q = request(c.bdtur, target, o);
        // "bad-dh" marks the first case, whose source is created after the table, so its path is
        // put in here.
        q.input.mergeSource = c.mergeSource == QLatin1String("bad-dh") ? badDh : c.mergeSource;
        const reports::BankFileResult r = reports::writeBankFile(q);
        EXPECT_TRUE(r.error.startsWith(services::kBankFileFailed)) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(bytesOf(target), previous) << c.name;
        QStringList left = leftovers();
        // The three files the test wrote itself are removed from the list; anything still there
        // was left by the writer.
        left.removeAll(QStringLiteral("hedef.dat"));
        left.removeAll(QStringLiteral("bozuk.xls"));
        left.removeAll(QStringLiteral("bad-dh.txt"));
        EXPECT_TRUE(left.isEmpty()) << c.name << ": " << left.join(u' ').toStdString();
    }
}

TEST_F(BankFiles, WithoutLibreOfficeOrWithAConversionThatYieldsNothingNothingIsWritten)
{
    const QString target = m_out.filePath(QStringLiteral("ISC_MART.XLS"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ESKİ");
    f.close();
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    // PATH now points at an empty folder, so no soffice can be found for the first call.
    qputenv("PATH", bin.path().toUtf8());
    const reports::BankFileResult missing = reports::writeBankFile(request(QStringLiteral("E"), target));
    // A stand-in that ends well and writes nothing.
    QFile fake(bin.filePath(QStringLiteral("soffice")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexit 0\n");
    fake.close();
    // Owner read and execute let the shell run the script when the writer calls soffice for kind
    // 3.
    fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const reports::BankFileResult empty = reports::writeBankFile(request(QStringLiteral("3"), target));
    // PATH is restored before the checks, so the tests after this one find the real program.
    qputenv("PATH", path);
    // The missing program is named with the feature that needs it.
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("EXCEL BAŞLATILAMIYOR\nExcel 97-2003 (.xls) banka dosyaları için "
                                                        "LibreOffice Calc gerekir")))
        << missing.error.toStdString();
    EXPECT_TRUE(empty.error.startsWith(services::kBankFileFailed)) << empty.error.toStdString();
    EXPECT_TRUE(empty.error.contains(QStringLiteral("dönüştürme sonuç vermedi")));
    // After both failures the target still holds the bytes written before.
    EXPECT_EQ(bytesOf(target), QByteArray("ESKİ"));
}

TEST_F(BankFiles, BadIbansRefuseTheFileAndNameTheRows)
{
    // Only PKAYNO 2 gets a malformed BHN; the result names that row and no file is created.
    testing_support::bankExec(m_db.database(), QStringLiteral("UPDATE SICIL SET BHN='TR00 1234' WHERE PKAYNO=2"));
    const reports::BankFileResult r = reports::writeBankFile(request(QStringLiteral("E"), m_out.filePath(QStringLiteral("X.XLS"))));
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.badIbans, QStringList { QStringLiteral("AYŞE KAYA (TR00 1234)") });
    EXPECT_FALSE(QFileInfo::exists(m_out.filePath(QStringLiteral("X.XLS"))));
}

TEST_F(BankFiles, ThePrintedListGroupsByUnitWithItsTotalsAndTheSignature)
{
    // No target: this test only prints the listed rows.
    reports::BankFileRequest q = request(QStringLiteral("T"), {});
    auto report = reports::makeBankListReport(q.list, QStringLiteral("DENEME BELEDİYESİ"), QStringLiteral("MART 2026"));
    const QString pdf = m_out.filePath(QStringLiteral("liste.pdf"));
    ASSERT_EQ(reports::writePdf(*report, pdf), QString());
    const QString text = report_tests::pdfText(pdf);
    for (const char* expected : { "BANKA ÖDEME LİSTESİ", "DENEME BELEDİYESİ", "FEN İŞLERİ", "ZABITA", "Bölüm Toplamı",
             "Genel Toplam", "Muhasebe Yetkilisi", "1.250,00", "2.750,01", "1.450,50", "4.200,51" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Each unit has one subtotal line; in the expected text, 1,250.00 + 1,500.01 = 2,750.01 and
    // 800.00 + 650.50 = 1,450.50 add up to 4,200.51, with dots for thousands and a comma for
    // decimals.
    EXPECT_EQ(text.count(QStringLiteral("Bölüm Toplamı")), 2);
}

} // namespace
