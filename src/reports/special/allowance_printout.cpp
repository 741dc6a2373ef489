/*
 * Builds the allowance payroll: allowanceRows flattens each worker into one row of 18 columns, and
 * makeAllowanceList declares the matching list columns and hands both to makeListReport. The
 * list's month decides which monthly cells hold amounts and which month columns are money rather
 * than text, so the two functions must agree on it.
 */
#include "reports/special/allowance_printout.h"

#include "reports/list_form.h"
#include "reports/payroll/payroll_print.h"
#include "services/shell/calendar.h"

namespace reports {

RowSet allowanceRows(const services::AllowanceList& list)
{
    QStringList columns { QStringLiteral("ADSOY"), QStringLiteral("BKOD"), QStringLiteral("BIRIM"), QStringLiteral("ORAN"),
        QStringLiteral("ASGMAT") };
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("AY%1").arg(m);
    columns << QStringLiteral("TOPLAM");
    RowSet set(columns);
    for (const services::AllowanceRow& r : list.rows) {
        QVector<QVariant> v { r.name, r.bkod, r.unitName, double(r.rate.asPercent()), moneyCell(r.yearlyBase) };
        // Months past list.month get an invalid value. For example, with list.month 3, AY1 to AY3
        // carry amounts and AY4 to AY12 stay invalid.
        for (size_t m = 0; m < 12; ++m)
            v << (int(m) < list.month ? moneyCell(r.months[m]) : QVariant());
        v << moneyCell(r.paid());
        set.append(v);
    }
    return set;
}

std::unique_ptr<Report> makeAllowanceList(const services::AllowanceList& list)
{
    ListDeclaration d;
    d.title = QStringLiteral("ASGARİ GEÇİM İNDİRİMİNE AİT BORDRO");
    d.subtitle = QStringLiteral("EK: 2    %1    Asgari Ücretin Yıllık Brüt Tutarı : %2")
                     .arg(periodText(list.year, list.month), QString::fromStdString(core::toTurkishText(list.yearlyMinimumWage)));
    d.orientation = QPageLayout::Landscape;
    d.sheetName = QStringLiteral("AGI");
    ListColumn rate;
    rate.caption = QStringLiteral("Asgari Geçim İndirimi Oranı(%)");
    rate.width = 16;
    rate.format = ListColumn::Format::Number;
    rate.value = [](const Record& r) { return r.value(QStringLiteral("ORAN")); };
    d.columns = { textColumn(QStringLiteral("Adı ve Soyadı"), 40, QStringLiteral("ADSOY")), rate,
        moneyColumn(QStringLiteral("Asgari Geçim İndirimine Esas Tutar"), 22, QStringLiteral("ASGMAT"), false) };
    // Months after the list's month stay empty, not 0,00.
    for (int m = 1; m <= 12; ++m)
        d.columns.push_back(m <= list.month ? moneyColumn(services::monthName(m), 15, QStringLiteral("AY%1").arg(m))
                                            : textColumn(services::monthName(m), 15, QStringLiteral("AY%1").arg(m)));
    d.columns.push_back(moneyColumn(QStringLiteral("YARARLANILAN ASGARİ GEÇİM İNDİRİMİ TUTARI"), 24, QStringLiteral("TOPLAM")));
    // Rows are grouped only when unit is 0, by BKOD, with the BIRIM text as the caption. A group
    // closes wherever BKOD changes between neighbouring rows, so the rows must arrive ordered by
    // it to give one group per code.
    if (list.unit == 0) {
        d.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
        d.groupCaption = [](const Record& r) { return r.text(QStringLiteral("BIRIM")); };
    }
    return makeListReport(d, allowanceRows(list));
}

} // namespace reports
