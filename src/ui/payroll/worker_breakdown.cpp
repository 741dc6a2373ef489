#include "ui/payroll/worker_breakdown.h"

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
#include <QVBoxLayout>

namespace ui {

using core::Money;

namespace {

    // Rows of caption and right-aligned value, collected into a group box.
    class Box {
    public:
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
            v->setMinimumWidth(110);
            m_form->addRow(caption, v);
            m_values[caption] = value;
        }
        void money(const QString& caption, Money m) { line(caption, moneyText(m)); }
        void total(const QString& caption, Money m)
        {
            line(caption, moneyText(m));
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

    QString days(Money m) { return QString::number(static_cast<double>(m.toDouble()), 'f', 0); }
    QString rate(engine::Rate r) { return QLocale(QLocale::Turkish).toString(static_cast<double>(r.asPercent()), 'f', 0); }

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

QString WorkerBreakdown::valueOf(const QString& caption) const
{
    const auto it = m_values.find(caption);
    return it == m_values.end() ? QString() : it->second;
}

void WorkerBreakdown::showWorker(const BreakdownData& d)
{
    m_values.clear();
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    if (!d.worker || !d.line || !d.inputs) {
        grid->addWidget(new QLabel(QStringLiteral("Personel seçilmedi.")), 0, 0);
        m_area->setWidget(content);
        return;
    }
    const services::WorkerEntry& w = *d.worker;
    const engine::PayrollLine& l = *d.line;
    const engine::EarningTypes& types = d.inputs->types(w.unit.mtur);
    const auto& slotNames = d.inputs->names().forKind(w.unit.mtur);

    Box head(QStringLiteral("BORDRO HESABI"), m_values);
    head.line(QStringLiteral("Adı ve Soyadı"), w.adsoy);
    head.line(QStringLiteral("Pozisyonu"), d.position);
    head.line(QStringLiteral("Sigorta Sicil Numarası"), w.ssn);
    head.line(QStringLiteral("Sendikası"), w.worker.sendika ? d.unionName : QString());
    head.money(QStringLiteral("Yevmiye"), w.worker.yevmiye);
    head.line(QStringLiteral("Çalışma Günü"), days(w.worker.cg));
    head.line(QStringLiteral("Yemek Günü"), days(w.worker.yg));
    head.line(QStringLiteral("İzin Günü"), days(w.worker.ig));
    head.line(QStringLiteral("Rapor Günü"), days(w.worker.rg));
    head.line(QStringLiteral("Çocuk (0-6 / 6+)"), QStringLiteral("%1 / %2").arg(w.worker.coc1).arg(w.worker.coc2));
    head.line(QStringLiteral("Sakatlık Derecesi"), QString::number(w.worker.sakder));

    Box earn(QStringLiteral("HAKEDİŞLER"), m_values);
    earn.line(QStringLiteral("Yevmiye / Kıdem"), moneyText(l.wage.yevtut) + QStringLiteral(" / ") + moneyText(l.wage.kidtut));
    earn.money(QStringLiteral("Yemek Bedeli"), l.meal.yemtut);
    earn.money(QStringLiteral("Aile Yardımı"), l.family.aileyrd);
    earn.line(QStringLiteral("Çocuk Yardımı"), moneyText(l.family.cocyrd) + QStringLiteral(" / ") + moneyText(l.family.cocyrd1));
    earn.money(QStringLiteral("Aile Çocuk Yardımı"), l.family.total);
    earn.money(QStringLiteral("Ek Tazminat"), l.ektazm);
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
    cut.money(QStringLiteral("İşsizlik Sig.(Dev.) "), l.premiums.issizd);
    cut.money(QStringLiteral("Toplam İşsizlik Sig."), l.premiums.issiz);
    cut.money(QStringLiteral("Sigorta Hissesi (i)"), l.premiums.sighi);
    cut.money(QStringLiteral("Sigorta Hissesi (D)"), l.premiums.sighd);
    cut.money(QStringLiteral("Toplam Sigorta H."), l.premiums.sigh);
    cut.money(QStringLiteral("Sendika Aidatı"), l.unionDues.sentut);
    cut.money(QStringLiteral("Hizmet Borçlanması"), l.serviceDebt.amount);
    cut.money(QStringLiteral("İcra Kesintisi"), l.garnishment.amount);
    cut.money(QStringLiteral("Lojman Kirası"), l.kirakes);
    cut.money(QStringLiteral("1475 S.K. Tutarı "), l.insurance.kanek);
    const auto& deductionNames = d.inputs->names().deductions;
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
        { QStringLiteral("Kesilen Gelir / Damga V."), moneyText(l.incomeTax.gelverkes), moneyText(l.stampTax.damverkes) },
    };
    int r = 1;
    for (const auto& row : taxRows) {
        t->addWidget(new QLabel(row.caption), r, 0);
        for (int c = 1; c <= 2; ++c) {
            auto* v = new QLabel(c == 1 ? row.normal : row.minimum);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->addWidget(v, r, c);
        }
        m_values[row.caption] = row.normal;
        m_values[row.caption + QStringLiteral(" (Asgari)")] = row.minimum;
        ++r;
    }

    grid->addWidget(head.widget(), 0, 0, 1, 2);
    grid->addWidget(earn.widget(), 1, 0);
    grid->addWidget(cut.widget(), 1, 1);
    grid->addWidget(tax, 2, 0);
    if (!d.inputs->context().institution.asucIstisna) {
        Box agi(QStringLiteral("A.G.İ.Matrahı"), m_values);
        agi.money(QStringLiteral("A.G.İ.Matrahı"), l.asgindmat);
        agi.money(QStringLiteral("A.G.I. Verilen"), l.viade);
        grid->addWidget(agi.widget(), 2, 1);
    }
    m_area->setWidget(content);
}

TFRMPBOR1::TFRMPBOR1(QWidget* parent)
    : GuardedDialog(parent)
{
    setWindowTitle(QStringLiteral("BORDRO HESABI"));
    auto* layout = new QVBoxLayout(this);
    m_breakdown = new WorkerBreakdown(this);
    layout->addWidget(m_breakdown, 1);
    auto* row = new QHBoxLayout;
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
    resize(980, 720);
}

void TFRMPBOR1::setPrint(std::function<void(const QString&)> print)
{
    m_print = std::move(print);
    m_printButton->setEnabled(static_cast<bool>(m_print));
}

void TFRMPBOR1::open(const BreakdownData& worker, Navigate navigate)
{
    m_navigate = std::move(navigate);
    m_preparedBy->setChecked(false);
    m_preparer->clear();
    m_breakdown->showWorker(worker);
}

void TFRMPBOR1::step(int s)
{
    if (m_navigate)
        m_breakdown->showWorker(m_navigate(s));
}

} // namespace ui
