/*
 * Shows one worker's overview on a scrolling page: identity, unit rows, recent payrolls with a
 * chart, leave, open garnishments, service debts and children. pickWorker gets a worker, and
 * showWorker loads the overview into m_overview, then either fills the page through fill or
 * empties it through clear and shows the problem text. The buttons in m_workerButtons are enabled
 * only by fill. The open methods each open an editing screen and then reload the same worker
 * through showWorker. m_bkod keeps the unit chosen when picking, and print builds its report from
 * m_overview.
 */
#include "ui/personnel/worker_overview_screen.h"

#include "reports/personnel/worker_detail_print.h"
#include "services/shell/code_lists.h"
#include "ui/personnel/children_screen.h"
#include "ui/personnel/garnishment_screen.h"
#include "ui/personnel/leave_screen.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/personnel/service_debt_screen.h"
#include "ui/personnel/worker_screen.h"
#include "ui/toolkit/charts.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/report_preview.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

namespace ui {

namespace {

    // An invalid date becomes empty text, so a missing date shows as a blank cell.
    QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

    QTableWidget* table(const QStringList& captions, QWidget* parent)
    {
        // The table gets one column per caption; editing is off and whole rows are selected.
        auto* t = new QTableWidget(0, static_cast<int>(captions.size()), parent);
        t->setHorizontalHeaderLabels(captions);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        t->horizontalHeader()->setStretchLastSection(true);
        return t;
    }

    // A row of texts; the columns in `right` are amounts.
    void addRow(QTableWidget* t, const QStringList& texts, std::initializer_list<int> right = {})
    {
        // Rows are appended at the end; `right` holds column indices, for example { 4, 5 }
        // right-aligns the wage and seniority cells.
        const int row = t->rowCount();
        t->insertRow(row);
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (std::find(right.begin(), right.end(), c) != right.end())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(row, c, item);
        }
    }

    // Fits the table's height to its rows, so that the page scrolls rather than every table.
    void fitHeight(QTableWidget* t)
    {
        t->resizeColumnsToContents();
        // The height is the header plus two frame widths plus every row, and setting it as both
        // minimum and maximum fixes it there; a table with no rows keeps only the header.
        int h = t->horizontalHeader()->height() + 2 * t->frameWidth();
        for (int r = 0; r < t->rowCount(); ++r)
            h += t->rowHeight(r);
        t->setMinimumHeight(h);
        t->setMaximumHeight(h);
    }

    QLabel* caption(const QString& text, QWidget* parent)
    {
        auto* l = new QLabel(QStringLiteral("<b>%1</b>").arg(text), parent);
        return l;
    }

} // namespace

