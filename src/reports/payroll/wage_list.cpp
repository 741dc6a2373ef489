/*
 * Builds two grouped list reports: the daily-wage list and the raise-simulation list. Each maker
 * fills a ListDeclaration with a title, a subtitle, a sheet name, columns bound to row columns by
 * name, and grouping by unit. It then hands the declaration to makeListReport, together with a
 * RowSet from the matching rows function. The rows functions are public in their own right, so the
 * same column names feed both the printed list and the workbook.
 */
#include "reports/payroll/wage_list.h"

#include "core/decimal_text.h"
#include "reports/list_form.h"

namespace reports {

namespace {

    // Both lists group on BKOD and caption each group with BIRIM. Neither is a printed column, but
    // both must stay in wageRows and raiseRows, because these lambdas look them up by name.
    void groupByUnit(ListDeclaration& d)
    {
        d.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
        d.groupCaption = [](const Record& r) { return r.text(QStringLiteral("BIRIM")); };
    }

    // Plain money text for the closing line, outside any column's formatting.
    QString amount(core::Money m) { return QString::fromStdString(core::writeMoney(m)); }

} // namespace

RowSet wageRows(const std::vector<services::WageRow>& rows)
{
    // The list's columns and the grouping look these names up as text, so renaming one here means
    // renaming it wherever it is read.
    RowSet set({ QStringLiteral("BKOD"), QStringLiteral("BIRIM"), QStringLiteral("PKOD"), QStringLiteral("ADSOY"), QStringLiteral("POZISYON"),
        QStringLiteral("KIDEM"), QStringLiteral("YEVMIYE"), QStringLiteral("AYLIK") });
    // KIDEM goes in as text already written by writeMoney in its own format, while YEVMIYE and
    // AYLIK go in as money cells. AYLIK comes from the row's aylik(), not from a product worked
    // out here.
    for (const services::WageRow& r : rows)
        set.append({ r.bkod, r.birim, r.pkod, r.adsoy, r.pozisyon, QString::fromStdString(core::writeMoney(r.kidem, { ',', false, 0, 2 })),
            moneyCell(r.yevmiye), moneyCell(r.aylik()) });
    return set;
}

std::unique_ptr<Report> makeWageList(const std::vector<services::WageRow>& rows, const QString& unitText)
{
    ListDeclaration d;
    d.title = QStringLiteral("YEVMİYE LİSTESİ");
    d.subtitle = QStringLiteral("Birim : %1    Aylık Tutar : Yevmiye x 30").arg(unitText);
    d.sheetName = QStringLiteral("Yevmiye");
    d.columns = { textColumn(QStringLiteral("Kodu"), 14, QStringLiteral("PKOD")), textColumn(QStringLiteral("Adı Soyadı"), 48, QStringLiteral("ADSOY")),
        textColumn(QStringLiteral("Pozisyonu"), 36, QStringLiteral("POZISYON")), textColumn(QStringLiteral("Kıdem (Yıl)"), 16, QStringLiteral("KIDEM")),
        moneyColumn(QStringLiteral("Yevmiye"), 24, QStringLiteral("YEVMIYE"), false), moneyColumn(QStringLiteral("Aylık Brüt"), 28, QStringLiteral("AYLIK")) };
    groupByUnit(d);
    return makeListReport(d, wageRows(rows));
}

RowSet raiseRows(const services::RaiseSimulation& simulation)
{
    RowSet set({ QStringLiteral("BKOD"), QStringLiteral("BIRIM"), QStringLiteral("PKOD"), QStringLiteral("ADSOY"), QStringLiteral("ESKI_YEVMIYE"),
        QStringLiteral("YENI_YEVMIYE"), QStringLiteral("ESKI_GELTOP"), QStringLiteral("YENI_GELTOP"), QStringLiteral("ESKI_NET"),
        QStringLiteral("YENI_NET"), QStringLiteral("ESKI_MALIYET"), QStringLiteral("YENI_MALIYET"), QStringLiteral("FARK") });
    // FARK is the cost difference worked out here per worker. A cost of 1000,00 before and 1200,00
    // after gives 200,00; a lower new cost gives a negative value.
    for (const services::SimulatedWorker& w : simulation.workers)
        set.append({ w.bkod, w.birim, w.pkod, w.adsoy, moneyCell(w.oldWage), moneyCell(w.newWage), moneyCell(w.before.geltop),
            moneyCell(w.after.geltop), moneyCell(w.before.net), moneyCell(w.after.net), moneyCell(w.before.maliyet),
            moneyCell(w.after.maliyet), moneyCell(w.after.maliyet - w.before.maliyet) });
    return set;
}

std::unique_ptr<Report> makeRaiseSimulationList(const services::RaiseSimulation& simulation, const QString& period, const QString& terms)
{
    ListDeclaration d;
    d.title = QStringLiteral("ZAM SİMÜLASYONU");
    d.subtitle = QStringLiteral("%1    %2").arg(period, terms);
    // The eleven columns total 12 + 40 + 2 × 20 + 7 × 22 = 246 mm of width.
    d.orientation = QPageLayout::Landscape;
    d.sheetName = QStringLiteral("Zam");
    d.columns = { textColumn(QStringLiteral("Kodu"), 12, QStringLiteral("PKOD")), textColumn(QStringLiteral("Adı Soyadı"), 40, QStringLiteral("ADSOY")),
        moneyColumn(QStringLiteral("Eski Yevmiye"), 20, QStringLiteral("ESKI_YEVMIYE"), false),
        moneyColumn(QStringLiteral("Yeni Yevmiye"), 20, QStringLiteral("YENI_YEVMIYE"), false),
        moneyColumn(QStringLiteral("Eski Brüt"), 22, QStringLiteral("ESKI_GELTOP")), moneyColumn(QStringLiteral("Yeni Brüt"), 22, QStringLiteral("YENI_GELTOP")),
        moneyColumn(QStringLiteral("Eski Net"), 22, QStringLiteral("ESKI_NET")), moneyColumn(QStringLiteral("Yeni Net"), 22, QStringLiteral("YENI_NET")),
        moneyColumn(QStringLiteral("Eski Maliyet"), 22, QStringLiteral("ESKI_MALIYET")),
        moneyColumn(QStringLiteral("Yeni Maliyet"), 22, QStringLiteral("YENI_MALIYET")), moneyColumn(QStringLiteral("Aylık Fark"), 22, QStringLiteral("FARK")) };
    groupByUnit(d);
    // Both figures come from the simulation itself; nothing here multiplies by twelve, and the
    // caption only states it.
    d.closingLines = { QStringLiteral("Aylık Maliyet Farkı : %1    Yıllık Maliyet Farkı (x12) : %2")
                           .arg(amount(simulation.monthly()), amount(simulation.yearly())) };
    return makeListReport(d, raiseRows(simulation));
}

} // namespace reports
