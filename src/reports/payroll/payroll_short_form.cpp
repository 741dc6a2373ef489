/*
 * Builds the landscape short payroll form from a PayrollPrint: one detail band per worker, with
 * three stacked lines per column. The constructor hands the rows to the Report base, either held
 * or read in chunks, and decides whether to group by the MTUR staff kind. It then fixes the column
 * table that every band is laid out from, and adds the page header, column header, detail,
 * optional group header and footer, summary and the export columns, in that order. Running tax
 * sums and per-kind totals are state shared between the detail, group and summary callbacks and
 * are reset before each render.
 */
#include "reports/payroll/payroll_short_form.h"

#include "services/shell/code_lists.h"

namespace reports {

namespace {

    using core::Money;
    using Type = ExportColumn::Type;

    // One printed line of a column: its caption, how its value is read from a row and formatted,
    // and which total it shows under the column.
    struct Cell {
        Cell() = default;
        Cell(QString caption_, Type type_, std::function<QVariant(const Record&)> value_, QString total_)
            : caption(std::move(caption_))
            , type(type_)
            , value(std::move(value_))
            , total(std::move(total_))
        {
        }
        QString caption;
        Type type = Type::Money;
        std::function<QVariant(const Record&)> value; // none: the cell stays empty
        QString total; // name of its total; none: no total under it
        int earning = 0, deduction = 0; // slot whose caption follows the printed staff kind
    };
    // A column of the form: its width and its three stacked cells, read top to bottom in the
    // captions, detail rows and totals grid.
    struct Column {
        double width;
        std::array<Cell, 3> lines;
    };

    // The default total "=" names the total after the column itself, an empty total means no total
    // cell, and any other text names another total key, such as "KANEK+FARK".
    Cell amount(const QString& caption, const QString& column, const QString& total = QStringLiteral("="))
    {
        return { caption, Type::Money, [column](const Record& r) { return r.value(column); },
            total == QLatin1String("=") ? column : total };
    }
    // Day counts print as numbers and never get a total.
    Cell days(const QString& caption, const QString& column)
    {
        return { caption, Type::Number, [column](const Record& r) { return r.value(column); }, {} };
    }
    // A blank cell has no value function, so it prints empty, adds no total and is left out of the
    // export.
    Cell blank(const QString& caption = {})
    {
        return { caption, Type::Money, nullptr, {} };
    }


    // An invalid variant, for example a column missing from the row or a lambda returning
    // QVariant(), prints as an empty cell, not as 0,00.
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

    // Height of one caption or detail line; three lines plus 0.6 make a header row and a detail
    // row.
    constexpr double kLine = 3.3;
    constexpr double kNameWidth = 34.0;
    // Right-hand column left for the signature ("İmza"), outside the 19 data columns.
    constexpr double kSignWidth = 14.8;

    class ShortForm : public Report {
    public:
        // The base gets the title before m_p is initialised, because the base is constructed first
        // and p is still intact at that point.
        explicit ShortForm(PayrollPrint p)
            : Report(p.title(), QPageLayout::Landscape)
            , m_p(std::move(p))
        {
            if (m_p.chunks)
                setRowChunks(m_p.chunks);
            else
                setRows(m_p.rows);
            // The grouping must be known before addSummary picks its caption and before the group
            // bands are added.
            groupByStaffKind();
            buildColumns();
            addPageHeader();
            addColumnHeader();
            addDetail();
            // The group bands only exist when rows of more than one staff kind are printed.
            if (m_grouped) {
                addGroupHeader();
                addGroupFooter();
            }
            addSummary();
            addExport();
            exportSheetName = QStringLiteral("Bordro");
            // Each render starts the sums from zero, so rendering the same report again does not
            // add the rows twice.
            beforeRender = [this] {
                m_all = m_group = {};
                m_walkedTotals.clear();
            };
        }

    private:
        // The running sums of the tax cells, whose meaning changes from worker to worker.
        struct TaxSums {
            // kesilen is the withheld base, gelir the income tax and damga the stamp tax, summed
            // the way the detail row shows them.
            Money kesilen, gelir, damga;
        };

