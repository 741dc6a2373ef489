// The archive's printouts read back: the payroll forms over an archive selection carry the archive's
// title and the selection's totals, the workbook's columns follow the slots that occur, and the worker
// history and insured-staff lists print their rows and totals.
#include "fixture.h"
#include "db/query.h"
#include "reports/payroll/payroll_short_form.h"
#include "reports/printouts/archive_print.h"
#include "reports/printouts/history_print.h"
#include "reports/printouts/insured_print.h"

#include <QJsonArray>

namespace report_tests {
namespace {

class ArchivePrintouts : public StoredMonth {
protected:
    // Hides the fixture's march for this class. kind is given as text, and an empty kind selects
    // every kind, as the first test shows.
    services::ArchiveFilter march(int unit, const char* kind = "1")
    {
        services::ArchiveFilter f;
        f.year = QStringLiteral("2026");
        f.month = 3;
        f.unit = unit;
        f.kind = QString::fromLatin1(kind);
        return f;
    }
};

TEST_F(ArchivePrintouts, TheShortFormOfASelectionHasTheArchivesTitleAndTheSelectionsTotals)
{
    QString error;
    bool refused = false;
    reports::PayrollPrint print = reports::archivePrint(d(), march(1), 1, &error, &refused);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The row count comes straight from ISCMAAS for unit 1, so the printout's rows and its totals
    // row are checked against the table, not against each other.
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=1 AND AY=3 AND YIL='2026'")).toInt();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(print.rows.size(), rows);
    EXPECT_EQ(print.totals->rows, rows);
    std::unique_ptr<reports::Report> report = reports::makePayrollShortForm(std::move(print));
    const QString text = pdfText(pdf(*report, QStringLiteral("archive-short")));
    EXPECT_TRUE(text.contains(QStringLiteral("İŞÇİ MAAŞ BORDROSU")));
    for (const char* column : { "NET", "GELTOP", "KESTOP" })
        EXPECT_TRUE(text.contains(storedSum(QString::fromLatin1(column), QStringLiteral(" AND BKOD=1")))) << column;

    // Every kind chosen: the title says so; nothing listed is refused, not printed empty.
    reports::PayrollPrint all = reports::archivePrint(d(), march(1, ""), 1, &error, &refused);
    EXPECT_EQ(all.title(), QStringLiteral("İŞÇİ ÜCRET BORDROSU (TÜMÜ)"));
    // Only the refusal flag and the error are checked; the returned print is discarded.
    reports::archivePrint(d(), march(1, "3"), 1, &error, &refused);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ArchivePrintouts, TheWorkbookLeavesOutSlotsWithoutAmountsAndShiftsTheColumnsAfterThem)
{
    // Changes every row of the month in all units. The suite's database is shared, so the tests
    // after this one see these amounts too. Only KAZ1, KAZ2 and KES2 hold amounts; the third slot
    // has a title and no amount, so its column must not appear.
    exec(QStringLiteral("UPDATE ISCMAAS SET KAZ1=100, KAZ2=200, KAZ3=0, KAZ4=0, KAZ5=0, KAZ6=0, KAZ7=0, KAZ8=0, KAZ9=0, KAZ10=0, "
                        "KAZA1='BİRİNCİ', KAZA2='İKİNCİ', KAZA3='ÜÇÜNCÜ', KES1=0, KES2=15, KES3=0, KES4=0, KES5=0, KESA2='AİDAT' "
                        "WHERE YIL='2026' AND AY=3"));
    const QString path = m_out.filePath(QStringLiteral("ARSIV.xlsx"));
    ASSERT_EQ(reports::writeArchiveWorkbook(d(), march(2), path), QString());
    const QJsonArray sheet = xlsxRows(path);
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE BKOD=2 AND AY=3 AND YIL='2026'")).toInt();
    ASSERT_GT(rows, 0);
    // One heading row, then one row per stored row of unit 2.
    ASSERT_EQ(sheet.size(), rows + 1);
    const QJsonArray head = sheet.at(0).toArray();
    EXPECT_EQ(head.at(19).toString(), QStringLiteral("FAZLA MESAİ"));
    EXPECT_EQ(head.at(20).toString(), QStringLiteral("BİRİNCİ"));
    EXPECT_EQ(head.at(21).toString(), QStringLiteral("İKİNCİ"));
    EXPECT_EQ(head.at(22).toString(), QStringLiteral("GELİR TOPLAMI"));
    EXPECT_EQ(head.at(23).toString(), QStringLiteral("SSK MATRAHI"));
    const int aidat = 22 + 21; // the middle block, then the one deduction that occurs
    EXPECT_EQ(head.at(aidat).toString(), QStringLiteral("AİDAT"));
    EXPECT_EQ(head.at(aidat + 1).toString(), QStringLiteral("ÖZELKESİNTİ"));
    EXPECT_EQ(head.last().toString(), QStringLiteral("NET"));
    EXPECT_FALSE(head.contains(QStringLiteral("ÜÇÜNCÜ")));

    core::Money net;
    for (int r = 1; r < sheet.size(); ++r) {
        const QJsonArray line = sheet.at(r).toArray();
        EXPECT_EQ(line.at(0).toString(), QStringLiteral("MAAŞ"));
        EXPECT_EQ(line.at(1).toString(), QStringLiteral("2026 / 3"));
        EXPECT_TRUE(line.at(2).isString()) << "the insurance number stays text";
        // Column 20 is KAZ1, set to 100 for every row above.
        EXPECT_EQ(line.at(20).toDouble(), 100.0);
        // Summing in Money keeps the total exact, so it can be compared to SUM(NET) read through
        // db::moneyOf.
        net = net + core::Money::fromDouble(line.last().toDouble());
    }
    EXPECT_EQ(net, db::moneyOf(value(QStringLiteral("SELECT SUM(NET) FROM ISCMAAS WHERE BKOD=2 AND AY=3 AND YIL='2026'"))));
}

TEST_F(ArchivePrintouts, TheHistoryAndInsuredListsPrintTheirRowsAndTotals)
{
    // The lowest PKAYNO in unit 1 picks one worker; with one month stored, the history has a
    // single row.
    const int worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE BKOD=1 AND YIL='2026'")).toInt();
    const services::WorkerHistory h = services::workerHistory(d(), { 1, worker, QStringLiteral("2026"), 0, {} });
    ASSERT_TRUE(h.error.isEmpty());
    ASSERT_EQ(h.rows.size(), 1u);
    std::unique_ptr<reports::Report> history = reports::makeHistoryReport(h, QStringLiteral("DEMO BELEDİYESİ"));
    const QString text = pdfText(pdf(*history, QStringLiteral("history")));
    EXPECT_TRUE(text.contains(QStringLiteral("İŞÇİ BORDROSU İCMALİ")));
    EXPECT_TRUE(text.contains(h.name));
    EXPECT_TRUE(text.contains(QStringLiteral("MART")));
    EXPECT_TRUE(text.contains(reports::moneyText(h.rows[0].net)));

    const services::InsuredList insured = services::insuredList(d(), false);
    std::unique_ptr<reports::Report> list = reports::makeInsuredReport(insured);
    const QString listed = pdfText(pdf(*list, QStringLiteral("insured")));
    EXPECT_TRUE(listed.contains(QStringLiteral("SİGORTALI İŞÇİ LİSTESİ")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Tahakkuk Memuru")));
    // Each name from the insured list must appear in the printed text.
    for (const db::InsuredPerson& p : insured.people)
        EXPECT_TRUE(listed.contains(p.name)) << p.name.toStdString();
}

} // namespace
} // namespace report_tests
