/*
 * Implements TFRMYEVLIST, two halves that share one PeriodBar. The upper table lists
 * services::wageList for the bar's unit (0 for all units), reloads on each unit change, and
 * "Yazdır" previews those rows. The lower group reads the raise terms and the checked units and
 * positions, runs services::simulateRaise on the bar's month, and shows rows per worker, sums per
 * unit, a cost chart and a totals line. The simulation is kept in m_simulation and passed to
 * services::applyRaise by "Uygula". That button is on only after a successful compute with at
 * least one worker; an edited term, a changed check, a new month or any apply turns it off.
 */
#include "ui/payroll/wage_list_screen.h"

#include "core/decimal_text.h"
#include "reports/payroll/wage_list.h"
#include "services/shell/calendar.h"
#include "ui/toolkit/charts.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"
#include "ui/toolkit/report_preview.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // A read-only table that selects whole rows, shared by the wage list and both result tables;
    // its last column takes the remaining width.
    QTableView* table(QAbstractItemModel* model, QWidget* parent)
    {
        auto* t = new QTableView(parent);
        t->setModel(model);
        t->verticalHeader()->hide();
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->horizontalHeader()->setStretchLastSection(true);
        return t;
    }

    // The codes checked in a list of choices; none checked stands for all of them.
    std::vector<int> checkedCodes(const QListWidget* list)
    {
        // Codes come from each item's Qt::UserRole data, set in fillChoices, in the order of the
        // list's rows.
        std::vector<int> codes;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                codes.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return codes;
    }

} // namespace

