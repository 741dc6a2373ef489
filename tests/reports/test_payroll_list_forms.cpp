// The payroll lists' forms over the stored demo month, read back: each form's totals are the sums of its
// printed rows, the workbook holds the same rows, the institution kind picks the forms, several forms
// of one request make one PDF, and their files replace the old ones only together.
#include "fixture.h"
#include "reports/printouts/payroll_lists.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using services::ListKind;
using report_tests::StoredMonth;

// pdftotext joins the letters of a spaced caption ("T O P L A M"): captions compare without blanks.
QString bare(QString text) { return text.remove(u' '); }

// Fixture over StoredMonth. read() always asks for month 3 of 2026. write() passes every form of
// one ListForms to a single writeReportFiles call, so several forms land in one PDF. setKind()
// picks the institution kind; tests that change stored rows or TUR restore them at their end.
class PayrollListForms : public StoredMonth {
protected:
    services::PayrollList read(ListKind kind, int unit = 0)
    {
        services::ListRequest r;
        r.kind = kind;
        r.year = QStringLiteral("2026");
        r.month = 3;
        r.unit = unit;
        services::PayrollList l = services::readPayrollList(d(), r);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and so
        // cannot be used where a value is returned; a failed read still hands back its list.
        EXPECT_TRUE(l.ok()) << l.error.toStdString();
        return l;
    }
    QString write(reports::ListForms& forms, const QString& name, const QString& xlsx = {})
    {
        // The ListForms keeps ownership of its reports; these raw pointers are valid only while
        // forms lives, which covers the writeReportFiles call below.
        std::vector<reports::Report*> pointers;
        for (auto& r : forms.reports)
            pointers.push_back(r.get());
        const QString path = m_out.filePath(name + QStringLiteral(".pdf"));
        // writeReportFiles reports failure as text, so an empty QString is the success case.
        EXPECT_EQ(reports::writeReportFiles(pointers, path, xlsx), QString());
        return path;
    }
    // The UPDATE has no WHERE, so every PTANIM row gets the new TUR.
    void setKind(const QString& tur) { exec(QStringLiteral("UPDATE PTANIM SET TUR=?"), { tur }); }
};

TEST_F(PayrollListForms, EachFormPrintsTheSumOfItsRowsUnderItsTotalCaption)
{
    setKind(QStringLiteral("BELEDİYE"));
    struct Case {
        ListKind kind;
        const char* title;
        const char* caption;
        const char* column;
    };
    // column names the field whose stored total l.total gives. caption is the start of the line
    // that must carry that total. Union is the one form whose caption is "TOPLAM TUTAR" rather
    // than the spaced "T O P L A M".
    const Case cases[] = {
        { ListKind::Bank, "MAAŞ BANKA LİSTESİ", "T O P L A M", "NETTUT" },
        { ListKind::Insurance, "İŞÇİ SİGORTA KESİNTİLERİ LİSTESİ", "T O P L A M", "TOPLAM" },
        { ListKind::Unemployment, "İŞSİZLİK KESİNTİLERİ LİSTESİ", "T O P L A M", "TOPLAM" },
        { ListKind::Union, "İŞÇİ SENDİKA AİDAT TEVKİFAT LİSTESİ", "TOPLAM TUTAR", "SENDIKA" },
        { ListKind::Tax, "VERGİ KESİNTİLERİ LİSTESİ", "T O P L A M", "GELVER" },
        { ListKind::Pension, "İŞÇİ B.E.S KESİNTİLER LİSTESİ", "T O P L A M", "BES" },
    };
    for (const Case& c : cases) {
        const services::PayrollList l = read(c.kind);
        // ASSERT inside the loop ends the whole test at the first kind with no rows, so later
        // kinds go unchecked.
        ASSERT_FALSE(l.rows.rows.isEmpty()) << c.title;
        reports::ListForms forms = reports::makeListForms(l);
        ASSERT_EQ(forms.reports.size(), 1u);
        // Each kind writes its own PDF, named after listKindInfo's name, so a file from an earlier
        // case is never read back.
        const QString text = report_tests::pdfText(write(forms, services::listKindInfo(c.kind).name));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << c.title;
        // The expected total is formatted with moneyText, so it is compared as printed text rather
        // than as a number.
        const QString total = reports::moneyText(l.total(QString::fromLatin1(c.column)));
        bool found = false;
        // A line matches when, with blanks removed, it starts with the caption and it also
        // contains the total. For example "T O P L A M   1.234,56" matches caption "TOPLAM" once
        // both are bared.
        for (const QString& line : text.split(u'\n'))
            found = found || (bare(line).startsWith(bare(QString::fromUtf8(c.caption))) && line.contains(total));
        EXPECT_TRUE(found) << c.title << " " << total.toStdString();
        // One numbered line per row.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*%1\\s").arg(l.rows.rows.size())))) << c.title;
    }
}

