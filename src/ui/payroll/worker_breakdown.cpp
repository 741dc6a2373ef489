/*
 * Implements WorkerBreakdown and TFRMPBOR1. WorkerBreakdown builds a new scrollable page for one
 * worker's payroll line on each showWorker call. TFRMPBOR1 is the dialog around that page, with
 * navigation and print buttons. showWorker lays out a header, earnings and deductions boxes, a tax
 * grid and, unless the institution's asucIstisna is set, an allowance box. Each caption it shows
 * is also recorded in m_values with its value text, so valueOf can read the page back by caption.
 * The dialog holds two callbacks: m_navigate turns a step into the BreakdownData to show, and
 * m_print receives the preparer's name or an empty string.
 */
#include "ui/payroll/worker_breakdown.h"

#include "engine/allowance.h"
#include "reports/report.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QFrame>
#include <QVBoxLayout>

namespace ui {

using core::Money;

namespace {

    // Rows of caption and right-aligned value, collected into a group box.
    class Box {
    public:
        // The group box is created without a parent and is owned once showWorker adds it to the
        // grid. Values go into the caller's map, so a repeated caption overwrites the value
        // recorded earlier.
        Box(const QString& title, std::map<QString, QString>& values)
            : m_box(new QGroupBox(title))
            , m_form(new QFormLayout(m_box))
            , m_values(values)
        {
            m_form->setLabelAlignment(Qt::AlignLeft);
        }
        void line(const QString& caption, const QString& value)
        {
            auto* v = new QLabel(value);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setMinimumWidth(80);
            m_form->addRow(caption, v);
            m_values[caption] = value;
        }
        void money(const QString& caption, Money m) { line(caption, moneyText(m)); }
        void total(const QString& caption, Money m)
        {
            line(caption, moneyText(m));
            // Finds the label of the row just added: it takes the field widget of the last row,
            // then that widget's label, and makes the label bold.
            auto* label = static_cast<QLabel*>(m_form->labelForField(m_form->itemAt(m_form->rowCount() - 1,
                QFormLayout::FieldRole)->widget()));
            if (label)
                label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        }
        QGroupBox* widget() const { return m_box; }

    private:
        QGroupBox* m_box;
        QFormLayout* m_form;
        std::map<QString, QString>& m_values;
    };

