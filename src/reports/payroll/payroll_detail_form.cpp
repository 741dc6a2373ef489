/*
 * Lays out a landscape payroll form in which each record becomes one detail band: identity lines,
 * a row of period rates, then side-by-side areas of attendance, earnings, deductions, tax bases
 * and results. A summary band of grand totals with signatures follows, and the same totals become
 * spreadsheet export columns. The constructor builds every band once. Each label that changes per
 * row gets a filler closure in m_fill, and each summed amount gets a closure in m_totals. At print
 * time the detail band's hook runs all fillers for the current row and adds every total into
 * m_sums, which beforeRender zeroes and the summary hook writes out.
 */
#include "reports/payroll/payroll_detail_form.h"

#include "services/shell/code_lists.h"

namespace reports {

namespace {

    using core::Money;
    using Text = std::function<QString(const Record&)>;
    using Amount = std::function<Money(const Record&)>;

    // One line of an area: a caption (fixed or per row) and one or two value cells.
    struct Item {
        // Fixed caption text, left as written when captionOf is empty.
        QString caption;
        // When set, overwrites the caption label on every row; the numbered earning and deduction
        // slots need this because their names can differ per record.
        Text captionOf; // slot names
        // When empty, area() adds no left cell; when set, a 9-wide right-aligned cell sits just
        // left of the value column, over the caption's last 9 units.
        Text first; // small left cell: hours, degree
        // When empty, the value cell prints an empty string.
        Text value;
    };

    // Each helper captures the column name by value, so the closure outlives the string it was
    // built from. money and number format the cell for display, while sum returns the raw Money
    // used for totals and exports.
    Text money(const QString& column)
    {
        return [column](const Record& r) { return moneyText(r.money(column)); };
    }
    Text number(const QString& column)
    {
        return [column](const Record& r) { return numberText(r.number(column)); };
    }
    Amount sum(const QString& column)
    {
        return [column](const Record& r) { return r.money(column); };
    }

    // Height of one item line; every y step in area() and in the summary grid uses it.
    constexpr double kLine = 3.3;
    // Top of the areas, just under the identity rule drawn at 12.8.
    constexpr double kTop = 13.5;

    class DetailForm : public Report {
    public:
        explicit DetailForm(PayrollPrint p)
            : Report(p.title(), QPageLayout::Landscape)
            , m_p(std::move(p))
        {
            setRows(m_p.rows);
            addPageHeader();
            addDetail();
            addSummary();
            // Must follow addSummary: it copies each entry of m_totals into an export column, and
            // an earlier call would find none.
            addExport();
            exportSheetName = QStringLiteral("Bordro");
            // Zeroes the running sums before every render, so rendering the same form twice does
            // not add a second pass of row amounts onto the first. The vector keeps the size
            // addSummary gave it.
            beforeRender = [this] { std::fill(m_sums.begin(), m_sums.end(), Money()); };
        }

    private:
        void addPageHeader()
        {
            // Page header, 9 high: centred title, print date at the left and the page number at
            // the right.
            Band& b = band(BandKind::PageHeader, 9);
            const double w = contentWidth();
            b.add(QRectF(0, 0, w, 6), m_p.title(), align::Center, Font::Title);
            b.add(QRectF(0, 1, 80, 3.5), m_p.printDate.toString(QStringLiteral("dd.MM.yyyy")));
            // The page label is created empty; beforePrint sets its text on each page from the
            // context's page counter, through a pointer to the label held by the band.
            Label& page = b.add(QRectF(w - 60, 1, 60, 3.5), {}, align::Right, Font::Bold);
            b.beforePrint = [page = &page](const Context& c) {
                page->text = QStringLiteral("SAYFA NO : %1").arg(c.page);
            };
        }

