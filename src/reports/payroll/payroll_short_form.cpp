#include "reports/payroll/payroll_short_form.h"

#include "services/shell/code_lists.h"

namespace reports {

namespace {

    using core::Money;
    using Type = ExportColumn::Type;

    struct Cell {
        QString caption;
        Type type = Type::Money;
        std::function<QVariant(const Record&)> value; // none: the cell stays empty
        QString total; // name of its total; none: no total under it
    };
    struct Column {
        double width;
        std::array<Cell, 3> lines;
    };

    Cell amount(const QString& caption, const QString& column, const QString& total = QStringLiteral("="))
    {
        return { caption, Type::Money, [column](const Record& r) { return r.value(column); },
            total == QLatin1String("=") ? column : total };
    }
    Cell days(const QString& caption, const QString& column)
    {
        return { caption, Type::Number, [column](const Record& r) { return r.value(column); }, {} };
    }
    Cell blank(const QString& caption = {})
    {
        return { caption, Type::Money, nullptr, {} };
    }


    QString cellText(const Cell& c, const Record& r)
    {
        if (!c.value)
            return {};
        const QVariant v = c.value(r);
        if (!v.isValid())
            return {};
        switch (c.type) {
        case Type::Money:
            return moneyText(cellMoney(v));
        case Type::Number:
            return numberText(v.toDouble());
        case Type::Text:
            return v.toString();
        }
        return {};
    }

    constexpr double kLine = 3.3;
    constexpr double kNameWidth = 34.0;
    constexpr double kSignWidth = 14.8;

    class ShortForm : public Report {
    public:
        explicit ShortForm(PayrollPrint p)
            : Report(p.title(), QPageLayout::Landscape)
            , m_p(std::move(p))
        {
            setRows(m_p.rows);
            buildColumns();
            addPageHeader();
            addColumnHeader();
            addDetail();
            addSummary();
            addExport();
            exportSheetName = QStringLiteral("Bordro");
            beforeRender = [this] { m_kesilen = m_gelir = m_damga = Money(); };
        }