TEST_F(PayrollListForms, TheWorkbookHoldsTheFormsColumnsAndRows)
{
    setKind(QStringLiteral("BELEDİYE"));
    const services::PayrollList l = read(ListKind::Bank, 1);
    reports::ListForms forms = reports::makeListForms(l);
    const QString xlsx = m_out.filePath(QStringLiteral("bank.xlsx"));
    write(forms, QStringLiteral("bank"), xlsx);
    // Each sheet row comes back as an array of cell values. With 10 list rows there are 13 sheet
    // rows: title at 0, captions at 1, data at 2 to 11, totals at 12.
    const QJsonArray rows = report_tests::xlsxRows(xlsx);
    ASSERT_EQ(rows.size(), l.rows.rows.size() + 3); // title, captions, rows, totals
    const QJsonArray captions = rows.at(1).toArray();
    EXPECT_EQ(captions.at(0).toString(), QStringLiteral("S.No"));
    EXPECT_EQ(captions.at(7).toString(), QStringLiteral("Eğt.Yrd."));
    EXPECT_EQ(captions.at(9).toString(), QStringLiteral("TOPLAM"));
    // Identifiers stay text, amounts are numbers; the totals row sums them.
    EXPECT_TRUE(rows.at(2).toArray().at(3).isString());
    // Column 9 is the "TOPLAM" caption's column. The last row's value goes through double back to
    // Money, so it must equal the stored NETTUT total exactly.
    const core::Money total = core::Money::fromDouble(rows.at(rows.size() - 1).toArray().at(9).toDouble());
    EXPECT_EQ(total, l.total(QStringLiteral("NETTUT")));
}

// Each case names a TUR, a list kind and a text that only the form chosen for that pair prints.
// The same kind under another TUR must give a different form.
TEST_F(PayrollListForms, InstitutionKindsPickTheirOwnForms)
{
    struct Case {
        const char* tur;
        ListKind kind;
        const char* text;
    };
    const Case cases[] = {
        { "TAPU", ListKind::Bank, "İŞÇİ MAAŞ BANKA LİSTESİ" },
        { "TAPU", ListKind::Union, "Dönemi : 15.2.2026 - 14.3.2026" },
        { "TAPU", ListKind::Garnishment, "İŞÇİ PERSONEL İCRA VE NAFAKA LİSTESİ" },
        { "TAPU", ListKind::Rent, "Bordro kayıtlarına uygunluğu tastik olunur." },
        { "BELEDİYE", ListKind::Rent, "LOJMAN KESİNTİSİ LİSTESİ" },
        { "KURUM", ListKind::Bonus, "Genel Toplam" },
        { "KURUM", ListKind::Education, "Genel Toplam" },
        { "BELEDİYE", ListKind::Education, "EĞİTİM YARDIMI BANKA LİSTESİ" },
        { "BELEDİYE", ListKind::Bonus, "İKRAMİYE BANKA LİSTESİ" },
    };
    // TUR '3' and '5' rows are rebuilt from the TUR '1' rows of March 2026, with NET and SSKMATRAH
    // set to 100, so kinds that read those TUR values have rows. Deleting first keeps a rerun from
    // doubling them.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR IN ('3','5')"));
    for (const char* kind : { "3", "5" })
        exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, NET, SSKMATRAH) SELECT BKOD, PKAYNO, ?, YIL, AY, 100, 100 "
                            "FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3"),
            { QString::fromLatin1(kind) });
    for (const Case& c : cases) {
        setKind(QString::fromUtf8(c.tur));
        reports::ListForms forms = reports::makeListForms(read(c.kind));
        ASSERT_EQ(forms.reports.size(), 1u);
        EXPECT_TRUE(report_tests::pdfText(write(forms, QStringLiteral("kind"))).contains(QString::fromUtf8(c.text))) << c.tur << " " << c.text;
    }
    // The added rows are removed again. PTANIM is left at "BELEDİYE", the last case's TUR.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR IN ('3','5')"));
}