        // An area: bold header and its lines; returns the bottom.
        double area(Band& b, double x, double top, double width, const QString& header,
            const std::vector<Item>& items, double valueWidth)
        {
            b.add(QRectF(x, top, width, 3.6), header, align::Left, Font::Bold);
            b.line(x, top + 3.8, x + width - 1.5, top + 3.8);
            // Items start 4.1 below the header top, past the rule at 3.8, and each line then steps
            // kLine.
            double y = top + 4.1;
            for (const Item& item : items) {
                // For x=0, width 58 and valueWidth 24: the caption runs from 0 to 34, the optional
                // left cell from 25 to 34, and the value from 34 to 56.5, stopping 1.5 short of
                // the edge like the rule.
                Label& caption = b.add(QRectF(x, y, width - valueWidth, kLine), item.caption);
                Label* first = item.first
                    ? &b.add(QRectF(x + width - valueWidth - 9, y, 9, kLine), {}, align::Right)
                    : nullptr;
                Label& value
                    = b.add(QRectF(x + width - valueWidth, y, valueWidth - 1.5, kLine), {}, align::Right);
                // The item is copied into the closure and the labels are held by pointer, so the
                // filler still works after the local item vector is gone. It is only queued here
                // and runs when the detail band prints.
                m_fill.push_back([item, caption = &caption, first, value = &value](const Record& r) {
                    if (item.captionOf)
                        caption->text = item.captionOf(r);
                    if (first)
                        first->text = item.first(r);
                    value->text = item.value ? item.value(r) : QString();
                });
                y += kLine;
            }
            // Bottom is top + 4.1 + count × 3.3; for 16 items at kTop that is 13.5 + 4.1 + 52.8 =
            // 70.4.
            return y;
        }

