/*
 * Turns a computed special payroll (overtime, bonus or education aid) into printable reports.
 * specialRows flattens the payroll's listed rows into a RowSet keyed by column name; for education
 * aid it adds per-level child counts, per-level amounts and the hand amount. A SpecialPrint then
 * carries those rows with the kind, period, unit header and optional title. The four list builders
 * each declare their columns and pass them with the rows to makeListReport. makeSpecialSlips
 * builds one portrait detail band whose labels are refilled from each row just before that row
 * prints. Every column key the builders use must exist in the set specialRows creates.
 */
#include "reports/special/special_printouts.h"

#include "reports/list_form.h"
#include "services/shell/calendar.h"
#include "services/special/education.h"

namespace reports {

using core::Money;

namespace {

    // Every amount cell goes through moneyCell, so the lists and the slips read amounts in one
    // form.
    QVariant m(Money v) { return moneyCell(v); }

    QString periodOf(const SpecialPrint& p)
    {
        // Month 0 marks the year's list, whose period prints as the year text followed by " YILI";
        // any other month goes through periodText.
        return p.month == 0 ? QStringLiteral("%1 YILI").arg(p.year) : periodText(p.year, p.month);
    }

    std::vector<ListSignature> signaturesOf(const UnitHeader& u)
    {
        // The three signature boxes take their names and titles from the unit header's tas/tun,
        // ias/iun and sas/sun pairs, in this order.
        return { { QStringLiteral("Düzenleyen"), u.tas, u.tun }, { QStringLiteral("Gerçekleştirme Görevlisi"), u.ias, u.iun },
            { QStringLiteral("Harcama Yetkilisi"), u.sas, u.sun } };
    }

    // Amount columns are totalled unless total is passed as false, as the daily wage and day
    // columns do.
    ListColumn columnOf(const QString& caption, double width, const QString& column, bool total = true)
    {
        return moneyColumn(caption, width, column, total);
    }

    void groupByUnit(ListDeclaration& list, const SpecialPrint& p)
    {
        // A single unit prints ungrouped. Only the all-units print (bkod 0) groups rows by BKOD,
        // with BIRIM as the group caption.
        if (p.unit.bkod != 0)
            return;
        list.groupKey = [](const Record& r) { return r.value(QStringLiteral("BKOD")); };
        list.groupCaption = [](const Record& r) { return r.text(QStringLiteral("BIRIM")); };
    }

    ListColumn countColumn(const QString& caption, double width, const QString& column)
    {
        // Child counts print as plain numbers and are totalled like the amounts.
        return { caption, width, ListColumn::Format::Number, [column](const Record& r) { return QVariant(r.number(column)); }, true };
    }

    // The hand amount, right aligned as the amounts are; blank where the levels' sum is paid.
    ListColumn handColumn(const QString& caption, double width)
    {
        return { caption, width, ListColumn::Format::Money,
            [](const Record& r) {
                // A null ELTUTAR prints blank, while a hand amount of zero still prints as zero;
                // this column has no total.
                const QString column = QStringLiteral("ELTUTAR");
                return r.value(column).isNull() ? QVariant() : m(r.money(column));
            },
            false };
    }

