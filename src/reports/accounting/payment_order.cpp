/*
 * Builds the payment order (ÖDEME EMRİ BELGESİ) report. readPaymentOrder fills a PaymentOrder from
 * a voucher draft and looks up the payee in the accounting database, and makePaymentOrder wraps
 * that order in a PaymentOrderReport. The report's constructor sets the fonts, loads the voucher
 * lines as rows padded to the form's line count, and then lays out the page header, the column
 * grid with its detail band, and the summary. kColumns drives all of it: row names, grid positions
 * and detail cells follow its order, and its last column takes whatever width the others leave.
 */
#include "reports/accounting/payment_order.h"

#include "core/amount_words.h"

namespace reports {

namespace {

    using core::Money;

    // Height of every detail row, which is also the height of the detail band.
    constexpr double kRow = 5.0;

    // Column edges of the grid, mm from the left: main account, four institutional parts, four
    // functional parts, financing type, four economic parts, debit, credit, description.
    struct Column {
        const char* name;
        double width;
        int alignment;
    };
    // The fixed widths add up to 151 mm. The grid code relies on this order: index 0 is the
    // account, 1–4 institutional, 5–8 functional, 9 financing, 10–13 economic, 14 debit, 15
    // credit, and 16 the description.
    const Column kColumns[] = {
        { "HESAP", 11, align::Center }, { "K1", 7, align::Center }, { "K2", 7, align::Center }, { "K3", 7, align::Center },
        { "K4", 7, align::Center }, { "F1", 7, align::Center }, { "F2", 7, align::Center }, { "F3", 7, align::Center },
        { "F4", 7, align::Center }, { "FT", 7, align::Center }, { "E1", 8, align::Center }, { "E2", 7, align::Center },
        { "E3", 7, align::Center }, { "E4", 7, align::Center }, { "BORC", 24, align::Right }, { "ALACAK", 24, align::Right },
        { "ACIK", 0, align::Left }, // the rest of the width
    };

    RowSet lineRows(const PaymentOrder& o)
    {
        QStringList names;
        for (const Column& c : kColumns)
            names << QString::fromLatin1(c.name);
        RowSet rows(names);
        for (const db::VoucherWorkLine& l : o.lines) {
            // Cells are given in kColumns order; the main account shows only the first three
            // characters of hesno.
            rows.append({ l.hesno.left(3), l.k[0], l.k[1], l.k[2], l.k[3], l.f[0], l.f[1], l.f[2], l.f[3], l.ft, l.e[0], l.e[1], l.e[2], l.e[3],
                moneyCell(l.borc), moneyCell(l.alacak), l.acik });
        }
        // The form's empty lines.
        while (rows.size() < kPaymentOrderLines)
            rows.append(QVector<QVariant>(names.size()));
        // Padding rows hold default QVariants, which the detail band prints as blank cells.
        return rows;
    }

    class PaymentOrderReport : public Report {
    public:
        explicit PaymentOrderReport(const PaymentOrder& o)
            : Report(QStringLiteral("ÖDEME EMRİ BELGESİ"), QPageLayout::Portrait)
            , m_o(o)
        {
            // The rows are set before the bands are built, and the bands are laid out top to
            // bottom.
            fontPoints = { 7, 7, 6.5, 12, 6 };
            setRows(lineRows(o));
            header();
            grid();
            summary();
        }

    private:
        // A zero width means "the rest": with a content width of 190, the description gets 190 −
        // 151 = 39 mm.
        double width(const Column& c) const
        {
            if (c.width > 0)
                return c.width;
            double used = 0;
            for (const Column& x : kColumns)
                used += x.width;
            return contentWidth() - used;
        }

        void header()
        {
            const double w = contentWidth();
            // A 31 mm band: the title on top, then a 22 mm frame starting at 8 mm.
            Band& b = band(BandKind::PageHeader, 31);
            b.add(QRectF(0, 0, w, 7), title(), align::Center, Font::Title);
            b.frame(QRectF(0, 8, w, 22));
            b.add(QRectF(2, 9, w - 70, 4), QStringLiteral("Birimi : ") + m_o.unitName, align::Left, Font::Bold);
            b.add(QRectF(2, 13.5, w - 70, 4), QStringLiteral("Türü : ") + m_o.turu);
            b.add(QRectF(2, 18, w - 70, 4), QStringLiteral("Veriliş Nedeni : ") + m_o.acik);
            b.add(QRectF(2, 22.5, w - 70, 7), QStringLiteral("EKLER : ") + QString(m_o.ekler).replace(u'\n', QStringLiteral(", ")));
            // A vertical rule splits the unit details on the left from a 66 mm block on the right
            // holding year, date and journal number.
            b.line(w - 66, 8, w - 66, 30);
            b.add(QRectF(w - 64, 9, 62, 4), QStringLiteral("Bütçe Yılı : ") + m_o.budgetYear);
            b.add(QRectF(w - 64, 14, 62, 4), QStringLiteral("Tarihi : ") + m_o.date.toString(QStringLiteral("dd.MM.yyyy")));
            // A journal number of zero or less prints as an empty field.
            b.add(QRectF(w - 64, 19, 62, 4),
                QStringLiteral("Yevmiye Numarası : ") + (m_o.yevno > 0 ? QString::number(m_o.yevno) : QString()));
        }