        void addDetail()
        {
            const double w = contentWidth();
            // Created with zero height; setHeight below fixes it once the deepest area is known.
            Band& b = band(BandKind::Detail, 0);
            // Identity.
            Label& unit = b.add(QRectF(0, 0.5, 120, 3.6), {}, align::Left, Font::Bold);
            Label& month = b.add(QRectF(w - 100, 0.5, 100, 3.6), {}, align::Right, Font::Bold);
            Label& tckno = b.add(QRectF(0, 4.5, 55, 3.6));
            Label& ssn = b.add(QRectF(55, 4.5, 55, 3.6));
            Label& name = b.add(QRectF(110, 4.5, 85, 3.6), {}, align::Left, Font::Bold);
            Label& union_ = b.add(QRectF(195, 4.5, w - 195, 3.6));
            // The rate row is written once at build time from m_p.rates, not per record, so every
            // band shows the same period rates.
            const PeriodRates& rt = m_p.rates;
            const std::pair<const char*, QString> rates[]
                = { { "Sig.İşçi Hissesi", numberText(rt.shi) }, { "Sig. İşveren Hissesi", numberText(rt.shd) },
                      { "Sigorta Tavanı", moneyText(rt.stav) }, { "Sigorta Tabanı", moneyText(rt.stab) } };
            double x = 0;
            for (const auto& [caption, value] : rates) {
                b.add(QRectF(x, 8.5, 70, 3.6),
                    QString::fromUtf8(caption) + QStringLiteral(" : ") + value);
                x += 70;
            }
            b.line(0, 12.8, w, 12.8);
            // Per-row identity texts. The month uses the screen's period text when
            // periodFromScreen is set, else the record's YIL and AY, where periodText gives just
            // the year for a month outside 1..12.
            m_fill.push_back([this, unit = &unit, month = &month, tckno = &tckno, ssn = &ssn, name = &name,
                                 union_ = &union_](const Record& r) {
                unit->text = r.text(QStringLiteral("BIRIM"));
                month->text = QStringLiteral("AİT OLDUĞU AY : %1 %2")
                                  .arg(m_p.periodFromScreen ? m_p.periodText
                                                            : periodText(r.text(QStringLiteral("YIL")),
                                                                r.value(QStringLiteral("AY")).toInt()),
                                      services::payrollKindName(r.text(QStringLiteral("TUR"))));
                tckno->text = QStringLiteral("T.C.Kimlik No : ") + r.text(QStringLiteral("TCKNO"));
                ssn->text = QStringLiteral("Sig. Sicil No : ") + r.text(QStringLiteral("SSN"));
                name->text = QStringLiteral("Adı ve Soyadı : ") + r.text(QStringLiteral("ADSOY"));
                union_->text = QStringLiteral("Sendikası : ") + r.text(QStringLiteral("SENAD"));
            });

            // Overtime is shown only when it is paid with the monthly payroll.
            const bool ot = m_p.overtimeInPayroll;
            // hours and otAmount build closures that print blank cells when overtime is not in the
            // payroll, so the overtime rows and their captions keep their places.
            auto hours = [ot](const char* h) -> Text {
                const QString c = QString::fromLatin1(h);
                return [ot, c](const Record& r) { return ot ? numberText(r.number(c)) : QString(); };
            };
            auto otAmount = [ot](const char* a) -> Text {
                const QString c = QString::fromLatin1(a);
                return [ot, c](const Record& r) { return ot ? moneyText(r.money(c)) : QString(); };
            };
            const std::vector<Item> attendance {
                { QStringLiteral("Yevmiye"), {}, {}, money(QStringLiteral("YEVMIYE")) },
                { QStringLiteral("Çalışma Günü"), {}, {}, number(QStringLiteral("CG")) },
                { QStringLiteral("Yemek Günü"), {}, {}, number(QStringLiteral("YG")) },
                { QStringLiteral("Rapor Günü"), {}, {}, number(QStringLiteral("RG")) },
                { QStringLiteral("İzin Günü"), {}, {}, number(QStringLiteral("IG")) },
                { QStringLiteral("Sigorta Günü"), {}, {}, number(QStringLiteral("SG")) },
                { QStringLiteral("Kıdem Yılı"), {}, {}, number(QStringLiteral("KIDEM")) },
                { QStringLiteral("Çocuk Sayısı( 0-6 Yaş)"), {}, {}, number(QStringLiteral("COC1")) },
                { QStringLiteral("Çocuk Sayısı (6 Üzeri)"), {}, {}, number(QStringLiteral("COC2")) },
                { QStringLiteral("F.Mesai Haftaiçi Saat"), {}, hours("FMHI1"), otAmount("FMHI") },
                { QStringLiteral("F.Mesai Cumartesi"), {}, hours("FMCT1"), otAmount("FMCT") },
                { QStringLiteral("F.Mes.Pazar"), {}, hours("FMPZ1"), otAmount("FMPZ") },
                { QStringLiteral("F.Mes.Bayram"), {}, hours("FMBY1"), otAmount("FMBY") },
                { QStringLiteral("Sakatlık Derecesi/Oran"), {}, number(QStringLiteral("SAKDER")),
                    number(QStringLiteral("SAKOR")) },
                { QStringLiteral("Eksik Gün Nedeni"), {}, {},
                    [](const Record& r) { return missingDayReason(r.text(QStringLiteral("EGUNNDN"))); } },
                { QStringLiteral("Eksik Gün Sayısı"), {}, {}, number(QStringLiteral("EGUN")) },
            };
            // Not const, because ten numbered slots are appended below.
            std::vector<Item> earnings {
                { QStringLiteral("Ek Tazminat"), {}, {}, money(QStringLiteral("EKTAZ")) },
                { QStringLiteral("S.İşveren H."), {}, {}, money(QStringLiteral("SIGHD")) },
                { QStringLiteral("İşsizlik Sig.D"), {}, {}, money(QStringLiteral("ISSIZD")) },
                { QStringLiteral("Aile Yardımı"), {}, {}, money(QStringLiteral("AILEYRD")) },
                { QStringLiteral("Çocuk Yardımı (0-6 / 6+)"), {}, {},
                    [](const Record& r) {
                        return moneyText(r.money(QStringLiteral("COCYRD"))) + QStringLiteral(" / ")
                            + moneyText(r.money(QStringLiteral("COCYRD1")));
                    } },
                { QStringLiteral("Yevmiye Tutarı"), {}, {}, money(QStringLiteral("YEVTUT")) },
                { QStringLiteral("Kıdem Tutarı"), {}, {}, money(QStringLiteral("KIDTUT")) },
                { QStringLiteral("Yemek Tutarı"), {}, {}, money(QStringLiteral("YEMTUT")) },
                { QStringLiteral("Sakatlık İndirimi"), {}, {}, money(QStringLiteral("SAKTUT")) },
            };
            // Slots 1..10 take their caption from earningName per record and their amount from
            // KAZ1..KAZ10; n is captured by value so each closure keeps its own slot.
            for (int n = 1; n <= 10; ++n)
                earnings.push_back({ {}, [this, n](const Record& r) { return m_p.earningName(r, n); }, {},
                    money(QStringLiteral("KAZ%1").arg(n)) });
            // Withheld taxes when there are any, else the computed ones.
            std::vector<Item> deductions {
                { QStringLiteral("Gelir Vergisi"), {}, {},
                    [](const Record& r) {
                        // taxWithheld is true only for a positive GELVERKES, so a zero or negative
                        // withheld amount prints the computed column.
                        return moneyText(
                            r.money(taxWithheld(r) ? QStringLiteral("GELVERKES") : QStringLiteral("GELVER")));
                    } },
                { QStringLiteral("Damga Vergisi"), {}, {},
                    [](const Record& r) {
                        // Tests the same withheld income-tax column, so both tax lines of a record
                        // come from the same source.
                        return moneyText(
                            r.money(taxWithheld(r) ? QStringLiteral("DAMVERKES") : QStringLiteral("DAMVER")));
                    } },
                { QStringLiteral("Sendika"), {}, {}, money(QStringLiteral("SENDIKA")) },
                { QStringLiteral("Sigorta(İşçi)"), {}, {}, money(QStringLiteral("SIGHI")) },
                { QStringLiteral("Sigorta (İşveren)"), {}, {}, money(QStringLiteral("SIGHD")) },
                { QStringLiteral("İşsizlik (İşçi)"), {}, {}, money(QStringLiteral("ISSIZI")) },
                { QStringLiteral("İşsizlik (İşveren)"), {}, {}, money(QStringLiteral("ISSIZD")) },
                { QStringLiteral("Kira Kes."), {}, {}, money(QStringLiteral("KIRA")) },
                { QStringLiteral("İcra Kes."), {}, {}, money(QStringLiteral("ICRA")) },
                { QStringLiteral("Hizmet Borçlanması"), {}, {},
                    [](const Record& r) {
                        // Shows the sum of two columns; the summary total with this caption adds
                        // the same pair.
                        return moneyText(
                            r.money(QStringLiteral("HIZBOR")) + r.money(QStringLiteral("KANEK")));
                    } },
                { QStringLiteral("B.E.S Tutarı"), {}, {}, money(QStringLiteral("BES")) },
            };
            // Slots 1..5 read their captions per record through deductionName and their amounts
            // from KES1..KES5.
            for (int n = 1; n <= 5; ++n)
                deductions.push_back({ {}, [this, n](const Record& r) { return m_p.deductionName(r, n); }, {},
                    money(QStringLiteral("KES%1").arg(n)) });
            const std::vector<Item> bases {
                { QStringLiteral("Toplam Matrah"), {}, {}, money(QStringLiteral("TOPMAT")) },
                { QStringLiteral("Bu Ay Matrahı"), {}, {}, money(QStringLiteral("GVMAT")) },
                { QStringLiteral("Gelir Vergi/ Oranı"), {}, number(QStringLiteral("GVOR")),
                    money(QStringLiteral("GELVER")) },
                { QStringLiteral("Damga V.Mat."), {}, {}, money(QStringLiteral("DVMAT")) },
                { QStringLiteral("Damga Vergisi"), {}, {}, money(QStringLiteral("DAMVER")) },
                { QStringLiteral("SSK.Matrahı"), {}, {}, money(QStringLiteral("SSKMATRAH")) },
            };
            const std::vector<Item> minimumBases {
                { QStringLiteral("Toplam Matrah"), {}, {}, money(QStringLiteral("TOPMAT1")) },
                { QStringLiteral("Bu Ay Matrahı"), {}, {}, money(QStringLiteral("GVMAT1")) },
                { QStringLiteral("Gelir Vergi/ Oranı"), {}, number(QStringLiteral("GVOR1")),
                    money(QStringLiteral("GELVER1")) },
                { QStringLiteral("Damga V.Mat."), {}, {}, money(QStringLiteral("DVMAT1")) },
                { QStringLiteral("Damga Vergisi"), {}, {}, money(QStringLiteral("DAMVER1")) },
            };
            const std::vector<Item> results {
                { QStringLiteral("A.G.İ."), {}, {}, money(QStringLiteral("VIADE")) },
                { QStringLiteral("GELİR TOPLAMI"), {}, {}, money(QStringLiteral("GELTOP")) },
                { QStringLiteral("KESİNTİ TOPLAMI"), {}, {}, money(QStringLiteral("KESTOP")) },
                { QStringLiteral("NET TUTAR"), {}, {}, money(QStringLiteral("NET")) },
            };
            // Areas sit side by side at x 0, 58, 118, 176 and 232, and bottom keeps the deepest
            // one. With these lists, attendance (16 items) ends at 70.4, earnings (19 items) at
            // 80.3 and deductions (16 items) at 70.4.
            double bottom = area(b, 0, kTop, 58, QStringLiteral("PUANTAJ BİLGİLERİ"), attendance, 24);
            bottom
                = std::max(bottom, area(b, 58, kTop, 60, QStringLiteral("KAZANÇ BİLGİLERİ"), earnings, 24));
            bottom = std::max(
                bottom, area(b, 118, kTop, 58, QStringLiteral("KESİNTİ BİLGİLERİ"), deductions, 22));
            // MATRAHLAR (6 items) ends at 37.4, and the minimum-wage bases start 1.5 lower at
            // 38.9, ending at 59.5; only the lower end of this stacked pair enters bottom.
            const double mid = area(b, 176, kTop, 56, QStringLiteral("MATRAHLAR"), bases, 22);
            bottom = std::max(bottom,
                area(b, 176, mid + 1.5, 56, QStringLiteral("ASGARİ ÜCRET MATRAHLAR"), minimumBases, 22));
            // The results area (4 items) ends at 30.8, and the signature caption goes 2 below it.
            // Neither enters bottom, since with these lists both are shorter than the other
            // columns.
            const double sums = area(b, 232, kTop, w - 232, QStringLiteral("TOPLAMLAR"), results, 22);
            b.add(QRectF(232, sums + 2, w - 232, 3.6), QStringLiteral("İmza"), align::Left, Font::Bold);
            // With the lists above, bottom is 80.3, giving a band height of 82.3 with the closing
            // rule at 81.8.
            b.setHeight(bottom + 2);
            b.line(0, bottom + 1.5, w, bottom + 1.5);
            // Runs for each record: every filler writes its labels, then each total's amount is
            // added into m_sums at the same index. This relies on m_sums being sized to m_totals,
            // which addSummary does after building the list.
            b.beforePrint = [this](const Context& ctx) {
                for (const auto& fill : m_fill)
                    fill(*ctx.row);
                for (size_t i = 0; i < m_totals.size(); ++i)
                    m_sums[i] += m_totals[i].second(*ctx.row);
            };
        }