    QString unitLine(const SpecialPrint& p)
    {
        // bkod 0 stands for every unit.
        return p.unit.bkod == 0 ? QStringLiteral("TÜM BİRİMLER") : p.unit.name;
    }

} // namespace

QString defaultSpecialTitle(services::SpecialKind kind)
{
    // Any kind other than Education or Bonus gets the overtime title.
    if (kind == services::SpecialKind::Education)
        return QStringLiteral("EĞİTİM YARDIMI BORDROSU");
    return kind == services::SpecialKind::Bonus ? QStringLiteral("İŞÇİ İKRAMİYE BORDROSU") : QStringLiteral("FAZLA MESAİ BORDROSU");
}

RowSet specialRows(const services::SpecialPayroll& payroll, int onlyWorker)
{
    // The order of these names must match the order of the values appended below; a new field goes
    // in at the same position in both.
    RowSet set({ QStringLiteral("BKOD"), QStringLiteral("BIRIM"), QStringLiteral("PKAYNO"), QStringLiteral("PKOD"),
        QStringLiteral("SSN"), QStringLiteral("TCKNO"), QStringLiteral("ADSOY"), QStringLiteral("AY"), QStringLiteral("AYADI"),
        QStringLiteral("YEVMIYE"), QStringLiteral("FMHI1"), QStringLiteral("FMCT1"), QStringLiteral("FMPZ1"),
        QStringLiteral("FMBY1"), QStringLiteral("FMHI"), QStringLiteral("FMCT"), QStringLiteral("FMPZ"), QStringLiteral("FMBY"),
        QStringLiteral("KAZ"), QStringLiteral("CG"), QStringLiteral("YEVTUT"), QStringLiteral("SSKMATRAH"),
        QStringLiteral("SIGHI"), QStringLiteral("SIGHD"), QStringLiteral("ISSIZI"), QStringLiteral("ISSIZD"),
        QStringLiteral("GELTOP"), QStringLiteral("GVMAT"), QStringLiteral("GELVER"), QStringLiteral("GELVERKES"),
        QStringLiteral("DAMVER"), QStringLiteral("DAMVERKES"), QStringLiteral("KES1"), QStringLiteral("SAKTUT"),
        QStringLiteral("KESTOP"), QStringLiteral("NET"), QStringLiteral("BHN") });
    const bool education = payroll.request.kind == services::SpecialKind::Education;
    // Education columns come after the common ones: first each level's child count, then each
    // level's amount (its field with "TUT" appended), then ELTUTAR.
    if (education) {
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            set.addColumn(services::educationLevelField(i));
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            set.addColumn(services::educationLevelField(i) + QStringLiteral("TUT"));
        set.addColumn(QStringLiteral("ELTUTAR"));
    }
    for (const services::SpecialRow& r : payroll.rows) {
        // Unlisted rows are skipped. A non-zero onlyWorker keeps only the rows whose pkayno equals
        // it.
        if (!r.listed || (onlyWorker != 0 && r.pkayno != onlyWorker))
            continue;
        const engine::SpecialLine& l = r.line;
        set.append({ r.bkod, r.unitName, r.pkayno, r.pkod, r.ssn, r.tckno, r.name, r.month, services::monthName(r.month),
            m(r.yevmiye), double(r.hours.weekday.units() / Money::scale), double(r.hours.saturday.units() / Money::scale),
            double(r.hours.sunday.units() / Money::scale), double(r.hours.holiday.units() / Money::scale), m(r.amounts.fmhi),
            m(r.amounts.fmct), m(r.amounts.fmpz), m(r.amounts.fmby), m(l.extras), m(r.days), m(l.yevtut), m(l.sskmatrah),
            m(l.premiums.sighi), m(l.premiums.sighd), m(l.premiums.issizi), m(l.premiums.issizd), m(l.geltop), m(l.gvmat),
            m(l.gelver), m(l.exemption.gelverkes), m(l.damver), m(l.exemption.damverkes), m(r.deduction), m(l.saktut),
            m(l.kestop), m(l.net), r.bhn });
        if (!education)
            continue;
        // The new row is the last one; its education cells are filled in after append, with each
        // column found by name.
        const int row = set.size() - 1;
        // For example, a level amount of 500 with 2 children stores 1000 in that level's TUT
        // column. If the row has a hand amount, every level stores zero and ELTUTAR holds the hand
        // amount instead.
        for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
            const QString level = services::educationLevelField(i);
            set.set(row, set.column(level), r.educationCounts[i]);
            // A hand amount replaces the levels' sum: no level is paid then.
            set.set(row, set.column(level + QStringLiteral("TUT")),
                m(r.educationHand ? Money {} : payroll.educationAmounts[i] * r.educationCounts[i]));
        }
        // Without a hand amount, ELTUTAR stays a null QVariant, which handColumn and the slips
        // print as blank.
        set.set(row, set.column(QStringLiteral("ELTUTAR")), r.educationHand ? m(*r.educationHand) : QVariant());
    }
    return set;
}

