/*
 * Builds the stored difference payroll printout in two steps. storedDifference loads the month's
 * stored rows, the unit header and the ten earning-slot captions. makeDifferenceList turns that
 * into a landscape list report drawn from a filtered copy of the rows, so the slot choice and the
 * column totals see only records with a positive NET. When the unit's bkod is 0, the list is
 * grouped by BKOD under each row's BIRIM.
 */
#include "reports/special/difference_printout.h"

#include "reports/list_form.h"
#include "services/special/difference_entries.h"

namespace reports {

namespace {

    // The records the page shows: those with something to pay.
    RowSet paidRows(const RowSet& rows)
    {
        // The copy keeps the same column set, so every column key the list uses still resolves;
        // each kept row is rebuilt cell by cell in column order.
        RowSet out(rows.columns());
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).money(QStringLiteral("NET")) > core::Money {}) {
                QVector<QVariant> values;
                for (int c = 0; c < rows.columns().size(); ++c)
                    values << rows.cell(i, c);
                out.append(values);
            }
        return out;
    }

    ListColumn numberColumn(const QString& caption, double width, const QString& column)
    {
        ListColumn c;
        c.caption = caption;
        c.width = width;
        c.format = ListColumn::Format::Number;
        c.value = [column](const Record& r) { return QVariant(r.number(column)); };
        return c;
    }

} // namespace

DifferencePrint storedDifference(const QSqlDatabase& database, const services::Selection& selection, QString* error)
{
    DifferencePrint p;
    p.year = selection.year;
    p.month = selection.month;
    // One local error string runs through every step, and each later load runs only while it is
    // still empty, so the first failure stops the rest and is the one reported.
    QString e;
    p.rows = storedRows(database, selection, &e, QStringLiteral("2"));
    // With unit 0 the header stays default-constructed, which the list reads as bkod 0: "TÜMÜ" in
    // the subtitle and grouping by unit.
    if (e.isEmpty() && selection.unit != 0)
        p.unit = loadUnit(database, selection.unit, &e);
    // KAZADAL: the unit's staff kind, "N" for every unit.
    if (e.isEmpty())
        p.slotNames = services::slotCaptions(database, p.unit.bkod != 0 && !p.unit.mtur.isEmpty() ? p.unit.mtur : QStringLiteral("N"), &e);
    // The error is copied out even on success, when it is empty; a null pointer simply drops it.
    if (error)
        *error = e;
    return p;
}

std::unique_ptr<Report> makeDifferenceList(const DifferencePrint& p)
{
    // Filtering first means the slot scan below and the list's totals both ignore unpaid records.
    const RowSet rows = paidRows(p.rows);
    ListDeclaration list;
    list.title = QStringLiteral("İŞÇİ MAAŞ FARKI BORDROSU");
    list.subtitle = QStringLiteral("%1 — %2").arg(p.unit.bkod == 0 ? QStringLiteral("TÜMÜ") : p.unit.name, periodText(p.year, p.month));
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("Fark Bordrosu");
    list.columns = { textColumn(QStringLiteral("Kodu"), 10, QStringLiteral("PKOD")),
        textColumn(QStringLiteral("Sig.Sicil No"), 22, QStringLiteral("SSN")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 40, QStringLiteral("ADSOY")),
        moneyColumn(QStringLiteral("Yevmiye"), 16, QStringLiteral("YEVMIYE"), false),
        numberColumn(QStringLiteral("Ç.G."), 8, QStringLiteral("CG")), numberColumn(QStringLiteral("Y.G."), 8, QStringLiteral("YG")),
        moneyColumn(QStringLiteral("Yevmiye Tut."), 19, QStringLiteral("YEVTUT")),
        moneyColumn(QStringLiteral("Yemek"), 16, QStringLiteral("YEMTUT")) };
    // A slot is printed when it has a name or an amount on the page.
    for (int k = 0; k < 10; ++k) {
        // Slot columns are KAZ1 to KAZ10. For example, slot 3 with no caption but a non-zero KAZ3
        // on some paid row prints as "Kazanç 3", while a slot with neither a caption nor an amount
        // is left out. The inner scan stops at the first non-zero row.
        const QString column = QStringLiteral("KAZ%1").arg(k + 1);
        bool used = !p.slotNames[size_t(k)].isEmpty();
        for (int i = 0; !used && i < rows.size(); ++i)
            used = !rows.at(i).money(column).isZero();
        if (used)
            list.columns.push_back(moneyColumn(
                p.slotNames[size_t(k)].isEmpty() ? QStringLiteral("Kazanç %1").arg(k + 1) : p.slotNames[size_t(k)], 16, column));
    }
    for (const auto& [caption, column] : std::initializer_list<std::pair<const char*, const char*>> {
             { "Gelir Top.", "GELTOP" }, { "Sig.İşçi", "SIGHI" }, { "Sig.İşveren", "SIGHD" }, { "İşsiz.İşçi", "ISSIZI" },
             { "İşsiz.İşveren", "ISSIZD" }, { "Gelir V.", "GELVERKES" }, { "Damga V.", "DAMVERKES" }, { "Sendika", "SENDIKA" },
             { "Kesinti", "KES1" }, { "Kes. Top.", "KESTOP" }, { "Net Tutar", "NET" } })
        list.columns.push_back(moneyColumn(QString::fromUtf8(caption), 18, QString::fromLatin1(column)));
    // Only the all-units print is grouped; a single unit's list runs ungrouped.
    if (p.unit.bkod == 0) {
        list.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
        list.groupCaption = [](const Record& r) { return r.text(QStringLiteral("BIRIM")); };
    }
    list.signatures = { { QStringLiteral("Düzenleyen"), p.unit.tas, p.unit.tun },
        { QStringLiteral("Gerçekleştirme Görevlisi"), p.unit.ias, p.unit.iun }, { QStringLiteral("Harcama Yetkilisi"), p.unit.sas, p.unit.sun } };
    return makeListReport(list, rows);
}

} // namespace reports
