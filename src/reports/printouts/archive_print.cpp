/*
 * Reads the archive rows selected by an ArchiveFilter and either prepares them for the payroll
 * forms or writes them to a workbook. archivePrint fills a PayrollPrint with the rows, a selection
 * derived from the filter or the first row, the unit text, the title and the totals, and reports
 * through optional error and refusal pointers. writeArchiveWorkbook describes each column as a
 * heading plus a writer closure. Fixed columns are interleaved with earning slots KAZ1..KAZ10 and
 * deduction slots KES1..KES5, and a slot is kept only when its total is above 0. The columns are
 * then written one by one into a temporary file through db::writeOutput.
 */
#include "db/output_file.h"
#include "reports/printouts/archive_print.h"

#include "reports/output.h"
#include "reports/sheet_writer.h"
#include "services/shell/code_lists.h"

#include <functional>

namespace reports {

PayrollPrint archivePrint(const QSqlDatabase& database, const services::ArchiveFilter& filter, int printedUnit,
    QString* error, bool* refused)
{
    PayrollPrint p;
    p.source = PayrollSource::Archive;
    QString e;
    bool refusal = false;
    db::Error read;
    // An empty year skips the query and leaves the table empty.
    db::Table table = filter.year.isEmpty() ? db::Table {} : db::ArchiveRows(database).printed(filter, read);
    if (!read.ok()) {
        e = read.text();
    } else if (table.rows.isEmpty()) {
        e = QStringLiteral("DİKKAT! Yazdırılacak bordro kaydı bulunamadı..");
        // The refusal flag lets the caller tell "nothing to print" apart from a read failure.
        refusal = true;
    } else {
        p.rows = RowSet::fromTable(std::move(table));
        services::Selection s;
        s.year = filter.year;
        // A filter month or unit of 0 is taken from the first row. For example, filter.month 0
        // with a first row whose AY is 3 gives month 3.
        s.month = filter.month != 0 ? filter.month : p.rows.at(0).value(QStringLiteral("AY")).toInt();
        s.unit = printedUnit != 0 ? printedUnit : p.rows.at(0).value(QStringLiteral("BKOD")).toInt();
        e = preparePrint(database, s, p);
        // A preparePrint message that starts with "LÜTFEN" counts as a refusal; any other message
        // stays a plain error.
        refusal = e.startsWith(QStringLiteral("LÜTFEN"));
        // A filter unit of 0 shows the all-units text. Otherwise the name held in p.unit is shown,
        // even when printedUnit chose a different unit.
        p.unitText = filter.unit == 0 ? services::kAllUnits : p.unit.name;
        p.periodFromScreen = false;
        p.archiveTitle = services::archiveTitle(filter.kind);
        QString totalsError;
        p.totals = services::archiveTotals(database, filter, &totalsError);
        // A preparePrint message takes priority, so a totals error surfaces only when preparation
        // succeeded. The print is returned filled either way.
        if (e.isEmpty())
            e = totalsError;
    }
    // Both out-pointers are optional; a null one is skipped.
    if (error)
        *error = e;
    if (refused)
        *refused = refusal;
    return p;
}

namespace {

    // One workbook column: its heading and how a row's cell is written.
    struct SheetColumn {
        QString heading;
        // Receives the writer, the sheet row and 0-based column, the record, and the format chosen
        // for that position.
        std::function<void(SheetWriter&, int row, int column, const Record&, const CellFormat&)> write;
    };

    // A text cell filled by value(rec), in the position's format.
    SheetColumn textOf(const QString& heading, std::function<QString(const Record&)> value)
    {
        return { heading, [value](SheetWriter& w, int r, int c, const Record& rec, const CellFormat& f) { w.text(r, c, value(rec), f); } };
    }
    SheetColumn fieldText(const QString& heading, const QString& field)
    {
        return textOf(heading, [field](const Record& r) { return r.text(field).trimmed(); });
    }
    // A numeric cell from Record::number, in the position's format unchanged.
    SheetColumn count(const QString& heading, const QString& field)
    {
        return { heading, [field](SheetWriter& w, int r, int c, const Record& rec, const CellFormat& f) { w.number(r, c, rec.number(field), f); } };
    }
    // An amount; the columns the layout names as numbers get "0.00", the others the money format.
    SheetColumn amount(const QString& heading, std::function<core::Money(const Record&)> value, bool twoDecimals = false)
    {
        // The format is copied, so the position's format is never changed for later columns.
        // twoDecimals overrides any format. A plain amount at a text position keeps the "@" it was
        // given, and elsewhere it gets "#,##0.00".
        return { heading, [value, twoDecimals](SheetWriter& w, int r, int c, const Record& rec, const CellFormat& f) {
                    // The five numbers of the layout keep "0.00" even where a text position falls on them.
                    CellFormat format = f;
                    if (twoDecimals)
                        format.numberFormat = QStringLiteral("0.00");
                    else if (format.numberFormat.isEmpty())
                        format.numberFormat = QStringLiteral("#,##0.00");
                    w.money(r, c, value(rec), format);
                } };
    }
    // An amount read directly from one named money field.
    SheetColumn field(const QString& heading, const QString& name, bool twoDecimals = false)
    {
        return amount(heading, [name](const Record& r) { return r.money(name); }, twoDecimals);
    }

