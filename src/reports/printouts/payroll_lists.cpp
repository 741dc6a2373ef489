/*
 * Builds the printed payroll lists from a PayrollList. makeListForms chooses one builder from the
 * list kind and from the institution's kind letter; institutions of kind T and K get their own
 * layouts for some lists. Each builder fills a ListDeclaration through the helpers here and hands
 * it, with the rows, to makeListReport. The declaration holds title, header lines, columns, total
 * caption and signatures, and a builder may override the defaults set by form(). printedTotal
 * gives the sum a list prints, and the union and pension detail forms reuse the same helpers over
 * a date range.
 */
#include "reports/printouts/payroll_lists.h"

#include "reports/files/bank_list_print.h"
#include "services/shell/calendar.h"

#include <QDate>

namespace reports {

namespace {

    using services::ListKind;
    using services::PayrollList;

    QString s(const char* text) { return QString::fromUtf8(text); }

    ListColumn serial(const QString& caption = s("S.No"))
    {
        // The serial is the row's index plus 1, so the first row prints 1; it is never totalled.
        return { caption, 8, ListColumn::Format::Number, [](const Record& r) { return QVariant(r.index() + 1); }, false };
    }
    ListColumn text(const char* caption, double width, const char* column)
    {
        return textColumn(s(caption), width, QString::fromLatin1(column));
    }
    ListColumn money(const char* caption, double width, const char* column, bool total = true)
    {
        return moneyColumn(s(caption), width, QString::fromLatin1(column), total);
    }
    // A stored figure printed as it is stored (no thousands, no fixed decimals).
    ListColumn stored(const QString& caption, double width, const QString& column, bool total)
    {
        return { caption, width, ListColumn::Format::Number,
            [column](const Record& r) { return QVariant::fromValue(db::moneyOf(r.value(column))); }, total };
    }
    ListColumn date(const char* caption, double width, const char* column)
    {
        const QString c = QString::fromLatin1(column);
        return { s(caption), width, ListColumn::Format::Text,
            [c](const Record& r) { return QVariant(r.value(c).toDate().toString(QStringLiteral("dd.MM.yyyy"))); }, false };
    }
    // Every row gets the same value. An empty value leaves a blank column on the form.
    ListColumn fixed(const char* caption, double width, const QString& value)
    {
        return { s(caption), width, ListColumn::Format::Text, [value](const Record&) { return QVariant(value); }, false };
    }

    // Each signature pairs a caption with two fields of the list's unit.
    ListSignature preparer(const db::ListUnit& u) { return { s("Düzenleyen"), u.tas, u.tun }; }
    ListSignature spender(const db::ListUnit& u) { return { s("Harcama Yetkilisi"), u.ias, u.iun }; }
    ListSignature accountant(const db::ListUnit& u) { return { s("Muhasebe Yetkilisi"), u.sas, u.sun }; }

    QString month(const PayrollList& l) { return services::listMonthText(l.request.year, l.request.month); }
    QString line(const char* caption, const QString& value) { return s(caption) + QStringLiteral(" : ") + value; }

    QStringList threeLines(const PayrollList& l)
    {
        return { line("Kurum Adı", l.institution.kurum), line("Birim Adı", l.unitText), line("Ait Olduğu Ay", month(l)) };
    }

    // The defaults are three header lines (institution, unit, month) and a page caption, plus the
    // preparer and spender signatures unless signatures is false. Callers replace header lines or
    // signatures after this call.
    ListDeclaration form(const char* title, const PayrollList& l, bool signatures = true)
    {
        ListDeclaration d;
        d.title = s(title);
        d.headerLines = threeLines(l);
        d.pageCaption = s("SAYFA NO :");
        if (signatures)
            d.signatures = { preparer(l.unit), spender(l.unit) };
        return d;
    }

    std::unique_ptr<Report> make(ListDeclaration d, const db::Table& rows)
    {
        return makeListReport(d, RowSet::fromTable(rows));
    }

    // The title line with KURUM above the form's own title, where the form has one.
    void institutionAbove(ListDeclaration& d, const QString& kurum)
    {
        // Without an institution name, the form keeps its own title and default sheet name.
        // Otherwise the form's title moves to the subtitle and sheet name, and the name takes the
        // title line.
        if (kurum.isEmpty())
            return;
        d.sheetName = d.title;
        d.subtitle = d.title;
        d.title = kurum;
    }