        void addSummary()
        {
            // Each entry pairs a caption with an Amount; its index is shared by m_sums, the
            // summary value labels and the export columns.
            auto item
                = [this](const QString& caption, Amount a) { m_totals.emplace_back(caption, std::move(a)); };
            item(QStringLiteral("Yevmiye Tutarı"), sum(QStringLiteral("YEVTUT")));
            // Family allowance and both child allowance columns are summed into one total.
            item(QStringLiteral("Aile Çocuk Yardımı"), [](const Record& r) {
                return r.money(QStringLiteral("AILEYRD")) + r.money(QStringLiteral("COCYRD"))
                    + r.money(QStringLiteral("COCYRD1"));
            });
            item(QStringLiteral("Yemek Tutarı"), sum(QStringLiteral("YEMTUT")));
            item(QStringLiteral("F.Mesai Haftaiçi"), sum(QStringLiteral("FMHI")));
            item(QStringLiteral("F.Mesai Cumartesi"), sum(QStringLiteral("FMCT")));
            item(QStringLiteral("F.Mes.Pazar"), sum(QStringLiteral("FMPZ")));
            item(QStringLiteral("F.Mes.Bayram"), sum(QStringLiteral("FMBY")));
            item(QStringLiteral("Ek Tazminat"), sum(QStringLiteral("EKTAZ")));
            item(QStringLiteral("Sakatlık İndirimi"), sum(QStringLiteral("SAKTUT")));
            item(QStringLiteral("A.G.İ."), sum(QStringLiteral("VIADE")));
            item(QStringLiteral("B.E.S."), sum(QStringLiteral("BES")));
            item(QStringLiteral("SSK.Matrah"), sum(QStringLiteral("SSKMATRAH")));
            item(QStringLiteral("S.İşveren H."), sum(QStringLiteral("SIGHD")));
            item(QStringLiteral("İşsizlik(D)"), sum(QStringLiteral("ISSIZD")));
            item(QStringLiteral("1475 S.K.Tutar"), sum(QStringLiteral("KANEK")));
            // Slot captions come from columnEarningName, which gives one name per column for the
            // whole printout, unlike the per-record names in the detail band.
            for (int n = 1; n <= 10; ++n)
                item(m_p.columnEarningName(n), sum(QStringLiteral("KAZ%1").arg(n)));
            item(QStringLiteral("GELİR TOPLAMI"), sum(QStringLiteral("GELTOP")));
            item(QStringLiteral("Gelir Vergisi"), [](const Record& r) {
                return r.money(taxWithheld(r) ? QStringLiteral("GELVERKES") : QStringLiteral("GELVER"));
            });
            item(QStringLiteral("Damga Vergisi"), [](const Record& r) {
                return r.money(taxWithheld(r) ? QStringLiteral("DAMVERKES") : QStringLiteral("DAMVER"));
            });
            item(QStringLiteral("Sigorta(İşçi)"), sum(QStringLiteral("SIGHI")));
            item(QStringLiteral("Sigorta (İşveren)"), sum(QStringLiteral("SIGHD")));
            item(QStringLiteral("İşsizlik (İşçi)"), sum(QStringLiteral("ISSIZI")));
            item(QStringLiteral("İşsizlik (İşveren)"), sum(QStringLiteral("ISSIZD")));
            item(QStringLiteral("Vergi Mat."), sum(QStringLiteral("GVMAT")));
            item(QStringLiteral("Sendika"), sum(QStringLiteral("SENDIKA")));
            item(QStringLiteral("Kira Kes."), sum(QStringLiteral("KIRA")));
            item(QStringLiteral("İcra Kes."), sum(QStringLiteral("ICRA")));
            item(QStringLiteral("Hizmet Borçlanması"), [](const Record& r) {
                return r.money(QStringLiteral("HIZBOR")) + r.money(QStringLiteral("KANEK"));
            });
            for (int n = 1; n <= 5; ++n)
                item(m_p.columnDeductionName(n), sum(QStringLiteral("KES%1").arg(n)));
            item(QStringLiteral("KESİNTİ TOPLAMI"), sum(QStringLiteral("KESTOP")));
            item(QStringLiteral("Net TUTAR"), sum(QStringLiteral("NET")));
            // Sized only after every entry is added; beforeRender refills it without changing its
            // size.
            m_sums.assign(m_totals.size(), Money());

            // Totals fill four columns top to bottom, and perColumn is the ceiling of count / 4.
            // With the 44 entries above it is 11, so entry 12 lands in column 1, row 1.
            const int perColumn = static_cast<int>((m_totals.size() + 3) / 4);
            const double colWidth = contentWidth() / 4;
            const double gridTop = 5;
            // Band height is the grid plus room for the signature rows; for 44 entries, 5 + 36.3 +
            // 4 + 13 + 1 = 59.3.
            Band& b = band(BandKind::Summary, gridTop + perColumn * kLine + 4 + 13 + 1);
            b.add(QRectF(0, 0.5, contentWidth(), 4), QStringLiteral("A L T      T O P L A M L A R"),
                align::Center, Font::Bold);
            b.line(0, gridTop - 0.3, contentWidth(), gridTop - 0.3);
            std::vector<Label*> values;
            for (size_t i = 0; i < m_totals.size(); ++i) {
                // Integer division picks the column and the remainder picks the row.
                const double x = colWidth * static_cast<double>(static_cast<int>(i) / perColumn);
                const double y = gridTop + kLine * (static_cast<int>(i) % perColumn);
                // The caption takes all but the last 30 of the column; the bold value cell is 27
                // wide, leaving a gap of 3 before the next column.
                b.add(QRectF(x, y, colWidth - 30, kLine), m_totals[i].first);
                values.push_back(
                    &b.add(QRectF(x + colWidth - 30, y, 27, kLine), {}, align::Right, Font::Bold));
            }
            // Signatures start 3 below the last grid row.
            const double signTop = gridTop + perColumn * kLine + 3;
            const SignatureBlock signatures = addSignatureBlock(b, signTop, contentWidth());
            // values and signatures are copied into the closure. It writes each sum from m_sums,
            // as the detail band accumulated it, then fills the signature names and titles from
            // the unit header.
            b.beforePrint = [this, values, signatures](const Context&) {
                for (size_t i = 0; i < values.size(); ++i)
                    values[i]->text = moneyText(m_sums[i]);
                signatures.fill(m_p.unit);
            };
        }