    // Days and hours as entered: 30, 7,5.
    QString days(Money m) { return reports::numberText(m); }
    QString rate(engine::Rate r) { return percentText(r, 0); }

} // namespace

WorkerBreakdown::WorkerBreakdown(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea(this);
    m_area->setWidgetResizable(true);
    layout->addWidget(m_area);
}

// An empty string when the caption was not shown on the current page.
QString WorkerBreakdown::valueOf(const QString& caption) const
{
    const auto it = m_values.find(caption);
    return it == m_values.end() ? QString() : it->second;
}

void WorkerBreakdown::showWorker(const BreakdownData& d)
{
    // Cleared first, so valueOf never returns a value from the previous worker.
    m_values.clear();
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    // When any of the three pointers is missing, only a notice is shown and m_values stays empty.
    if (!d.worker || !d.line || !d.inputs) {
        grid->addWidget(new QLabel(QStringLiteral("Personel seçilmedi.")), 0, 0);
        m_area->setWidget(content);
        return;
    }
    const services::WorkerEntry& w = *d.worker;
    const engine::PayrollLine& l = *d.line;
    // The earning types and the slot names both depend on the unit's mtur.
    const engine::EarningTypes& types = d.inputs->types(w.unit.mtur);
    const auto& slotNames = d.inputs->names().forKind(w.unit.mtur);

    // The worker's header: caption and value side by side, in three pairs of columns.
    auto* head = new QGroupBox(QStringLiteral("BORDRO HESABI"));
    auto* headGrid = new QGridLayout(head);
    const std::pair<QString, QString> heading[] = {
        { QStringLiteral("Adı ve Soyadı"), w.adsoy },
        { QStringLiteral("Pozisyonu"), d.position },
        { QStringLiteral("Sigorta Sicil Numarası"), w.ssn },
        { QStringLiteral("Sendikası"), w.worker.sendika ? d.unionName : QString() },
        { QStringLiteral("Yevmiye"), moneyText(w.worker.yevmiye) },
        { QStringLiteral("Çalışma Günü"), days(w.worker.cg) },
        { QStringLiteral("Yemek Günü"), days(w.worker.yg) },
        { QStringLiteral("İzin Günü"), days(w.worker.ig) },
        { QStringLiteral("Rapor Günü"), days(w.worker.rg) },
        { QStringLiteral("Çocuk (0-6 / 6+)"), QStringLiteral("%1 / %2").arg(w.worker.coc1).arg(w.worker.coc2) },
        { QStringLiteral("Sakatlık Derecesi"), QString::number(w.worker.sakder) },
    };
    // Entries fill pairs of columns from top to bottom, four rows to a pair. Entry 0 goes to row
    // 0, column 0; entry 5 to row 1, column 2; entry 10 to row 2, column 4.
    int at = 0;
    for (const auto& [caption, value] : heading) {
        const int row = at % 4, column = (at / 4) * 2;
        headGrid->addWidget(new QLabel(caption + QStringLiteral(" :")), row, column);
        // The value is escaped because it is placed in rich text.
        auto* v = new QLabel(QStringLiteral("<b>%1</b>").arg(value.toHtmlEscaped()));
        headGrid->addWidget(v, row, column + 1);
        m_values[caption] = value;
        ++at;
    }
    // Column 5, the last value column, takes the spare width.
    headGrid->setColumnStretch(5, 1);

    Box earn(QStringLiteral("HAKEDİŞLER"), m_values);
    earn.line(QStringLiteral("Yevmiye / Kıdem"), moneyText(l.wage.yevtut) + QStringLiteral(" / ") + moneyText(l.wage.kidtut));
    earn.money(QStringLiteral("Yemek Bedeli"), l.meal.yemtut);
    earn.money(QStringLiteral("Aile Yardımı"), l.family.aileyrd);
    earn.line(QStringLiteral("Çocuk Yardımı"), moneyText(l.family.cocyrd) + QStringLiteral(" / ") + moneyText(l.family.cocyrd1));
    earn.money(QStringLiteral("Aile Çocuk Yardımı"), l.family.total);
    earn.money(QStringLiteral("Ek Tazminat"), l.ektazm);
    // A slot is shown only where types.hno(n + 4) holds, and slot n uses the name and amount at
    // index n - 1. For example, slot 1 checks hno(5) and shows kaz[0].
    for (int n = 1; n <= 10; ++n)
        if (types.hno(n + 4))
            earn.money(slotNames[static_cast<size_t>(n - 1)], l.kaz[static_cast<size_t>(n - 1)]);
    earn.money(QStringLiteral("S.S. Prim Matrahı"), l.insurance.sskmatrah);
    earn.money(QStringLiteral("İşsizlik Sig.(Dev.)"), l.premiums.issizd);
    earn.money(QStringLiteral("Sigorta İşveren H."), l.premiums.sighd);
    earn.money(QStringLiteral("1475 S.K. Tutarı"), l.insurance.kanek);
    earn.money(QStringLiteral("Fazla Mesai (Toplam)"), l.overtime.fazmes);
    earn.line(QStringLiteral("Hafta İçi Mesai"), days(l.overtime.hours.weekday) + QStringLiteral(" s  ") + moneyText(l.overtime.hitut));
    earn.line(QStringLiteral("Cumartesi Mesai"), days(l.overtime.hours.saturday) + QStringLiteral(" s  ") + moneyText(l.overtime.cttut));
    earn.line(QStringLiteral("Pazar Mesai"), days(l.overtime.hours.sunday) + QStringLiteral(" s  ") + moneyText(l.overtime.pztut));
    earn.line(QStringLiteral("Bayram Mesai"), days(l.overtime.hours.holiday) + QStringLiteral(" s  ") + moneyText(l.overtime.bytut));
    earn.money(QStringLiteral("Sakatlık İndirimi"), l.saktut);
    earn.total(QStringLiteral("GELİRLER TOPLAMI"), l.geltop);

    Box cut(QStringLiteral("KESİNTİLER"), m_values);
    cut.money(QStringLiteral("İşsizlik Sig.(İşçi)"), l.premiums.issizi);
    // The trailing space keeps this caption apart from the earnings box's one in m_values, so
    // valueOf can read both.
    cut.money(QStringLiteral("İşsizlik Sig.(Dev.) "), l.premiums.issizd);
    cut.money(QStringLiteral("Toplam İşsizlik Sig."), l.premiums.issiz);
    cut.money(QStringLiteral("Sigorta Hissesi (i)"), l.premiums.sighi);
    cut.money(QStringLiteral("Sigorta Hissesi (D)"), l.premiums.sighd);
    cut.money(QStringLiteral("Toplam Sigorta H."), l.premiums.sigh);
    cut.money(QStringLiteral("Sendika Aidatı"), l.unionDues.sentut);
    cut.money(QStringLiteral("Hizmet Borçlanması"), l.serviceDebt.amount);
    cut.money(QStringLiteral("İcra Kesintisi"), l.garnishment.amount);
    cut.money(QStringLiteral("Lojman Kirası"), l.kirakes);
    // The trailing space separates this caption from the earnings box's "1475 S.K. Tutarı".
    cut.money(QStringLiteral("1475 S.K. Tutarı "), l.insurance.kanek);
    const auto& deductionNames = d.inputs->names().deductions;
    // Five special deductions, each shown only under a non-empty name.
    for (size_t h = 0; h < 5; ++h)
        if (!deductionNames[h].isEmpty())
            cut.money(deductionNames[h], l.special.amounts[h]);
    cut.money(QStringLiteral("B.E.S.k Tutarı"), l.bestut);
    cut.total(QStringLiteral("KESİNTİLER TOPLAMI"), l.kestop);
    cut.total(QStringLiteral("NET ÜCRET (A.G.I. Dahil)"), l.net);

    // The tax box: the ordinary calculation beside the minimum-wage exemption.
    auto* tax = new QGroupBox(QStringLiteral("VERGİLER"));
    auto* t = new QGridLayout(tax);
    t->addWidget(new QLabel(QStringLiteral("<b>Normal Hesap</b>")), 0, 1);
    t->addWidget(new QLabel(QStringLiteral("<b>Asgari Ücret</b>")), 0, 2);
    const struct {
        QString caption;
        QString normal;
        QString minimum;
    } taxRows[] = {
        { QStringLiteral("Toplam Vergi Matrahı"), moneyText(l.incomeTax.topmat), moneyText(l.incomeTax.topmat1) },
        { QStringLiteral("Aylık Vergi Matrahı"), moneyText(l.incomeTax.gvmat), moneyText(l.incomeTax.gvmat1) },
        { QStringLiteral("Gelir Vergi Oranı"), rate(l.incomeTax.gvor), rate(l.incomeTax.gvor1) },
        { QStringLiteral("Gelir Vergisi"), moneyText(l.incomeTax.gver), moneyText(l.incomeTax.gver1) },
        { QStringLiteral("Damga Vergisi Matrahı"), moneyText(l.stampTax.dvmat), moneyText(l.stampTax.dvmat1) },
        { QStringLiteral("Damga Vergisi"), moneyText(l.stampTax.dver), moneyText(l.stampTax.dver1) },
    };
    // Row 0 holds the column headings, so the data rows start at 1.
    int r = 1;
    for (const auto& row : taxRows) {
        t->addWidget(new QLabel(row.caption), r, 0);
        for (int c = 1; c <= 2; ++c) {
            auto* v = new QLabel(c == 1 ? row.normal : row.minimum);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->addWidget(v, r, c);
        }
        // Each row is recorded twice: the plain caption holds the normal figure, and the caption
        // plus " (Asgari)" holds the minimum-wage figure.
        m_values[row.caption] = row.normal;
        m_values[row.caption + QStringLiteral(" (Asgari)")] = row.minimum;
        ++r;
    }
    // What is withheld is one figure each, not a pair of calculations: its own lines under a rule.
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    // The rule spans all three columns, and r++ moves past it.
    t->addWidget(rule, r++, 0, 1, 3);
    for (const auto& [caption, amount] : { std::pair { QStringLiteral("Kesilen Gelir Vergisi"), l.incomeTax.gelverkes },
             std::pair { QStringLiteral("Kesilen Damga Vergisi"), l.stampTax.damverkes } }) {
        t->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(caption)), r, 0);
        auto* v = new QLabel(moneyText(amount));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The withheld amounts stand in column 2, under the minimum-wage heading.
        t->addWidget(v, r, 2);
        m_values[caption] = moneyText(amount);
        ++r;
    }

    // Three columns, so that the taxes stand beside the amounts at the window's first size.
    grid->addWidget(head, 0, 0, 1, 3);
    // Earnings and deductions span rows 1 and 2. The taxes take row 1 of column 2, and the
    // allowance box, when shown, takes row 2 below them.
    grid->addWidget(earn.widget(), 1, 0, 2, 1);
    grid->addWidget(cut.widget(), 1, 1, 2, 1);
    grid->addWidget(tax, 1, 2);
    if (!d.inputs->context().institution.asucIstisna) {
        Box agi(QStringLiteral("A.G.İ.Matrahı"), m_values);
        agi.money(QStringLiteral("A.G.İ.Matrahı"), l.asgindmat);
        // The calculated allowance is worked out here for display from gvmat, asgindmat, the
        // worker, the unit and the tax rates. The given one beside it is the line's viade.
        agi.money(QStringLiteral("A.G.I. Hesaplanan"),
            engine::calculatedAllowance(l.incomeTax.gvmat, l.asgindmat, w.worker, w.unit, d.inputs->context().rates.tax));
        agi.money(QStringLiteral("A.G.I. Verilen"), l.viade);
        grid->addWidget(agi.widget(), 2, 2);
    }
    // Row 3 takes the spare height, so the boxes stay at the top.
    grid->setRowStretch(3, 1);
    // The next worker opens where the clerk was reading.
    const int scrolled = m_area->verticalScrollBar()->value();
    m_area->setWidget(content);
    content->adjustSize();
    m_area->verticalScrollBar()->setValue(scrolled);
}