std::unique_ptr<Report> makeOvertimeList(const SpecialPrint& p)
{
    ListDeclaration list;
    // A non-empty p.title replaces the kind's default title.
    list.title = p.title.isEmpty() ? defaultSpecialTitle(p.kind) : p.title;
    list.subtitle = QStringLiteral("%1 — %2").arg(unitLine(p), periodOf(p));
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("Fazla Mesai");
    list.columns = { textColumn(QStringLiteral("Kodu"), 12, QStringLiteral("PKOD")),
        textColumn(QStringLiteral("Sig.Sicil No"), 26, QStringLiteral("SSN")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 50, QStringLiteral("ADSOY")),
        columnOf(QStringLiteral("Yevmiyesi"), 20, QStringLiteral("YEVMIYE"), false),
        columnOf(QStringLiteral("H.İçi"), 20, QStringLiteral("FMHI")), columnOf(QStringLiteral("C.tesi"), 20, QStringLiteral("FMCT")),
        columnOf(QStringLiteral("Pazar"), 20, QStringLiteral("FMPZ")), columnOf(QStringLiteral("Bayram"), 20, QStringLiteral("FMBY")),
        columnOf(QStringLiteral("Gelir Top."), 24, QStringLiteral("GELTOP")),
        columnOf(QStringLiteral("Kes. Top."), 24, QStringLiteral("KESTOP")),
        columnOf(QStringLiteral("Net Tutar"), 24, QStringLiteral("NET")) };
    groupByUnit(list, p);
    list.signatures = signaturesOf(p.unit);
    return makeListReport(list, p.rows);
}

std::unique_ptr<Report> makeOvertimeYearList(const SpecialPrint& p)
{
    ListDeclaration list;
    // Unlike the monthly list, the year's list always takes the default title. It adds the
    // month-name (AYADI) column and is never grouped by unit.
    list.title = defaultSpecialTitle(p.kind);
    list.subtitle = QStringLiteral("%1 — %2").arg(unitLine(p), periodOf(p));
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("Fazla Mesai Listesi");
    list.columns = { textColumn(QStringLiteral("Kodu"), 12, QStringLiteral("PKOD")),
        textColumn(QStringLiteral("Sig.Sicil No"), 24, QStringLiteral("SSN")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 46, QStringLiteral("ADSOY")),
        textColumn(QStringLiteral("Ay"), 18, QStringLiteral("AYADI")),
        columnOf(QStringLiteral("Yevmiyesi"), 20, QStringLiteral("YEVMIYE"), false),
        columnOf(QStringLiteral("H.İçi"), 19, QStringLiteral("FMHI")), columnOf(QStringLiteral("C.tesi"), 19, QStringLiteral("FMCT")),
        columnOf(QStringLiteral("Pazar"), 19, QStringLiteral("FMPZ")), columnOf(QStringLiteral("Bayram"), 19, QStringLiteral("FMBY")),
        columnOf(QStringLiteral("Gelir Top."), 23, QStringLiteral("GELTOP")),
        columnOf(QStringLiteral("Kes. Top."), 23, QStringLiteral("KESTOP")),
        columnOf(QStringLiteral("Net Tutar"), 23, QStringLiteral("NET")) };
    list.signatures = signaturesOf(p.unit);
    return makeListReport(list, p.rows);
}