    private:
        void buildColumns()
        {
            const bool info = m_p.source == PayrollSource::WorkerRecords;
            auto e
                = [this](int n) { return amount(m_p.columnEarningName(n), QStringLiteral("KAZ%1").arg(n)); };
            auto d = [this](int n) {
                return amount(m_p.columnDeductionName(n), QStringLiteral("KES%1").arg(n));
            };
            const double w = (contentWidth() - kNameWidth - kSignWidth) / 18;
            m_columns = {
                { kNameWidth,
                    { Cell { QStringLiteral("Adı ve Soyadı"), Type::Text,
                          [](const Record& r) { return r.value(QStringLiteral("ADSOY")); }, {} },
                        Cell { QStringLiteral("P.Kodu  /  S. Sicil No"), Type::Text,
                            [](const Record& r) {
                                return QVariant(r.text(QStringLiteral("PKOD")) + QStringLiteral(" / ")
                                    + r.text(QStringLiteral("SSN")));
                            },
                            {} },
                        blank() } },
                { w,
                    { amount(QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"), {}),
                        days(QStringLiteral("Çalışma G."), QStringLiteral("CG")),
                        days(QStringLiteral("Yemek G."), QStringLiteral("YG")) } },
                { w,
                    { amount(QStringLiteral("Yevmiye Tut."), QStringLiteral("YEVTUT")),
                        amount(QStringLiteral("Kıdem Tutarı"), QStringLiteral("KIDTUT")),
                        amount(QStringLiteral("Yemek Bedeli"), QStringLiteral("YEMTUT")) } },
                { w,
                    { amount(QStringLiteral("Aile Yardımı"), QStringLiteral("AILEYRD")),
                        amount(QStringLiteral("Çocuk 0-6"), QStringLiteral("COCYRD")),
                        amount(QStringLiteral("Çocuk 6 Üzeri"), QStringLiteral("COCYRD1")) } },
                { w,
                    { amount(QStringLiteral("F.Mes.H.İçi"), QStringLiteral("FMHI")),
                        amount(QStringLiteral("F.Mes.Bayram"), QStringLiteral("FMBY")),
                        Cell { QStringLiteral("F.Mes.H.Sonu"), Type::Money,
                            [](const Record& r) {
                                return moneyCell(r.money(QStringLiteral("FMCT")) + r.money(QStringLiteral("FMPZ")));
                            },
                            QStringLiteral("FMCT+FMPZ") } } },
                { w,
                    { amount(QStringLiteral("Sig.Matrahı"), QStringLiteral("SSKMATRAH")),
                        amount(QStringLiteral("S.İşveren H."), QStringLiteral("SIGHD")),
                        amount(QStringLiteral("Ek Tazminat"), QStringLiteral("EKTAZ")) } },
                { w,
                    { amount(QStringLiteral("İşsizlik Sig.D"), QStringLiteral("ISSIZD")),
                        amount(QStringLiteral("1475 sk.Tut."), QStringLiteral("KANEK"),
                            QStringLiteral("KANEK+FARK")),
                        e(1) } },
                { w, { e(2), e(3), e(4) } },
                { w, { e(5), e(6), e(7) } },
                { w, { e(8), e(9), e(10) } },
                { w,
                    { amount(
                          QStringLiteral("As.Geç.İnd."), QStringLiteral("VIADE"), QStringLiteral("ASGIND")),
                        blank(), amount(QStringLiteral("Genel Toplam"), QStringLiteral("GELTOP")) } },
                // Withheld tax shows the deducted amounts; otherwise the computed ones and no withheld base.
                { w,
                    { amount(QStringLiteral("Ver.Mat(Hesap)"), QStringLiteral("GVMAT")),
                        Cell { QStringLiteral("Ver.Mat(Kesilen)"), Type::Money,
                            [](const Record& r) {
                                return taxWithheld(r)
                                    ? moneyCell(r.money(QStringLiteral("GVMAT")) - r.money(QStringLiteral("GVMAT1")))
                                    : QVariant();
                            },
                            QStringLiteral("=KESILEN") },
                        Cell { QStringLiteral("Gelir Ver."), Type::Money,
                            [](const Record& r) {
                                return r.value(
                                    taxWithheld(r) ? QStringLiteral("GELVERKES") : QStringLiteral("GELVER"));
                            },
                            QStringLiteral("=GELIR") } } },
                { w,
                    { amount(QStringLiteral("B.E.S Tutarı"), QStringLiteral("BES")),
                        amount(QStringLiteral("Sendika"), QStringLiteral("SENDIKA")),
                        amount(QStringLiteral("Hizmet B."), QStringLiteral("HIZBOR"),
                            QStringLiteral("HBORC")) } },
                { w,
                    { info ? amount(QStringLiteral("D.V.Matrah"), QStringLiteral("DVMAT"), {})
                           : blank(QStringLiteral("D.V.Matrah")),
                        Cell { QStringLiteral("Damga V."), Type::Money,
                            [](const Record& r) {
                                return r.value(
                                    taxWithheld(r) ? QStringLiteral("DAMVERKES") : QStringLiteral("DAMVER"));
                            },
                            QStringLiteral("=DAMGA") },
                        amount(QStringLiteral("Kanek"), QStringLiteral("KANEK")) } },
                { w,
                    { amount(QStringLiteral("Sigorta(İ)"), QStringLiteral("SIGHI")),
                        amount(QStringLiteral("Sigorta (D)"), QStringLiteral("SIGHD")),
                        amount(QStringLiteral("Kira Kes."), QStringLiteral("KIRA")) } },
                { w,
                    { amount(QStringLiteral("İşsizlik (İ)"), QStringLiteral("ISSIZI")),
                        amount(QStringLiteral("İşsizlik (D)"), QStringLiteral("ISSIZD")),
                        amount(QStringLiteral("İcra Kes."), QStringLiteral("ICRA")) } },
                { w, { d(1), d(2), d(3) } },
                { w, { d(4), d(5), blank() } },
                { w,
                    { amount(QStringLiteral("Kes. Tutarı"), QStringLiteral("KESTOP")),
                        amount(QStringLiteral("Net TUTAR"), QStringLiteral("NET")), blank() } },
            };
        }

        template <typename F> void forEachColumn(F f) const
        {
            double x = 0;
            for (const Column& c : m_columns) {
                f(c, x);
                x += c.width;
            }
        }

        void gridLines(Band& band, double height)
        {
            forEachColumn([&](const Column&, double x) { band.line(x, 0, x, height); });
            band.line(contentWidth() - kSignWidth, 0, contentWidth() - kSignWidth, height);
            band.line(contentWidth(), 0, contentWidth(), height);
        }

        void addPageHeader()
        {
            Band& b = band(BandKind::PageHeader, 20);
            const double w = contentWidth();
            b.add(QRectF(0, 0, w, 6), m_p.title(), align::Center, Font::Title);
            b.add(
                QRectF(0, 7, 150, 3.5), QStringLiteral("KURUMU : ") + m_p.unitText, align::Left, Font::Bold);
            b.add(QRectF(0, 11, 150, 3.5), QStringLiteral("AİT OLDUĞU AY : ") + m_p.periodText, align::Left,
                Font::Bold);
            b.add(QRectF(w - 60, 7, 60, 3.5), m_p.printDate.toString(QStringLiteral("dd.MM.yyyy")),
                align::Right);
            Label& page = b.add(QRectF(w - 60, 11, 60, 3.5), {}, align::Right, Font::Bold);
            const PeriodRates& r = m_p.rates;
            const std::pair<const char*, QString> rates[]
                = { { "Sigorta Tavanı", moneyText(r.stav) }, { "Sigorta Tabanı", moneyText(r.stab) }, { "Sig.İşçi Hissesi", numberText(r.shi) },
                      { "Sig. İşveren Hissesi", numberText(r.shd) }, { "Vergi İndirimi", moneyText(r.indirim) } };
            double x = 0;
            for (const auto& [caption, value] : rates) {
                b.add(QRectF(x, 15.5, 56, 3.5),
                    QString::fromUtf8(caption) + QStringLiteral(" : ") + value);
                x += 56;
            }
            b.beforePrint = [page = &page](const Context& c) {
                page->text = QStringLiteral("SAYFA NO : %1").arg(c.page);
            };
        }

        void addColumnHeader()
        {
            const double h = 3 * kLine + 0.6;
            Band& b = band(BandKind::ColumnHeader, h);
            forEachColumn([&](const Column& c, double x) {
                for (size_t i = 0; i < 3; ++i)
                    b.add(QRectF(x, 0.3 + kLine * static_cast<double>(i), c.width, kLine), c.lines[i].caption,
                        x == 0 ? align::Left : align::Center, Font::Caption);
            });
            b.add(QRectF(contentWidth() - kSignWidth, 0.3, kSignWidth, kLine * 3), QStringLiteral("İmza"),
                align::Center, Font::Caption);
            b.line(0, 0, contentWidth(), 0);
            b.line(0, h, contentWidth(), h);
            gridLines(b, h);
        }

        void addDetail()
        {
            const double h = 3 * kLine + 0.6;
            Band& b = band(BandKind::Detail, h);
            forEachColumn([&](const Column& c, double x) {
                std::array<Label*, 3> cells {};
                for (size_t i = 0; i < 3; ++i)
                    cells[i] = &b.add(QRectF(x, 0.3 + kLine * static_cast<double>(i), c.width, kLine), {},
                        x == 0 || c.lines[i].type == Type::Text ? align::Left : align::Right,
                        x == 0 && i == 0 ? Font::Bold : Font::Body);
                m_cells.push_back(cells);
            });
            b.line(0, h, contentWidth(), h);
            gridLines(b, h);
            b.beforePrint = [this](const Context& ctx) {
                const Record& r = *ctx.row;
                for (size_t c = 0; c < m_columns.size(); ++c)
                    for (size_t i = 0; i < 3; ++i)
                        m_cells[c][i]->text = cellText(m_columns[c].lines[i], r);
                QString number = QString::number(ctx.rowNumber);
                if (m_p.source == PayrollSource::Archive)
                    number += QStringLiteral("   %1/%2 %3")
                                  .arg(r.text(QStringLiteral("AY")), r.text(QStringLiteral("YIL")),
                                      services::payrollKindName(r.text(QStringLiteral("TUR"))));
                m_cells[0][2]->text = number;
                if (taxWithheld(r)) {
                    m_kesilen += r.money(QStringLiteral("GVMAT")) - r.money(QStringLiteral("GVMAT1"));
                    m_gelir += r.money(QStringLiteral("GELVERKES"));
                    m_damga += r.money(QStringLiteral("DAMVERKES"));
                } else {
                    m_gelir += r.money(QStringLiteral("GELVER"));
                    m_damga += r.money(QStringLiteral("DAMVER"));
                }
            };
        }

        void addSummary()
        {
            // Each total takes two half lines and, on its half line, its neighbour's room too: the totals of
            // ten thousand workers (99.999.999,99) stay whole and legible, right-aligned under their column.
            const double grid = 6 * kLine + 0.6;
            Band& b = band(BandKind::Summary, 5 + grid + 4 + 13 + 5);
            b.add(QRectF(0, 0.5, contentWidth(), 4), QStringLiteral("A L T      T O P L A M L A R"),
                align::Center, Font::Bold);
            std::vector<std::pair<QString, Label*>> cells;
            int index = 0;
            forEachColumn([&](const Column& c, double x) {
                const int half = index++ % 2;
                for (size_t i = 0; i < 3; ++i)
                    if (!c.lines[i].total.isEmpty())
                        cells.emplace_back(c.lines[i].total,
                            &b.add(QRectF(x - c.width, 5.3 + kLine * static_cast<double>(2 * i + size_t(half)),
                                       2 * c.width, kLine),
                                {}, align::Right));
            });
            b.line(0, 5, contentWidth(), 5);
            for (int i = 1; i < 3; ++i)
                b.line(kNameWidth, 5 + 2 * kLine * i + 0.15, contentWidth() - kSignWidth, 5 + 2 * kLine * i + 0.15,
                    true);
            b.line(0, 5 + grid, contentWidth(), 5 + grid);
            b.line(0, 5, 0, 5 + grid);
            b.line(kNameWidth, 5, kNameWidth, 5 + grid);
            b.line(contentWidth() - kSignWidth, 5, contentWidth() - kSignWidth, 5 + grid);
            b.line(contentWidth(), 5, contentWidth(), 5 + grid);
            const SignatureBlock signatures = addSignatureBlock(b, 5 + grid + 4, contentWidth());
            b.add(QRectF(0, 5 + grid + 4 + 13.5, contentWidth(), 3.5),
                QStringLiteral("KEVRA Yazılım  -  www.kevrayazilim.com.tr"), align::Right, Font::Small);
            b.beforePrint = [this, cells, signatures](const Context&) {
                const QHash<QString, Money> t = totals();
                for (const auto& [name, label] : cells)
                    label->text = moneyText(t.value(name));
                signatures.fill(m_p.unit);
            };
        }

        // The calling screen's totals; none keeps every cell at zero.
        QHash<QString, Money> totals() const
        {
            QHash<QString, Money> t;
            if (!m_p.totals)
                return t;
            const services::PeriodTotals& p = *m_p.totals;
            for (auto it = p.values.cbegin(); it != p.values.cend(); ++it)
                t.insert(it.key(), it.value());
            t.insert(QStringLiteral("FMCT+FMPZ"),
                p.value(QStringLiteral("FMCT")) + p.value(QStringLiteral("FMPZ")));
            t.insert(QStringLiteral("KANEK+FARK"),
                p.value(QStringLiteral("KANEK")) + p.value(QStringLiteral("FARK")));
            // The tax cells change meaning per worker; their totals are the sums of what was printed.
            t.insert(QStringLiteral("=KESILEN"), m_kesilen);
            t.insert(QStringLiteral("=GELIR"), m_gelir);
            t.insert(QStringLiteral("=DAMGA"), m_damga);
            return t;
        }

        void addExport()
        {
            exportColumns.push_back({ QStringLiteral("Adı ve Soyadı"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("ADSOY")); } });
            exportColumns.push_back({ QStringLiteral("P.Kodu"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("PKOD")); } });
            exportColumns.push_back({ QStringLiteral("S. Sicil No"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("SSN")); } });
            for (size_t c = 1; c < m_columns.size(); ++c)
                for (const Cell& cell : m_columns[c].lines)
                    if (cell.value)
                        exportColumns.push_back(
                            { cell.caption, cell.type, [value = cell.value](const Record& r) {
                                 const QVariant v = value(r);
                                 return v.isValid() ? v : QVariant(0.0);
                             } });
        }

        PayrollPrint m_p;
        std::vector<Column> m_columns;
        std::vector<std::array<Label*, 3>> m_cells;
        Money m_kesilen, m_gelir, m_damga;
    };

} // namespace

std::unique_ptr<Report> makePayrollShortForm(PayrollPrint print)
{
    return std::make_unique<ShortForm>(std::move(print));
}

} // namespace reports