TFRMPBOR1::TFRMPBOR1(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("BORDRO HESABI"));
    auto* layout = new QVBoxLayout(this);
    m_breakdown = new WorkerBreakdown(this);
    layout->addWidget(m_breakdown, 1);
    auto* row = new QHBoxLayout;
    m_buttonRow = row;
    const struct {
        const char* caption;
        int step;
    } moves[] = { { "|<", -2 }, { "<", -1 }, { ">", 1 }, { ">|", 2 } };
    for (const auto& m : moves) {
        auto* b = new QPushButton(QString::fromLatin1(m.caption), this);
        b->setFixedWidth(40);
        connect(b, &QPushButton::clicked, this, [this, s = m.step] { step(s); });
        row->addWidget(b);
    }
    row->addSpacing(20);
    m_preparedBy = new QCheckBox(QStringLiteral("Düzenleyen Bilgisi Yaz"), this);
    m_preparer = new QLineEdit(this);
    row->addWidget(m_preparer);
    row->addWidget(m_preparedBy);
    row->addStretch();
    m_printButton = keyButton(QStringLiteral("Yazdır"), this);
    // Off until setPrint supplies a callback.
    m_printButton->setEnabled(false);
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print(m_preparedBy->isChecked() ? m_preparer->text() : QString());
    });
    auto* close = keyButton(QStringLiteral("ESC-Çıkış"), this);
    connect(close, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    row->addWidget(m_printButton);
    row->addWidget(close);
    layout->addLayout(row);
    resize(980, 660); // fits a 1366x768 screen with its frame
}

void TFRMPBOR1::setPrint(std::function<void(const QString&)> print)
{
    m_print = std::move(print);
    // An empty function turns the button off again.
    m_printButton->setEnabled(static_cast<bool>(m_print));
}

void TFRMPBOR1::open(const BreakdownData& worker, Navigate navigate)
{
    m_navigate = std::move(navigate);
    // Each opening replaces the navigator and clears the preparer fields from the previous worker.
    m_preparedBy->setChecked(false);
    m_preparer->clear();
    m_breakdown->showWorker(worker);
}

void TFRMPBOR1::step(int s)
{
    // Without a navigator the arrow buttons do nothing.
    if (m_navigate)
        m_breakdown->showWorker(m_navigate(s));
}

} // namespace ui