    std::unique_ptr<Report> bank(const PayrollList& l)
    {
        // signatures is false because the accountant alone signs this list. The three default
        // header lines are replaced with the bank's ones.
        ListDeclaration d = form("MAAŞ BANKA LİSTESİ", l, false);
        d.headerLines = { line("Banka Adı", l.unit.ttba), line("Düzenleyen Kurum", l.unitText), line("Ait Olduğu Ay", month(l)) };
        d.columns = { serial(), text("Adı ve Soyadı", 42, "ADSOY"), text("Banka H.N.", 30, "BHN"), text("T.C.K. No", 22, "TCKNO"),
            money("Maaş Tut.", 20, "NET"), money("M.Farkı", 18, "FARK"), money("İkramiye", 18, "IKRAMIYE"),
            money("Eğt.Yrd.", 18, "EGITIM"), money("F.Mesai", 18, "MESAI"), money("TOPLAM", 22, "NETTUT") };
        d.totalCaption = s("T O P L A M ");
        d.signatures = { accountant(l.unit) };
        d.orientation = QPageLayout::Landscape;
        return make(d, l.rows);
    }

    std::unique_ptr<Report> staff(const PayrollList& l)
    {
        ListDeclaration d = form("PERSONEL İSİM LİSTESİ", l);
        d.orientation = QPageLayout::Landscape;
        // Yevmiye is printed as stored and not totalled. This list has no total caption.
        d.columns = { serial(), text("Adı ve Soyadı", 42, "ADSOY"), text("Görev Ünvanı", 40, "POZISYON"), text("Öğrenim D.", 24, "OGRACIK"),
            stored(s("Yevmiye"), 18, QStringLiteral("YEVMIYE"), false), text("Sigorta Sic.No", 24, "SSN"),
            text("T.C.Kimlik No", 22, "TCKNO"), text("Banka Hesap No", 34, "BHN") };
        return make(d, l.rows);
    }

