/*
 * Builds the payroll summary in three stages. computeSummary reads the period's sums, rates,
 * earning and deduction captions and union dues into a SummaryFigures. summaryPlaces turns those
 * figures into an ordered list of group, caption and value. makeSummaryReport prints that list as
 * one detail line per place, with a group caption wherever the group changes. The same place list
 * also feeds the workbook export, so the page and the sheet stay in step.
 */
#include "reports/payroll/payroll_summary.h"

#include "db/print_rows.h"
#include "db/reference_rows.h"

namespace reports {

namespace {

    using core::Money;

    // The salary summary's sums; the bonus and overtime panels show a part of them.
    const QStringList& sumColumns()
    {
        // Built once, on the first call, by the immediately invoked lambda. The list is passed to
        // the sums query and also decides which keys computeSummary copies into
        // SummaryFigures::sums, so a column left out here reads back through sum() as a default
        // Money.
        static const QStringList c = [] {
            QStringList l { "KIDTUT", "YEVTUT", "YEMTUT", "AILEYRD", "COCYRD", "COCYRD1", "EKTAZ", "ISSIZI",
                "ISSIZD", "SIGHI", "SIGHD", "SSKMATRAH", "GELTOP", "OZIN", "HIZBOR", "GVMAT", "GELVER",
                "DVMAT", "DAMVER", "ICRA", "KIRA", "SENDIKA", "KES1", "KES2", "KES3", "KES4", "KES5",
                "FAZMES", "IKRAM", "FARK", "KESTOP", "NET" };
            // Appends KAZ1 through KAZ10, the ten earning slots matching the ten earningNames;
            // summaryPlaces shows only the first six of them.
            for (int i = 1; i <= 10; ++i)
                l << QStringLiteral("KAZ%1").arg(i);
            // These columns include the withheld taxes GELVERKES and DAMVERKES and the overtime
            // hour columns FMHI, FMBY, FMCT and FMPZ that the overtime summary reads.
            l << QStringList { "VIADE", "BES", "GELVERKES", "DAMVERKES", "FMHI", "FMBY", "FMCT", "FMPZ" };
            return l;
        }();
        return c;
    }

    // Maps a mode to the kind text of the sums query. Any mode outside 1..5 falls back to "1":
    // mode 0 or 7 gives "1", while mode 4 gives "4".
    QString kindOf(int mode)
    {
        return QString::number(mode < 1 || mode > 5 ? 1 : mode);
    }

    // Records only the first failed query's message. Once error holds text, later failures leave
    // it unchanged, and a successful result never clears it.
    void keep(const db::Error& e, QString& error)
    {
        if (!e.ok() && error.isEmpty())
            error = e.text();
    }

