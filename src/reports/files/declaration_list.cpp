/*
 * Builds the printed monthly declaration list. Each row of the service's list is copied into a
 * RowSet under fixed column keys, and eight columns are declared over those keys. Both go to the
 * shared list form, and a footer band with a signature caption and the page number is then added.
 * The two amount columns are summed by moneyColumn's default, while the two day columns are not
 * summed.
 */
#include "reports/files/declaration_list.h"

#include "reports/list_form.h"

namespace reports {

namespace {

    // Any kind that reaches the end of the switch, All included, gets "Tümü".
    QString staffText(db::StaffKind staff)
    {
        switch (staff) {
        case db::StaffKind::Permanent: return QStringLiteral("Normal Personel");
        case db::StaffKind::Contract: return QStringLiteral("Sözleşmeli Personel");
        case db::StaffKind::All: break;
        }
        return QStringLiteral("Tümü");
    }

    // Unlike the list form's helpers, this passes the row's value through as it stands and is
    // never summed, so the day counts print as plain numbers with no total.
    ListColumn numberColumn(const QString& caption, double width, const QString& column)
    {
        return { caption, width, ListColumn::Format::Number, [column](const Record& r) { return r.value(column); }, false };
    }

} // namespace

std::unique_ptr<Report> makeDeclarationList(const DeclarationPrint& print)
{
    const services::DeclarationList& list = *print.list;
    RowSet rows({ QStringLiteral("SNO"), QStringLiteral("ADSOY"), QStringLiteral("SSN"), QStringLiteral("TCKNO"),
        QStringLiteral("SSKMATRAH"), QStringLiteral("EGUN"), QStringLiteral("SG"), QStringLiteral("IKMATRAH") });
    // S.No counts from 1 in the order of list.rows.
    int number = 0;
    // When the request does not fill the bonus columns, the İkramiye cell is a null QVariant, so
    // it prints empty.
    for (const services::DeclarationRow& r : list.rows)
        rows.append({ ++number, r.adsoy(), r.ssn, r.tckno, moneyCell(r.sskmatrah), r.egun(print.days), r.sg,
            list.request.fillsBonusColumns() ? moneyCell(r.ikmatrah) : QVariant() });

    ListDeclaration d;
    d.title = QStringLiteral("AYLIK BİLDİRGE LİSTESİ");
    d.subtitle = QStringLiteral("Personel: %1    Birimi: %2    Dönem: %3 %4")
                     .arg(staffText(list.request.staff), print.unitText, services::declarationMonthName(list.request.month),
                         list.request.year);
    d.sheetName = QStringLiteral("BILDIRGE");
    d.columns = { textColumn(QStringLiteral("S.No"), 24, QStringLiteral("SNO")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 46, QStringLiteral("ADSOY")),
        textColumn(QStringLiteral("Sigorta Sicil No"), 30, QStringLiteral("SSN")),
        textColumn(QStringLiteral("T.C.K. No"), 25, QStringLiteral("TCKNO")),
        moneyColumn(QStringLiteral("Ücret"), 25, QStringLiteral("SSKMATRAH")),
        numberColumn(QStringLiteral("Eksik Gün"), 15, QStringLiteral("EGUN")),
        numberColumn(QStringLiteral("Prim Günü"), 15, QStringLiteral("SG")),
        moneyColumn(QStringLiteral("İkramiye"), 25, QStringLiteral("IKMATRAH")) };
    // The declared widths add up to 205 mm, and the list form scales them to the page's content
    // width.
    auto report = makeListReport(d, std::move(rows));

    const double width = report->contentWidth();
    // A 14 mm footer holds the caption in the right-hand 60 mm on top and the page number on a
    // full-width line below it.
    Band& footer = report->band(BandKind::PageFooter, 14);
    footer.add(QRectF(width - 60, 1, 60, 4.5), QStringLiteral("İta  Amiri"), align::Center, Font::Bold);
    Label& page = footer.add(QRectF(0, 8, width, 4), {}, align::Right, Font::Small);
    // The page text is refreshed before each footer prints, from the context's page counter.
    footer.beforePrint = [&page](const Context& c) { page.text = QStringLiteral("SAYFA NO : %1").arg(c.page); };
    return report;
}

} // namespace reports
