/*
 * Prints one pay slip per row of the PayrollPrint, each slip a single detail band kSlipHeight
 * tall. build creates every label once and registers, for most of them, a filler in m_fill. Before
 * each row prints, fill runs those fillers and then repositions the stacked earning, deduction and
 * other-deduction places. It also rewrites the tax-base strip for that worker. The export sheet
 * lists only the name, the position and the three totals.
 */
#include "reports/payroll/payslip.h"

namespace reports {

namespace {

    using core::Money;
    // kStep is the height of one place line. kColumn is the width of each of the first three
    // columns, so the fourth column starts at 145.5.
    constexpr double kStep = 3.8;
    constexpr double kColumn = 48.5;
    constexpr double kPlaceTop = 16.5; // column captions
    constexpr double kStripTop = 71.0; // tax bases
    constexpr double kTotalsTop = 80.0;
    constexpr double kSlipHeight = 92.0; // three to a page

    // A caption label and its value label, moved together. The tax strip uses only caption and
    // leaves value null.
    struct Place {
        Label* caption;
        Label* value;
    };

    class Payslips : public Report {
    public:
        explicit Payslips(PayrollPrint p)
            : Report(QStringLiteral("İŞÇİ ÜCRET FİŞİ"), QPageLayout::Portrait)
            , m_p(std::move(p))
        {
            fontPoints = { 7, 7, 6.5, 10, 5.5 };
            setRows(m_p.rows);
            build();
            exportSheetName = QStringLiteral("Fiş");
            using Type = ExportColumn::Type;
            // Each export column reads the record field named by name; money is the default type.
            auto col = [this](const QString& caption, const QString& name, Type type = Type::Money) {
                exportColumns.push_back({ caption, type, [name](const Record& r) { return r.value(name); } });
            };
            col(QStringLiteral("Adı Soyadı"), QStringLiteral("ADSOY"), Type::Text);
            col(QStringLiteral("Pozisyon"), QStringLiteral("POZISYON"), Type::Text);
            col(QStringLiteral("G.TOPLAM"), QStringLiteral("GELTOP"));
            col(QStringLiteral("KESİNTİ TOP."), QStringLiteral("KESTOP"));
            col(QStringLiteral("NET ÖDENEN"), QStringLiteral("NET"));
        }

    private:
        // Adds a caption and a right-aligned value inside a span of the given width: the caption
        // is width-22 wide, and the value is 21 wide from x+width-22, leaving 1 mm at the right.
        // With the default 48.5 the value starts at x+26.5. The value is filled per row through
        // m_fill, and its label is returned so the caller can restyle it.
        Label& pair(Band& b, double x, double y, const QString& caption,
            std::function<QString(const Record&)> value, double width = kColumn)
        {
            b.add(QRectF(x, y, width - 22, kStep), caption);
            Label& v = b.add(QRectF(x + width - 22, y, 21, kStep), {}, align::Right);
            m_fill.push_back([v = &v, value](const Record& r) { v->text = value(r); });
            return v;
        }

        static std::function<QString(const Record&)> money(const QString& column)
        {
            return [column](const Record& r) { return moneyText(r.money(column)); };
        }
        static std::function<QString(const Record&)> number(const QString& column)
        {
            return [column](const Record& r) { return numberText(r.number(column)); };
        }