    template <class T>
    QString num(T v)
    {
        return numberText(v);
    }
    QString amt(Money m)
    {
        return moneyText(m);
    }

} // namespace

// Modes 3, 4 and 5 have their own captions; mode 1, mode 2 and any other value get the salary
// caption.
QString summaryCaption(int mode)
{
    if (mode == 3)
        return QStringLiteral("İKRAMİYE İCMALİ");
    if (mode == 4)
        return QStringLiteral("FAZLA MESAİ İCMALİ");
    if (mode == 5)
        return QStringLiteral("EĞİTİM YARDIMI İCMALİ");
    return QStringLiteral("MAAŞ İCMALİ");
}

// Returns the active units ordered by code, with names trimmed. When error is given it is
// overwritten with e's text in every case, so a caller's earlier text does not survive.
std::vector<std::pair<QString, int>> summaryUnits(const QSqlDatabase& database, QString* error)
{
    db::Error e;
    std::vector<std::pair<QString, int>> units;
    for (const db::CodeName& u : db::ReferenceRows(database).activeUnits(e, db::ReferenceRows::UnitOrder::Code))
        units.emplace_back(u.name.trimmed(), u.code);
    if (error)
        *error = e.text();
    return units;
}

SummaryFigures computeSummary(const QSqlDatabase& d, const SummaryRequest& r, QString* error)
{
    SummaryFigures f;
    f.request = r;
    f.caption = summaryCaption(r.mode);
    QString e;
    const UnitHeader unit = loadUnit(d, r.unit, &e);
    const bool bothKinds = r.staffKind == kBothStaffKinds;
    // A chosen unit shows its own name. With unit 0 the text depends on mode and kind: mode 1 with
    // 'S' gives "TÜMÜ (Sözleşmeli)", mode 3 with any kind gives "TÜMÜ", and mode 2 with
    // kBothStaffKinds also gives "TÜMÜ".
    f.unitText = r.unit != 0 ? unit.name
        : r.mode > 2 || bothKinds ? QStringLiteral("TÜMÜ")
        : r.staffKind == 'S'      ? QStringLiteral("TÜMÜ (Sözleşmeli)")
                                  : QStringLiteral("TÜMÜ (Normal İşçi)");
    // One unit, or all units of a staff kind (salary and difference); bonus and overtime over all units take
    // every row of the kind.
    db::SummaryScope scope;
    scope.kind = kindOf(r.mode);
    scope.year = r.year;
    scope.month = r.month;
    scope.unit = r.unit;
    // The staff-kind filter is set only for salary and difference over all units with a single
    // kind. With kBothStaffKinds, or a mode above 2, it stays unset, so every row of the kind code
    // is summed.
    if (r.unit == 0 && r.mode <= 2 && !bothKinds)
        scope.staffKind = QString(QChar::fromLatin1(r.staffKind));
    const db::PrintRows rows(d);
    db::Error de;
    // SG, CG and YG are requested beside the money columns but kept in their own fields. sums.rows
    // becomes the head count.
    const db::SummarySums sums = rows.summarySums(scope, QStringList { "SG", "CG", "YG" } + sumColumns(), de);
    keep(de, e);
    f.headCount = sums.rows;
    f.sg = sums.sums.value(QStringLiteral("SG"));
    f.cg = sums.sums.value(QStringLiteral("CG"));
    f.yg = sums.sums.value(QStringLiteral("YG"));
    for (const QString& c : sumColumns())
        f.sums.insert(c, sums.sums.value(c));
    // loadRates writes into the same text e that keep gathers into.
    f.rates = loadRates(d, r.year, r.month, &e);

    // Captions: the first five deduction names and the earning slots of the staff kind in effect.
    const QStringList deductions = rows.deductionNamesInOrder(de);
    keep(de, e);
    // Copies at most five names. If fewer deductions exist, the remaining captions stay empty and
    // their places print with blank captions.
    for (size_t i = 0; i < f.deductionNames.size() && i < size_t(deductions.size()); ++i)
        f.deductionNames[i] = deductions.at(qsizetype(i));
    // With a chosen unit, the unit's mtur picks the kind: "N" stays N and any other value counts
    // as S. Over all units the requested kind is used as is.
    const QString ptur = r.unit != 0
        ? (unit.mtur == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S"))
        : QString(QChar::fromLatin1(r.staffKind));
    // Summed over both kinds a slot holds a different earning for each: its caption names both.
    for (const QString& kind : bothKinds ? QStringList { "N", "S" } : QStringList { ptur }) {
        const QStringList earnings = rows.summaryEarningNames(kind, de);
        keep(de, e);
        // With both kinds, N is read first and then S. If slot 1 holds "A" for N and "B" for S it
        // becomes "A / B". Equal names keep "A", and an empty S name leaves "A" unchanged.
        for (size_t i = 0; i < f.earningNames.size() && i < size_t(earnings.size()); ++i) {
            QString& name = f.earningNames[i];
            const QString next = earnings.at(qsizetype(i)).trimmed();
            if (!next.isEmpty() && name != next)
                name = name.isEmpty() ? next : name + QStringLiteral(" / ") + next;
        }
    }

    // Union dues by union; the first six groups fill the six places.
    f.unions = rows.unionDues(scope, de);
    keep(de, e);
    // Groups past the sixth are dropped because the summary has exactly six union places.
    if (f.unions.size() > 6)
        f.unions.resize(6);
    // This switch decides, in salary and difference modes, whether summaryPlaces shows the
    // withheld tax columns or the computed ones.
    f.deductedTaxes = rows.switches(de).minimumWageExemption;
    keep(de, e);
    if (error)
        *error = e;
    return f;
}

// Walks the figures in print order, tagging each place with whatever group is current when add is
// called. Salary and difference modes return one long list through the early return. Bonus,
// overtime and education aid fall through to a shorter list.
std::vector<SummaryPlace> summaryPlaces(const SummaryFigures& f)
{
    std::vector<SummaryPlace> p;
    QString group;
    // add captures group by reference, so assigning group before a run of adds files those places
    // under it.
    auto add = [&](const QString& caption, const QString& value) { p.push_back({ group, caption, value }); };
    auto sum = [&](const char* c) { return amt(f.sum(QString::fromLatin1(c))); };
    const PeriodRates& r = f.rates;
    const bool salary = f.request.mode <= 2;

    group = QStringLiteral("GENEL");
    add(QStringLiteral("Personel Sayısı"), num(double(f.headCount)));
    add(QStringLiteral("Sigorta Kes. Toplamı"),
        amt(f.sum(QStringLiteral("SIGHI")) + f.sum(QStringLiteral("SIGHD"))));
    add(QStringLiteral("İşsizlik Kes. Toplamı"),
        amt(f.sum(QStringLiteral("ISSIZI")) + f.sum(QStringLiteral("ISSIZD"))));
    add(QStringLiteral("Gelir Vergisi Matrahı"), sum("GVMAT"));
    add(QStringLiteral("Damga Vergisi Matrahı"), sum("DVMAT"));
    add(QStringLiteral("Sigorta matrahı"), sum("SSKMATRAH"));
    // Taxes actually deducted when the minimum-wage exemption applies.
    const bool deducted = salary ? f.deductedTaxes : true;
    const Money incomeTax = f.sum(deducted ? QStringLiteral("GELVERKES") : QStringLiteral("GELVER"));
    const Money stampTax = f.sum(deducted ? QStringLiteral("DAMVERKES") : QStringLiteral("DAMVER"));
    // The deductions group opens alike in every kind, and every kind closes with the same two totals.
    auto taxesAndShares = [&] {
        group = QStringLiteral("K E S İ N T İ L E R");
        add(QStringLiteral("Gelir Vergisi Tutarı"), amt(incomeTax));
        add(QStringLiteral("Damga Vergisi"), amt(stampTax));
        add(QStringLiteral("Sigorta Kesintisi(İşçi)"), sum("SIGHI"));
        add(QStringLiteral("Sigorta Kesintisi(İşveren)"), sum("SIGHD"));
        add(QStringLiteral("İşsizlik Sigortası (İşçi)"), sum("ISSIZI"));
        add(QStringLiteral("İşsizlik Sigortası (İşveren)"), sum("ISSIZD"));
    };
    auto totals = [&] {
        add(QStringLiteral("Kesintiler Toplamı"), sum("KESTOP"));
        add(QStringLiteral("Net Maaş"), sum("NET"));
    };
    if (salary) {
        add(QStringLiteral("Toplam Sigorta Günü"), num(f.sg));
        add(QStringLiteral("Toplam Çalışma Günü"), num(f.cg));
        add(QStringLiteral("Toplam Yemek Günü"), num(f.yg));
        add(QStringLiteral("Sig.İ.H.(%)"), num(r.shi));
        add(QStringLiteral("Sig.D.H.(%)"), num(r.shd));
        add(QStringLiteral("İşşiz İ.(%)"), num(r.issizi));
        add(QStringLiteral("İşsiz D.(%)"), num(r.issizd));
        add(QStringLiteral("S.Tavan Ü."), amt(r.stav));
        add(QStringLiteral("S.Taban.Ü."), amt(r.stab));
        add(QStringLiteral("Aile Y.P"), amt(r.ayrdp));
        add(QStringLiteral("Çocuk Y.P"), amt(r.cyrdp1));
        add(QStringLiteral("Çocuk Y.P"), amt(r.cyrdp2));
        add(QStringLiteral("Yemek Tut."), amt(r.yemek));

        group = QStringLiteral("HAKEDİŞLER");
        add(QStringLiteral("Yevmiye Tutar"), sum("YEVTUT"));
        add(QStringLiteral("Kıdem tazminatı Tut."), sum("KIDTUT"));
        add(QStringLiteral("Yemek Bedeli"), sum("YEMTUT"));
        add(QStringLiteral("Aile Yardımı Tutarı"), sum("AILEYRD"));
        add(QStringLiteral("Çocuk Yardımı  0-6 / 6+"),
            sum("COCYRD") + QStringLiteral(" / ") + sum("COCYRD1"));
        add(QStringLiteral("Sigorta Kesintisi(İşveren)"), sum("SIGHD"));
        add(QStringLiteral("İşsizlik Sigortası (İşveren)"), sum("ISSIZD"));
        add(QStringLiteral("Ek Tazminat"), sum("EKTAZ"));
        // Only slots KAZ1 to KAZ6 take a place, each captioned by the matching earningNames entry.
        // An empty name still yields a place, with an empty caption.
        for (int i = 1; i <= 6; ++i)
            add(f.earningNames[static_cast<size_t>(i - 1)], amt(f.sum(QStringLiteral("KAZ%1").arg(i))));
        add(QStringLiteral("Fazla Mesai Tutarı"), sum("FAZMES"));
        add(QStringLiteral("İkramiye Tutarı"), sum("IKRAM"));
        add(QStringLiteral("Gelirler Toplamı"), sum("GELTOP"));

        taxesAndShares();
        add(QStringLiteral("Borçlanma"), sum("HIZBOR"));
        add(QStringLiteral("İcra Kesintisi"), sum("ICRA"));
        add(QStringLiteral("B.E.S.Kesintisi"), sum("BES"));
        for (int i = 1; i <= 5; ++i)
            add(f.deductionNames[static_cast<size_t>(i - 1)], amt(f.sum(QStringLiteral("KES%1").arg(i))));
        add(QStringLiteral("Asgari Geçim İndir"), sum("VIADE"));
        // There are always six union places. A missing group keeps the caption but leaves the
        // value empty, so the list length does not change; with two unions, places three to six
        // are blank.
        for (size_t i = 0; i < 6; ++i) {
            const bool used = i < f.unions.size();
            add(QStringLiteral("Sendika Aidatı"),
                used ? f.unions[i].first + QStringLiteral(" : ") + moneyText(f.unions[i].second) : QString());
        }
        totals();
        return p;
    }
    // Every mode above 2 shows the four share rates and then a short earnings group before the
    // shared deductions and totals.
    add(QStringLiteral("Sigorta İşçi Hissesi(%)"), num(r.shi));
    add(QStringLiteral("Sigorta İşveren Hissesi(%)"), num(r.shd));
    add(QStringLiteral("İşşizlik İşçi Hissesi(%)"), num(r.issizi));
    add(QStringLiteral("İşsizlik Devlet Hissesi(%)"), num(r.issizd));
    group = QStringLiteral("HAKEDİŞLER");
    add(QStringLiteral("Yevmiye Tutar"), sum("YEVTUT"));
    add(QStringLiteral("İşsizlik Sigortası (İşveren)"), sum("ISSIZD"));
    add(QStringLiteral("Sigorta Kesintisi(İşveren)"), sum("SIGHD"));
    add(QStringLiteral("Gelirler Toplamı"), sum("GELTOP"));
    // Only overtime adds the four hour totals, passed through num rather than amt.
    if (f.request.mode == 4) {
        add(QStringLiteral("Hafta İçi Mesai Toplamı"), num(f.sums.value(QStringLiteral("FMHI"))));
        add(QStringLiteral("Cumartesi Mesai Toplamı"), num(f.sums.value(QStringLiteral("FMCT"))));
        add(QStringLiteral("Pazar Mesai Toplamı"), num(f.sums.value(QStringLiteral("FMPZ"))));
        add(QStringLiteral("Bayrami Mesai Toplamı"), num(f.sums.value(QStringLiteral("FMBY"))));
    }
    taxesAndShares();
    totals();
    return p;
}

std::unique_ptr<Report> makeSummaryReport(const SummaryFigures& f)
{
    // The places are the rows: the page walks them and the workbook lists them.
    auto report = std::make_unique<Report>(f.caption, QPageLayout::Portrait);
    report->fontPoints = { 8, 8, 7, 12, 6 };
    // The column names GRUP, ACIKLAMA and DEGER are read back by the detail band and by the export
    // columns. Renaming one means changing it in all three places.
    RowSet rows(QStringList { "GRUP", "ACIKLAMA", "DEGER" });
    for (const SummaryPlace& place : summaryPlaces(f))
        rows.append({ place.group, place.caption, place.value });
    report->setRows(rows);
    const double w = report->contentWidth();
    Band& head = report->band(BandKind::PageHeader, 20);
    head.add(QRectF(0, 0, w, 7), f.caption, align::Center, Font::Title);
    head.add(QRectF(0, 9, w / 2, 4.5), QStringLiteral("BİRİM : ") + f.unitText, align::Left, Font::Bold);
    head.add(QRectF(w / 2, 9, w / 2, 4.5), QStringLiteral("DÖNEM : ") + f.request.monthText, align::Right,
        Font::Bold);
    // The label starts empty; its text is set just before each header prints, from the context's
    // page number.
    Label& page = head.add(QRectF(w - 50, 14, 50, 4), {}, align::Right);
    head.beforePrint
        = [page = &page](const Context& c) { page->text = QStringLiteral("SAYFA NO : %1").arg(c.page); };
    head.line(0, 19, w, 19);

    Band& line = report->band(BandKind::Detail, 4.0);
    Label& group = line.add(QRectF(0, 0.3, w, 4.4), {}, align::Left, Font::Bold);
    Label& caption = line.add(QRectF(20, 0, 80, 4.0));
    Label& value = line.add(QRectF(100, 0, 60, 4.0), {}, align::Right);
    // A group caption takes a line of its own where the group changes.
    line.beforePrint = [&line, group = &group, caption = &caption, value = &value, last = QString()](
                           const Context& c) mutable {
        // The lambda is mutable and keeps the previous row's group in last. rowNumber 1 forces a
        // group line even if last still holds a group from an earlier pass. For rows GENEL, GENEL,
        // HAKEDİŞLER, the first and third lines show the group label, with caption and value moved
        // down 5 and the band 9 high. The second line stays 4 high with the label hidden.
        const QString g = c.row->text(QStringLiteral("GRUP"));
        const bool first = c.rowNumber == 1 || g != last;
        last = g;
        group->visible = first;
        group->text = g;
        const double top = first ? 5.0 : 0;
        caption->box.moveTop(top);
        value->box.moveTop(top);
        caption->text = c.row->text(QStringLiteral("ACIKLAMA"));
        value->text = c.row->text(QStringLiteral("DEGER"));
        line.setHeight(top + 4.0);
    };
    report->exportSheetName = QStringLiteral("İcmal");
    using Type = ExportColumn::Type;
    // Each export column reads the record field of the same name; only the header text becomes a
    // display caption.
    for (const char* column : { "GRUP", "ACIKLAMA", "DEGER" })
        report->exportColumns.push_back(
            { QString::fromLatin1(column) == QLatin1String("ACIKLAMA")     ? QStringLiteral("Açıklama")
                    : QString::fromLatin1(column) == QLatin1String("GRUP") ? QStringLiteral("Grup")
                                                                           : QStringLiteral("Değer"),
                Type::Text, [c = QString::fromLatin1(column)](const Record& r) { return r.value(c); } });
    return report;
}

} // namespace reports