TEST_F(PayrollListForms, KindKPrintsOneDeductionFormPerActiveDeductionWithASumInOnePdf)
{
    setKind(QStringLiteral("KURUM"));
    const services::PayrollList l = read(ListKind::Special);
    std::vector<QString> expected;
    // KES1 to KES5 are checked in index order. A form is expected only for a deduction that is
    // active and has a positive total. If only KES1 and KES3 qualify, two forms are expected, in
    // that order.
    for (size_t i = 0; i < 5; ++i) {
        const core::Money sum = l.total(QStringLiteral("KES%1").arg(i + 1));
        if (l.deductions.active[i] && sum > core::Money())
            expected.push_back(reports::numberText(sum.toDouble())); // stored values print unformatted
    }
    ASSERT_GE(expected.size(), 2u) << "the demo month has at least two standing deductions";
    reports::ListForms forms = reports::makeListForms(l);
    ASSERT_EQ(forms.reports.size(), expected.size());
    const QString xlsx = m_out.filePath(QStringLiteral("k.xlsx"));
    const QString pdf = write(forms, QStringLiteral("k"), xlsx);
    const QStringList pages = report_tests::pdfPages(pdf);
    int totals = 0;
    // Every line starting with TOPLAM, blanks ignored, across all pages in order, is matched to
    // the next expected sum. So the forms must follow KES order and print one total each.
    // ASSERT_LT stops an extra total line from indexing past the end.
    for (const QString& page : pages)
        for (const QString& line : page.split(u'\n'))
            if (bare(line).startsWith(QStringLiteral("TOPLAM"))) {
                ASSERT_LT(size_t(totals), expected.size());
                EXPECT_TRUE(line.contains(expected[size_t(totals)])) << line.toStdString();
                ++totals;
            }
    // An equal count also catches a form whose total line is missing.
    EXPECT_EQ(size_t(totals), expected.size());
    EXPECT_TRUE(pages.join(u'\n').contains(QStringLiteral("Tahakkuk Memuru")));
    setKind(QStringLiteral("BELEDİYE"));
}