std::unique_ptr<Report> makeBonusList(const SpecialPrint& p)
{
    ListDeclaration list;
    list.title = p.title.isEmpty() ? defaultSpecialTitle(p.kind) : p.title;
    list.subtitle = QStringLiteral("%1 — %2").arg(unitLine(p), periodOf(p));
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("İkramiye");
    // The bonus list identifies workers by TCKNO instead of SSN; days worked (CG) and the daily
    // wage show per row but are not totalled.
    list.columns = { textColumn(QStringLiteral("Kodu"), 12, QStringLiteral("PKOD")),
        textColumn(QStringLiteral("T.C.Kimlik No"), 26, QStringLiteral("TCKNO")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 50, QStringLiteral("ADSOY")),
        columnOf(QStringLiteral("Yevmiyesi"), 20, QStringLiteral("YEVMIYE"), false),
        columnOf(QStringLiteral("Ç.G."), 12, QStringLiteral("CG"), false),
        columnOf(QStringLiteral("Yevmiye Tut."), 24, QStringLiteral("YEVTUT")),
        columnOf(QStringLiteral("S.İşçi"), 20, QStringLiteral("SIGHI")),
        columnOf(QStringLiteral("İşsizlik İşçi"), 20, QStringLiteral("ISSIZI")),
        columnOf(QStringLiteral("Gelir Vergisi"), 22, QStringLiteral("GELVERKES")),
        columnOf(QStringLiteral("Damga Vergisi"), 20, QStringLiteral("DAMVERKES")),
        columnOf(QStringLiteral("Gelir Toplamı"), 24, QStringLiteral("GELTOP")),
        columnOf(QStringLiteral("Kesinti Top."), 24, QStringLiteral("KESTOP")),
        columnOf(QStringLiteral("Net Tutar"), 24, QStringLiteral("NET")) };
    groupByUnit(list, p);
    list.signatures = signaturesOf(p.unit);
    return makeListReport(list, p.rows);
}

std::unique_ptr<Report> makeEducationList(const SpecialPrint& p)
{
    ListDeclaration list;
    list.title = p.title.isEmpty() ? defaultSpecialTitle(p.kind) : p.title;
    list.subtitle = QStringLiteral("%1 — %2").arg(unitLine(p), periodOf(p));
    list.orientation = QPageLayout::Landscape;
    list.sheetName = QStringLiteral("Eğitim Yardımı");
    list.columns = { textColumn(QStringLiteral("Kodu"), 10, QStringLiteral("PKOD")),
        textColumn(QStringLiteral("Sig.Sicil No"), 22, QStringLiteral("SSN")),
        textColumn(QStringLiteral("Adı ve Soyadı"), 38, QStringLiteral("ADSOY")) };
    // One count column is added per school level, captioned with the level's name and reading that
    // level's count field.
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        list.columns.push_back(countColumn(services::educationLevelName(i), 16, services::educationLevelField(i)));
    // The hand amount is part of "Yardım Tutarı": not summed apart.
    list.columns.insert(list.columns.end(),
        { handColumn(QStringLiteral("Elle Tutar"), 19),
            columnOf(QStringLiteral("Yardım Tutarı"), 21, QStringLiteral("YEVTUT")),
            columnOf(QStringLiteral("S.İşçi"), 18, QStringLiteral("SIGHI")),
            columnOf(QStringLiteral("İşsizlik İşçi"), 20, QStringLiteral("ISSIZI")),
            columnOf(QStringLiteral("Gelir Vergisi"), 20, QStringLiteral("GELVERKES")),
            columnOf(QStringLiteral("Damga Vergisi"), 21, QStringLiteral("DAMVERKES")),
            columnOf(QStringLiteral("Gelir Toplamı"), 21, QStringLiteral("GELTOP")),
            columnOf(QStringLiteral("Kesinti Top."), 20, QStringLiteral("KESTOP")),
            columnOf(QStringLiteral("Net Tutar"), 20, QStringLiteral("NET")) });
    groupByUnit(list, p);
    list.signatures = signaturesOf(p.unit);
    return makeListReport(list, p.rows);
}

