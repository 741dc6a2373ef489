/*
 * Builds the landscape "İŞÇİ BORDROSU İCMALİ" list of one worker's stored payroll months. Each
 * history row is turned into a RowSet row of display values: the month as its name, day counts as
 * whole-number text, amounts as Money values and the kind as a caption. Twelve declared columns
 * are laid over those rows, and makeListReport renders them with the institution, name and
 * insurance number in the subtitle.
 */
#include "reports/printouts/history_print.h"

#include "reports/list_form.h"
#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"

namespace reports {

namespace {

    QString kindCaption(const QString& kind)
    {
        // Kind "1" to "5" maps to a caption, so "3" gives "İkramiye". Anything else, including
        // non-numeric text that toInt turns into 0, gives an empty caption.
        static const char* const names[] = { "Maaş", "Fark", "İkramiye", "Mesai", "Eğitim Yardımı" };
        const int k = kind.toInt();
        return k >= 1 && k <= int(std::size(names)) ? QString::fromUtf8(names[k - 1]) : QString();
    }

    // Day counts print with no decimals: 21.0 shows "21" and 20.6 shows "21".
    QVariant day(double value) { return QString::number(value, 'f', 0); }

} // namespace

std::unique_ptr<Report> makeHistoryReport(const services::WorkerHistory& h, const QString& institution)
{
    // The column names must match, in order, the values appended below and the fields named by
    // list.columns.
    RowSet rows({ "AY", "CG", "YG", "SG", "RG", "YEVMIYE", "YEVTUT", "SSKMATRAH", "GELTOP", "KESTOP", "NET", "TUR" });
    for (const db::HistoryRow& r : h.rows)
        rows.append({ services::monthName(r.month), day(r.cg), day(r.yg), day(r.sg), day(r.rg), QVariant::fromValue(r.yevmiye),
            QVariant::fromValue(r.yevtut), QVariant::fromValue(r.sskmatrah), QVariant::fromValue(r.geltop),
            QVariant::fromValue(r.kestop), QVariant::fromValue(r.net), kindCaption(r.kind) });
    ListDeclaration list;
    list.title = QStringLiteral("İŞÇİ BORDROSU İCMALİ");
    list.subtitle = QStringLiteral("Birim Adı: %1     Adı Soyadı: %2     Sigorta Sicil No: %3").arg(institution, h.name, h.ssn);
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("İCMAL");
    list.columns = {
        textColumn(QStringLiteral("Bordro Ayı"), 22, QStringLiteral("AY")),
        textColumn(QStringLiteral("Çalışma Günü"), 14, QStringLiteral("CG")),
        textColumn(QStringLiteral("Yemek Günü"), 14, QStringLiteral("YG")),
        textColumn(QStringLiteral("Sigorta Günü"), 14, QStringLiteral("SG")),
        textColumn(QStringLiteral("Rapor Günü"), 14, QStringLiteral("RG")),
        moneyColumn(QStringLiteral("Yevmiye Bedeli"), 22, QStringLiteral("YEVMIYE"), false),
        moneyColumn(QStringLiteral("Yevmiye Tutarı"), 24, QStringLiteral("YEVTUT")),
        moneyColumn(QStringLiteral("S.S.K. Matrahı"), 24, QStringLiteral("SSKMATRAH")),
        moneyColumn(QStringLiteral("Gelirler Toplamı"), 24, QStringLiteral("GELTOP")),
        moneyColumn(QStringLiteral("Kesintiler Toplamı"), 24, QStringLiteral("KESTOP")),
        moneyColumn(QStringLiteral("Net Maaşı Tutarı"), 24, QStringLiteral("NET")),
        textColumn(QStringLiteral("Maaş Türü"), 18, QStringLiteral("TUR")),
    };
    return makeListReport(list, std::move(rows));
}

} // namespace reports