// Kind "K" prints the bank and bonus lists on the grouped bank form: per unit a heading and "Bölüm Toplamı"
// with the sum of the unit's printed rows, at the end "Genel Toplam". Amounts with a fraction of a kuruş
// show where a sum of the stored values would differ from the sum of what is printed.
TEST_F(PayrollListForms, KindKGroupsTheBankAndBonusListsByUnitWithTheSumsOfThePrintedRows)
{
    setKind(QStringLiteral("KURUM"));
    // Any TUR '2' and '3' rows of the month are cleared, so only the rows made below are read.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR IN ('2','3') AND YIL='2026' AND AY=3"));
    // Half a kuruş is added to every TUR '1' NET. The sum of the per-row YUVARLA1 values then
    // differs from the stored sum, which the ASSERT_NE below requires.
    exec(QStringLiteral("UPDATE ISCMAAS SET NET=NET+0.005 WHERE YIL='2026' AND AY=3 AND TUR='1'"));
    // Bonus rows get NET 100.125 plus PKAYNO; for example, PKAYNO 7 gives 107.125. SSKMATRAH is
    // set to 200 on each.
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, NET, SSKMATRAH) SELECT BKOD, PKAYNO, '3', YIL, AY, "
                        "100.125 + PKAYNO, 200 FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3"));
    // A difference row of one worker per unit is added to his bank row with "Fark Ekle".
    exec(QStringLiteral("INSERT INTO ISCMAAS (BKOD, PKAYNO, TUR, YIL, AY, NET) SELECT BKOD, MIN(PKAYNO), '2', '2026', 3, 150.005 "
                        "FROM ISCMAAS WHERE TUR='1' AND YIL='2026' AND AY=3 GROUP BY BKOD"));
    // addDifference is passed on the request. amount is the column whose printed values are
    // summed: NETTUT for bank and NET for bonus.
    struct Case {
        const char* name;
        ListKind kind;
        bool addDifference;
        const char* amount;
    };
    const Case cases[] = {
        { "bank", ListKind::Bank, false, "NETTUT" },
        { "bank with differences", ListKind::Bank, true, "NETTUT" },
        { "bonus", ListKind::Bonus, false, "NET" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services::ListRequest r;
        r.kind = c.kind;
        r.year = QStringLiteral("2026");
        r.month = 3;
        r.addDifference = c.addDifference;
        const services::PayrollList l = services::readPayrollList(d(), r);
        ASSERT_TRUE(l.ok()) << l.error.toStdString();
        ASSERT_GT(l.rows.rows.size(), 3);
        const int bkod = int(l.rows.columns.indexOf(QStringLiteral("BKOD"))), name = int(l.rows.columns.indexOf(QStringLiteral("BIRIMADI"))),
                  amount = int(l.rows.columns.indexOf(QString::fromLatin1(c.amount)));
        // The units in the order printed, each with the sum of its rows as printed.
        QStringList units, groupSums;
        core::Money group, all;
        // A group closes whenever BKOD differs from the previous row, and once more after the
        // loop. Rows with BKOD 1, 1, 2 give two units and two group sums. This relies on the list
        // returning each unit's rows next to each other.
        for (int i = 0; i < l.rows.rows.size(); ++i) {
            const auto& row = l.rows.rows[i];
            if (i > 0 && row[bkod] != l.rows.rows[i - 1][bkod]) {
                groupSums << reports::moneyText(group);
                group = {};
            }
            if (i == 0 || row[bkod] != l.rows.rows[i - 1][bkod])
                units << row[name].toString().trimmed();
            // Each row counts as YUVARLA1 of its stored amount, the value the form is expected to
            // print.
            const core::Money printed = core::YUVARLA1(db::moneyOf(row[amount]));
            group += printed;
            all += printed;
        }
        groupSums << reports::moneyText(group);
        ASSERT_GE(units.size(), 2);
        // If the fractions rounded away, the printed and stored sums would agree, and the checks
        // below could not tell which one the form used.
        ASSERT_NE(reports::moneyText(all), reports::moneyText(l.total(QString::fromLatin1(c.amount))))
            << "the fixture's fractions must change the sum";

        reports::ListForms forms = reports::makeListForms(l);
        ASSERT_EQ(forms.reports.size(), 1u);
        const QString xlsx = m_out.filePath(QStringLiteral("k-grouped.xlsx"));
        const QString text = report_tests::pdfText(write(forms, QStringLiteral("k-grouped"), xlsx));
        for (const char* expected : { "T.C.", "BANKA LİSTESİ", "BANKA ÖDEME LİSTESİ", "Sicil No", "T.C.Kimlik No", "Banka Hesap No",
                 "Matrah", "Muhasebe Yetkilisi" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(text.contains(l.institution.kurum));
        QStringList headings, footers, general;
        // pdftotext ends each page with a form feed, so lines are split on both \n and \f.
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
            const QString t = line.trimmed();
            // A heading equal to the last one kept is skipped, so a unit whose heading is printed
            // again in a row counts once.
            if (t.startsWith(QStringLiteral("BİRİMİ :")) && (headings.isEmpty() || headings.last() != t))
                headings << t;
            else if (t.startsWith(QStringLiteral("Bölüm Toplamı")))
                footers << t.mid(QStringLiteral("Bölüm Toplamı").size()).trimmed();
            else if (t.startsWith(QStringLiteral("Genel Toplam")))
                general << t.mid(QStringLiteral("Genel Toplam").size()).trimmed();
        }
        ASSERT_EQ(headings.size(), units.size()) << headings.join(u'|').toStdString();
        for (int i = 0; i < units.size(); ++i)
            EXPECT_EQ(headings[i].simplified().toStdString(), QStringLiteral("BİRİMİ : %1 BANKA ÖDEME LİSTESİ").arg(units[i]).simplified().toStdString());
        // The footers must be the per-unit sums of printed rows, in print order, joined so that a
        // missing or extra footer shows in the message.
        EXPECT_EQ(footers.join(u'|').toStdString(), groupSums.join(u'|').toStdString());
        EXPECT_EQ(general.join(u'|').toStdString(), reports::moneyText(all).toStdString());
        // printedTotal must give the sum of printed rows, not the stored total.
        EXPECT_EQ(reports::printedTotal(l), std::optional<core::Money>(all)); // the command line's TOPLAM

        // The workbook: the form's columns, one line per row with the printed amount, and their sum.
        const QJsonArray sheet = report_tests::xlsxRows(xlsx);
        ASSERT_EQ(sheet.size(), l.rows.rows.size() + 3);
        QStringList captions;
        for (const QJsonValue v : sheet.at(1).toArray())
            captions << v.toString();
        // Seven columns, with Net at index 5. The identifier at index 2 must stay text.
        EXPECT_EQ(captions.join(u'|').toStdString(), "S.No|Sicil No|T.C.Kimlik No|Adı ve Soyadı|Banka Hesap No|Net|Matrah");
        EXPECT_TRUE(sheet.at(2).toArray().at(2).isString());
        // The first data line must hold the first list row's amount after YUVARLA1, and the last
        // line must hold the sum of all printed amounts.
        EXPECT_EQ(core::Money::fromDouble(sheet.at(2).toArray().at(5).toDouble()), core::YUVARLA1(db::moneyOf(l.rows.rows[0][amount])));
        EXPECT_EQ(core::Money::fromDouble(sheet.at(sheet.size() - 1).toArray().at(5).toDouble()), all);
    }
    // The stored TUR '1' amounts were changed above, so the added rows are removed and
    // storeMonth() is called before TUR is reset.
    exec(QStringLiteral("DELETE FROM ISCMAAS WHERE TUR IN ('2','3') AND YIL='2026' AND AY=3"));
    storeMonth();
    setKind(QStringLiteral("BELEDİYE"));
}

TEST_F(PayrollListForms, SummaryFormShowsActiveDeductionsWithAmountsAndNamesOnlyForTheOthers)
{
    setKind(QStringLiteral("BELEDİYE"));
    const services::PayrollList l = read(ListKind::Summary);
    reports::ListForms forms = reports::makeListForms(l);
    const QString text = report_tests::pdfText(write(forms, QStringLiteral("summary")));
    // For each summary line, the last text line starting with its formCaption is used. Its amount
    // must appear exactly when shown is set, so hidden lines print the name only.
    for (const services::SummaryLine& s : l.summary) {
        QString line;
        for (const QString& t : text.split(u'\n'))
            if (t.trimmed().startsWith(s.formCaption))
                line = t;
        ASSERT_FALSE(line.isEmpty()) << s.formCaption.toStdString();
        EXPECT_EQ(line.contains(reports::moneyText(s.amount)), s.shown) << line.toStdString();
    }
}

TEST_F(PayrollListForms, PensionDetailFormPrintsItsRowsRangeAndTotal)
{
    // Every TUR '1' row of unit 1 in March 2026 gets BES 12.5. The detail total must then be 12.5
    // times the row count; four rows give 50.
    exec(QStringLiteral("UPDATE ISCMAAS SET BES=12.5 WHERE YIL='2026' AND AY=3 AND TUR='1' AND BKOD=1"));
    services::DetailRequest r;
    r.from = QStringLiteral("01.03.2026");
    r.to = QStringLiteral("31.03.2026");
    r.unit = 1;
    const services::DetailList l = services::readPensionDetail(d(), r);
    ASSERT_TRUE(l.ok()) << l.error.toStdString();
    ASSERT_FALSE(l.rows.rows.isEmpty());
    auto report = reports::makePensionDetailForm(l);
    const QString text = report_tests::pdfText(pdf(*report, QStringLiteral("pension-detail")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.03.2026 - 31.03.2026")));
    EXPECT_EQ(l.total, core::Money::fromDouble(12.5 * double(l.rows.rows.size())));
    EXPECT_TRUE(text.contains(reports::moneyText(l.total)));
    // BES was changed in the stored rows, so storeMonth() is called afterwards.
    storeMonth();
}

} // namespace