    std::unique_ptr<Report> insurance(const PayrollList& l)
    {
        ListDeclaration d = form("İŞÇİ SİGORTA KESİNTİLERİ LİSTESİ", l);
        // The day count is printed as stored, not totalled. The shares and TOPLAM are totalled
        // under the caption set below.
        d.columns = { serial(), text("Adı ve Soyadı", 40, "ADSOY"), text("Sigorta Sicil No", 24, "SSN"),
            stored(s("Gün"), 8, QStringLiteral("SG"), false), money("S.S.K. Matrahı", 22, "SSKMATRAH"),
            money("İşçi Hissesi", 20, "SIGHI"), money("İşveren Hissesi", 20, "SIGHD"), money("TOPLAM", 20, "TOPLAM") };
        d.totalCaption = s("T O P L A M ");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> unemployment(const PayrollList& l)
    {
        ListDeclaration d = form(" İŞSİZLİK KESİNTİLERİ LİSTESİ ", l);
        d.columns = { serial(), text("Adı ve Soyadı", 40, "ADSOY"), text("Sigorta Sicil No", 24, "SSN"),
            money("S.S.K. Matrahı", 22, "SSKMATRAH"), money("İşçi Hissesi", 20, "ISSIZI"), money("İşveren Hissesi", 20, "ISSIZD"),
            money("TOPLAM", 20, "TOPLAM") };
        d.totalCaption = s("T O P L A M ");
        return make(d, l.rows);
    }

    // The union form over rows with ADSOY, TCKNO, SENDIKA and SENADI.
    ListDeclaration unionForm(const db::ListUnion& chosen, const QString& unitText, const QString& period)
    {
        ListDeclaration d;
        d.title = s("İŞÇİ SENDİKA AİDAT TEVKİFAT LİSTESİ");
        d.headerLines = { s("SENDİKANIN"), line("ADI", chosen.name), line("G.MERKEZ ADRESİ", chosen.address),
            line("BANKA HESAP NO", chosen.account), s("DAİRESİNİN"), line("ADI", unitText),
            line("KODU", chosen.senkod != 0 ? QString::number(chosen.senkod) : QString()), line("YIL/AY", period) };
        d.columns = { serial(), text("T.C.Kimlik No", 24, "TCKNO"), text("Üyenin Adı Soyadı", 46, "ADSOY"),
            money("Tutarı", 22, "SENDIKA"), text("Sendikası", 40, "SENADI") };
        d.totalCaption = s("TOPLAM TUTAR");
        return d;
    }

    std::unique_ptr<Report> unionDues(const PayrollList& l)
    {
        // The period reads as the year text, " / " and the month name.
        ListDeclaration d = unionForm(l.chosenUnion, l.unitText, l.request.year + QStringLiteral(" / ") + services::monthName(l.request.month));
        d.signatures = { preparer(l.unit), spender(l.unit) };
        return make(d, l.rows);
    }

    QString deductionCaption(const PayrollList& l, size_t i)
    {
        const QString name = l.deductions.names[i];
        // An unnamed slot is numbered from 1, so index 2 shows "3. Kesinti".
        return name.isEmpty() ? QStringLiteral("%1. Kesinti").arg(i + 1) : name;
    }

    std::unique_ptr<Report> special(const PayrollList& l)
    {
        ListDeclaration d = form("İŞÇİ ÖZEL KESİNTİLER LİSTESİ", l);
        d.orientation = QPageLayout::Landscape;
        d.columns = { serial(), text("Adı ve Soyadı", 42, "ADSOY"), text("S.S.N", 24, "SSN") };
        // All five slots are printed whether or not they are active, unlike the per-deduction
        // forms of kind K.
        for (size_t i = 0; i < 5; ++i)
            d.columns.push_back(stored(deductionCaption(l, i), 20, QStringLiteral("KES%1").arg(i + 1), true));
        d.columns.push_back(stored(s("TOPLAM"), 20, QStringLiteral("TOPLAM"), true));
        d.totalCaption = s("T O P L A M ");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> garnishment(const PayrollList& l)
    {
        ListDeclaration d = form("İŞÇİ PERSONEL İCRA LİSTESİ", l);
        // The three default header lines are dropped, so the title, or the institution above it,
        // heads the form.
        d.headerLines.clear();
        institutionAbove(d, l.institution.kurum);
        d.columns = { serial(), text(" Adı Soyadı", 46, "ADSOY"), text("T.C.No", 24, "TCKNO"),
            fixed("İcra Müd./Dosya No.", 50, QString()), money("Tutarı", 22, "ICRA") };
        d.totalCaption = s("TOPLAM TUTAR");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> rent(const PayrollList& l)
    {
        ListDeclaration d = form("LOJMAN KESİNTİSİ LİSTESİ", l);
        // The unit text is printed under "Kurum Adı", and the month is shown by name.
        d.headerLines = { line(" Kurum Adı", l.unitText),
            line(" Kesinti Yılı / Ayı", l.request.year + QStringLiteral(" / ") + services::monthName(l.request.month)) };
        d.columns = { serial(), text("Sig.Sic.No.", 26, "SSN"), text(" Adı Soyadı", 50, "ADSOY"), money("Kesinti Tutarı", 24, "KIRA") };
        d.totalCaption = s("TOPLAM TUTAR");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> tax(const PayrollList& l)
    {
        ListDeclaration d = form("VERGİ KESİNTİLERİ LİSTESİ", l);
        d.orientation = QPageLayout::Landscape;
        // The two matrah columns are not totalled and the rate is printed as stored. The tax
        // amounts are totalled.
        d.columns = { serial(), text("Adı ve Soyadı", 42, "ADSOY"), text("Sig. Sic.No.", 24, "SSN"),
            money("G.V.Matrahı", 22, "GVMAT", false), stored(s("G.V.Oranı"), 12, QStringLiteral("GVOR"), false),
            money("G.V.Tutarı", 20, "GELVER"), money("D.V.Matrahı", 22, "DVMAT", false), money("D.V.Tutarı", 20, "DAMVER") };
        d.totalCaption = s("T O P L A M ");
        return make(d, l.rows);
    }

    // The bonus's bank list; the education aid prints on the same form under its own name.
    std::unique_ptr<Report> bonus(const PayrollList& l)
    {
        // Only the title and the amount and matrah captions differ between the two kinds. The rows
        // and columns read are the same.
        const bool education = l.kind == ListKind::Education;
        ListDeclaration d = form(education ? "EĞİTİM YARDIMI BANKA LİSTESİ" : "İKRAMİYE BANKA LİSTESİ", l, false);
        d.headerLines = { line("Banka Adı", l.unit.ttba), line("Düzenleyen Kurum", l.unitText), line("Ait Olduğu Ay", month(l)) };
        d.columns = { serial(), text("Adı ve Soyadı", 44, "ADSOY"), text("Banka Hesap No", 34, "BHN"),
            money(education ? "Eğitim Yardımı Tutarı" : "İkramiye Tutarı", 22, "NET"),
            money(education ? "Eğitim Yardımı Matrahı" : "İkramiye Matrahı", 22, "SSKMATRAH", false) };
        d.totalCaption = s("T O P L A M ");
        d.signatures = { accountant(l.unit) };
        return make(d, l.rows);
    }

    std::unique_ptr<Report> summary(const PayrollList& l)
    {
        ListDeclaration d;
        // This form does not print l.rows. It prints a two-column table built from the summary
        // lines, with today's date next to the institution name.
        d.title = services::listKindInfo(ListKind::Summary).heading;
        d.sheetName = s("Kesinti İcmali");
        d.headerLines = { l.institution.kurum + QStringLiteral("   ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
            line("AİT OLDUĞU AY", services::monthName(l.request.month) + QStringLiteral("  ") + l.request.year), line("BİRİMİ", l.unitText) };
        d.signatures = { preparer(l.unit), spender(l.unit) };
        db::Table t;
        t.columns = { QStringLiteral("ACIK"), QStringLiteral("TUTAR") };
        // A standing deduction that is not active shows its name without an amount.
        for (const services::SummaryLine& x : l.summary)
            t.rows.push_back({ x.formCaption, x.shown ? moneyCell(x.amount) : QVariant() });
        // The amount column is declared as Money but not totalled, and the caption column has no
        // heading.
        d.columns = { textColumn(QString(), 70, QStringLiteral("ACIK")),
            { s("Tutarı"), 30, ListColumn::Format::Money, [](const Record& r) { return r.value(QStringLiteral("TUTAR")); }, false } };
        d.totalCaption = QStringLiteral(" ");
        return make(d, t);
    }

    std::unique_ptr<Report> pension(const PayrollList& l)
    {
        ListDeclaration d = form("İŞÇİ B.E.S KESİNTİLER LİSTESİ", l);
        d.columns = { serial(), text("Adı ve Soyadı", 44, "ADSOY"), text("T.C.Kimlik No", 24, "TCKNO"), date("Doğum Tarihi", 20, "DTAR"),
            money("Kesinti Tutarı", 22, "BES"), money("SSK.Matrahı", 22, "SSKMATRAH", false) };
        // The total is that of the printed rows, whatever restricted them.
        d.totalCaption = s("T O P L A M ");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> base(const PayrollList& l)
    {
        ListDeclaration d;
        d.title = s("SSK MATRAH LİSTESİ");
        // There is no page caption and no signature here.
        d.headerLines = threeLines(l);
        d.columns = { serial(), text(" Adı Soyadı", 50, "ADSOY"), text("Sigorta Sicil No", 30, "SSN"),
            stored(s("Sigorta Matrahı"), 26, QStringLiteral("SSKMATRAH"), false) };
        return make(d, l.rows);
    }

    // Kind "T" forms.

    std::unique_ptr<Report> bankT(const PayrollList& l)
    {
        // The date is read once, so the title and the payment date agree.
        const QDate today = QDate::currentDate();
        ListDeclaration d;
        d.title = l.institution.kurum + QStringLiteral(" ") + today.toString(QStringLiteral("dd.MM.yyyy")) + s(" İŞÇİ MAAŞ BANKA LİSTESİ");
        d.sheetName = s("İŞÇİ MAAŞ BANKA LİSTESİ");
        d.orientation = QPageLayout::Landscape;
        // The payment date is the 15th of the current month.
        d.columns = { serial(), fixed("Ödeme Tarihi", 20, today.toString(QStringLiteral("yyyyMM")) + QStringLiteral("15")),
            fixed("Müşteri No", 22, l.institution.kmusno), fixed("Kurum Hesap No", 24, l.institution.khesno),
            text("Banka Hesap No", 34, "BHN"), money("Tutar", 22, "NETTUT"), text("T.C.Kimlik No", 22, "TCKNO"),
            text("Adı ve Soyadı", 44, "ADSOY") };
        // Only the accountant signs, and the form has no header lines.
        d.totalCaption = s("T O P L A M ");
        d.signatures = { accountant(l.unit) };
        return make(d, l.rows);
    }

    // "15.<previous month>.<its year> - 14.<month>.<year>"; January's previous month is December of the year before.
    QString unionPeriod(const QString& year, int m)
    {
        // For month 1 of year Y the period runs from the 15th of month 12 of Y−1 to the 14th of
        // month 1 of Y. Months are not zero-padded, and a non-numeric year counts as 0.
        const int y = year.toInt();
        const int pm = m == 1 ? 12 : m - 1;
        const int py = m == 1 ? y - 1 : y;
        return QStringLiteral("15.%1.%2 - 14.%3.%4").arg(pm).arg(py).arg(m).arg(y);
    }

    std::unique_ptr<Report> unionT(const PayrollList& l)
    {
        ListDeclaration d;
        d.title = s("İŞÇİ SENDİKA AİDAT TEVKİFAT LİSTESİ");
        d.orientation = QPageLayout::Landscape;
        d.headerLines = { line("İş Yeri SGK Sicil No", l.institution.issn), line("İşyeri Unvanı", l.institution.kurum),
            line("Dönemi", unionPeriod(l.request.year, l.request.month)) };
        // Every row's dues kind reads "Üyelik", and the leave-status column is left blank.
        d.columns = { serial(), text("TC Kimlik No", 22, "TCKNO"), text("Adı Soyadı", 40, "ADSOY"), money("Aidat Tutarı", 20, "SENDIKA"),
            fixed("Aidat Türü", 16, s("Üyelik")), date("İşe Giriş Tarihi", 20, "IGTAR"), date("İşten Çıkış Tarihi", 20, "ICTAR"),
            text("İşten Çıkış Nedeni", 20, "CIKSNDN"), fixed("Raporlu/İzinli/Askıda", 26, QString()) };
        d.totalCaption = s("TOPLAM TUTAR");
        return make(d, l.rows);
    }

    std::unique_ptr<Report> garnishmentT(const PayrollList& l)
    {
        ListDeclaration d;
        d.title = s("İŞÇİ PERSONEL İCRA VE NAFAKA LİSTESİ");
        // No header lines are set, so the title, or the institution above it, heads the form.
        institutionAbove(d, l.institution.kurum);
        // Each row names the order its amount served.
        d.columns = { serial(), text(" Adı Soyadı", 44, "ADSOY"), text("T.C.No", 22, "TCKNO"), text("İcra Müd./Dosya No.", 56, "ICRAACIK"),
            money("Tutarı", 22, "ICRA") };
        d.totalCaption = s("TOPLAM TUTAR");
        // The two signature blocks take their values from the unit, and are printed with dates
        // because datedSignatures is set.
        d.signatures = { { s("TANZİM EDEN"), l.unit.tas, l.unit.tun }, { s("TASDİK EDEN"), l.unit.sas, l.unit.sun } };
        d.datedSignatures = true;
        return make(d, l.rows);
    }

    std::unique_ptr<Report> rentT(const PayrollList& l)
    {
        const db::ListInstitution& p = l.institution;
        ListDeclaration d;
        d.title = s("İŞÇİ PERSONEL KİRA LİSTESİ");
        // Every header line comes from the institution record; the month prints as a number.
        d.headerLines = { line("Muhasebe Birim Kodu", p.skod), line("Muhasebe Birim Adı", p.sadi), line("Kurum Kodu", p.kkod),
            line("Kurum Adı", p.kurum), line("Birim Kodu", p.bkod), line("Birim Adı", p.badi), s("Bütçe Yılı : ") + p.cyil,
            line("Ay", QString::number(l.request.month)) };
        d.columns = { serial(s("P.No")), text(" Adı Soyadı", 60, "ADSOY"), money("Kesinti Tutarı", 26, "KIRA") };
        d.totalCaption = s("TOPLAM TUTAR");
        d.signatures = { preparer(l.unit) };
        d.closingLines = { s("Bordro kayıtlarına uygunluğu tastik olunur.") };
        return make(d, l.rows);
    }

    // Kind "K" forms.

    // The bank and bonus lists on the grouped bank form of the bank files, the unit's accountant signing.
    std::unique_ptr<Report> groupedK(const PayrollList& l, const char* amountColumn)
    {
        // The institution, period, amount column and accountant are passed to groupedBankList,
        // which supplies the layout.
        GroupedBankForm g;
        g.institution = l.institution.kurum;
        g.period = month(l);
        g.amountColumn = QString::fromLatin1(amountColumn);
        g.accountant = accountant(l.unit);
        return make(groupedBankList(g), l.rows);
    }

    // One form per active standing deduction whose rows sum above 0; its column comes from the fixed
    // list KES1..KES5.
    std::vector<std::unique_ptr<Report>> specialK(const PayrollList& l)
    {
        static const QString kColumns[5] = { QStringLiteral("KES1"), QStringLiteral("KES2"), QStringLiteral("KES3"),
            QStringLiteral("KES4"), QStringLiteral("KES5") };
        std::vector<std::unique_ptr<Report>> forms;
        for (size_t i = 0; i < 5; ++i) {
            if (!l.deductions.active[i])
                continue;
            // indexOf gives −1 when the column is missing, and then no row is taken.
            const int c = static_cast<int>(l.rows.columns.indexOf(kColumns[i]));
            db::Table rows;
            rows.columns = l.rows.columns;
            core::Money sum;
            for (const auto& row : l.rows.rows)
                if (c >= 0 && db::moneyOf(row[c]) > core::Money()) {
                    rows.rows.push_back(row);
                    sum += db::moneyOf(row[c]);
                }
            // A slot whose copied rows sum to 0 or less produces no form.
            if (sum <= core::Money())
                continue;
            ListDeclaration d = form("İŞÇİ ÖZEL KESİNTİLER LİSTESİ", l, false);
            // The sheet is named after the slot, so each deduction lands on its own sheet.
            d.sheetName = deductionCaption(l, i);
            d.columns = { serial(), text("Adı ve Soyadı", 50, "ADSOY"), text("S.S.N", 28, "SSN"),
                stored(deductionCaption(l, i), 26, kColumns[i], true) };
            d.totalCaption = s("T O P L A M ");
            d.signatures = { { s("Tahakkuk Memuru"), l.unit.tas, l.unit.tun }, { s("İta  Amiri"), l.unit.ias, l.unit.iun } };
            forms.push_back(make(d, rows));
        }
        return forms;
    }

} // namespace

// The kind is the first letter of the trimmed, upper-cased tur, so " k" gives 'K'. An empty tur
// gives a null QChar, which matches neither 'T' nor 'K'.
QChar institutionKind(const db::ListInstitution& institution)
{
    const QString t = institution.tur.trimmed().toUpper();
    return t.isEmpty() ? QChar() : t.front();
}

std::optional<core::Money> printedTotal(const PayrollList& l)
{
    const char* column = nullptr;
    // Staff and Summary print no total, so they return no value. Every other kind names the column
    // its total is read from.
    switch (l.kind) {
    case ListKind::Bank: column = "NETTUT"; break;
    case ListKind::Insurance:
    case ListKind::Unemployment:
    case ListKind::Special: column = "TOPLAM"; break;
    case ListKind::Union: column = "SENDIKA"; break;
    case ListKind::Garnishment: column = "ICRA"; break;
    case ListKind::Rent: column = "KIRA"; break;
    case ListKind::Tax: column = "GELVER"; break;
    case ListKind::Bonus:
    case ListKind::Education: column = "NET"; break;
    case ListKind::Pension: column = "BES"; break;
    case ListKind::Base: column = "SSKMATRAH"; break;
    case ListKind::Staff:
    case ListKind::Summary: return std::nullopt;
    }
    const QString name = QString::fromLatin1(column);
    // Only the bank, bonus and education lists of a kind K institution are summed here. Every
    // other case uses PayrollList::total of that column.
    if (institutionKind(l.institution) != u'K' || (l.kind != ListKind::Bank && l.kind != ListKind::Bonus && l.kind != ListKind::Education))
        return l.total(name);
    // Each row's amount is passed through core::YUVARLA1 before being added. A missing column
    // gives a sum of 0.
    const int c = static_cast<int>(l.rows.columns.indexOf(name));
    core::Money sum;
    if (c >= 0)
        for (const auto& row : l.rows.rows)
            sum += core::YUVARLA1(db::moneyOf(row[c]));
    return sum;
}

ListForms makeListForms(const PayrollList& l)
{
    ListForms f;
    const QChar kind = institutionKind(l.institution);
    // An institution whose kind is neither T nor K gets the default builders.
    const bool t = kind == u'T', k = kind == u'K';
    std::unique_ptr<Report> one;
    switch (l.kind) {
    case ListKind::Bank: one = t ? bankT(l) : k ? groupedK(l, "NETTUT") : bank(l); break;
    case ListKind::Staff: one = staff(l); break;
    case ListKind::Insurance: one = insurance(l); break;
    case ListKind::Unemployment: one = unemployment(l); break;
    case ListKind::Union:
        one = t ? unionT(l) : unionDues(l);
        // The union list and the non-K bonus and education lists set previewAlways.
        f.previewAlways = true;
        break;
    case ListKind::Special:
        // For kind K the special deductions return zero or more reports directly, without the
        // single push below. With no report, the message explains the empty result.
        if (k) {
            f.reports = specialK(l);
            if (f.reports.empty())
                f.message = s("DİKKAT! YAZDIRILACAK ÖZEL KESİNTİ BULUNAMADI..");
            return f;
        }
        one = special(l);
        break;
    case ListKind::Garnishment: one = t ? garnishmentT(l) : garnishment(l); break;
    case ListKind::Rent: one = t ? rentT(l) : rent(l); break;
    case ListKind::Tax: one = tax(l); break;
    case ListKind::Bonus:
    case ListKind::Education:
        one = k ? groupedK(l, "NET") : bonus(l);
        f.previewAlways = !k;
        break;
    case ListKind::Summary: one = summary(l); break;
    case ListKind::Pension: one = pension(l); break;
    case ListKind::Base: one = base(l); break;
    }
    // Every other kind ends with exactly one report.
    f.reports.push_back(std::move(one));
    return f;
}

std::unique_ptr<Report> makeStaffNotice(const PayrollList& l)
{
    // This uses the staff list's form without the daily wage, with the T.C. number moved ahead of
    // the name.
    ListDeclaration d = form("PERSONEL BİLDİRİMİ", l);
    d.orientation = QPageLayout::Landscape;
    d.columns = { serial(), text("T.C.Kimlik No", 22, "TCKNO"), text("Adı ve Soyadı", 42, "ADSOY"), text("Görev Ünvanı", 40, "POZISYON"),
        text("Öğrenim D.", 24, "OGRACIK"), text("Sigorta Sic.No", 24, "SSN"), text("Banka Hesap No", 34, "BHN") };
    return make(d, l.rows);
}

std::unique_ptr<Report> makeUnionDetailForm(const services::DetailList& l)
{
    // The header period is the two dates joined by " / ", and each row adds its own date column
    // after the union columns.
    const QString range = l.from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" / ") + l.to.toString(QStringLiteral("dd.MM.yyyy"));
    ListDeclaration d = unionForm(l.chosenUnion, l.unitText, range);
    d.columns.push_back(date("Tarih", 18, "TAR"));
    return make(d, l.rows);
}

std::unique_ptr<Report> makePensionDetailForm(const services::DetailList& l)
{
    // The pension list is rebuilt for a date range. There are no signatures, and each row gets a
    // date column before the amounts.
    ListDeclaration d;
    d.title = s("İŞÇİ B.E.S KESİNTİLER LİSTESİ");
    d.headerLines = { line("Kurum Adı", l.kurum), line("Birim Adı", l.unitText),
        line("Tarih Aralığı", l.from.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + l.to.toString(QStringLiteral("dd.MM.yyyy"))) };
    d.pageCaption = s("SAYFA NO :");
    d.columns = { serial(), text("Adı ve Soyadı", 44, "ADSOY"), text("T.C.Kimlik No", 24, "TCKNO"), date("Doğum Tarihi", 20, "DTAR"),
        date("Tarih", 18, "TAR"), money("Kesinti Tutarı", 22, "BES"), money("SSK.Matrahı", 22, "SSKMATRAH", false) };
    d.totalCaption = s("T O P L A M ");
    return make(d, l.rows);
}

} // namespace reports
