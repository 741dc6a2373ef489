// The difference payroll's printout and the allowance list's printout and workbook over a demo
// database: the printed totals are the sums of the printed lines (records with nothing to pay left out),
// and the workbook reads back with the twelve months.
#include "fixture.h"
#include "reports/registry.h"
#include "reports/special/allowance_printout.h"
#include "reports/special/difference_printout.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using namespace report_tests;
using core::Money;

class DifferencePrintouts : public StoredMonth {
protected:
    static void SetUpTestSuite()
    {
        StoredMonth::SetUpTestSuite();
        // Stops if the base setup failed. Otherwise it adds April difference rows (TUR '2') copied
        // from the March salary rows. Workers whose key is divisible by 3 get a net of -50, so
        // there are unpaid records; all others get 300.15.
        if (HasFatalFailure())
            return;
        // April's difference rows made from the March salary rows, with a net of each sign.
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, PKOD, CG, YG, YEVMIYE, YEVTUT, YEMTUT, GELTOP, KESTOP, NET, "
                            "GELVERKES, DAMVERKES, SIGHI, SIGHD, ISSIZI, ISSIZD, SENDIKA, KES1, KAZ1) "
                            "SELECT BKOD, PKAYNO, '2', YIL, 4, PKOD, 30, 0, 10.5, 315, 0, 400.25, 100.1, "
                            "IIF(MOD(PKAYNO, 3)=0, -50, 300.15), 10, 2.39, 44.1, 64.58, 3.15, 6.3, 0, 0, 0 "
                            "FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3"));
    }
};

// "1.234,56" as a number.
// "1.234,56" read digit by digit, so the sum below is exact.
Money amountOf(const QString& text)
{
    // Both separators are dropped, so "300,15" becomes 30015 and then 3'001'500 units. A minus
    // sign survives, so "-50,00" parses as -5000.
    QString digits = text;
    digits.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    bool ok = false;
    const qint64 kurus = digits.toLongLong(&ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return Money::fromUnits(kurus * 100);
}

TEST_F(DifferencePrintouts, TotalsAreThoseOfThePrintedLines)
{
    services::Selection s = march();
    // The selection is moved to April, where the difference rows were stored.
    s.month = 4;
    QString error;
    reports::DifferencePrint print = reports::storedDifference(d(), s, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(print.rows.size(), 3);
    std::unique_ptr<reports::Report> report = reports::makeDifferenceList(print);
    const QString text = pdfText(pdf(*report, QStringLiteral("fark")));

    const int paid = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2' AND AY=4 AND NET>0")).toInt();
    const int unpaid = value(QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE TUR='2' AND AY=4 AND NET<=0")).toInt();
    ASSERT_GT(unpaid, 0);
    // Records with a net of zero or less are left off the printout, so the -50 net never appears.
    EXPECT_FALSE(text.contains(QStringLiteral("-50,00")));
    // The last column of every line is its net: the lines' nets add up to the printed grand total.
    Money lines;
    int count = 0;
    QString total;
    // The pattern captures the last amount on a line, with an optional minus sign.
    static const QRegularExpression lastAmount(QStringLiteral("(-?[0-9.]+,[0-9]{2})\\s*$"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = lastAmount.match(line);
        if (!m.hasMatch())
            continue;
        // The grand-total line gives the total. Lines containing "TOPLAMI" are subtotals and are
        // skipped, so they are not counted twice.
        if (line.contains(QStringLiteral("GENEL TOPLAM")))
            total = m.captured(1);
        else if (!line.contains(QStringLiteral("TOPLAMI")))
            lines = lines + amountOf(m.captured(1)), ++count;
    }
    EXPECT_EQ(count, paid);
    ASSERT_GT(paid, 0);
    // Every paid record has a net of 300.15, that is 3'001'500 units, so the grand total is that
    // amount times the number of paid records.
    EXPECT_EQ(amountOf(total), Money::fromUnits(3'001'500) * paid);
    EXPECT_EQ(amountOf(total), lines);
    EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM (%1 kayıt)").arg(paid)));

    // The command line's form reads the same.
    reports::PrintFailure failure;
    // The printout is made again through the registry by name, as the command line does, and must
    // not fail.
    EXPECT_NE(reports::findPrintout(QStringLiteral("difference"))->make({ d(), s }, failure), nullptr) << failure.message.toStdString();
}

TEST_F(DifferencePrintouts, AllowanceListPrintsAndReadsBack)
{
    const int unit = value(QStringLiteral("SELECT MIN(BKOD) FROM ISCMAAS WHERE TUR='1' AND AY=3")).toInt();
    const int worker = value(QStringLiteral("SELECT MIN(PKAYNO) FROM ISCMAAS WHERE TUR='1' AND AY=3 AND BKOD=?"), { unit }).toInt();
    // Allowances are cleared on every salary row, so the chosen worker is the only one the list
    // keeps.
    exec(QStringLiteral("UPDATE ISCMAAS SET VIADE=0 WHERE TUR='1'"));
    exec(QStringLiteral("UPDATE ISCMAAS SET VIADE=123.45, MHALI='B', DIGCOC=0 WHERE TUR='1' AND AY=3 AND BKOD=? AND PKAYNO=?"), { unit, worker });
    // A January row of 100 is added, so the paid total spans months: 100 + 123.45 = 223.45.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, VIADE) VALUES (?, ?, '1', '2026', 1, 100)"), { unit, worker });
    const services::AllowanceList list = services::allowanceList(d(), QStringLiteral("2026"), 3, unit);
    ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    ASSERT_EQ(list.rows.size(), 1u);

    std::unique_ptr<reports::Report> report = reports::makeAllowanceList(list);
    const QString text = pdfText(pdf(*report, QStringLiteral("agi")));
    for (const QString& caption : { QStringLiteral("ASGARİ GEÇİM İNDİRİMİNE AİT BORDRO"), QStringLiteral("EK: 2"),
             QStringLiteral("Asgari Ücretin Yıllık Brüt Tutarı"), QStringLiteral("223,45") })
        EXPECT_TRUE(text.contains(caption)) << caption.toStdString();

    const QString xlsx = m_out.filePath(QStringLiteral("agi.xlsx"));
    ASSERT_EQ(reports::writeXlsx(*report, xlsx), QString());
    const QJsonArray rows = xlsxRows(xlsx);
    // The title line, the column heads, the worker.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.at(0).toArray().at(0).toString(), QStringLiteral("ASGARİ GEÇİM İNDİRİMİNE AİT BORDRO"));
    const QJsonArray header = rows.at(1).toArray();
    int ocak = -1, mart = -1, nisan = -1, paid = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString h = header.at(c).toString();
        if (h == QStringLiteral("OCAK"))
            ocak = c;
        if (h == QStringLiteral("MART"))
            mart = c;
        if (h == QStringLiteral("NİSAN"))
            nisan = c;
        if (h.startsWith(QStringLiteral("YARARLANILAN")))
            paid = c;
    }
    ASSERT_TRUE(ocak >= 0 && mart >= 0 && nisan >= 0 && paid >= 0);
    const QJsonArray first = rows.at(2).toArray();
    EXPECT_DOUBLE_EQ(first.at(ocak).toDouble(), 100);
    EXPECT_DOUBLE_EQ(first.at(mart).toDouble(), 123.45);
    // April has only difference rows, none of kind '1', so its month cell stays empty.
    EXPECT_TRUE(first.at(nisan).isNull() || first.at(nisan).toString().isEmpty());
    EXPECT_DOUBLE_EQ(first.at(paid).toDouble(), 223.45);
}

} // namespace
