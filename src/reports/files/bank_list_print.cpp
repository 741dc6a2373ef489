/*
 * Builds the grouped bank list. groupedBankList declares the captions, the columns, the grouping
 * by BKOD and the signature. bankListRows turns a BankList into a RowSet whose column names the
 * declaration reads by name. makeBankListReport joins the two and adds closing lines for paid
 * workers missing from the list. A column renamed in one function must be renamed in the other.
 */
#include "reports/files/bank_list_print.h"

namespace reports {

namespace {

    // Decodes the UTF-8 literals so that the Turkish captions keep their letters.
    QString s(const char* text) { return QString::fromUtf8(text); }

    // An amount as printed: rounded to the kuruş, so that the group and list sums add what the rows show.
    ListColumn printedAmount(const QString& caption, double width, const QString& column, bool total)
    {
        // The rounded value is used both for the cell and for every sum over it. The total flag
        // decides whether the column is summed at all.
        return { caption, width, ListColumn::Format::Money,
            [column](const Record& r) { return moneyCell(core::YUVARLA1(r.money(column))); }, total };
    }

} // namespace

ListDeclaration groupedBankList(const GroupedBankForm& form)
{
    ListDeclaration d;
    d.title = s("T.C.");
    d.subtitle = form.institution;
    d.headerLines = { s("BANKA LİSTESİ"), s("BANKA ÖDEME LİSTESİ") };
    if (!form.period.isEmpty())
        d.headerLines << s("Ait Olduğu Ay : ") + form.period;
    d.pageCaption = s("SAYFA NO :");
    // S.No counts from one, built from the record's zero-based index. Only Net is totalled; Matrah
    // prints per row without sums.
    d.columns = { { s("S.No"), 10, ListColumn::Format::Number, [](const Record& r) { return QVariant(r.index() + 1); }, false },
        textColumn(s("Sicil No"), 22, QStringLiteral("SSN")), textColumn(s("T.C.Kimlik No"), 22, QStringLiteral("TCKNO")),
        textColumn(s("Adı ve Soyadı"), 42, QStringLiteral("ADSOY")), textColumn(s("Banka Hesap No"), 36, QStringLiteral("BHN")),
        printedAmount(s("Net"), 22, form.amountColumn, true), printedAmount(s("Matrah"), 22, QStringLiteral("SSKMATRAH"), false) };
    // Rows are grouped by BKOD, while the caption shows BIRIMADI, which bankListRows fills from
    // each row's kurum.
    d.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
    d.groupCaption = [](const Record& r) { return s("BİRİMİ : ") + r.text(QStringLiteral("BIRIMADI")) + s("   BANKA ÖDEME LİSTESİ"); };
    d.groupTotalCaption = s("Bölüm Toplamı");
    d.totalCaption = s("Genel Toplam");
    d.signatures = { form.accountant };
    d.sheetName = form.sheetName;
    return d;
}

RowSet bankListRows(const services::BankList& list)
{
    RowSet rows({ QStringLiteral("BKOD"), QStringLiteral("BIRIMADI"), QStringLiteral("ADSOY"), QStringLiteral("BHN"),
        QStringLiteral("TCKNO"), QStringLiteral("SSN"), QStringLiteral("SSKMATRAH"), QStringLiteral("NET") });
    for (const services::BankRow& r : list.rows)
        rows.append({ r.bkod, r.kurum, r.adsoy, r.bhn, r.tckno, r.ssn, moneyCell(r.sskmatrah), moneyCell(r.net) });
    return rows;
}

std::unique_ptr<Report> makeBankListReport(const services::BankList& list, const QString& institution, const QString& period)
{
    GroupedBankForm form;
    form.institution = institution;
    form.period = period;
    // NET is the column that bankListRows fills with each row's net amount.
    form.amountColumn = QStringLiteral("NET");
    form.sheetName = QStringLiteral("Banka Listesi");
    ListDeclaration declaration = groupedBankList(form);
    // Every paid worker the list leaves out is named at its foot.
    declaration.closingLines = services::missingAccountLines(list);
    return makeListReport(declaration, bankListRows(list));
}

} // namespace reports
