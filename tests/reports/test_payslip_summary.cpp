// Pay slips and the payroll summary of a stored month.
#include "fixture.h"
#include "reports/payroll/payroll_summary.h"
#include "reports/payroll/payslip.h"

#include <QRegularExpression>
#include <optional>

namespace {

using namespace report_tests;
using reports::PayrollPrint;
using reports::PayrollSource;

// Adds nothing to StoredMonth; every test below works on its database, which already holds the
// stored March month, and uses its helpers.
class PayslipsAndSummary : public StoredMonth { };

// Builds a ComputedList print of one worker for the given year. Only earning slots 0, 2 and 4 and
// deduction slots 0 and 2 are named, so the layout test can see whether the unnamed slots leave
// gaps.
PayrollPrint oneSlip(const QString& year)
{
    PayrollPrint p;
    p.source = PayrollSource::ComputedList;
    p.year = year;
    // Earning types 5, 7 and 9 only; deductions 1 and 3 only.
    p.earningsN[0] = QStringLiteral("Kazbes");
    p.earningsN[2] = QStringLiteral("Kazyedi");
    p.earningsN[4] = QStringLiteral("Kazdokuz");
    p.deductions[0] = QStringLiteral("Kesbir");
    p.deductions[2] = QStringLiteral("Kesuc");
    // The row appended next lists its values in this column order, so GVMAT holds 678.9 and GVMAT1
    // holds 876.5; the year test tells which column was used by which of these amounts is printed.
    p.rows = reports::RowSet(QStringList { "ADSOY", "MTUR", "KAZ1", "KAZ3", "KAZ5", "TOPMAT", "GVMAT",
        "TOPMAT1", "GVMAT1", "GELVERKES", "NET" });
    p.rows.append({ QStringLiteral("Şükrü Çağlayan"), QStringLiteral("N"), 11.0, 33.0, 55.0, 1234.5, 678.9,
        4321.5, 876.5, 12.34, 999.99 });
    return p;
}

TEST_F(PayslipsAndSummary, DefinedPlacesStackFromTheirFirstPosition)
{
    auto report = reports::makePayslips(oneSlip(QStringLiteral("2026")));
    const auto words = pdfWords(pdf(*report, QStringLiteral("slip")));
    // Finds the first word with exactly this text and returns its y in points; a missing word
    // records a non-fatal failure and yields 0, so the remaining checks still run.
    auto top = [&](const QString& text) {
        for (const Word& w : words)
            if (w.text == text)
                return w.y;
        ADD_FAILURE() << text.toStdString() << " not printed";
        return 0.0;
    };
    // Converts a page position in points to millimetres, removes the report margin, then converts
    // to 96-dpi pixels; for example 144 points is 50.8 mm, and with a 10 mm margin that leaves
    // 40.8 mm, about 154.2 pixels.
    auto pixels = [&](double points) { return (points * 25.4 / 72.0 - report->marginMm) * 96.0 / 25.4; };
    const double place[] = { pixels(top(QStringLiteral("Kazbes"))), pixels(top(QStringLiteral("Kazyedi"))),
        pixels(top(QStringLiteral("Kazdokuz"))) };
    // The glyphs sit a little below the top of their place; the places are 18 pixels apart from 81.
    EXPECT_NEAR(place[0], 81, 5);
    // Slots 0, 2 and 4 were filled, yet each name lands exactly one 18-pixel step below the
    // previous one, so named places are packed from the first position rather than kept at their
    // slot index.
    EXPECT_NEAR(place[1] - place[0], 18, 0.5);
    EXPECT_NEAR(place[2] - place[1], 18, 0.5);
    // Deduction places step by 21 pixels, and the first deduction starts 4 pixels below the first
    // earning because the deduction places begin at 85 against 81.
    EXPECT_NEAR(pixels(top(QStringLiteral("Kesuc"))) - pixels(top(QStringLiteral("Kesbir"))), 21, 0.5);
    EXPECT_NEAR(pixels(top(QStringLiteral("Kesbir"))) - place[0], 85 - 81, 0.5);
}

TEST_F(PayslipsAndSummary, TaxFieldsFollowTheYear)
{
    // One year's expectation: a caption that must appear, the amount that must appear with it, and
    // a caption that must be absent.
    struct Case {
        const char* year;
        const char* shown;
        const char* value;
        const char* hidden;
    };
    // For 2021 the GVMAT amount 678,90 is printed; for 2022 the GVMAT1 amount 876,50 is printed
    // instead. The 2022 caption writes G.V.Matrahı without a space, so it does not contain the
    // text that must be absent.
    for (const Case& c : { Case { "2021", "G.V. Matrahı", "678,90", "Asg.Üc." },
             Case { "2022", "Asg.Üc. G.V.Matrahı", "876,50", "G.V. Matrahı" } }) {
        auto report = reports::makePayslips(oneSlip(QString::fromLatin1(c.year)));
        const QString text = pdfText(pdf(*report, QStringLiteral("year")));
        // The literals hold Turkish letters as UTF-8 bytes, hence fromUtf8 here and fromLatin1
        // only for the plain ASCII year.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.year;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.value))) << c.year;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.hidden))) << c.year;
    }
}

TEST_F(PayslipsAndSummary, SlipsOfTheStoredMonthCarryEachWorkersNet)
{
    QString error;
    // The query below reads BKOD=3 for the same year and month, so its nets are the ones expected
    // on these slips.
    PayrollPrint print = reports::storedMonth(d(), march(3), &error);
    ASSERT_EQ(error, QString());
    // The row count is taken before the print is moved into makePayslips.
    const int rows = print.rows.size();
    auto report = reports::makePayslips(std::move(print));
    const QString text = pdfText(pdf(*report, QStringLiteral("slips")));
    EXPECT_EQ(text.count(QStringLiteral("İŞÇİ ÜCRET FİŞİ")), rows);
    // Three slips share a page, so the count is the rows divided by three, rounded up: 7 rows give
    // (7 + 2) / 3 = 3 pages.
    EXPECT_EQ(report->pageCount(), (rows + 2) / 3); // three slips a page
    QSqlQuery q(d());
    // Each stored NET of that unit and month must appear on the slips, formatted through moneyText
    // exactly as the slip prints it.
    q.exec(QStringLiteral("SELECT NET FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND BKOD=3"));
    while (q.next())
        EXPECT_TRUE(text.contains(reports::moneyText(core::Money::fromDouble(q.value(0).toDouble()))));
}

// "1.234,56" in kuruş; nullopt for anything else.
std::optional<qint64> kurus(const QString& text)
{
    // Matches an optional minus, digits with dots as thousand separators, a comma and exactly two
    // decimals; "1,5", "12" or extra text around the number give nullopt. The pattern is static,
    // so it is built once.
    static const QRegularExpression amount(QStringLiteral("^(-?)([0-9.]+),([0-9]{2})$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Drops the dots and joins the whole part with the two decimals: "1.234,56" gives 1234 × 100 +
    // 56 = 123456, and "-0,07" gives 7, which the sign then makes -7.
    const qint64 v = QString(m.captured(2)).remove(u'.').toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? v : -v;
}

TEST_F(PayslipsAndSummary, EachSlipReconcilesAndNamesTheWorkersUnit)
{
    // The demo month has no rent, garnishment or 1475 deductions: one worker gets them, as the run would
    // book them (KANEK is earned and deducted again).
    exec(QStringLiteral("UPDATE ISCMAAS SET KIRA=100, ICRA=50.25, KANEK=25, GELTOP=GELTOP+25, "
                        "KESTOP=KESTOP+175.25, NET=NET-150.25 WHERE YIL='2026' AND AY=3 AND TUR='1' "
                        "AND PKAYNO=(SELECT MIN(PKAYNO) FROM ISCMAAS WHERE YIL='2026' AND AY=3)"));
    QString error;
    PayrollPrint print = reports::storedMonth(d(), march(), &error);
    ASSERT_EQ(error, QString());
    // The print covers all units, as unitText Tümü shows, so the slips are checked below for each
    // row's own unit instead.
    ASSERT_EQ(print.unitText, QStringLiteral("Tümü"));
    QStringList units;
    // Each row's BIRIM is collected in row order before the print is moved away, one unit per
    // slip.
    for (int r = 0; r < print.rows.size(); ++r)
        units << print.rows.at(r).text(QStringLiteral("BIRIM"));
    auto report = reports::makePayslips(std::move(print));
    const QString path = pdf(*report, QStringLiteral("slips"));
    const auto words = pdfWords(path);
    // The deduction columns start at the third quarter of the four; margin and column in points.
    const double deductionsX = (report->marginMm + 2 * 48.5) * 72.0 / 25.4 - 1;

    // One slip found in the PDF: the y of its YASAL word as its top, and the y of its MATRAHLAR
    // word as the lower bound of its deduction list. It also holds the sum in kuruş of the amounts
    // listed between them, and the four totals read beside their captions.
    struct Slip {
        int page = 0;
        double top = 0, strip = 0;
        qint64 listed = 0;
        std::optional<qint64> gross, deductions, allowance, net;
    };
    std::vector<Slip> slips;
    // Every YASAL word opens a slip, so the number of slips found must equal the number of rows.
    for (const Word& w : words)
        if (w.text == QStringLiteral("YASAL")) {
                Slip s;
                s.page = w.page;
                s.top = w.y;
                slips.push_back(s);
            }
    ASSERT_EQ(slips.size(), size_t(units.size()));
    // Returns the last slip, in list order, on the word's page whose top is no more than half a
    // point below the word; a word above every slip's top belongs to none.
    auto slipOf = [&](const Word& w) -> Slip* {
        Slip* found = nullptr;
        for (Slip& s : slips)
            if (s.page == w.page && s.top <= w.y + 0.5)
                found = &s;
        return found;
    };
    // Each MATRAHLAR word closes the deduction list of the slip it falls in.
    for (const Word& w : words)
        if (w.text == QStringLiteral("MATRAHLAR"))
            if (Slip* s = slipOf(w))
                s->strip = w.y;
    // A total is the nearest amount to the right of its caption on the same line.
    auto after = [&](size_t i) {
        // Starts far to the right so any amount on the line can be taken; a nearer word that is
        // not an amount is passed over.
        std::optional<qint64> found;
        double nearest = 1e9;
        for (const Word& w : words)
            if (w.page == words[i].page && std::abs(w.y - words[i].y) < 1 && w.x > words[i].x
                && w.x < nearest)
                if (const auto v = kurus(w.text)) {
                    found = v;
                    nearest = w.x;
                }
        return found;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        Slip* s = slipOf(w);
        if (!s)
            continue;
        // Each of the four captions takes the nearest amount after it. Any other word inside the
        // slip that lies right of deductionsX, below the top and above the MATRAHLAR line adds its
        // amount to listed, and a word that is no amount adds 0. A slip whose strip was never
        // found adds nothing.
        if (w.text == QStringLiteral("G.TOPLAM"))
            s->gross = after(i);
        else if (w.text == QStringLiteral("TOP."))
            s->deductions = after(i);
        else if (w.text == QStringLiteral("A.G.İ."))
            s->allowance = after(i);
        else if (w.text == QStringLiteral("ÖDENEN"))
            s->net = after(i);
        else if (w.x >= deductionsX && w.y > s->top + 1 && s->strip > 0 && w.y < s->strip - 1)
            s->listed += kurus(w.text).value_or(0);
    }
    for (size_t i = 0; i < slips.size(); ++i) {
        const Slip& s = slips[i];
        ASSERT_TRUE(s.gross && s.deductions && s.allowance && s.net) << "slip " << i;
        EXPECT_GT(*s.deductions, 0) << "slip " << i;
        EXPECT_EQ(s.listed, *s.deductions) << "slip " << i;
        // The identity holds for the worker changed above too: GELTOP rose by 25 and KESTOP by
        // 175.25 (100 + 50.25 + 25), so NET fell by 175.25 − 25 = 150.25.
        EXPECT_EQ(*s.gross - *s.deductions + *s.allowance, *s.net) << "slip " << i;
    }

    const QString text = pdfText(path);
    // The whole-print unit text must appear on no slip, while each row's BIRIM must appear after
    // its caption.
    EXPECT_FALSE(text.contains(QStringLiteral("BİRİMİ : Tümü")));
    for (const QString& unit : units)
        EXPECT_TRUE(text.contains(QStringLiteral("BİRİMİ : ") + unit)) << unit.toStdString();
}

TEST_F(PayslipsAndSummary, SlotNamesPrintWhole)
{
    // As long as ISCHESTUR.ADI and the stored KAZA allow; a deduction name as long as KESADI allows.
    const QString earning = QStringLiteral("Görev Tazminatı");
    const QString deduction = QStringLiteral("Yardımlaşma Sandığı Payı");
    // The earning name is exactly 15 characters, so it must be stored and printed whole; the
    // 24-character deduction name is cut to its first 15 characters in the stored KESA1.
    ASSERT_EQ(earning.size(), 15);
    exec(QStringLiteral("UPDATE ISCHESTUR SET ADI=?, DUR='V' WHERE HNO=5"), { earning });
    exec(QStringLiteral("UPDATE ISCKES SET KESADI=?, AKTIF='E' WHERE HARNO=1"), { deduction });
    // The month is stored again so that KAZA1 and KESA1 take the renamed earning and deduction.
    storeMonth();
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(KAZA1) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toString(), earning);
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(KESA1) FROM ISCMAAS WHERE YIL='2026' AND AY=3")).toString(),
        deduction.left(15));

    QString error;
    PayrollPrint stored = reports::storedMonth(d(), march(3), &error);
    ASSERT_EQ(error, QString());
    const services::PayrollInputs in = services::PayrollInputs::load(d(), march(3));
    ASSERT_EQ(in.error(), QString());
    PayrollPrint computed = reports::computedMonth(d(), in, &error);
    ASSERT_EQ(error, QString());
    // The stored print is checked for the whole earning only, since its deduction name is held to
    // 15 characters; the computed list must show both names whole.
    const QString fromStored = pdfText(pdf(*reports::makePayslips(std::move(stored)), QStringLiteral("stored")));
    const QString fromList = pdfText(pdf(*reports::makePayslips(std::move(computed)), QStringLiteral("list")));
    EXPECT_TRUE(fromStored.contains(earning));
    EXPECT_TRUE(fromList.contains(earning));
    EXPECT_TRUE(fromList.contains(deduction));
}

TEST_F(PayslipsAndSummary, AllUnitsSumTheChosenStaffKindAndNameIt)
{
    // One staff kind: the kind passed to the summary, the unit text it must print, and the MTUR
    // value that limits the comparison queries, or null for both kinds.
    struct Case {
        char kind;
        const char* unitText;
        const char* scope;
    };
    // Appended to the comparison queries, this keeps only rows whose unit has type 'I' and the
    // case's MTUR.
    const QString ofKind = QStringLiteral(" AND BKOD IN (SELECT BKOD FROM BIRIM WHERE TUR='I' AND MTUR='%1')");
    for (const Case& c : { Case { 'S', "TÜMÜ (Sözleşmeli)", "S" }, Case { 'N', "TÜMÜ (Normal İşçi)", "N" },
             Case { reports::kBothStaffKinds, "TÜMÜ", nullptr } }) {
        reports::SummaryRequest r;
        r.year = QStringLiteral("2026");
        r.month = 3;
        r.staffKind = c.kind;
        QString error;
        const reports::SummaryFigures f = reports::computeSummary(d(), r, &error);
        ASSERT_EQ(error, QString());
        const QString scope = c.scope ? ofKind.arg(QString::fromLatin1(c.scope)) : QString();
        // The head count is compared with the number of TUR='1' salary rows in the same scope.
        EXPECT_EQ(f.headCount,
            value(
                QStringLiteral("SELECT COUNT(*) FROM ISCMAAS WHERE YIL='2026' AND AY=3 AND TUR='1'") + scope)
                .toInt())
            << c.unitText;
        EXPECT_EQ(reports::moneyText(f.sum(QStringLiteral("NET"))), storedSum(QStringLiteral("NET"), scope));

        auto report = reports::makeSummaryReport(f);
        const QString text = pdfText(pdf(*report, QStringLiteral("summary")));
        EXPECT_TRUE(text.contains(QStringLiteral("MAAŞ İCMALİ")));
        // Takes the text after the first "BİRİM : " up to the end of its line.
        const QString unitLine = text.section(QStringLiteral("BİRİM : "), 1).section(u'\n', 0, 0);
        const QString unitText = QString::fromUtf8(c.unitText);
        // The line must start with the expected text and must not go on with " (". So if the
        // both-kinds case printed "TÜMÜ (Normal İşçi)", it would fail even though that starts with
        // "TÜMÜ".
        EXPECT_TRUE(unitLine.startsWith(unitText) && !unitLine.mid(unitText.size()).startsWith(QStringLiteral(" (")))
            << unitLine.toStdString();
        EXPECT_TRUE(text.contains(storedSum(QStringLiteral("NET"), scope)));
        EXPECT_TRUE(text.contains(storedSum(QStringLiteral("GELTOP"), scope)));
    }
}

TEST_F(PayslipsAndSummary, LaterKindsWithoutRowsShowZeros)
{
    // Summary modes 2 to 5 have no rows in the demo month, so every figure is zero; the last place
    // still prints "0,00", and only mode 4 has the weekday overtime hours place.
    for (int mode : { 2, 3, 4, 5 }) {
        reports::SummaryRequest r;
        r.mode = mode;
        r.year = QStringLiteral("2026");
        r.month = 3;
        QString error;
        const reports::SummaryFigures f = reports::computeSummary(d(), r, &error);
        ASSERT_EQ(error, QString());
        EXPECT_EQ(f.headCount, 0);
        EXPECT_TRUE(f.sum(QStringLiteral("NET")).isZero());
        const auto places = reports::summaryPlaces(f);
        EXPECT_EQ(places.back().value, QStringLiteral("0,00")) << mode;
        const bool hours = std::any_of(places.begin(), places.end(), [](const reports::SummaryPlace& p) {
            return p.caption == QStringLiteral("Hafta İçi Mesai Toplamı");
        });
        EXPECT_EQ(hours, mode == 4);
    }
    EXPECT_EQ(reports::summaryCaption(5), QStringLiteral("EĞİTİM YARDIMI İCMALİ"));
}

TEST_F(PayslipsAndSummary, AtMostSixUnionsAreShown)
{
    // Adds seven more unions, with codes 3 to 9.
    for (int code = 3; code <= 9; ++code)
        exec(QStringLiteral("INSERT INTO SENDIKA (SENKOD,TUR,SENDIKA) VALUES (?,'I',?)"),
            { code, QStringLiteral("SENDİKA %1").arg(code) });
    // Spread the unit's rows over eight unions, all paying dues.
    exec(QStringLiteral("UPDATE ISCMAAS SET SENKOD=MOD(PKAYNO,8)+2, SENDIKA=10 WHERE YIL='2026' AND AY=3"));
    // MOD(PKAYNO,8)+2 spreads the rows over codes 2 to 9. Only six unions are kept, the first with
    // code 2 and the last SENDİKA 7, so codes 8 and 9 are left out.
    reports::SummaryRequest r;
    r.year = QStringLiteral("2026");
    r.month = 3;
    QString error;
    const reports::SummaryFigures f = reports::computeSummary(d(), r, &error);
    ASSERT_EQ(error, QString());
    ASSERT_EQ(f.unions.size(), 6u);
    EXPECT_EQ(f.unions.front().first, QStringLiteral("HİZMET-İŞ SENDİKASI")); // code 2 first
    EXPECT_EQ(f.unions.back().first, QStringLiteral("SENDİKA 7"));
    const auto places = reports::summaryPlaces(f);
    // The summary has one Sendika Aidatı place per union kept.
    EXPECT_EQ(
        std::count_if(places.begin(), places.end(),
            [](const reports::SummaryPlace& p) { return p.caption == QStringLiteral("Sendika Aidatı"); }),
        6);
}

} // namespace