TFRMPERDETAY::TFRMPERDETAY(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setObjectName(QStringLiteral("TFRMPERDETAY"));
    setWindowTitle(QStringLiteral("PERSONEL DETAY"));
    resize(1000, 760);
    // The picker runs the worker search with the current m_bkod, read when it is called, and
    // returns the record number and unit; a record number of 0 means nothing was picked.
    m_picker = [this](QWidget* p) { return TFRMPERARA::pickWorker(m_workspace, 1, m_bkod, p); };

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* pick = new QPushButton(QStringLiteral("Personel Seç"), this);
    connect(pick, &QPushButton::clicked, this, &TFRMPERDETAY::pickWorker);
    top->addWidget(pick);
    m_name = new QLabel(this);
    m_name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    top->addWidget(m_name, 1);
    outer->addLayout(top);
    m_problem = new QLabel(this);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_problem->setWordWrap(true);
    // Stays hidden until showWorker fails; fill and clear hide it again.
    m_problem->hide();
    outer->addWidget(m_problem);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* body = new QVBoxLayout(page);
    body->addWidget(caption(QStringLiteral("KİMLİK"), page));
    m_identity = new QLabel(page);
    m_identity->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(m_identity);
    body->addWidget(caption(QStringLiteral("BİRİM KAYITLARI"), page));
    m_units = table({ QStringLiteral("BKOD"), QStringLiteral("Birim"), QStringLiteral("Personel Kodu"), QStringLiteral("Pozisyon"),
                        QStringLiteral("Yevmiye"), QStringLiteral("Kıdem"), QStringLiteral("Durum") },
        page);
    body->addWidget(m_units);
    body->addWidget(caption(QStringLiteral("BORDROLAR (SON %1 AY)").arg(services::kOverviewMonths), page));
    m_months = table({ QStringLiteral("Yıl"), QStringLiteral("Ay"), QStringLiteral("Tür"), QStringLiteral("Brüt (GELTOP)"),
                         QStringLiteral("Kesinti (KESTOP)"), QStringLiteral("Net"), QStringLiteral("İşveren Maliyeti") },
        page);
    body->addWidget(m_months);
    m_chart = new QChartView(page);
    m_chart->setObjectName(QStringLiteral("monthsChart"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(280);
    body->addWidget(m_chart);
    body->addWidget(caption(QStringLiteral("İZİN"), page));
    m_leave = new QLabel(page);
    body->addWidget(m_leave);
    // Garnishments and service debts share these captions because fill fills both tables through
    // the same lambda.
    const QStringList itemCaptions { QStringLiteral("No"), QStringLiteral("Başlama"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
        QStringLiteral("Aylık Kesinti") };
    body->addWidget(caption(QStringLiteral("AÇIK İCRALAR"), page));
    m_garnishments = table(itemCaptions, page);
    body->addWidget(m_garnishments);
    m_garnishmentTotals = new QLabel(page);
    body->addWidget(m_garnishmentTotals);
    body->addWidget(caption(QStringLiteral("HİZMET BORÇLARI"), page));
    m_serviceDebts = table(itemCaptions, page);
    body->addWidget(m_serviceDebts);
    m_serviceDebtTotals = new QLabel(page);
    body->addWidget(m_serviceDebtTotals);
    body->addWidget(caption(QStringLiteral("ÇOCUKLAR"), page));
    m_children = table({ QStringLiteral("Adı Soyadı"), QStringLiteral("Doğum Tarihi"), QStringLiteral("Yaş"), QStringLiteral("Cinsiyet") }, page);
    body->addWidget(m_children);
    body->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    // Each button calls a member function, and every one is kept in m_workerButtons so that clear
    // and fill can disable or enable them together; the exit button is not in the list and stays
    // enabled.
    const std::pair<QString, void (TFRMPERDETAY::*)()> opens[] = {
        { QStringLiteral("Maaş Bilgileri"), &TFRMPERDETAY::openPayrollInfo },
        { QStringLiteral("İcra Bilgileri"), &TFRMPERDETAY::openGarnishments },
        { QStringLiteral("Hizmet Borçları"), &TFRMPERDETAY::openServiceDebts },
        { QStringLiteral("Çocuk Bilgileri"), &TFRMPERDETAY::openChildren },
        { QStringLiteral("İzin Bilgileri"), &TFRMPERDETAY::openLeave },
        { QStringLiteral("Yazdır"), &TFRMPERDETAY::print },
    };
    for (const auto& [text, slot] : opens) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        m_workerButtons.push_back(b);
    }
    buttons->addStretch(1);
    auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
    connect(exit, &QPushButton::clicked, this, [this] { leave(QDialog::Rejected); });
    buttons->addWidget(exit);
    outer->addLayout(buttons);
    // The page starts empty, with the worker buttons disabled.
    clear();
}

TFRMPERDETAY::~TFRMPERDETAY() = default;

void TFRMPERDETAY::activate()
{
    // The page is reset only when no worker is shown; a shown worker stays on the page.
    if (worker() == 0)
        clear();
}

void TFRMPERDETAY::pickWorker()
{
    const auto [pkayno, bkod] = m_picker(this);
    if (pkayno != 0)
        showWorker(pkayno, bkod);
}

bool TFRMPERDETAY::showWorker(int pkayno, int bkod)
{
    // The unit is kept even when loading fails, so the next pick starts from it.
    m_bkod = bkod;
    m_overview = services::workerOverview(m_workspace, pkayno, services::kOverviewMonths, m_workspace.year().toInt(), QDate::currentDate());
    // A load error takes precedence over not-found; when neither applies the problem text stays
    // empty and the page is filled.
    const QString problem = !m_overview.error.isEmpty() ? m_overview.error : !m_overview.found ? services::workerNotFound(pkayno) : QString();
    if (!problem.isEmpty()) {
        // The overview is reset before clear, so fillChart draws no series and the page does not
        // show the failed worker's data.
        m_overview = {};
        clear();
        m_problem->setText(problem);
        m_problem->show();
        return false;
    }
    fill();
    return true;
}

void TFRMPERDETAY::clear()
{
    m_problem->hide();
    m_name->setText(QStringLiteral("Personel seçilmedi"));
    m_identity->clear();
    m_leave->clear();
    m_garnishmentTotals->clear();
    m_serviceDebtTotals->clear();
    // Each table loses its rows, and fitHeight then shrinks it to its header.
    for (QTableWidget* t : { m_units, m_months, m_garnishments, m_serviceDebts, m_children }) {
        t->setRowCount(0);
        fitHeight(t);
    }
    fillChart();
    for (QPushButton* b : m_workerButtons)
        b->setEnabled(false);
}

void TFRMPERDETAY::fill()
{
    const services::WorkerOverview& o = m_overview;
    const services::WorkerIdentity& id = o.identity;
    m_problem->hide();
    m_name->setText(QStringLiteral("%1 - %2").arg(id.pkayno).arg(o.name()));
    m_identity->setText(QStringLiteral("T.C. Kimlik No: %1    Baba Adı: %2    Doğum: %3 %4\nSigorta Sicil No: %5    İşe Giriş: %6    İşten Çıkış: %7")
                            .arg(id.tckno, id.baba, id.dyer, dateText(id.dtar), id.ssn, dateText(id.igtar), dateText(id.ictar)));
    // Each table is emptied before filling, because every open method calls showWorker again and
    // so refills the page.
    m_units->setRowCount(0);
    for (const services::WorkerUnitRow& u : o.units)
        addRow(m_units,
            { QString::number(u.bkod), u.birim, u.pkod, u.pozisyon, moneyText(u.yevmiye), QString::number(u.kidem),
                u.mdur == QLatin1String("E") ? QStringLiteral("Aktif") : QStringLiteral("Pasif") },
            { 4, 5 });
    m_months->setRowCount(0);
    for (const services::OverviewMonth& m : o.months)
        addRow(m_months,
            { m.year, QString::number(m.month), services::payrollKindName(m.kind), moneyText(m.geltop), moneyText(m.kestop), moneyText(m.net),
                moneyText(m.employerCost) },
            { 3, 4, 5, 6 });
    // The totals row is added only when there are months, with the same four amount columns
    // aligned right.
    if (!o.months.empty()) {
        const services::OverviewMonth t = o.totals();
        addRow(m_months, { QString(), QString(), QStringLiteral("TOPLAM"), moneyText(t.geltop), moneyText(t.kestop), moneyText(t.net), moneyText(t.employerCost) },
            { 3, 4, 5, 6 });
    }
    m_leave->setText(QStringLiteral("%1 yılı: devreden %2, yıl izni %3, kullanılan %4, kalan %5 gün")
                         .arg(o.leaveYear)
                         .arg(services::daysText(o.leave.carried), services::daysText(o.leave.entitled), services::daysText(o.leave.used),
                             services::daysText(o.leave.remaining())));
    // Fills one item table and its totals line; the remaining amount comes from the totals object,
    // not from the listed rows.
    const auto items = [](QTableWidget* t, QLabel* totals, const std::vector<services::OverviewItem>& list, const services::InstalmentTotals& sum) {
        t->setRowCount(0);
        for (const services::OverviewItem& i : list)
            addRow(t, { QString::number(i.harno), dateText(i.bastar), i.acik.trimmed(), moneyText(i.tutar), moneyText(i.kestut) }, { 3, 4 });
        totals->setText(QStringLiteral("Toplam: %1    Ödenen: %2    Kalan: %3").arg(moneyText(sum.total), moneyText(sum.paid), moneyText(sum.remaining())));
    };
    items(m_garnishments, m_garnishmentTotals, o.garnishments, o.garnishmentTotals);
    items(m_serviceDebts, m_serviceDebtTotals, o.serviceDebts, o.serviceDebtTotals);
    m_children->setRowCount(0);
    for (const services::OverviewChild& c : o.children)
        addRow(m_children,
            { c.name, dateText(c.birth), QString::number(c.age),
                c.gender == QLatin1String("K") ? QStringLiteral("Kız") : c.gender == QLatin1String("E") ? QStringLiteral("Erkek") : QString() },
            { 2 });
    for (QTableWidget* t : { m_units, m_months, m_garnishments, m_serviceDebts, m_children })
        fitHeight(t);
    fillChart();
    for (QPushButton* b : m_workerButtons)
        b->setEnabled(true);
}

void TFRMPERDETAY::fillChart()
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Aylara göre bordrolar"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // One stacked bar a month, a part per payroll kind, and the month's net as a line over them.
    QStringList months;
    // index maps each (year, month) pair to a bar position in the order first seen; emplace
    // succeeds only for a new pair, so several payroll kinds in one month share one bar. Month 3
    // of a year whose text ends in 24 is labelled 03/24.
    std::map<std::pair<QString, int>, int> index;
    for (const services::OverviewMonth& m : m_overview.months)
        if (index.emplace(std::pair { m.year, m.month }, static_cast<int>(months.size())).second)
            months << QStringLiteral("%1/%2").arg(m.month, 2, 10, QLatin1Char('0')).arg(m.year.right(2));
    if (!months.isEmpty()) {
        auto* bars = new QStackedBarSeries;
        std::vector<double> net(static_cast<size_t>(months.size()), 0.0);
        double top = 0;
        // stacked sums each bar's parts so that the axis can reach the tallest bar.
        std::vector<double> stacked(net.size(), 0.0);
        namespace kinds = services::payroll_kind;
        // The kinds are stacked in this fixed order; a month whose kind is not listed adds to the
        // net line but to no bar.
        for (const QString& kind : { kinds::Salary, kinds::Difference, kinds::Bonus, kinds::Overtime, kinds::Education }) {
            std::vector<double> values(net.size(), 0.0);
            bool any = false;
            for (const services::OverviewMonth& m : m_overview.months) {
                const size_t at = static_cast<size_t>(index[{ m.year, m.month }]);
                if (m.kind == kind) {
                    // Several rows of the same kind and month add up in one part of the bar.
                    values[at] += chartLira(m.geltop);
                    any = true;
                }
            }
            // A kind with no months gets no bar set, so it is also left out of the legend.
            if (!any)
                continue;
            auto* set = new QBarSet(services::payrollKindName(kind));
            for (size_t i = 0; i < values.size(); ++i) {
                *set << values[i];
                stacked[i] += values[i];
            }
            bars->append(set);
        }
        // The net line sums every row of a month, whatever its kind.
        for (const services::OverviewMonth& m : m_overview.months)
            net[static_cast<size_t>(index[{ m.year, m.month }])] += chartLira(m.net);
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Net"));
        for (size_t i = 0; i < net.size(); ++i) {
            line->append(static_cast<double>(i), net[i]);
            // top starts at 0 and takes the largest stacked height or net value, so negative
            // values never lower the axis limit given to addLiraAxes.
            top = std::max({ top, stacked[i], net[i] });
        }
        chart->addSeries(bars);
        chart->addSeries(line);
        addLiraAxes(chart, months, top, { bars, line });
    }
    // The chart is shown even with no months, as a titled chart without series.
    showChart(m_chart, chart);
}

std::unique_ptr<reports::Report> TFRMPERDETAY::report() const
{
    // With no worker found there is no report, and print does nothing.
    if (!m_overview.found)
        return nullptr;
    return reports::makeWorkerDetailReport(m_overview, m_workspace.session().kurum, QDate::currentDate());
}

void TFRMPERDETAY::print()
{
    if (std::unique_ptr<reports::Report> r = report())
        previewReport(*r, this);
}

int TFRMPERDETAY::unitOfWorker() const
{
    // The unit chosen when picking wins; otherwise the first unit row is used, and 0 when the
    // worker has no units.
    if (m_bkod != 0)
        return m_bkod;
    return m_overview.units.empty() ? 0 : m_overview.units.front().bkod;
}

void TFRMPERDETAY::openPayrollInfo()
{
    if (worker() == 0)
        return;
    // The payroll screen opens as its own window, deletes itself on close, and is not modal, so
    // the overview is not reloaded after it.
    auto* screen = new TFRMPER(m_workspace, nullptr);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->presetUnit(unitOfWorker());
    screen->activate();
    screen->moveTo(worker());
    screen->show();
    screen->raise();
}

void TFRMPERDETAY::openGarnishments()
{
    if (worker() == 0)
        return;
    // After the modal screen returns, the worker is loaded again so that the tables show the
    // changes; if that load fails, the page is cleared and the problem is shown.
    TFRMICRA::openGarnishment(m_workspace, worker(), unitOfWorker(), this);
    showWorker(worker(), m_bkod);
}

void TFRMPERDETAY::openServiceDebts()
{
    if (worker() == 0)
        return;
    // Opens the service debt screen and then reloads the worker so that the debt table and its
    // totals show the changes.
    TFRMHIZBOR::openServiceDebt(m_workspace, worker(), this);
    showWorker(worker(), m_bkod);
}

void TFRMPERDETAY::openChildren()
{
    if (worker() == 0)
        return;
    // Opens the children screen and then reloads the worker so that the children table shows the
    // changes.
    TFRMCOC::openChildren(m_workspace, worker(), unitOfWorker(), this);
    showWorker(worker(), m_bkod);
}

void TFRMPERDETAY::openLeave()
{
    if (worker() == 0)
        return;
    // Opens the leave screen and then reloads the worker so that the leave line shows the changes.
    TFRMIZIN::openLeave(m_workspace, unitOfWorker(), worker(), this);
    showWorker(worker(), m_bkod);
}

} // namespace ui