        // Two text columns for name and identity number, then one money column per total, in the
        // same order and with the same captions as the summary. Each export cell is computed from
        // its row alone, not from m_sums.
        void addExport()
        {
            using Type = ExportColumn::Type;
            exportColumns.push_back({ QStringLiteral("Adı ve Soyadı"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("ADSOY")); } });
            exportColumns.push_back({ QStringLiteral("T.C.Kimlik No"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("TCKNO")); } });
            for (const auto& [caption, amount] : m_totals)
                exportColumns.push_back({ caption, Type::Money,
                    [a = amount](const Record& r) { return moneyCell(a(r)); } });
        }

        PayrollPrint m_p;
        // Filler closures, run in insertion order for each record.
        std::vector<std::function<void(const Record&)>> m_fill;
        // Caption and per-row amount of each summary total; the order fixes grid position and
        // export column order.
        std::vector<std::pair<QString, Amount>> m_totals;
        // Running sum per m_totals index for the current render.
        std::vector<Money> m_sums;
    };

} // namespace

// The form is returned on the heap, so the this pointers held by its closures stay valid while the
// caller keeps it.
std::unique_ptr<Report> makePayrollDetailForm(PayrollPrint print)
{
    return std::make_unique<DetailForm>(std::move(print));
}

QString missingDayReason(const QString& code)
{
    // Built once on first call. Each entry's first two characters become the key and the text
    // after the separating space becomes the value, so "05 Tutukluluk" maps "05" to "Tutukluluk".
    static const QHash<QString, QString> reasons = [] {
        const char* const list[] = { "01 İstirahat", "03 Disiplin Cezası", "04 Gözaltına Alınma",
            "05 Tutukluluk", "07 Puantaj Kayıtları", "08 Grev", "09 Lokavt", "10 GHE Olaylar",
            "11 Doğal Afet", "12 Birden Fazla", "13 Diğer", "15 Devamsızlık", "16 Fesih Tarihinde Çalışmamış",
            "17 Ev Hizmetinde", "18 Kısa Çalışma Ödeneği", "19 Ücretsiz Doğum İzni", "20 Ücretsiz Yol İzni",
            "21 Diğer Ücretsiz İzin", "22 5434 SK EK 76,GM 192" };
        QHash<QString, QString> h;
        for (const char* entry : list) {
            const QString e = QString::fromUtf8(entry);
            h.insert(e.left(2), e.mid(3));
        }
        return h;
    }();
    // The code is trimmed first, so " 05 " finds the same entry; an unknown or empty code returns
    // an empty string.
    return reasons.value(code.trimmed());
}

} // namespace reports
