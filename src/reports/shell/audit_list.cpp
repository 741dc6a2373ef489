/*
 * Turns audit rows into a landscape list printout. Each row becomes six text cells under fixed
 * column keys, with the date as dd.MM.yyyy and the time as HH:mm. A ListDeclaration then maps
 * captions and widths onto those keys before makeListReport builds the report.
 */
#include "reports/shell/audit_list.h"

namespace reports {

std::unique_ptr<Report> makeAuditList(const std::vector<services::AuditRow>& rows, const QString& subtitle)
{
    RowSet set({ QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("TUR"), QStringLiteral("BOLUM"),
        QStringLiteral("USR"), QStringLiteral("ACIK") });
    for (const services::AuditRow& r : rows)
        set.append({ r.tarih.toString(QStringLiteral("dd.MM.yyyy")), r.saat.toString(QStringLiteral("HH:mm")),
            services::auditKindText(r.tur), r.bolum, r.usr, r.acik });

    ListDeclaration list;
    list.title = QStringLiteral("KULLANICI İŞLEM LİSTESİ");
    list.subtitle = subtitle;
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("İşlem Listesi");
    // Each column's third argument names one of the six RowSet columns built above.
    list.columns = { textColumn(QStringLiteral("Tarih"), 20, QStringLiteral("TARIH")),
        textColumn(QStringLiteral("Saat"), 12, QStringLiteral("SAAT")),
        textColumn(QStringLiteral("İşlem Türü"), 22, QStringLiteral("TUR")),
        textColumn(QStringLiteral("Bölümü"), 28, QStringLiteral("BOLUM")),
        textColumn(QStringLiteral("Kullanıcı"), 22, QStringLiteral("USR")),
        textColumn(QStringLiteral("Açıklama"), 120, QStringLiteral("ACIK")) };
    return makeListReport(list, std::move(set));
}

} // namespace reports