        // Lays out the band top to bottom: title, unit and period, the rate line, the worker line,
        // the four column heads, the place columns, the tax-base strip and the totals.
        void build()
        {
            const double w = contentWidth();
            Band& b = band(BandKind::Detail, kSlipHeight);
            b.add(QRectF(0, 0, w, 5), title(), align::Center, Font::Title);
            // The worker's own unit, also when the list covers every unit.
            Label& unit = b.add(QRectF(0, 5.5, 110, 3.5), {}, align::Left, Font::Bold);
            // Captures this so a row without BIRIM falls back to m_p.unitText.
            m_fill.push_back([unit = &unit, this](const Record& r) {
                const QString own = r.text(QStringLiteral("BIRIM"));
                unit->text = QStringLiteral("BİRİMİ : ") + (own.isEmpty() ? m_p.unitText : own);
            });
            b.add(QRectF(w - 80, 5.5, 80, 3.5), QStringLiteral("AİT OLDUĞU AY : ") + m_p.periodText,
                align::Right, Font::Bold);
            const PeriodRates& rt = m_p.rates;
            // The five rates are fixed for the whole print, so they become plain text rather than
            // fillers, each taking a fifth of the width.
            const std::pair<const char*, QString> rates[] = { { "Sigorta Tavanı", moneyText(rt.stav) },
                { "Sigorta Tabanı", moneyText(rt.stab) }, { "Sig.İşçi Hissesi", numberText(rt.shi) }, { "Sig. İşveren H", numberText(rt.shd) },
                { "Vergi İndirimi", moneyText(rt.indirim) } };
            double x = 0;
            for (const auto& [caption, value] : rates) {
                b.add(QRectF(x, 9, w / 5, 3.5),
                    QString::fromUtf8(caption) + QStringLiteral(" : ") + value, align::Left,
                    Font::Caption);
                x += w / 5;
            }
            Label& name = b.add(QRectF(0, 12.5, 62, 3.8), {}, align::Left, Font::Bold);
            Label& position = b.add(QRectF(62, 12.5, 40, 3.8));
            Label& days = b.add(QRectF(102, 12.5, w - 102, 3.8), {}, align::Right, Font::Caption);
            m_fill.push_back([name = &name, position = &position, days = &days](const Record& r) {
                name->text = r.text(QStringLiteral("ADSOY"));
                position->text = r.text(QStringLiteral("POZISYON"));
                days->text = QStringLiteral(
                    "Yevmiye : %1   Çalışma Günü : %2   Sigorta Günü : %3   Yemek Günü : %4   "
                    "Çocuk : %5 / %6")
                                 .arg(moneyText(r.money(QStringLiteral("YEVMIYE"))),
                                     numberText(r.number(QStringLiteral("CG"))),
                                     numberText(r.number(QStringLiteral("SG"))),
                                     numberText(r.number(QStringLiteral("YG"))),
                                     numberText(r.number(QStringLiteral("COC1"))),
                                     numberText(r.number(QStringLiteral("COC2"))));
            });
            const char* const heads[]
                = { "KAZANÇLAR", "EK KAZANÇLAR", "ÖZEL KESİNTİLER", "YASAL KESİNTİLER" };
            for (int c = 0; c < 4; ++c)
                b.add(QRectF(kColumn * c, kPlaceTop, kColumn - 1, 3.6), QString::fromUtf8(heads[c]),
                    align::Left, Font::Bold);
            b.line(0, kPlaceTop + 3.8, w, kPlaceTop + 3.8);

            // Fixed earnings.
            const std::pair<const char*, const char*> earnings[] = { { "Yevmiye Tutarı", "YEVTUT" },
                { "Yemek Bedeli", "YEMTUT" }, { "Ek Tazminat", "EKTAZ" }, { "Aile Yardımı", "AILEYRD" },
                { "Çocuk Yardımı", "COCYRD" }, { "Çocuk Yard.(6+)", "COCYRD1" }, { "F.Mes.H.İçi", "FMHI" },
                { "F.Mes.Cumartesi", "FMCT" }, { "F.Mes.Pazar", "FMPZ" }, { "F.Mes.Bayram", "FMBY" },
                { "Sig.Matrahı", "SSKMATRAH" }, { "S.İşveren H.", "SIGHD" },
                { "İşsizlik (İşveren)", "ISSIZD" } };
            // Thirteen fixed earnings run from 20.7 mm in 3.8 mm steps. The last starts at 66.3
            // and ends at 70.1, just above the strip line at 70.5.
            double y = kPlaceTop + 4.2;
            for (const auto& [caption, column] : earnings) {
                pair(b, 0, y, QString::fromUtf8(caption), money(QString::fromLatin1(column)));
                y += kStep;
            }
            // Stacked places; their tops are set per slip.
            for (int i = 0; i < 10; ++i)
                m_earnings.push_back({ &b.add(QRectF(kColumn, 0, kColumn - 22, kStep)),
                    &b.add(QRectF(2 * kColumn - 22, 0, 21, kStep), {}, align::Right) });
            // The five special-deduction places share the third column with the other deductions;
            // fill stacks them first and the others below them.
            for (int i = 0; i < 5; ++i)
                m_deductions.push_back({ &b.add(QRectF(2 * kColumn, 0, kColumn - 22, kStep)),
                    &b.add(QRectF(3 * kColumn - 22, 0, 21, kStep), {}, align::Right) });
            // The other deductions of the worker follow the last special deduction shown.
            const std::pair<const char*, const char*> others[] = { { "Sendika", "SENDIKA" },
                { "B.E.S. Kesintisi", "BES" }, { "Kira Kes.", "KIRA" }, { "İcra Kes.", "ICRA" } };
            for (const auto& [caption, column] : others) {
                const QString c = QString::fromLatin1(column);
                // The other deductions get fixed captions and a value filler; only their tops
                // change from slip to slip.
                Place place { &b.add(QRectF(2 * kColumn, 0, kColumn - 22, kStep), QString::fromUtf8(caption)),
                    &b.add(QRectF(3 * kColumn - 22, 0, 21, kStep), {}, align::Right) };
                m_others.push_back(place);
                m_fill.push_back([v = place.value, c](const Record& r) { v->text = moneyText(r.money(c)); });
            }

            // Statutory deductions: every amount of KESTOP that is not a special one. The taxes are the
            // ones withheld, after the minimum-wage exemption.
            const std::pair<const char*, const char*> statutory[] = { { "Gelir Vergisi", "GELVERKES" },
                { "Damga Vergisi", "DAMVERKES" }, { "Sigorta (İşçi)", "SIGHI" }, { "Sigorta (İşveren)", "SIGHD" },
                { "İşsizlik (İşçi)", "ISSIZI" }, { "İşsizlik (İşveren)", "ISSIZD" }, { "Kanek (1475 sk.)", "KANEK" } };
            // Statutory deductions restart at the fixed earnings' top, in the fourth column, whose
            // width is whatever remains of w after three columns.
            y = kPlaceTop + 4.2;
            for (const auto& [caption, column] : statutory) {
                pair(b, 3 * kColumn, y, QString::fromUtf8(caption), money(QString::fromLatin1(column)),
                    w - 3 * kColumn);
                y += kStep;
            }

            // The tax bases of the year in a strip of two lines across the slip: figures, not deductions.
            b.line(0, kStripTop - 0.5, w, kStripTop - 0.5);
            b.add(QRectF(0, kStripTop, 20, 3.5), QStringLiteral("MATRAHLAR :"), align::Left, Font::Bold);
            // Eight strip cells, four to a line: cell i sits in column i % 4 and on line i / 4, so
            // cell 5 is the second cell of the second line, 3.6 mm lower.
            const double cell = (w - 20) / 4;
            for (int i = 0; i < 8; ++i)
                m_tax.push_back({ &b.add(QRectF(20 + cell * (i % 4), kStripTop + 3.6 * (i / 4), cell - 1, 3.5),
                                      {}, align::Left, Font::Caption),
                    nullptr });

            b.line(0, kTotalsTop - 1, w, kTotalsTop - 1);
            // Three spans of 50, 50 and 40 from the left; NET takes the last 55 mm and is made
            // bold through the returned label.
            pair(b, 0, kTotalsTop, QStringLiteral("G.TOPLAM"), money(QStringLiteral("GELTOP")), 50);
            pair(b, 50, kTotalsTop, QStringLiteral("KESİNTİ TOP."), money(QStringLiteral("KESTOP")), 50);
            pair(b, 100, kTotalsTop, QStringLiteral("A.G.İ."), money(QStringLiteral("VIADE")), 40);
            Label& net
                = pair(b, w - 55, kTotalsTop, QStringLiteral("NET ÖDENEN"), money(QStringLiteral("NET")), 55);
            net.font = Font::Bold;
            b.line(0, kTotalsTop + 8, w, kTotalsTop + 8, true);
            // fill runs for every printed row, and the band's labels carry the previous slip's
            // positions, so every moved label is reset there.
            b.beforePrint = [this](const Context& ctx) { fill(*ctx.row); };
        }