        // The staff kind is the row's MTUR text; "N" is shown as normal workers and any other
        // value as contract staff.
        static QString kindOf(const Record& r) { return r.text(QStringLiteral("MTUR")); }
        static QString kindName(const QString& kind)
        {
            return kind == QLatin1String("N") ? QStringLiteral("NORMAL İŞÇİ") : QStringLiteral("SÖZLEŞMELİ");
        }

        // Rows of both staff kinds print in one group per kind: the earning slots name different earnings.
        // Walked rows come kind after kind and sum each kind's totals as they print; held rows sum them first.
        void groupByStaffKind()
        {
            // Walked rows are not all in memory, so the number of kinds comes from the kinds the
            // print lists.
            if (m_p.chunks) {
                m_grouped = m_p.staffKinds.size() > 1;
            } else {
                // Held rows are summed per kind up front, so a group footer can print its kind's
                // totals without walking the rows again.
                for (int r = 0; r < m_p.rows.size(); ++r) {
                    const Record row = m_p.rows.at(r);
                    addToTotals(m_groupTotals[kindOf(row)], row);
                }
                m_grouped = m_groupTotals.size() > 1;
            }
            if (!m_grouped)
                return;
            // Rows are grouped by their MTUR text; the sort that puts each kind's rows together
            // happens before the print is built.
            groupKey = [](const Record& r) { return QVariant(kindOf(r)); };
        }

