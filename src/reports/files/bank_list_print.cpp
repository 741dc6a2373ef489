#include "reports/files/bank_list_print.h"

#include "reports/list_form.h"

namespace reports {

RowSet bankListRows(const services::BankList& list)
{
    RowSet rows({ QStringLiteral("BKOD"), QStringLiteral("KURUM"), QStringLiteral("ADSOY"), QStringLiteral("BHN"),
        QStringLiteral("TCKNO"), QStringLiteral("SSN"), QStringLiteral("SSKMATRAH"), QStringLiteral("NET") });
    for (const services::BankRow& r : list.rows)
        rows.append({ r.bkod, r.kurum, r.adsoy, r.bhn, r.tckno, r.ssn, moneyCell(r.sskmatrah), moneyCell(r.net) });
    return rows;
}

std::unique_ptr<Report> makeBankListReport(const services::BankList& list, const QString& institution, const QString& period)
{
    ListDeclaration d;
    d.title = QStringLiteral("BANKA ÖDEME LİSTESİ");
    d.subtitle = institution + QStringLiteral("  -  ") + period;
    d.columns = { textColumn(QStringLiteral("Adı Soyadı"), 45, QStringLiteral("ADSOY")),
        textColumn(QStringLiteral("Hesap / IBAN No"), 55, QStringLiteral("BHN")),
        textColumn(QStringLiteral("T.C. Kimlik No"), 25, QStringLiteral("TCKNO")),
        textColumn(QStringLiteral("Sigorta No"), 25, QStringLiteral("SSN")),
        moneyColumn(QStringLiteral("SSK Matrahı"), 25, QStringLiteral("SSKMATRAH"), false),
        moneyColumn(QStringLiteral("Tutar"), 25, QStringLiteral("NET")) };
    d.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
    d.groupCaption = [](const Record& r) { return r.text(QStringLiteral("KURUM")); };
    d.groupTotalCaption = QStringLiteral("Bölüm Toplamı");
    d.totalCaption = QStringLiteral("Genel Toplam");
    d.signatures = { { QStringLiteral("Muhasebe Yetkilisi"), {}, {} } };
    d.sheetName = QStringLiteral("Banka Listesi");
    return makeListReport(d, bankListRows(list));
}

} // namespace reports