        void fill(const Record& r)
        {
            for (const auto& f : m_fill)
                f(r);
            // Only the defined earning types and active deductions take a place, stacked without gaps.
            int shown = 0;
            // Slot n's caption comes from m_p.earningName. An empty caption hides both labels and
            // takes no line, so shown counts only visible places. With slots 1 and 3 named, slot 1
            // sits at slipPixels(81) ≈ 21.43 mm and slot 3 at slipPixels(99) ≈ 26.19 mm.
            for (int n = 1; n <= 10; ++n) {
                const Place& place = m_earnings[static_cast<size_t>(n - 1)];
                const QString caption = m_p.earningName(r, n);
                place.caption->visible = place.value->visible = !caption.isEmpty();
                if (caption.isEmpty())
                    continue;
                const double top = slipPixels(kEarningPlaceTop + kEarningPlaceStep * shown++);
                place.caption->box.moveTop(top);
                place.value->box.moveTop(top);
                place.caption->text = caption;
                place.value->text = moneyText(r.money(QStringLiteral("KAZ%1").arg(n)));
            }
            shown = 0;
            // Deductions stack from 85 px in 21 px steps, that is about 22.49 mm, then 28.05 mm
            // and so on.
            for (int n = 1; n <= 5; ++n) {
                const Place& place = m_deductions[static_cast<size_t>(n - 1)];
                const QString caption = m_p.deductionName(r, n);
                place.caption->visible = place.value->visible = !caption.isEmpty();
                if (caption.isEmpty())
                    continue;
                const double top = slipPixels(kDeductionPlaceTop + kDeductionPlaceStep * shown++);
                place.caption->box.moveTop(top);
                place.value->box.moveTop(top);
                place.caption->text = caption;
                place.value->text = moneyText(r.money(QStringLiteral("KES%1").arg(n)));
            }
            // The others follow one kStep below the last shown deduction, or start at the first
            // deduction's top if none shows. With two deductions shown: slipPixels(106) ≈ 28.05,
            // plus 3.8, gives ≈ 31.85 mm.
            double top = shown == 0 ? slipPixels(kDeductionPlaceTop)
                                    : slipPixels(kDeductionPlaceTop + kDeductionPlaceStep * (shown - 1)) + kStep;
            for (const Place& place : m_others) {
                place.caption->box.moveTop(top);
                place.value->box.moveTop(top);
                top += kStep;
            }
            // Before 2022 the ordinary tax bases; from then on those of the minimum-wage exemption.
            const QString year = m_p.year.isEmpty() ? r.text(QStringLiteral("YIL")) : m_p.year;
            const bool ordinary = year < QLatin1String("2022");
            using Field = std::tuple<const char*, const char*, bool>; // caption, column, money
            static const Field before[] = { { "Toplam Matrah", "TOPMAT", true }, { "G.V. Matrahı", "GVMAT", true },
                { "G.V. Oranı", "GVOR", false }, { "Hesaplanan G.V.", "GELVER", true },
                { "D.V. Matrahı", "DVMAT", true }, { "Hesaplanan D.V.", "DAMVER", true },
                { "Hizmet B. (V.Mat.)", "HIZBOR", true } };
            static const Field after[]
                = { { "Asg.Üc. Top.Matrah", "TOPMAT1", true }, { "Asg.Üc. G.V.Matrahı", "GVMAT1", true },
                      { "Asg.Üc. G.V.Oranı", "GVOR1", false }, { "G.V. İstisnası", "GELVER1", true },
                      { "Asg.Üc. D.V.Matrahı", "DVMAT1", true }, { "D.V. İstisnası", "DAMVER1", true },
                      { "Hizmet B. (V.Mat.)", "HIZBOR", true } };
            // Both lists hold seven fields, so the eighth strip cell stays hidden.
            const Field* fields = ordinary ? before : after;
            const size_t count = ordinary ? std::size(before) : std::size(after);
            for (size_t i = 0; i < m_tax.size(); ++i) {
                Label* cell = m_tax[i].caption;
                cell->visible = i < count;
                if (!cell->visible)
                    continue;
                const auto& [caption, column, isMoney] = fields[i];
                const QString c = QString::fromLatin1(column);
                cell->text = QString::fromUtf8(caption) + QStringLiteral(" : ")
                    + (isMoney ? moneyText(r.money(c)) : numberText(r.number(c)));
            }
        }

        // m_p holds the print data that the fillers and captions read. m_fill holds the per-row
        // fillers in the order build added them, which is the order fill runs them.
        PayrollPrint m_p;
        std::vector<std::function<void(const Record&)>> m_fill;
        std::vector<Place> m_earnings, m_deductions, m_others, m_tax;
    };

} // namespace

std::unique_ptr<Report> makePayslips(PayrollPrint print)
{
    return std::make_unique<Payslips>(std::move(print));
}

} // namespace reports