std::unique_ptr<Report> makeSpecialSlips(const SpecialPrint& p)
{
    // bonus and education decide the left-hand pairs and the last right-hand pair; overtime takes
    // the remaining branch.
    const bool bonus = p.kind == services::SpecialKind::Bonus;
    auto report = std::make_unique<Report>(
        (p.title.isEmpty() ? defaultSpecialTitle(p.kind) : p.title) + QStringLiteral(" - PUSULA"), QPageLayout::Portrait);
    report->setRows(p.rows);
    const double w = report->contentWidth();
    // Each row gets one detail band 68 high: header lines between 1 and 18, paired lines from 20
    // in steps of 5, totals at 61 and a rule at 67.
    Band& slip = report->band(BandKind::Detail, 68);
    // title, who and where are created empty because their text depends on the row; beforePrint
    // fills them in.
    Label& title = slip.add({ 0, 1, w, 6 }, {}, align::Center, Font::Title);
    Label& who = slip.add({ 0, 8, w, 5 }, {}, align::Left, Font::Bold);
    Label& where = slip.add({ 0, 13, w, 5 });
    struct Pair {
        QString caption, column;
    };
    const bool education = p.kind == services::SpecialKind::Education;
    // Bonus shows the wage, the days and the employer shares, and every other kind starts with the
    // overtime parts. Education then clears that list and builds its own.
    std::vector<Pair> left = bonus
        ? std::vector<Pair> { { QStringLiteral("Yevmiyesi"), QStringLiteral("YEVMIYE") }, { QStringLiteral("Çalışma Günü"), QStringLiteral("CG") },
              { QStringLiteral("Yevmiye Tutarı"), QStringLiteral("YEVTUT") }, { QStringLiteral("S.İşveren Hissesi"), QStringLiteral("SIGHD") },
              { QStringLiteral("İşsizlik İşveren"), QStringLiteral("ISSIZD") }, { QStringLiteral("Gelir Toplamı"), QStringLiteral("GELTOP") } }
        : std::vector<Pair> { { QStringLiteral("Yevmiyesi"), QStringLiteral("YEVMIYE") }, { QStringLiteral("H.İçi"), QStringLiteral("FMHI") },
              { QStringLiteral("C.tesi"), QStringLiteral("FMCT") }, { QStringLiteral("Pazar"), QStringLiteral("FMPZ") },
              { QStringLiteral("Bayram"), QStringLiteral("FMBY") }, { QStringLiteral("Ek Ödemeler"), QStringLiteral("KAZ") },
              { QStringLiteral("Gelir Toplamı"), QStringLiteral("GELTOP") } };
    if (education) {
        // Each level's children and amount, the hand amount that replaces their sum, then the pay.
        left.clear();
        // Each level's line shows its amount column; its child count is placed beside the caption
        // further down.
        for (size_t i = 0; i < engine::kSchoolLevels; ++i)
            left.push_back({ services::educationLevelName(i), services::educationLevelField(i) + QStringLiteral("TUT") });
        left.push_back({ QStringLiteral("Elle Girilen Tutar"), QStringLiteral("ELTUTAR") });
        left.push_back({ QStringLiteral("Yardım Tutarı"), QStringLiteral("YEVTUT") });
        left.push_back({ QStringLiteral("Gelir Toplamı"), QStringLiteral("GELTOP") });
    }
    // There are always eight right-hand pairs; the last shows KES1 for bonus and GVMAT otherwise.
    // Eight lines from 20 end with one at 55, above the totals at 61.
    const std::vector<Pair> right { { QStringLiteral("Sigorta Matrahı"), QStringLiteral("SSKMATRAH") },
        { QStringLiteral("S.İşçi Hissesi"), QStringLiteral("SIGHI") }, { QStringLiteral("S.İşveren Hissesi"), QStringLiteral("SIGHD") },
        { QStringLiteral("İşsizlik İşçi"), QStringLiteral("ISSIZI") }, { QStringLiteral("İşsizlik İşveren"), QStringLiteral("ISSIZD") },
        { QStringLiteral("Gelir Vergisi"), QStringLiteral("GELVERKES") }, { QStringLiteral("Damga Vergisi"), QStringLiteral("DAMVERKES") },
        { bonus ? QStringLiteral("Kesinti") : QStringLiteral("Gelir V. Matrahı"), bonus ? QStringLiteral("KES1") : QStringLiteral("GVMAT") } };
    struct Cell {
        Label* value;
        QString column;
    };
    // cells pairs each value label with the column it prints. counts holds the per-level child
    // labels, which are filled only for education.
    std::vector<Cell> cells, counts;
    const double half = w / 2;
    for (size_t i = 0; i < left.size(); ++i) {
        slip.add({ 0, 20 + 5.0 * double(i), 40, 5 }, left[i].caption);
        cells.push_back({ &slip.add({ 40, 20 + 5.0 * double(i), 35, 5 }, {}, align::Right), left[i].column });
        if (education && i < engine::kSchoolLevels)
            counts.push_back({ &slip.add({ 22, 20 + 5.0 * double(i), 18, 5 }, {}, align::Right), services::educationLevelField(i) });
    }
    for (size_t i = 0; i < right.size(); ++i) {
        slip.add({ half, 20 + 5.0 * double(i), 40, 5 }, right[i].caption);
        cells.push_back({ &slip.add({ half + 40, 20 + 5.0 * double(i), 35, 5 }, {}, align::Right), right[i].column });
    }
    // The totals row stays at 61 under both columns, whatever their lengths.
    slip.add({ half, 61, 40, 5 }, QStringLiteral("Kesinti Toplamı"), align::Left, Font::Bold);
    cells.push_back({ &slip.add({ half + 40, 61, 35, 5 }, {}, align::Right, Font::Bold), QStringLiteral("KESTOP") });
    slip.add({ 0, 61, 40, 5 }, QStringLiteral("Net Tutar"), align::Left, Font::Bold);
    cells.push_back({ &slip.add({ 40, 61, 35, 5 }, {}, align::Right, Font::Bold), QStringLiteral("NET") });
    slip.line(0, 67, w, 67, true);
    const QString heading = p.title.isEmpty() ? defaultSpecialTitle(p.kind) : p.title;
    // The lambda holds references to the three header labels and pointers in cells, and copies the
    // pair lists, the heading and p. It runs once per row, with c.row as the current record.
    slip.beforePrint = [&title, &who, &where, cells, counts, heading, p](const Context& c) {
        const Record& r = *c.row;
        title.text = heading;
        who.text = QStringLiteral("%1  %2   Sicil No: %3   T.C. Kimlik No: %4")
                       .arg(r.text(QStringLiteral("PKOD")), r.text(QStringLiteral("ADSOY")), r.text(QStringLiteral("SSN")),
                           r.text(QStringLiteral("TCKNO")));
        where.text = QStringLiteral("%1   %2").arg(r.text(QStringLiteral("BIRIM")), periodText(p.year, r.value(QStringLiteral("AY")).toInt()));
        for (const Cell& cell : cells)
            cell.value->text = QString::fromStdString(core::toTurkishText(r.money(cell.column)));
        // Counts print as "<n> çocuk". The blanking below must run after the money loop, because
        // that loop writes every cell, ELTUTAR included.
        for (const Cell& cell : counts)
            cell.value->text = QStringLiteral("%1 çocuk").arg(r.value(cell.column).toInt());
        // No hand amount: blank, so that a zero entered by hand still reads as one.
        for (const Cell& cell : cells)
            if (cell.column == QLatin1String("ELTUTAR") && r.value(cell.column).isNull())
                cell.value->text.clear();
    };
    return report;
}

} // namespace reports
