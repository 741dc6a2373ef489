/*
 * Prints the "SİGORTALI İŞÇİ LİSTESİ" from an InsuredList. Each person becomes one row of text
 * cells: dates as dd.MM.yyyy, the insurance kind as its text and seniority as a whole number.
 * makeListReport lays out the rows under six columns with two signature blocks.
 */
#include "reports/printouts/insured_print.h"

#include "reports/list_form.h"

namespace reports {

std::unique_ptr<Report> makeInsuredReport(const services::InsuredList& l)
{
    RowSet rows({ "ADSOY", "SSN", "SIGBASTAR", "SIGTUR", "KIDEM", "KIDEMTAR" });
    // An invalid date becomes an empty cell instead of invalid text.
    const auto date = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    for (const db::InsuredPerson& p : l.people)
        rows.append({ p.name, p.ssn, date(p.started), services::insuranceKindText(p.insuranceKind), QString::number(p.seniority, 'f', 0),
            date(p.seniorityDate) });
    ListDeclaration list;
    list.title = QStringLiteral("SİGORTALI İŞÇİ LİSTESİ");
    // The institution line and the signatures carry no values: the form leaves them to be written by hand.
    list.subtitle = QStringLiteral("Kurum Adı :");
    list.sheetName = QStringLiteral("SİGORTALI");
    list.columns = {
        textColumn(QStringLiteral("Adı ve Soyadı"), 50, QStringLiteral("ADSOY")),
        textColumn(QStringLiteral("Sigorta Sicil No"), 30, QStringLiteral("SSN")),
        textColumn(QStringLiteral("Başlama Tarihi"), 22, QStringLiteral("SIGBASTAR")),
        textColumn(QStringLiteral("Sigorta Türü"), 40, QStringLiteral("SIGTUR")),
        textColumn(QStringLiteral("Kıdem Yılı"), 16, QStringLiteral("KIDEM")),
        textColumn(QStringLiteral("Kıdem Tarihi"), 22, QStringLiteral("KIDEMTAR")),
    };
    // Both signature blocks carry only their captions; the two value slots stay empty.
    list.signatures = { { QStringLiteral("Tahakkuk Memuru"), {}, {} }, { QStringLiteral("İta  Amiri"), {}, {} } };
    return makeListReport(list, std::move(rows));
}

} // namespace reports