        void buildColumns()
        {
            // Only the one-worker records view fills the D.V.Matrah cell; other sources show its
            // caption over an empty cell.
            const bool info = m_p.source == PayrollSource::WorkerRecords;
            // Earning columns take their caption from the short form's column kind and remember
            // their slot, so fillCaptions can rename them per staff kind.
            auto e = [this](int n) {
                Cell c = amount(m_p.columnEarningName(n), QStringLiteral("KAZ%1").arg(n));
                c.earning = n;
                return c;
            };
            auto d = [this](int n) {
                Cell c = amount(m_p.columnDeductionName(n), QStringLiteral("KES%1").arg(n));
                c.deduction = n;
                return c;
            };
            // The 18 data columns after the name column share the width left after the name and
            // signature columns; with a content width of 277, each is (277 − 34 − 14.8) / 18 ≈
            // 12.68.
            const double w = (contentWidth() - kNameWidth - kSignWidth) / 18;
            // Labels and captions keep pointers into these cells, so m_columns must not change
            // after this point; m_cells follows the same column order.
            m_columns = {
                { kNameWidth,
                    { Cell { QStringLiteral("Adı ve Soyadı"), Type::Text,
                          [](const Record& r) { return r.value(QStringLiteral("ADSOY")); }, {} },
                        Cell { QStringLiteral("P.Kodu  /  S. Sicil No"), Type::Text,
                            [](const Record& r) {
                                // Name column, second line: the personnel code and social security
                                // number joined in one text cell; the export splits them into two
                                // columns.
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
                                // The weekend overtime cell shows FMCT plus FMPZ, and its total
                                // reads the matching composite key built in totals().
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
                                // A withheld row shows GVMAT − GVMAT1, for example 20.000,00 −
                                // 17.000,00 = 3.000,00; other rows get an invalid value and an
                                // empty cell.
                                return taxWithheld(r)
                                    ? moneyCell(r.money(QStringLiteral("GVMAT")) - r.money(QStringLiteral("GVMAT1")))
                                    : QVariant();
                            },
                            QStringLiteral("=KESILEN") },
                        Cell { QStringLiteral("Gelir Ver."), Type::Money,
                            [](const Record& r) {
                                // Withheld rows print the deducted income tax GELVERKES, the
                                // others the computed GELVER; the total is the printed sum, not a
                                // stored column.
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
                                // Stamp tax follows the same switch as income tax, between
                                // DAMVERKES and DAMVER.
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

        // Calls f with each column and its left edge, found by adding up the widths in table order
        // from 0.
        template <typename F> void forEachColumn(F f) const
        {
            double x = 0;
            for (const Column& c : m_columns) {
                f(c, x);
                x += c.width;
            }
        }

        // Draws the left edge of every column, the signature column's left edge and the right
        // border over the given height.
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
            // The page number label is left empty here and filled on every page from the render
            // context.
            Label& page = b.add(QRectF(w - 60, 11, 60, 3.5), {}, align::Right, Font::Bold);
            const PeriodRates& r = m_p.rates;
            // The period's ceiling, floor, the two premium shares as rates, and the tax deduction,
            // printed as one row of five boxes 56 wide.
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

        using Captions = std::vector<std::pair<const Cell*, Label*>>;

        // The three caption lines of every column, from `top` down; returns the labels to fill.
        Captions addCaptions(Band& b, double top)
        {
            // Three caption lines plus 0.6, the same height as a detail row.
            const double h = 3 * kLine + 0.6;
            Captions captions;
            forEachColumn([&](const Column& c, double x) {
                // The first column's captions are left-aligned and the rest centred; each label is
                // paired with its cell so slot captions can be replaced at print time.
                for (size_t i = 0; i < 3; ++i)
                    captions.emplace_back(&c.lines[i],
                        &b.add(QRectF(x, top + 0.3 + kLine * static_cast<double>(i), c.width, kLine),
                            c.lines[i].caption, x == 0 ? align::Left : align::Center, Font::Caption));
            });
            b.add(QRectF(contentWidth() - kSignWidth, top + 0.3, kSignWidth, kLine * 3), QStringLiteral("İmza"),
                align::Center, Font::Caption);
            b.line(0, top, contentWidth(), top);
            b.line(0, top + h, contentWidth(), top + h);
            forEachColumn([&](const Column&, double x) { b.line(x, top, x, top + h); });
            b.line(contentWidth() - kSignWidth, top, contentWidth() - kSignWidth, top + h);
            b.line(contentWidth(), top, contentWidth(), top + h);
            return captions;
        }

        // Slot captions of the row's staff kind; without a row (the grand totals) mixed kinds name no slot.
        void fillCaptions(const Captions& captions, const Record* row) const
        {
            // Only slot cells change; fixed captions keep the text they were built with.
            for (const auto& [cell, label] : captions) {
                if (cell->earning != 0)
                    label->text = row ? m_p.earningName(*row, cell->earning)
                        : m_grouped   ? QString()
                                      : m_p.columnEarningName(cell->earning);
                else if (cell->deduction != 0)
                    label->text
                        = row ? m_p.deductionName(*row, cell->deduction) : m_p.columnDeductionName(cell->deduction);
            }
        }

        // The header repeated on each page, using the same captions as the group header.
        void addColumnHeader()
        {
            Band& b = band(BandKind::ColumnHeader, 3 * kLine + 0.6);
            const Captions captions = addCaptions(b, 0);
            // The band is off at the start of a group, when ctx.groupRows is 0, because the group
            // header prints its own captions there; it stays on when there are no rows at all.
            b.beforePrint = [this, captions, band = &b](const Context& ctx) {
                // A group header that opens the page brings its own captions.
                band->enabled = !(m_grouped && ctx.groupRows == 0 && (walksChunks() || !rows().isEmpty()));
                // With a row, slot captions follow that row's staff kind; without one, they fall
                // back to the rules in fillCaptions.
                fillCaptions(captions, ctx.row);
            };
        }

        // Opens each staff kind with a line naming the kind and that kind's own caption row.
        void addGroupHeader()
        {
            Band& b = band(BandKind::GroupHeader, 4.5 + 3 * kLine + 0.6);
            Label& kind = b.add(QRectF(0, 0.3, contentWidth(), 4), {}, align::Left, Font::Bold);
            const Captions captions = addCaptions(b, 4.5);
            b.beforePrint = [this, captions, kind = &kind](const Context& ctx) {
                kind->text = QStringLiteral("PERSONEL TÜRÜ : ") + kindName(kindOf(*ctx.row));
                fillCaptions(captions, ctx.row);
                // The group's tax sums start again for each kind; the footer reads them after the
                // kind's last row.
                m_group = {};
            };
        }

        // One band per row: three labels per column, filled in column and line order from
        // m_columns.
        void addDetail()
        {
            const double h = 3 * kLine + 0.6;
            Band& b = band(BandKind::Detail, h);
            forEachColumn([&](const Column& c, double x) {
                std::array<Label*, 3> cells {};
                // The first column and text cells are left-aligned and amounts right-aligned; only
                // the name line is bold.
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
                // The empty third line of the name column carries the row number; archive rows add
                // their month/year and payroll kind, since one archive printout can mix periods.
                QString number = QString::number(ctx.rowNumber);
                if (m_p.source == PayrollSource::Archive)
                    number += QStringLiteral("   %1/%2 %3")
                                  .arg(r.text(QStringLiteral("AY")), r.text(QStringLiteral("YIL")),
                                      services::payrollKindName(r.text(QStringLiteral("TUR"))));
                m_cells[0][2]->text = number;
                // Walked rows of a grouped form add up their kind's totals here, because they
                // cannot be summed in advance; the rows come kind after kind, so a kind is
                // complete by its footer.
                if (m_grouped && walksChunks())
                    addToTotals(m_walkedTotals[kindOf(r)], r);
                // The tax sums go into both the grand and the group sums, using the same switch as
                // the tax cells so the totals match what was printed.
                for (TaxSums* sums : { &m_all, &m_group }) {
                    if (taxWithheld(r)) {
                        sums->kesilen += r.money(QStringLiteral("GVMAT")) - r.money(QStringLiteral("GVMAT1"));
                        sums->gelir += r.money(QStringLiteral("GELVERKES"));
                        sums->damga += r.money(QStringLiteral("DAMVERKES"));
                    } else {
                        sums->gelir += r.money(QStringLiteral("GELVER"));
                        sums->damga += r.money(QStringLiteral("DAMVER"));
                    }
                }
            };
        }

        // Height of the totals grid: three rows of two half lines, 6 × 3.3 + 0.6 = 20.4.
        static constexpr double kGrid = 6 * kLine + 0.6;
        using TotalCells = std::vector<std::pair<QString, Label*>>;

        // A caption line and the grid of totals below it.
        TotalCells addTotals(Band& b, Label*& caption)
        {
            // Each total takes two half lines and, on its half line, its neighbour's room too: the totals of
            // ten thousand workers (99.999.999,99) stay whole and legible, right-aligned under their column.
            const double grid = kGrid;
            // The caption is set by the caller: a kind's name in group footers, the general or
            // sub-total title in the summary.
            caption = &b.add(QRectF(0, 0.5, contentWidth(), 4), {}, align::Center, Font::Bold);
            TotalCells cells;
            int index = 0;
            forEachColumn([&](const Column& c, double x) {
                // Neighbouring columns alternate between the upper and lower half line. A label
                // spans from one column width left of its column to its right edge, so it is
                // right-aligned under its column; the name column has no totals, so no label
                // starts left of the page.
                const int half = index++ % 2;
                for (size_t i = 0; i < 3; ++i)
                    if (!c.lines[i].total.isEmpty())
                        cells.emplace_back(c.lines[i].total,
                            &b.add(QRectF(x - c.width, 5.3 + kLine * static_cast<double>(2 * i + size_t(half)),
                                       2 * c.width, kLine),
                                {}, align::Right));
            });
            b.line(0, 5, contentWidth(), 5);
            // Dashed separators between the three total rows, drawn across the data columns only.
            for (int i = 1; i < 3; ++i)
                b.line(kNameWidth, 5 + 2 * kLine * i + 0.15, contentWidth() - kSignWidth, 5 + 2 * kLine * i + 0.15,
                    true);
            b.line(0, 5 + grid, contentWidth(), 5 + grid);
            b.line(0, 5, 0, 5 + grid);
            b.line(kNameWidth, 5, kNameWidth, 5 + grid);
            b.line(contentWidth() - kSignWidth, 5, contentWidth() - kSignWidth, 5 + grid);
            b.line(contentWidth(), 5, contentWidth(), 5 + grid);
            return cells;
        }

        // A name missing from the hash prints the default Money value.
        static void fillTotals(const TotalCells& cells, const QHash<QString, Money>& t)
        {
            for (const auto& [name, label] : cells)
                label->text = moneyText(t.value(name));
        }

        // Closes each staff kind with its totals under the kind's name.
        void addGroupFooter()
        {
            Band& b = band(BandKind::GroupFooter, 5 + kGrid + 2);
            Label* caption = nullptr;
            const TotalCells cells = addTotals(b, caption);
            b.beforePrint = [this, cells, caption](const Context& ctx) {
                const QString kind = kindOf(*ctx.row);
                caption->text = kindName(kind) + QStringLiteral(" TOPLAMLARI");
                // A kind's totals are the walked or pre-summed totals of that kind, with its tax
                // cells taken from the group's printed tax sums.
                fillTotals(cells, totals((walksChunks() ? m_walkedTotals : m_groupTotals).value(kind), m_group));
            };
        }

        // Totals for the whole printout, then the signatures and the footer line.
        void addSummary()
        {
            Band& b = band(BandKind::Summary, 5 + kGrid + 4 + 13 + 5);
            Label* caption = nullptr;
            const TotalCells cells = addTotals(b, caption);
            // After the groups the summary is the sum of every kind.
            caption->text = m_grouped ? QStringLiteral("G E N E L      T O P L A M L A R")
                                      : QStringLiteral("A L T      T O P L A M L A R");
            const SignatureBlock signatures = addSignatureBlock(b, 5 + kGrid + 4, contentWidth());
            b.add(QRectF(0, 5 + kGrid + 4 + 13.5, contentWidth(), 3.5),
                QStringLiteral("KEVRA Yazılım  -  www.kevrayazilim.com.tr"), align::Right, Font::Small);
            // Runs once at the end of the report, after every row has added to m_all.
            b.beforePrint = [this, cells, signatures](const Context&) {
                // The calling screen's totals; none keeps every cell at zero.
                fillTotals(cells, m_p.totals ? totals(*m_p.totals, m_all) : QHash<QString, Money>());
                signatures.fill(m_p.unit);
            };
        }

        // Turns period totals into the lookup the total labels read: stored names as they are,
        // plus the composite and tax keys that no stored column carries.
        static QHash<QString, Money> totals(const services::PeriodTotals& p, const TaxSums& taxes)
        {
            QHash<QString, Money> t;
            for (auto it = p.values.cbegin(); it != p.values.cend(); ++it)
                t.insert(it.key(), it.value());
            // Composite keys match the total names given to the weekend overtime and the
            // law-numbered cell; each adds two stored totals.
            t.insert(QStringLiteral("FMCT+FMPZ"),
                p.value(QStringLiteral("FMCT")) + p.value(QStringLiteral("FMPZ")));
            t.insert(QStringLiteral("KANEK+FARK"),
                p.value(QStringLiteral("KANEK")) + p.value(QStringLiteral("FARK")));
            // The tax cells change meaning per worker; their totals are the sums of what was printed.
            t.insert(QStringLiteral("=KESILEN"), taxes.kesilen);
            // Keys starting with "=" never clash with stored column names and are not affected by
            // the plain "=" default in amount().
            t.insert(QStringLiteral("=GELIR"), taxes.gelir);
            t.insert(QStringLiteral("=DAMGA"), taxes.damga);
            return t;
        }

        // The spreadsheet export gets name, code and social security number as separate columns,
        // then every cell that has a value, in column order.
        void addExport()
        {
            exportColumns.push_back({ QStringLiteral("Adı ve Soyadı"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("ADSOY")); } });
            exportColumns.push_back({ QStringLiteral("P.Kodu"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("PKOD")); } });
            exportColumns.push_back({ QStringLiteral("S. Sicil No"), Type::Text,
                [](const Record& r) { return r.value(QStringLiteral("SSN")); } });
            // The first column is skipped because its cells are exported above as separate fields.
            for (size_t c = 1; c < m_columns.size(); ++c)
                for (const Cell& cell : m_columns[c].lines)
                    if (cell.value)
                        exportColumns.push_back(
                            { cell.caption, cell.type, [value = cell.value](const Record& r) {
                                 const QVariant v = value(r);
                                 // Empty values are exported as 0 so every amount column holds
                                 // numbers.
                                 return v.isValid() ? v : QVariant(0.0);
                             } });
        }

        PayrollPrint m_p;
        std::vector<Column> m_columns;
        // Detail labels, indexed the same way as m_columns and its three lines.
        std::vector<std::array<Label*, 3>> m_cells;
        // Tax sums of all printed rows and of the current group.
        TaxSums m_all, m_group;
        bool m_grouped = false;
        // Per-kind totals of the held rows, filled in the constructor.
        QHash<QString, services::PeriodTotals> m_groupTotals;
        QHash<QString, services::PeriodTotals> m_walkedTotals; // of the rows walked so far, by kind
    };

} // namespace

// The form takes the print by value and keeps it moved into its own member for its whole life.
std::unique_ptr<Report> makePayrollShortForm(PayrollPrint print)
{
    return std::make_unique<ShortForm>(std::move(print));
}

} // namespace reports