TFRMYEVLIST::TFRMYEVLIST(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("YEVMİYE LİSTESİ"));
    resize(980, 720);

    // The list of daily wages.
    m_bar = new PeriodBar(m_workspace, { QStringLiteral("Tümü") }, this);
    m_list = new ListModel<services::WageRow>(
        { { QStringLiteral("Birim"), [](const services::WageRow& r) { return r.birim; } },
            { QStringLiteral("Kodu"), [](const services::WageRow& r) { return r.pkod; } },
            { QStringLiteral("Adı Soyadı"), [](const services::WageRow& r) { return r.adsoy; } },
            { QStringLiteral("Pozisyonu"), [](const services::WageRow& r) { return r.pozisyon; } },
            { QStringLiteral("Kıdem"), [](const services::WageRow& r) { return QString::fromStdString(core::writeMoney(r.kidem, { ',', false, 0, 2 })); },
                kRight },
            { QStringLiteral("Yevmiye"), [](const services::WageRow& r) { return moneyText(r.yevmiye); }, kRight },
            { QStringLiteral("Aylık Brüt (x30)"), [](const services::WageRow& r) { return moneyText(r.aylik()); }, kRight } },
        this);
    m_listTable = table(m_list, this);
    QPushButton* printButton = keyButton(QStringLiteral("Yazdır"), this);
    auto* listTop = new QHBoxLayout;
    listTop->addWidget(new QLabel(QStringLiteral("Birim"), this));
    listTop->addWidget(m_bar->unitBox(), 1);
    listTop->addWidget(printButton);

    // The raise.
    auto* raiseBox = new QGroupBox(QStringLiteral("Zam Simülasyonu"), this);
    // The bar also gets a month box, starting at the session's month. It sets the month the raise
    // is tried on, while the unit box drives only the upper list.
    m_bar->addMonths(m_workspace.session().ay);
    m_rate = new QLineEdit(raiseBox);
    m_amount = new QLineEdit(raiseBox);
    m_floor = new QLineEdit(raiseBox);
    m_rate->setPlaceholderText(QStringLiteral("örn. 7,5"));
    m_amount->setPlaceholderText(QStringLiteral("örn. 25,00"));
    m_floor->setPlaceholderText(QStringLiteral("yok"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Artış Oranı (%)"), m_rate);
    fields->addRow(QStringLiteral("Günlük Tutar"), m_amount);
    fields->addRow(QStringLiteral("Alt Sınır (Yevmiye)"), m_floor);
    fields->addRow(QStringLiteral("Ay (%1)").arg(m_workspace.year()), m_bar->monthBox());
    m_units = new QListWidget(raiseBox);
    m_positions = new QListWidget(raiseBox);
    for (QListWidget* list : { m_units, m_positions })
        list->setMaximumHeight(120);
    m_units->setToolTip(QStringLiteral("İşaretli birimler; hiçbiri işaretli değilse tümü"));
    m_positions->setToolTip(QStringLiteral("İşaretli pozisyonlar; hiçbiri işaretli değilse tümü"));
    auto* unitsColumn = new QVBoxLayout;
    unitsColumn->addWidget(new QLabel(QStringLiteral("Birimler (boş: tümü)"), raiseBox));
    unitsColumn->addWidget(m_units);
    auto* positionsColumn = new QVBoxLayout;
    positionsColumn->addWidget(new QLabel(QStringLiteral("Pozisyonlar (boş: tümü)"), raiseBox));
    positionsColumn->addWidget(m_positions);
    QPushButton* computeButton = keyButton(QStringLiteral("Hesapla"), raiseBox);
    m_applyButton = keyButton(QStringLiteral("Uygula"), raiseBox);
    // Stays off until compute() succeeds with at least one worker.
    m_applyButton->setEnabled(false);
    auto* raiseButtons = new QVBoxLayout;
    raiseButtons->addWidget(computeButton);
    raiseButtons->addWidget(m_applyButton);
    raiseButtons->addStretch();
    auto* raiseTop = new QHBoxLayout;
    raiseTop->addLayout(fields);
    raiseTop->addLayout(unitsColumn, 1);
    raiseTop->addLayout(positionsColumn, 1);
    raiseTop->addLayout(raiseButtons);

    m_workers = new ListModel<services::SimulatedWorker>(
        { { QStringLiteral("Birim"), [](const services::SimulatedWorker& w) { return w.birim; } },
            { QStringLiteral("Kodu"), [](const services::SimulatedWorker& w) { return w.pkod; } },
            { QStringLiteral("Adı Soyadı"), [](const services::SimulatedWorker& w) { return w.adsoy; } },
            { QStringLiteral("Eski Yevmiye"), [](const services::SimulatedWorker& w) { return moneyText(w.oldWage); }, kRight },
            { QStringLiteral("Yeni Yevmiye"), [](const services::SimulatedWorker& w) { return moneyText(w.newWage); }, kRight },
            { QStringLiteral("Eski Brüt"), [](const services::SimulatedWorker& w) { return moneyText(w.before.geltop); }, kRight },
            { QStringLiteral("Yeni Brüt"), [](const services::SimulatedWorker& w) { return moneyText(w.after.geltop); }, kRight },
            { QStringLiteral("Eski Net"), [](const services::SimulatedWorker& w) { return moneyText(w.before.net); }, kRight },
            { QStringLiteral("Yeni Net"), [](const services::SimulatedWorker& w) { return moneyText(w.after.net); }, kRight },
            { QStringLiteral("Eski Maliyet"), [](const services::SimulatedWorker& w) { return moneyText(w.before.maliyet); }, kRight },
            { QStringLiteral("Yeni Maliyet"), [](const services::SimulatedWorker& w) { return moneyText(w.after.maliyet); }, kRight },
            { QStringLiteral("Aylık Fark"), [](const services::SimulatedWorker& w) { return moneyText(w.after.maliyet - w.before.maliyet); },
                kRight } },
        this);
    m_unitSums = new ListModel<services::SimulatedUnit>(
        { { QStringLiteral("Birim"), [](const services::SimulatedUnit& u) { return u.birim; } },
            { QStringLiteral("İşçi"), [](const services::SimulatedUnit& u) { return u.workers; }, kRight },
            { QStringLiteral("Eski Brüt"), [](const services::SimulatedUnit& u) { return moneyText(u.before.geltop); }, kRight },
            { QStringLiteral("Yeni Brüt"), [](const services::SimulatedUnit& u) { return moneyText(u.after.geltop); }, kRight },
            { QStringLiteral("Eski Net"), [](const services::SimulatedUnit& u) { return moneyText(u.before.net); }, kRight },
            { QStringLiteral("Yeni Net"), [](const services::SimulatedUnit& u) { return moneyText(u.after.net); }, kRight },
            { QStringLiteral("Eski Maliyet"), [](const services::SimulatedUnit& u) { return moneyText(u.before.maliyet); }, kRight },
            { QStringLiteral("Yeni Maliyet"), [](const services::SimulatedUnit& u) { return moneyText(u.after.maliyet); }, kRight },
            { QStringLiteral("Aylık Fark"), [](const services::SimulatedUnit& u) { return moneyText(u.monthly()); }, kRight },
            { QStringLiteral("Yıllık Fark"), [](const services::SimulatedUnit& u) { return moneyText(u.yearly()); }, kRight } },
        this);
    m_workerTable = table(m_workers, raiseBox);
    m_unitTable = table(m_unitSums, raiseBox);
    auto* results = new QTabWidget(raiseBox);
    results->addTab(m_unitTable, QStringLiteral("Birimler"));
    results->addTab(m_workerTable, QStringLiteral("İşçiler"));
    m_chart = new QChartView(raiseBox);
    m_chart->setRenderHint(QPainter::Antialiasing);
    results->addTab(m_chart, QStringLiteral("Birim Maliyeti"));
    m_totals = new QLabel(raiseBox);
    m_totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* raiseLayout = new QVBoxLayout(raiseBox);
    raiseLayout->addLayout(raiseTop);
    raiseLayout->addWidget(results, 1);
    raiseLayout->addWidget(m_totals);

    QPushButton* exitButton = keyButton(QStringLiteral("Çıkış"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listTop);
    layout->addWidget(m_listTable, 2);
    layout->addWidget(raiseBox, 4);
    layout->addLayout(bottom);

    // The units are filled, with 0 selected, before the unit box's signal is connected, so this
    // first fill does not reload. reload() is then called once explicitly. fillChoices reads the
    // pick lists through the bar after this fill.
    m_bar->fillUnits(0);
    fillChoices();
    reload();
    connect(m_bar->unitBox(), &QComboBox::currentIndexChanged, this, [this] { reload(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(computeButton, &QPushButton::clicked, this, [this] { compute(); });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { apply(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // A changed raise makes the shown results stale: "Uygula" writes only what was last shown.
    for (QLineEdit* edit : { m_rate, m_amount, m_floor })
        connect(edit, &QLineEdit::textEdited, this, [this] { m_applyButton->setEnabled(false); });
    for (QListWidget* list : { m_units, m_positions })
        connect(list, &QListWidget::itemChanged, this, [this] { m_applyButton->setEnabled(false); });
    connect(m_bar->monthBox(), &QComboBox::currentIndexChanged, this, [this] { m_applyButton->setEnabled(false); });
}

QComboBox* TFRMYEVLIST::unitBox() const { return m_bar->unitBox(); }
QComboBox* TFRMYEVLIST::monthBox() const { return m_bar->monthBox(); }

void TFRMYEVLIST::fillChoices()
{
    // Both check lists are rebuilt from the bar's pick lists. Each item shows the trimmed name,
    // carries its code under Qt::UserRole for checkedCodes, and starts unchecked.
    const services::PickLists& lists = m_bar->lists();
    for (const auto& [list, codes] : { std::pair { m_units, &lists.units }, std::pair { m_positions, &lists.positions } }) {
        list->clear();
        for (const services::CodeName& c : *codes) {
            auto* item = new QListWidgetItem(c.name.trimmed(), list);
            item->setData(Qt::UserRole, c.code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

void TFRMYEVLIST::reload()
{
    QString error;
    std::vector<services::WageRow> rows = services::wageList(m_workspace, m_bar->unit(), &error);
    // An error is shown, but the rows are still replaced with what came back, which may be none.
    if (!error.isEmpty())
        messages().error(this, error);
    m_list->setRows(std::move(rows));
    m_listTable->resizeColumnsToContents();
}

void TFRMYEVLIST::print()
{
    // The report covers the rows already listed, not a fresh read. Its unit caption is "Tümü" for
    // unit 0 and otherwise the box's text, trimmed.
    auto report = reports::makeWageList(m_list->rows(), m_bar->unit() == 0 ? QStringLiteral("Tümü") : m_bar->unitBox()->currentText().trimmed());
    previewReport(*report, this);
}

bool TFRMYEVLIST::readTerms(services::RaiseTerms& terms)
{
    // readRaiseTerms checks the rate, amount and floor texts. A non-empty problem is shown as a
    // warning and nothing is computed or written.
    if (const QString problem = services::readRaiseTerms(m_rate->text(), m_amount->text(), m_floor->text(), terms); !problem.isEmpty()) {
        messages().warning(this, problem);
        return false;
    }
    // The checked units and positions are added only after the texts have been read without a
    // problem.
    terms.units = checkedCodes(m_units);
    terms.positions = checkedCodes(m_positions);
    return true;
}

bool TFRMYEVLIST::compute()
{
    services::RaiseTerms terms;
    if (!readTerms(terms))
        return false;
    // The year comes from the workspace and the month from the bar's month box.
    services::Selection month;
    month.year = m_workspace.year();
    month.month = m_bar->month();
    m_simulation = services::simulateRaise(m_workspace, month, terms);
    // Set before the outcome is shown: only an ok simulation with at least one worker can be
    // applied.
    m_applyButton->setEnabled(m_simulation.ok() && !m_simulation.workers.empty());
    // On failure the tables and totals are emptied, and fillChart draws a chart with only a title
    // because ok() is false. A refusal is shown as a warning, any other failure as an error.
    if (!m_simulation.ok()) {
        m_workers->setRows({});
        m_unitSums->setRows({});
        m_totals->clear();
        fillChart();
        if (m_simulation.refused)
            messages().warning(this, m_simulation.error);
        else
            messages().error(this, m_simulation.error);
        return false;
    }
    m_workers->setRows(m_simulation.workers);
    m_unitSums->setRows(m_simulation.units);
    fillChart();
    m_workerTable->resizeColumnsToContents();
    m_unitTable->resizeColumnsToContents();
    // The placeholders are filled in three steps: the month name and year take %1 and %2, the
    // worker count takes %3, and the eight money texts fill %4 to %11 in order.
    m_totals->setText(QStringLiteral("%1 %2 — %3 işçi    Brüt: %4 → %5    Net: %6 → %7    Maliyet: %8 → %9    "
                                     "Aylık Fark: %10    Yıllık Fark: %11")
                          .arg(services::monthName(month.month), month.year)
                          .arg(m_simulation.workers.size())
                          .arg(moneyText(m_simulation.before.geltop), moneyText(m_simulation.after.geltop), moneyText(m_simulation.before.net),
                              moneyText(m_simulation.after.net), moneyText(m_simulation.before.maliyet), moneyText(m_simulation.after.maliyet),
                              moneyText(m_simulation.monthly()), moneyText(m_simulation.yearly())));
    return true;
}

void TFRMYEVLIST::fillChart()
{
    // A new chart is built on each call and handed to showChart. When there is nothing to show, it
    // has a title and no series.
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Birimlere göre aylık işveren maliyeti"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (m_simulation.ok() && !m_simulation.units.empty()) {
        auto* before = new QBarSet(QStringLiteral("Eski Maliyet"));
        auto* after = new QBarSet(QStringLiteral("Yeni Maliyet"));
        QStringList units;
        // top holds the largest value of either bar, so addLiraAxes can size the value axis. For
        // example, costs of 100 then 110 in one unit and 200 then 220 in another give top = 220.
        double top = 0;
        for (const services::SimulatedUnit& u : m_simulation.units) {
            units << u.birim.trimmed();
            *before << chartLira(u.before.maliyet);
            *after << chartLira(u.after.maliyet);
            top = std::max({ top, chartLira(u.before.maliyet), chartLira(u.after.maliyet) });
        }
        auto* bars = new QBarSeries;
        bars->append(before);
        bars->append(after);
        chart->addSeries(bars);
        addLiraAxes(chart, units, top, { bars });
    }
    showChart(m_chart, chart);
}

bool TFRMYEVLIST::apply()
{
    services::RaiseTerms terms;
    // The terms are read again from the fields and passed to applyRaise together with the kept
    // simulation.
    if (!readTerms(terms))
        return false;
    // The count in the question is the shown simulation's worker count; answering No writes
    // nothing.
    if (!messages().ask(this, QStringLiteral("%1 işçinin yevmiyesi değişecek. Yeni yevmiyeler yazılsın mı?").arg(m_simulation.workers.size())))
        return false;
    services::Selection month;
    month.year = m_workspace.year();
    month.month = m_bar->month();
    const services::RaiseApplied r = services::applyRaise(m_workspace, m_workspace.session(), month, terms, &m_simulation);
    if (!r.error.isEmpty()) {
        if (r.refused)
            messages().warning(this, r.error);
        else
            messages().error(this, r.error);
        // After any failure the button stays off until a new compute.
        m_applyButton->setEnabled(false);
        return false;
    }
    messages().info(this, QStringLiteral("%1 işçinin yevmiyesi değiştirildi.").arg(r.changed));
    m_applyButton->setEnabled(false);
    // Reloads so the upper list shows the written wages; the simulation tables are left as they
    // were.
    reload();
    return true;
}

} // namespace ui