    // Column positions (1-based) that get the text cell format, whatever heading lands there.
    bool textPosition(int column)
    {
        // The positions are fixed, but the headings are not, because earning slots shift
        // everything after column 20. With no KAZ slot, positions 22 to 24 are the three matrah
        // columns. With one slot, they move to 23 to 25, and position 22 becomes SSK MATRAHI under
        // "@".
        static const int positions[] = { 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 22, 23, 24, 26, 27, 29, 30, 32 };
        for (const int p : positions)
            if (p == column)
                return true;
        return false;
    }

} // namespace

QString writeArchiveWorkbook(const QSqlDatabase& database, const services::ArchiveFilter& filter, const QString& path)
{
    // The year is required before anything is read.
    if (filter.year.isEmpty())
        return QStringLiteral("DİKKAT! Yıl seçiniz..");
    db::ArchiveRows archive(database);
    db::Error e;
    db::Table table = archive.printed(filter, e);
    // The slots that occur: summed over the year and the unit, month and worker chosen.
    services::ArchiveFilter occurring = filter;
    // Clearing the kind makes totals and slot names cover every payroll kind. A slot therefore
    // gets its column when it holds an amount in any kind, while the listed rows still follow
    // filter.kind.
    occurring.kind.clear();
    QString failure;
    const services::PeriodTotals totals = e.ok() ? services::archiveTotals(database, occurring, &failure) : services::PeriodTotals {};
    // The same error object is reused, so slot names are read only after both the table and the
    // totals succeeded.
    const QStringList names = e.ok() && failure.isEmpty() ? archive.slotNames(occurring, e) : QStringList {};
    // A read error is reported before a totals error.
    if (!e.ok())
        return e.text();
    if (!failure.isEmpty())
        return failure;
    const RowSet rows = RowSet::fromTable(std::move(table));
    const QString year = filter.year;

    // Twenty fixed columns come first. MAAŞ DÖNEMİ joins the filter's year and the row's AY as a
    // plain number with " / ".
    std::vector<SheetColumn> columns {
        textOf(QStringLiteral("MAAŞ TÜRÜ"), [](const Record& r) { return services::payrollKindName(r.text(QStringLiteral("TUR"))); }),
        textOf(QStringLiteral("MAAŞ DÖNEMİ"), [year](const Record& r) { return QStringLiteral("%1 / %2").arg(year).arg(r.value(QStringLiteral("AY")).toInt()); }),
        fieldText(QStringLiteral("SİGORTA SİCİL NO"), QStringLiteral("SSN")),
        fieldText(QStringLiteral("T.C.KİMLİK NO"), QStringLiteral("TCKNO")),
        fieldText(QStringLiteral("ADI SOYADI"), QStringLiteral("ADSOY")),
        field(QStringLiteral("YEVMİYESİ"), QStringLiteral("YEVMIYE")),
        count(QStringLiteral("KIDEM"), QStringLiteral("KIDEM")),
        count(QStringLiteral("SİGORTA GÜNÜ"), QStringLiteral("SG")),
        count(QStringLiteral("YEMEK GÜNÜ"), QStringLiteral("YG")),
        count(QStringLiteral("RAPOR GÜNÜ"), QStringLiteral("RG")),
        count(QStringLiteral("0-6 YAŞ ÇOCOK"), QStringLiteral("COC1")),
        count(QStringLiteral("6 YAŞ ÜSTÜ ÇOCUK"), QStringLiteral("COC2")),
        count(QStringLiteral("SAKATLIK DERECESİ"), QStringLiteral("SAKDER")),
        field(QStringLiteral("YEMEK BEDELİ"), QStringLiteral("YEMEK")),
        field(QStringLiteral("AİLE YARDIMI "), QStringLiteral("AILEYRD")),
        field(QStringLiteral("ÇOCUK YARDIMI"), QStringLiteral("COCYRD")),
        field(QStringLiteral("EK TAZMİNAT"), QStringLiteral("EKTAZ")),
        field(QStringLiteral("İŞSİZLİK (DEVLET)İŞVEREN)"), QStringLiteral("ISSIZD")),
        field(QStringLiteral("SİGORTA İŞVEREN HİSSESİ"), QStringLiteral("SIGHD")),
        field(QStringLiteral("FAZLA MESAİ"), QStringLiteral("FAZMES")),
    };
    // Earning slot i takes heading names[i-1]. For example, if only KAZ3 sums above 0, a single
    // column headed names[2] is added. QStringList::value gives an empty heading when the list is
    // shorter.
    for (int i = 1; i <= 10; ++i)
        if (totals.value(QStringLiteral("KAZ%1").arg(i)) > core::Money())
            columns.push_back(field(names.value(i - 1), QStringLiteral("KAZ%1").arg(i)));
    // Deducted tax is computed per row as calculated minus reduced: GELVER 150.00 and GELVER1
    // 40.00 print 110.00. Stamp tax is handled the same way.
    const std::vector<SheetColumn> middle {
        field(QStringLiteral("GELİR TOPLAMI"), QStringLiteral("GELTOP")),
        field(QStringLiteral("SSK MATRAHI"), QStringLiteral("SSKMATRAH"), true),
        field(QStringLiteral("TOPLAM VERGİ MATRAHI"), QStringLiteral("TOPMAT"), true),
        field(QStringLiteral("AYLIK VERGİ MATRAHI"), QStringLiteral("GVMAT"), true),
        count(QStringLiteral("VERGİ ORANI"), QStringLiteral("GVOR")),
        field(QStringLiteral("GELİR VERGİSİ(HESAPLANAN)"), QStringLiteral("GELVER")),
        field(QStringLiteral("GELİR VERGİSİ(İNDİRİLEN)"), QStringLiteral("GELVER1")),
        amount(QStringLiteral("GELİR VERGİSİ(KESİLEN)"),
            [](const Record& r) { return r.money(QStringLiteral("GELVER")) - r.money(QStringLiteral("GELVER1")); }, true),
        field(QStringLiteral("DAMGA VERGİ MATRAHI"), QStringLiteral("DVMAT")),
        field(QStringLiteral("DAMGA VERGİSİ (HESAPLANAN)"), QStringLiteral("DAMVER")),
        field(QStringLiteral("DAMGA VERGİSİ (İNDİRİLEN)"), QStringLiteral("DAMVER1")),
        amount(QStringLiteral("DAMGA VERGİSİ (KESİLEN)"),
            [](const Record& r) { return r.money(QStringLiteral("DAMVER")) - r.money(QStringLiteral("DAMVER1")); }, true),
        field(QStringLiteral("İŞSİZLİK (İŞÇİ)"), QStringLiteral("ISSIZI")),
        field(QStringLiteral("İŞSİZLİK(İŞVEREN)"), QStringLiteral("ISSIZD")),
        field(QStringLiteral("SİGORTA (İŞÇİ)"), QStringLiteral("SIGHI")),
        field(QStringLiteral("SİGORTA(İŞVEREN)"), QStringLiteral("SIGHD")),
        field(QStringLiteral("SENDİKA"), QStringLiteral("SENDIKA")),
        field(QStringLiteral("HİZMET BORÇLANMASI"), QStringLiteral("HIZBOR")),
        field(QStringLiteral("İCRA"), QStringLiteral("ICRA")),
        field(QStringLiteral("KİRA"), QStringLiteral("KIRA")),
        field(QStringLiteral("BES"), QStringLiteral("BES")),
    };
    columns.insert(columns.end(), middle.begin(), middle.end());
    // Deduction slots use names[10] to names[14], the entries after the ten earning names.
    for (int i = 1; i <= 5; ++i)
        if (totals.value(QStringLiteral("KES%1").arg(i)) > core::Money())
            columns.push_back(field(names.value(9 + i), QStringLiteral("KES%1").arg(i)));
    columns.push_back(field(QStringLiteral("ÖZELKESİNTİ"), QStringLiteral("OZELKES")));
    columns.push_back(field(QStringLiteral("A.G.İ."), QStringLiteral("VIADE")));
    columns.push_back(field(QStringLiteral("KESİNTİ TOPLAMI"), QStringLiteral("KESTOP")));
    columns.push_back(field(QStringLiteral("NET"), QStringLiteral("NET")));

    // The whole sheet is built in the temporary path handed over by writeOutput, and close()'s
    // message becomes the result.
    return db::writeOutput(path, [&](const QString& temporary) {
        SheetWriter w(temporary);
        w.addSheet(QStringLiteral("ARŞİV"));
        const CellFormat textFormat { false, QStringLiteral("@") };
        // Column widths are 0-based: columns 0 to 2 get 15, column 3 gets 25, and every later
        // column gets 14.
        w.columnWidth(0, 2, 15);
        w.columnWidth(3, 3, 25);
        w.columnWidth(4, int(columns.size()) - 1, 14);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int column = int(c);
            // textPosition counts from 1, hence column + 1. The heading and every data cell of a
            // column share one format.
            const CellFormat format = textPosition(column + 1) ? textFormat : CellFormat {};
            w.text(0, column, columns[c].heading, format);
            // Data rows start at sheet row 1, under the heading row 0, in the order the archive
            // returned them.
            for (int r = 0; r < rows.size(); ++r)
                columns[c].write(w, r + 1, column, rows.at(r), format);
        }
        return w.close();
    });
}

} // namespace reports