        void grid()
        {
            const double w = contentWidth();
            Band& h = band(BandKind::ColumnHeader, 10);
            h.frame(QRectF(0, 0, w, 10));
            h.line(0, 5, w, 5);
            double x = 0;
            // Each group starts where the widths of the columns before it end. Its caption spans
            // the top 5 mm, its left edge runs the full 10 mm, and it returns its right edge.
            const auto group = [&](const QString& caption, int first, int count) {
                double from = 0;
                for (int i = 0; i < first; ++i)
                    from += width(kColumns[i]);
                double span = 0;
                for (int i = first; i < first + count; ++i)
                    span += width(kColumns[i]);
                h.add(QRectF(from, 0, span, 5), caption, align::Center, Font::Caption);
                h.line(from, 0, from, 10);
                return from + span;
            };
            group(QStringLiteral("Hesap"), 0, 1);
            group(QStringLiteral("Kurumsal Kod"), 1, 4);
            group(QStringLiteral("Fonksiyonel Kod"), 5, 4);
            group(QStringLiteral("F.T."), 9, 1);
            group(QStringLiteral("Ekonomik/Hesap"), 10, 4);
            group(QStringLiteral("B o r ç"), 14, 1);
            group(QStringLiteral("A l a c a k"), 15, 1);
            group(QStringLiteral("Hesap / Ayrıntı Adı"), 16, 1);
            // Roman numerals label the four levels under each coded group.
            const char* const levels[] = { "I", "II", "III", "IV" };
            x = 0;
            for (int i = 0; i < int(std::size(kColumns)); ++i) {
                const double cw = width(kColumns[i]);
                const bool part = (i >= 1 && i <= 8) || (i >= 10 && i <= 13);
                if (part) {
                    const int level = i <= 4 ? i - 1 : i <= 8 ? i - 5 : i - 10;
                    h.add(QRectF(x, 5, cw, 5), QString::fromLatin1(levels[level]), align::Center, Font::Caption);
                    h.line(x, 5, x, 10);
                }
                x += cw;
            }

            Band& d = band(BandKind::Detail, kRow);
            x = 0;
            std::vector<Label*> cells;
            for (const Column& c : kColumns) {
                const double cw = width(c);
                // Cells are inset 0.6 mm on each side so that text stays clear of the vertical
                // rules.
                cells.push_back(&d.add(QRectF(x + 0.6, 0, cw - 1.2, kRow), {}, c.alignment));
                d.line(x, 0, x, kRow);
                x += cw;
            }
            // Closes each row with a right border and a bottom rule.
            d.line(w, 0, w, kRow);
            d.line(0, kRow, w, kRow);
            // The label pointers are captured by value, and cells[i] pairs with kColumns[i], so
            // the two must keep the same order.
            d.beforePrint = [cells](const Context& c) {
                for (int i = 0; i < int(cells.size()); ++i) {
                    const QString name = QString::fromLatin1(kColumns[i].name);
                    const QVariant v = c.row->value(name);
                    // A debit or credit cell that is invalid, null or zero prints blank, which
                    // covers padding rows and zero amounts.
                    if (name == QLatin1String("BORC") || name == QLatin1String("ALACAK"))
                        cells[size_t(i)]->text = v.isValid() && !v.isNull() && !cellMoney(v).isZero() ? moneyText(cellMoney(v)) : QString();
                    else
                        cells[size_t(i)]->text = v.toString();
                }
            };
        }

        void summary()
        {
            const double w = contentWidth();
            Band& s = band(BandKind::Summary, 92);
            double amounts = 0;
            // The first 14 columns end where the debit column starts, so TOPLAM is right-aligned
            // against it.
            for (int i = 0; i < 14; ++i)
                amounts += width(kColumns[i]);
            s.frame(QRectF(0, 0, w, 6));
            s.add(QRectF(2, 0, amounts - 4, 6), QStringLiteral("TOPLAM"), align::Right, Font::Bold);
            // The 24 mm steps match the BORC and ALACAK widths, less the 0.6 mm cell inset.
            s.add(QRectF(amounts, 0, 24 - 0.6, 6), moneyText(m_o.totals.debit), align::Right, Font::Bold);
            s.add(QRectF(amounts + 24, 0, 24 - 0.6, 6), moneyText(m_o.totals.credit), align::Right, Font::Bold);
            s.line(amounts, 0, amounts, 6);
            s.line(amounts + 24, 0, amounts + 24, 6);
            s.line(amounts + 48, 0, amounts + 48, 6);

            const std::pair<const char*, Money> totals[] = { { "Tahakkuk Toplamı", m_o.totals.accrual },
                { "Kesinti Toplamı", m_o.totals.deduction }, { "Ödenecek Çekler", m_o.totals.cheques } };
            double y = 8;
            for (const auto& [caption, value] : totals) {
                s.add(QRectF(w - 90, y, 50, 4.5), QString::fromUtf8(caption) + QStringLiteral(" :"), align::Right, Font::Bold);
                s.add(QRectF(w - 40, y, 40, 4.5), moneyText(value), align::Right, Font::Bold);
                y += 4.5;
            }

            s.frame(QRectF(0, 23, w, 22));
            // The first line gives the debit total in words, and the next line gives the cheque
            // total in words.
            s.add(QRectF(2, 24, w - 4, 5), paymentOrderAccrualWords(m_o.totals.debit),
                align::Left, Font::Bold);
            s.add(QRectF(2, 30, w - 4, 5), paymentOrderChequeWords(m_o.totals.cheques), align::Left, Font::Bold);
            s.add(QRectF(w - 70, 38, 68, 5), QStringLiteral("İmza"), align::Center, Font::Caption);

            s.frame(QRectF(0, 47, w, 24));
            s.add(QRectF(2, 48, 40, 4), QStringLiteral("İlgilinin"), align::Left, Font::Bold);
            // The identity number is shown when present, and the tax number otherwise; trimming
            // bank and branch leaves no stray blank when either is missing.
            const std::pair<const char*, QString> payee[] = { { "Adı Soyadı / Unvanı", m_o.payee.name },
                { "T.C. /Vergi Kimlik No", m_o.payee.tckno.isEmpty() ? m_o.payee.taxNumber : m_o.payee.tckno },
                { "Bağlı Olduğu V. Dairesi", m_o.payee.taxOffice },
                { "Banka Şube Adı", (m_o.payee.bank + u' ' + m_o.payee.branch).trimmed() },
                { "Banka Hesap Numarası", m_o.payee.account } };
            y = 52;
            for (const auto& [caption, value] : payee) {
                s.add(QRectF(2, y, 42, 3.6), QString::fromUtf8(caption), align::Left, Font::Caption);
                s.add(QRectF(44, y, w - 46, 3.6), QStringLiteral(": ") + value);
                y += 3.6;
            }

            // Three signers side by side, each in a third of the width, with the first value in
            // bold above the second.
            const double third = w / 3;
            const std::pair<QString, QString> signers[] = { { m_o.tas, m_o.tun }, { m_o.ias, m_o.iun }, { m_o.sas, m_o.sun } };
            for (int i = 0; i < 3; ++i) {
                s.add(QRectF(third * i, 76, third, 4), signers[i].first, align::Center, Font::Bold);
                s.add(QRectF(third * i, 80.5, third, 4), signers[i].second, align::Center);
            }
        }

        PaymentOrder m_o;
    };

} // namespace

QString paymentOrderAccrualWords(core::Money debit)
{
    return QString::fromStdString(core::amountInWords(debit)) + QStringLiteral(" Bütçe Gideri Tahakkuk Etmiştir.");
}

QString paymentOrderChequeWords(core::Money cheques)
{
    return QString::fromStdString(core::amountInWords(cheques)) + QStringLiteral(" Aldım");
}

QString readPaymentOrder(const services::VoucherDraft& draft, const services::AccountingSide& accounting, PaymentOrder& order)
{
    // The order is reset and the draft's fields are copied before the database call, so on failure
    // everything except the payee is already filled.
    order = {};
    order.lines = draft.lines;
    order.totals = draft.totals;
    order.budgetYear = draft.request.year;
    // The date printed is today's date, not one taken from the draft.
    order.date = QDate::currentDate();
    order.yevno = draft.stamp.yevno;
    order.turu = draft.turu;
    order.unitName = draft.unit.birim;
    order.acik = draft.header.acik;
    order.ekler = draft.header.ekler;
    order.tas = draft.unit.tas;
    order.tun = draft.unit.tun;
    order.ias = draft.unit.ias;
    order.iun = draft.unit.iun;
    order.sas = draft.unit.sas;
    order.sun = draft.unit.sun;
    // When accounting is unusable, the message's line breaks become spaces and the payee stays
    // empty.
    if (!accounting.usable())
        return services::accountingUnreachable(accounting.problem).replace(u'\n', u' ');
    bool found = false;
    // The year comes from the request's text; QString::toInt gives 0 for text that is not a
    // number.
    const db::Error e = db::VoucherAccountingRows(accounting.database, draft.request.year.toInt(), accounting.yearColumns)
                            .payee(draft.header.ckod, order.payee, found);
    // An empty string means the order was read without error.
    return e.ok() ? QString() : e.text();
}

// The report keeps its own copy of the order, because PaymentOrderReport holds m_o by value.
std::unique_ptr<Report> makePaymentOrder(const PaymentOrder& order) { return std::make_unique<PaymentOrderReport>(order); }

} // namespace reports
