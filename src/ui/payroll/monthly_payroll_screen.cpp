/*
 * Runs the monthly payroll dialog. A period bar chooses unit, sort order and month, and a staff
 * filter appears only for the all-units choice. SORGULA loads the payroll inputs for that
 * selection and computes one line per worker, collecting the workers the range check refuses. It
 * then reads the stored month and refreshes the name list, the salary grid, its separate totals
 * row and the stored/changed state, keeping the same worker current where possible. The name list
 * and the grid share one current row, which feeds the parameter panel; saving an edit recomputes
 * only that worker. The payroll forms store the month through YAZHAZIRLA before printing, and the
 * related screens re-query on return.
 */
#include "ui/toolkit/progress_window.h"
#include "ui/payroll/monthly_payroll_screen.h"

#include "ui/personnel/garnishment_screen.h"
#include "ui/files/bank_list_screen.h"
#include "ui/accounting/voucher_screen.h"
#include "ui/personnel/service_debt_screen.h"
#include "ui/printouts/tax_base_screen.h"
#include "ui/special/special_entry_screens.h"

#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"
#include "services/shell/rights.h"
#include "services/payroll/single_worker.h"
#include "services/payroll/worker_parameters.h"
#include "services/personnel/worker_info.h"
#include "ui/payroll/worker_breakdown.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/payroll/payroll_printing.h"
#include "ui/shell/small_dialogs.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/period_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    // The period label opens the period dialog on a double-click.
    class PeriodLabel : public QLabel {
    public:
        // Left empty, a double-click does nothing.
        std::function<void()> onDoubleClick;
        using QLabel::QLabel;

    protected:
        void mouseDoubleClickEvent(QMouseEvent*) override
        {
            if (onDoubleClick)
                onDoubleClick();
        }
    };

    QString maritalText(const QString& code)
    {
        // Known codes become words; any other code is shown as it is, so "X" stays "X".
        return code == QLatin1String("E") ? QStringLiteral("Evli")
            : code == QLatin1String("B")  ? QStringLiteral("Bekar")
            : code == QLatin1String("D")  ? QStringLiteral("Dul")
                                          : code;
    }

    // Rates are shown with four decimal places.
    QString fraction(engine::Rate r) { return fractionText(r, 4); }

    // Buttons whose screens arrive with later work stay visible but disabled.
    const char* const kButtons[] = { "Bordro", "Matrahlar", "İcra Bilgileri", "Mesai Puantaj", "Hizmet Borçlanması",
        "Bordro Yazdır", "Fiş Yazdır", "Ödeme Emri", "Dosya Oluştur", "Maaş İcmali", "Kesinti İcmali" };

} // namespace

TFRMMBOR::TFRMMBOR(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    // The layout must exist before buildTop, which casts layout() to a QVBoxLayout; adding the
    // pages before buildButtons places the button row under them.
    setWindowTitle(QStringLiteral("MAAŞ BORDROSU"));
    auto* layout = new QVBoxLayout(this);
    buildTop();
    buildPages();
    layout->addWidget(m_pages, 1);
    buildButtons();
    // Inside a 1366x768 screen with the window frame and the taskbar.
    resize(1180, 680);
}

TFRMMBOR::~TFRMMBOR() = default;

// The three choice boxes belong to the period bar; these accessors only pass them through.
QComboBox* TFRMMBOR::unitBox() const { return m_bar->unitBox(); }
QComboBox* TFRMMBOR::sortBox() const { return m_bar->orderBox(); }
QComboBox* TFRMMBOR::monthBox() const { return m_bar->monthBox(); }

void TFRMMBOR::buildTop()
{
    auto* top = new QGridLayout;
    // Depends on the constructor having installed a QVBoxLayout beforehand.
    static_cast<QVBoxLayout*>(layout())->addLayout(top);
    // The unit list is read on the first showing (activate), with the other code lists.
    m_bar = new PeriodBar(m_workspace, { services::kAllUnits, false, false }, this);
    m_bar->unitBox()->setMinimumWidth(280);
    m_bar->addOrders(PeriodBar::registryNameCode(), 0);
    m_filter = new QComboBox(this);
    m_filter->addItems(services::staffFilterCaptions());
    m_filterLabel = new QLabel(QStringLiteral("Personel"), this);
    auto* period = new PeriodLabel(this);
    // The period dialog is created on the first double-click and reused afterwards; the label
    // takes whatever text the dialog's edit returns.
    period->onDoubleClick = [this] {
        if (!m_periodDialog)
            m_periodDialog = new TFRMMDON(this);
        m_period->setText(m_periodDialog->edit(m_period->text()));
    };
    m_period = period;
    m_bar->addMonths(1);
    m_period->setStyleSheet(QStringLiteral("font-weight: bold; color: #8a1c1c;"));
    m_rates = new QLabel(this);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("monthState"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    auto* brut = keyButton(QStringLiteral("Brüt Net Hesapla"), this);
    auto* close = keyButton(QStringLiteral("Çıkış"), this);
    connect(brut, &QPushButton::clicked, this, &TFRMMBOR::brutNet);
    connect(close, &QPushButton::clicked, this, &TFRMMBOR::exitScreen);
    // Only these two top buttons are registered, so button() and applyRights can reach them by
    // caption.
    m_buttons[QStringLiteral("Brüt Net Hesapla")] = brut;
    m_buttons[QStringLiteral("Çıkış")] = close;
    top->addWidget(new QLabel(QStringLiteral("Birim"), this), 0, 0);
    top->addWidget(m_bar->unitBox(), 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Sıralama"), this), 0, 2);
    top->addWidget(m_bar->orderBox(), 0, 3);
    top->addWidget(m_filterLabel, 0, 4);
    top->addWidget(m_filter, 0, 5);
    top->addWidget(m_bar->monthBox(), 0, 6);
    auto* periodColumn = new QVBoxLayout;
    periodColumn->setSpacing(0);
    periodColumn->addWidget(m_period);
    periodColumn->addWidget(m_state);
    top->addLayout(periodColumn, 0, 7);
    top->addWidget(brut, 0, 8);
    top->addWidget(close, 0, 9);
    top->addWidget(m_rates, 1, 0, 1, 10);
    top->addWidget(m_status, 2, 0, 1, 10);
    // activated is emitted only for a user's choice, not for programmatic changes, so fillUnits
    // and chooseMonth run no extra queries.
    connect(m_bar->unitBox(), &QComboBox::activated, this, &TFRMMBOR::unitChanged);
    connect(m_bar->orderBox(), &QComboBox::activated, this, &TFRMMBOR::SORGULA);
    connect(m_bar->monthBox(), &QComboBox::activated, this, &TFRMMBOR::monthChosen);
    connect(m_filter, &QComboBox::activated, this, &TFRMMBOR::SORGULA);
}

void TFRMMBOR::buildPages()
{
    m_pages = new QTabWidget(this);
    auto* info = new QWidget;
    auto* infoLayout = new QHBoxLayout(info);
    auto* left = new QVBoxLayout;
    // Namesakes of one unit are told apart by their code.
    m_names = new ListModel<Row>({ { QStringLiteral("Adı Soyadı"),
                                     [](const Row& r) { return QStringLiteral("%1 - %2").arg(r.worker->pk).arg(r.worker->adsoy); } } },
        this);
    m_nameList = readOnlyList(info);
    m_nameList->setModel(m_names);
    m_nameList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listMenu = new QMenu(this);
    m_listMenu->addAction(QStringLiteral("Detay Yazdır"), this, [this] { print(Printout::Detailed); });
    m_listMenu->addAction(QStringLiteral("Toplu Yazdır"), this, [this] { print(Printout::Collective); });
    // Always the salary list (mode 1), whatever mode the bank screen was opened in last.
    m_listMenu->addAction(QStringLiteral("Banka Maaş Dosyası"), this, [this] { TFRMBNLIST::open(m_workspace, 1, this); });
    connect(m_nameList, &QListView::customContextMenuRequested, this,
        [this](const QPoint& p) { m_listMenu->exec(m_nameList->viewport()->mapToGlobal(p)); });
    m_edit = keyButton(QStringLiteral("Düzenle"), info);
    connect(m_edit, &QPushButton::clicked, this, &TFRMMBOR::toggleEdit);
    m_cancel = keyButton(QStringLiteral("Vazgeç"), info);
    m_cancel->setEnabled(false);
    // Registered by caption so it can be found by name; m_edit is held only by its member.
    m_buttons[QStringLiteral("Vazgeç")] = m_cancel;
    connect(m_cancel, &QPushButton::clicked, this, &TFRMMBOR::cancelEdit);
    left->addWidget(m_nameList, 1);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_edit);
    editRow->addWidget(m_cancel);
    left->addLayout(editRow);
    infoLayout->addLayout(left, 1);
    m_parameters = new WorkerParametersPanel(info);
    infoLayout->addWidget(m_parameters, 3);
    m_pages->addTab(info, QStringLiteral("Bordro Bilgileri"));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Both models hold Rows of pointers into m_inputs' workers and m_lines; showRows rebuilds them
    // whenever either of those is replaced.
    m_grid = new ListModel<Row>(
        {
            { QStringLiteral("P.Kodu"), [](const Row& r) { return r.worker->pk; } },
            { QStringLiteral("T.C.Kimlik No"), [](const Row& r) { return r.worker->tckno; } },
            { QStringLiteral("Adı ve Soyadı"), [](const Row& r) { return r.worker->adsoy; } },
            { QStringLiteral("M.Hali"), [](const Row& r) { return maritalText(r.worker->mhali); } },
            { QStringLiteral("Gelir Toplamı"), [](const Row& r) { return moneyText(r.line->geltop); }, right },
            { QStringLiteral("Kesinti Toplamı"), [](const Row& r) { return moneyText(r.line->kestop); }, right },
            { QStringLiteral("Net Maaş"), [](const Row& r) { return moneyText(r.line->net); }, right },
            { QStringLiteral("Birimi"), [](const Row& r) { return r.worker->birim; } },
        },
        this);
    auto* salaries = new QWidget;
    auto* salariesLayout = new QVBoxLayout(salaries);
    salariesLayout->setContentsMargins(0, 0, 0, 0);
    salariesLayout->setSpacing(0);
    m_table = readOnlyGrid(salaries);
    m_table->setModel(m_grid);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The name column takes the spare width. The three money columns are made Interactive so
    // fitTotals can set their widths itself.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (int c : { 4, 5, 6 })
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Interactive);
    salariesLayout->addWidget(m_table, 1);

    // The totals stand in a line of their own under the grid, so that scrolling never hides them; its
    // columns follow the grid's.
    const QString none;
    // Mirrors the grid's eight columns one for one, so widths copied by index line up; the
    // captured empty string leaves the non-summed cells blank.
    m_totals = new ListModel<Totals>(
        {
            { QStringLiteral("P.Kodu"), [none](const Totals&) { return none; } },
            { QStringLiteral("T.C.Kimlik No"), [none](const Totals&) { return none; } },
            { QStringLiteral("Adı ve Soyadı"),
                [](const Totals& t) { return QStringLiteral("TOPLAM: %1 işçi").arg(t.count); } },
            { QStringLiteral("M.Hali"), [none](const Totals&) { return none; } },
            { QStringLiteral("Gelir Toplamı"), [](const Totals& t) { return moneyText(t.geltop); }, right },
            { QStringLiteral("Kesinti Toplamı"), [](const Totals& t) { return moneyText(t.kestop); }, right },
            { QStringLiteral("Net Maaş"), [](const Totals& t) { return moneyText(t.net); }, right },
            { QStringLiteral("Birimi"), [none](const Totals&) { return none; } },
        },
        this);
    m_totalsRow = readOnlyGrid(salaries);
    m_totalsRow->setModel(m_totals);
    m_totalsRow->horizontalHeader()->hide();
    m_totalsRow->horizontalHeader()->setStretchLastSection(false);
    m_totalsRow->setAlternatingRowColors(false);
    m_totalsRow->setSelectionMode(QAbstractItemView::NoSelection);
    m_totalsRow->setFocusPolicy(Qt::NoFocus);
    // Both scrollbars are hidden; the horizontal position follows the grid through the connection
    // below.
    m_totalsRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalsRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_totalsRow->font();
    bold.setBold(true);
    m_totalsRow->setFont(bold);
    // Each width change of a grid column, including those made by fitTotals, is copied to the same
    // column of the totals row.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_totalsRow,
        [this](int column, int, int size) { m_totalsRow->setColumnWidth(column, size); });
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_totalsRow->horizontalScrollBar(),
        &QScrollBar::setValue);
    salariesLayout->addWidget(m_totalsRow);
    m_pages->addTab(salaries, QStringLiteral("Maaşlar    "));

    // The list and the grid share the current worker.
    connect(m_nameList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& i) { setCurrentRow(i.row()); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& i) { setCurrentRow(i.row()); });
}

void TFRMMBOR::buildButtons()
{
    m_buttonPanel = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttonPanel);
    row->setContentsMargins(0, 0, 0, 0);
    // Every button starts disabled; the ones that work are enabled below, except "Matrahlar" and
    // "Mesai Puantaj", which only applyRights enables.
    for (const char* caption : kButtons) {
        auto* b = keyButton(QString::fromUtf8(caption), m_buttonPanel);
        b->setEnabled(false);
        m_buttons[QString::fromUtf8(caption)] = b;
        row->addWidget(b);
    }
    layout()->addWidget(m_buttonPanel);
    QPushButton* bordro = m_buttons.at(QStringLiteral("Bordro"));
    bordro->setEnabled(true);
    connect(bordro, &QPushButton::clicked, this, &TFRMMBOR::openSingleWorker);
    // The current worker's service-debt items; the month is read again, as they decide its deduction.
    QPushButton* debts = m_buttons.at(QStringLiteral("Hizmet Borçlanması"));
    debts->setEnabled(true);
    connect(debts, &QPushButton::clicked, this, [this] {
        const services::WorkerEntry* w = currentWorker();
        if (!w)
            return;
        TFRMHIZBOR::openServiceDebt(m_workspace, w->pkayno, this);
        SORGULA();
    });
    // The current worker's garnishment orders; the month is read again, as the orders decide its deduction.
    QPushButton* orders = m_buttons.at(QStringLiteral("İcra Bilgileri"));
    orders->setEnabled(true);
    connect(orders, &QPushButton::clicked, this, [this] {
        const services::WorkerEntry* w = currentWorker();
        if (!w)
            return;
        TFRMICRA::openGarnishment(m_workspace, w->pkayno, w->bkod, this);
        SORGULA();
    });
    // The overtime hours of the current worker's unit and the month on screen, on his line; the month is
    // read again, as the hours are part of it.
    QPushButton* hours = m_buttons.at(QStringLiteral("Mesai Puantaj"));
    connect(hours, &QPushButton::clicked, this, [this] {
        const services::WorkerEntry* w = currentWorker();
        // With no current worker the selected unit is used; when that is 0 (all units) nothing
        // opens.
        const int unit = w ? w->bkod : m_selection.unit;
        if (unit == 0)
            return;
        TFRMFMBIL::openHours(m_workspace, unit, m_selection.month, w ? w->pkayno : 0, this);
        SORGULA();
    });
    // The current worker's tax bases, with the navigator over this screen's list.
    QPushButton* bases = m_buttons.at(QStringLiteral("Matrahlar"));
    connect(bases, &QPushButton::clicked, this, [this] {
        if (!currentWorker())
            return;
        // Keys are gathered in list order, so currentRow() is the starting position within them.
        std::vector<services::WorkerKey> keys;
        for (const services::WorkerEntry& w : m_inputs->workers())
            keys.push_back({ w.pkayno, w.bkod });
        TFRMGVEKTAS::openBases(m_workspace, std::move(keys), currentRow(), this);
    });
    QPushButton* bankFile = m_buttons.at(QStringLiteral("Dosya Oluştur"));
    bankFile->setEnabled(true);
    connect(bankFile, &QPushButton::clicked, this, [this] { TFRMBNLIST::open(m_workspace, 1, this); });
    // The voucher of the stored month: of the unit, or with "Tümü" the combined one of the staff kind.
    QPushButton* voucher = m_buttons.at(QStringLiteral("Ödeme Emri"));
    voucher->setEnabled(true);
    connect(voucher, &QPushButton::clicked, this, [this] {
        // "Tümü" opens mode 5, a single unit mode 1. The filter is forced to All when a unit is
        // chosen, so 'S' can only be passed with "Tümü" and the contract filter.
        const bool all = m_selection.unit == 0;
        TFRMNAKIT1::open(m_workspace, all ? 5 : 1, m_selection.unit, this, m_selection.month,
            m_selection.filter == services::StaffFilter::Contract ? u'S' : u'N');
    });
    QPushButton* printButton = m_buttons.at(QStringLiteral("Bordro Yazdır"));
    printButton->setEnabled(true);
    auto* menu = new QMenu(printButton);
    menu->addAction(QStringLiteral("Detay Yazdır"), this, [this] { print(Printout::Detailed); });
    menu->addAction(QStringLiteral("Toplu Yazdır"), this, [this] { print(Printout::Collective); });
    printButton->setMenu(menu);
    const std::pair<const char*, Printout> direct[] = { { "Fiş Yazdır", Printout::Payslips },
        { "Maaş İcmali", Printout::Summary }, { "Kesinti İcmali", Printout::Summary } };
    for (const auto& [caption, kind] : direct) {
        QPushButton* b = m_buttons.at(QString::fromUtf8(caption));
        b->setEnabled(true);
        // The kind is copied into each lambda so each button keeps its own printout.
        connect(b, &QPushButton::clicked, this, [this, k = kind] { print(k); });
    }
}

// Returns nullptr for an unknown caption, where at() would throw.
QPushButton* TFRMMBOR::button(const QString& caption) const
{
    const auto it = m_buttons.find(caption);
    return it == m_buttons.end() ? nullptr : it->second;
}

void TFRMMBOR::applyRights()
{
    // The write flag of right "11" also gates toggleEdit, the payroll forms in print and brutNet
    // through m_mayWrite.
    m_mayWrite = services::allows(services::lookupRight(m_session, QStringLiteral("11")).k);
    // Both payroll forms store the month before they print.
    m_buttons.at(QStringLiteral("Bordro Yazdır"))->setEnabled(m_mayWrite);
    m_listMenu->setEnabled(m_mayWrite);
    m_buttons.at(QStringLiteral("Brüt Net Hesapla"))->setEnabled(m_mayWrite);
    m_buttons.at(QStringLiteral("İcra Bilgileri"))->setEnabled(m_mayWrite);
    m_buttons.at(QStringLiteral("Hizmet Borçlanması"))->setEnabled(m_mayWrite);
    m_edit->setEnabled(m_mayWrite);
    // The entry right of "Fazla Mesai Bilgileri"; the hours screen applies its operation right itself.
    m_buttons.at(QStringLiteral("Mesai Puantaj"))->setEnabled(services::allows(services::HAKBUL(m_session.rights, QStringLiteral("6")).g));
    // As on the worker screen: the entry flag of "Matralar".
    m_buttons.at(QStringLiteral("Matrahlar"))->setEnabled(services::workerScreenRights(m_session.rights).bases);
}

// Rights are applied on every showing; everything else runs once until exitScreen clears
// m_initialised. The month is taken before the units, and the parameter panel receives the code
// lists before the first SORGULA needs them.
void TFRMMBOR::activate()
{
    // The rights may have changed with another login since the last opening.
    applyRights();
    if (m_initialised)
        return;
    m_pages->setCurrentIndex(0);
    m_parameters->setCurrentIndex(0);
    endEdit();
    m_selection.year = m_session.calyil;
    takeMonth(m_session.ay);
    // A start unit, when one is set, wins over the session's default unit.
    m_selection.unit = m_startUnit.value_or(m_session.ibkod);
    // The code lists are read once here (a failure is shown); the unit list comes from the same read.
    fillUnits();
    m_parameters->setLists(m_bar->lists());
    m_bar->chooseOrder(services::SortOrder::Code);
    SORGULA();
    m_initialised = true;
}

void TFRMMBOR::monthChosen(int index)
{
    // A past month (December after the new year) is rerun under the session month, as every payroll
    // screen and the totals read it.
    const int month = m_bar->monthBox()->itemData(index).toInt();
    m_session.ay = month;
    m_session.ayadi = services::monthName(month);
    m_session.donem = services::halfYear(month);
    setMonth(month);
}

// Only records the month and moves the bar; setMonth also relabels the period and queries.
void TFRMMBOR::takeMonth(int month)
{
    m_selection.month = month;
    m_bar->chooseMonth(month);
}

void TFRMMBOR::setMonth(int month)
{
    takeMonth(month);
    updatePeriodLabel();
    SORGULA();
}

void TFRMMBOR::fillUnits()
{
    m_bar->fillUnits(m_selection.unit);
    applyUnit(m_bar->unitBox()->currentIndex());
    updatePeriodLabel();
}

// Index 0 (all units) or -1 (no item) shows the staff filter; any real unit hides it, and SORGULA
// then ignores it.
void TFRMMBOR::applyUnit(int index)
{
    m_selection.unit = m_bar->unitAt(index);
    m_unitKind = m_bar->unitKindAt(index);
    m_filter->setVisible(index <= 0);
    m_filterLabel->setVisible(index <= 0);
}

void TFRMMBOR::unitChanged()
{
    applyUnit(m_bar->unitBox()->currentIndex());
    // The chosen unit becomes the session's default unit for this run of the program.
    if (m_selection.unit != 0)
        m_session.ibkod = m_selection.unit;
    updatePeriodLabel();
    SORGULA();
}

QString TFRMMBOR::periodText() const { return m_period->text(); }

void TFRMMBOR::updatePeriodLabel()
{
    // The unit kind 'S' selects the contract form of the period text.
    m_period->setText(services::payPeriodText(m_selection.year, m_selection.month, m_unitKind == 'S'));
}

void TFRMMBOR::updateRateLabels()
{
    if (!m_inputs)
        return;
    const engine::LegalRates& r = m_inputs->context().rates.legal;
    m_rates->setText(QStringLiteral("S.İşçi Hissesi: %1 / %2    S.İşveren Hissesi: %3 / %4    Yemek Bedeli: %5    "
                                    "Sendika Oranı: %6")
                         .arg(fraction(r.shi), fraction(r.shiGazi), fraction(r.shd), fraction(r.shdGazi),
                             moneyText(m_inputs->mealRate(m_unitKind == 'S' ? 'S' : 'N')),
                             fraction(r.sendika)));
}

// A refused worker gets a default line and the reason goes to m_refusals, so m_lines stays
// index-aligned with the workers.
engine::PayrollLine TFRMMBOR::lineOf(const services::PayrollInputs& inputs, const services::WorkerEntry& w)
{
    QString refusal;
    if (std::optional<engine::PayrollLine> line = inputs.computeWithinRange(w, refusal))
        return *line;
    m_refusals << refusal;
    return {};
}

void TFRMMBOR::SORGULA()
{
    // The current worker is remembered by the pkayno and bkod pair, so the same worker can be
    // found again in the new list.
    const services::WorkerEntry* current = currentWorker();
    const int keepPkayno = current ? current->pkayno : 0;
    const int keepBkod = current ? current->bkod : 0;
    m_selection.filter = m_selection.unit == 0 ? static_cast<services::StaffFilter>(m_filter->currentIndex())
                                               : services::StaffFilter::All;
    m_selection.sort = m_bar->order();
    m_status->clear();
    // The wait cursor is restored before any message box, so the dialogs do not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto inputs = std::make_shared<services::PayrollInputs>(services::PayrollInputs::load(m_workspace, m_selection));
    std::vector<engine::PayrollLine> lines;
    lines.reserve(inputs->workers().size());
    m_refusals.clear();
    for (const services::WorkerEntry& w : inputs->workers())
        lines.push_back(lineOf(*inputs, w));
    QApplication::restoreOverrideCursor();
    if (!inputs->error().isEmpty())
        messages().error(this, inputs->error());
    if (!m_refusals.isEmpty())
        messages().warning(this, m_refusals.join(u'\n'));

    // The old inputs are replaced only here, after every line has been computed from the new ones.
    m_inputs = std::move(inputs);
    m_lines = std::move(lines);
    m_stored = services::readStoredMonth(m_workspace, m_selection);
    if (!m_stored.error.isEmpty())
        messages().error(this, m_stored.error);
    showRows();
    updateRateLabels();
    for (engine::Warning w : m_inputs->rateWarnings())
        messages().warning(this, QString::fromUtf8(engine::warningText(w)));

    // The last match wins; if none matches, row 0 is used. For example, a worker who moves from
    // row 5 to row 3 stays current at 3, a worker who is gone leaves row 0 current, and an empty
    // list gives -1.
    int row = 0;
    for (int i = 0; i < workerCount(); ++i)
        if (m_inputs->workers()[static_cast<size_t>(i)].pkayno == keepPkayno
            && m_inputs->workers()[static_cast<size_t>(i)].bkod == keepBkod)
            row = i;
    setCurrentRow(workerCount() > 0 ? row : -1);
}

TFRMMBOR::Totals TFRMMBOR::totals() const { return services::listTotals(m_lines); }

void TFRMMBOR::updateMonthState()
{
    // With no inputs loaded, the state is the default one.
    m_monthState = m_inputs ? services::compareWithStored(m_stored, m_inputs->workers(), m_lines) : services::MonthState {};
    m_state->setText(services::monthStateText(m_monthState));
    // Stored shows green, Changed shows orange, and every other state grey; only Changed carries a
    // tooltip with the count of differing workers.
    const char* colour = m_monthState.kind == services::MonthState::Kind::Stored ? "#1c6b2a"
        : m_monthState.kind == services::MonthState::Kind::Changed             ? "#b35c00"
                                                                               : "#555555";
    m_state->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(QLatin1String(colour)));
    m_state->setToolTip(m_monthState.kind == services::MonthState::Kind::Changed
            ? QStringLiteral("Ekrandaki hesap %1 işçide kayıtlı bordrodan farklı; bordro yazdırılınca yeniden kaydedilir.")
                  .arg(m_monthState.differing)
            : QString());
}

QString TFRMMBOR::monthStateText() const { return m_state->text(); }

QString TFRMMBOR::statusText() const { return m_status->text(); }

void TFRMMBOR::showRows()
{
    std::vector<Row> rows;
    rows.reserve(m_lines.size());
    // Each Row points at the i-th worker and line, so m_lines must have exactly one line per
    // worker, which lineOf guarantees.
    for (size_t i = 0; i < m_lines.size(); ++i)
        rows.push_back({ &m_inputs->workers()[i], &m_lines[i] });
    m_names->setRows(rows);
    m_grid->setRows(std::move(rows));
    m_totals->setRows({ totals() });
    fitTotals();
    updateMonthState();
}

void TFRMMBOR::changeEvent(QEvent* event)
{
    GuardedDialog::changeEvent(event);
    // A font change alters the row height, so the single totals row is refitted; the null test
    // covers events arriving before buildPages creates it.
    if (event->type() == QEvent::FontChange && m_totalsRow)
        fitTotals();
}

void TFRMMBOR::fitTotals()
{
    // The height is one row plus the top and bottom frame, so the totals row never shows empty
    // space or a scrollbar.
    m_totalsRow->setFixedHeight(m_totalsRow->rowHeight(0) + 2 * m_totalsRow->frameWidth());
    // The sums are wider than any line, so the money columns are sized to them as well.
    const QAbstractItemView* grid = m_table;
    const QAbstractItemView* sums = m_totalsRow;
    // Each money column takes the widest of the grid, the sums and the header: hints of 90, 120
    // and 100 give 120. The resize signal then copies that width to the totals row.
    for (int c : { 4, 5, 6 })
        m_table->setColumnWidth(c,
            std::max({ grid->sizeHintForColumn(c), sums->sizeHintForColumn(c),
                m_table->horizontalHeader()->sectionSizeHint(c) }));
}

int TFRMMBOR::workerCount() const { return m_inputs ? static_cast<int>(m_inputs->workers().size()) : 0; }

int TFRMMBOR::currentRow() const { return m_nameList->currentIndex().row(); }

void TFRMMBOR::setCurrentRow(int row)
{
    // A row past the end becomes the last row: 12 with 10 workers becomes 9, and with no workers
    // it becomes -1, which clears both views.
    if (row >= workerCount())
        row = workerCount() - 1;
    if (m_nameList->currentIndex().row() != row)
        m_nameList->setCurrentIndex(m_names->index(row, 0));
    if (m_table->currentIndex().row() != row)
        m_table->setCurrentIndex(m_grid->index(row, 0));
    showCurrentWorker();
}

const services::WorkerEntry* TFRMMBOR::currentWorker() const
{
    // The name list's row is the one read, since setCurrentRow keeps the grid on the same row.
    const int row = currentRow();
    return row >= 0 && row < workerCount() ? &m_inputs->workers()[static_cast<size_t>(row)] : nullptr;
}

const engine::PayrollLine* TFRMMBOR::currentLine() const
{
    const int row = currentRow();
    return row >= 0 && row < static_cast<int>(m_lines.size()) ? &m_lines[static_cast<size_t>(row)] : nullptr;
}

void TFRMMBOR::showCurrentWorker()
{
    const services::WorkerEntry* w = currentWorker();
    // Skipped while editing, so the panel's unsaved values are not overwritten.
    if (!w || m_parameters->editable())
        return;
    QString error;
    const QVariantMap row = services::loadWorkerParameters(m_workspace, w->pkayno, w->bkod, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    m_parameters->showWorker(row,
        m_inputs->types(w->unit.mtur), m_inputs->names().forKind(w->unit.mtur), m_inputs->names().deductions);
}

void TFRMMBOR::toggleEdit()
{
    const services::WorkerEntry* w = currentWorker();
    // The first click only enters edit mode, and only with a current worker and write right.
    // Disabling the list and the buttons keeps the current worker fixed until the save or the
    // cancel.
    if (!m_parameters->editable()) {
        if (!w || !m_mayWrite)
            return;
        m_parameters->setEditable(true);
        m_buttonPanel->setEnabled(false);
        m_nameList->setEnabled(false);
        m_cancel->setEnabled(true);
        m_edit->setText(QStringLiteral("Kayıt"));
        return;
    }
    const QString error = services::saveWorkerParameters(m_workspace, w->pkayno, w->bkod, m_parameters->changes(),
        m_parameters->shownRow(), m_session, { QString::number(w->pk), w->adsoy, w->birim });
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    endEdit();
    // The worker's computed values follow the edit at once; only that worker is read again.
    const auto index = static_cast<size_t>(w - m_inputs->workers().data());
    QString reloadError;
    if (!m_inputs->reloadWorker(m_workspace, index, &reloadError)) {
        messages().error(this, reloadError);
        // When the single worker cannot be reloaded, the whole month is read again.
        SORGULA();
        return;
    }
    // Comparing the count shows whether this recomputation added a refusal; only that newest
    // reason is shown.
    const qsizetype refused = m_refusals.size();
    m_lines[index] = lineOf(*m_inputs, m_inputs->workers()[index]);
    if (m_refusals.size() > refused)
        messages().warning(this, m_refusals.last());
    // showRows resets both models, so the row is saved first and selected again afterwards.
    const int row = currentRow();
    showRows();
    setCurrentRow(row);
}

void TFRMMBOR::endEdit()
{
    m_parameters->setEditable(false);
    m_buttonPanel->setEnabled(true);
    m_nameList->setEnabled(true);
    m_cancel->setEnabled(false);
    m_edit->setText(QStringLiteral("Düzenle"));
}

void TFRMMBOR::cancelEdit()
{
    if (!m_parameters->editable())
        return;
    endEdit();
    showCurrentWorker();
}

void TFRMMBOR::exitScreen()
{
    // The question is asked only when the panel holds changes; declining keeps the screen open in
    // edit mode.
    if (m_parameters->editable()) {
        if (!m_parameters->changes().isEmpty()
            && !messages().ask(this, kUnsavedChangesQuestion))
            return;
        cancelEdit();
    }
    // Cleared so that the next activate reloads from scratch.
    m_initialised = false;
    closeWith(QDialog::Accepted);
}

TFRMPBOR1* TFRMMBOR::singleWorkerView()
{
    // Created on first use and reused for later openings.
    if (!m_single)
        m_single = new TFRMPBOR1(this);
    return m_single;
}

void TFRMMBOR::openSingleWorker()
{
    // Rebuilds the breakdown for whatever row is current, including the position and union read
    // for that worker.
    auto current = [this] {
        BreakdownData d;
        d.worker = currentWorker();
        d.line = currentLine();
        d.inputs = m_inputs.get();
        if (d.worker) {
            const QString error = services::readWorkerIdentity(m_workspace, d.worker->pkayno, d.worker->bkod, d.position, d.unionName);
            if (!error.isEmpty())
                messages().error(this, error);
        }
        return d;
    };
    TFRMPBOR1* view = singleWorkerView();
    view->setPrint([this](const QString& preparedBy) {
        if (const services::WorkerEntry* w = currentWorker())
            printSingleWorker(this, m_workspace, *m_inputs, w->pkayno, w->bkod, preparedBy, periodText());
    });
    view->open(current(), [this, current](int step) {
        const int last = workerCount() - 1;
        // -2 jumps to the first row, 2 to the last, any other step moves relative and is clamped.
        // With 10 workers, step 1 from row 9 stays at 9. With none, last is -1, the clamp gives 0,
        // and setCurrentRow turns that into -1.
        const int row = step == -2 ? 0 : step == 2 ? last : std::clamp(currentRow() + step, 0, std::max(0, last));
        setCurrentRow(row);
        return current();
    });
    view->exec();
}

bool TFRMMBOR::YAZHAZIRLA()
{
    // Set before the checks, so later activate calls skip the reset even when nothing is written.
    m_initialised = true;
    if (!m_inputs || workerCount() == 0)
        return false;
    services::RunOptions options;
    options.unitText = m_bar->unitBox()->currentText();
    options.audit = services::monthlyRunAudit(m_session);
    // Made only once the writing starts, so that it never stands over the question before it; "İptal"
    // rolls the whole month back.
    std::unique_ptr<ProgressWindow> window;
    auto write = [&] {
        window = std::make_unique<ProgressWindow>(this, QStringLiteral("Maaş Bordrosu"), true);
        options.progress = window->progress();
        // The lines on screen are the ones stored; with a worker that could not be computed the month
        // is written the computing way, which refuses it by name.
        if (!m_refusals.isEmpty())
            return services::YAZHAZIRLA(m_workspace, *m_inputs, options);
        return services::YAZHAZIRLA(m_workspace, *m_inputs, m_lines, options);
    };
    services::RunOutcome r = write();
    // The first pass does not replace an existing month; after the clerk agrees, the same write
    // runs again with replaceExisting set.
    if (r.status == services::RunOutcome::Status::NeedsConfirmation) {
        window.reset();
        if (!messages().ask(this, r.message))
            return false;
        options.replaceExisting = true;
        r = write();
    }
    window.reset();
    switch (r.status) {
    case services::RunOutcome::Status::Written:
        // The stored month is read again so the state label shows the month just written.
        m_stored = services::readStoredMonth(m_workspace, m_selection);
        updateMonthState();
        m_status->setText(QStringLiteral("%1 işçinin bordrosu kaydedildi.").arg(r.rows));
        return true;
    case services::RunOutcome::Status::Refused:
    case services::RunOutcome::Status::Empty:
    case services::RunOutcome::Status::Stopped: messages().warning(this, r.message); return false;
    // Reached only if the second pass asks again; it returns without a message.
    case services::RunOutcome::Status::NeedsConfirmation: return false;
    case services::RunOutcome::Status::Failed: messages().error(this, r.message); return false;
    }
    return false;
}

void TFRMMBOR::print(Printout kind)
{
    if (!m_inputs)
        return;
    const services::Workspace& d = m_workspace;
    const services::WorkerEntry* w = currentWorker();
    // The current worker's unit narrows the detailed form; with no worker, the selected unit
    // (possibly 0) is used.
    const int workerUnit = w ? w->bkod : m_selection.unit;
    switch (kind) {
    case Printout::Collective:
    case Printout::Detailed: {
        if (!m_mayWrite)
            return;
        // The payroll forms store the month first. When the clerk keeps the old month or a guard stops
        // the run, they print what is stored, never the fresh list under the stored totals.
        if (YAZHAZIRLA()) {
            if (kind == Printout::Collective)
                printCollectivePayroll(this, d, *m_inputs, periodText());
            else
                printDetailedPayroll(this, d, *m_inputs, workerUnit, periodText());
            break;
        }
        // When nothing was stored, the stored month prints instead; the detailed form of a worker
        // narrows to that worker's unit with every staff kind.
        services::Selection stored = m_selection;
        if (kind == Printout::Detailed && workerUnit != 0) {
            stored.unit = workerUnit;
            stored.filter = services::StaffFilter::All;
        }
        printStoredPayroll(this, d, stored,
            kind == Printout::Collective ? QStringLiteral("short") : QStringLiteral("detail"), periodText());
        break;
    }
    // A slip is paid money: only the stored month has slips.
    case Printout::Payslips: printStoredPayroll(this, d, m_selection, QStringLiteral("payslip"), periodText()); break;
    // Both summary buttons lead here with the same selection.
    case Printout::Summary: openPayrollSummary(this, d, m_selection, periodText()); break;
    }
}

void TFRMMBOR::brutNet()
{
    if (!m_mayWrite)
        return;
    QString error;
    // A negative count means failure; the month is queried again anyway, so the screen matches the
    // data.
    const int changed = services::BRUTNET(m_workspace, m_selection, &error);
    if (changed < 0) {
        messages().error(this, error);
        m_status->setText(QStringLiteral("Brüt Net Hesapla yapılamadı."));
        SORGULA();
        return;
    }
    SORGULA();
    // The totals are taken after the requery, so they include the recomputed wages; a count of 0
    // gets its own sentence.
    const Totals t = totals();
    const QString done = changed == 0
        ? QStringLiteral("Net sözleşme ücretiyle ödenen işçi yok; yevmiyeler değişmedi.")
        : QStringLiteral("%1 işçinin yevmiyesi net sözleşme ücretinden hesaplandı.").arg(changed);
    m_status->setText(QStringLiteral("Brüt Net Hesapla: %1 Bordro yeniden hesaplandı: %2 işçi, Gelir Toplamı %3, "
                                     "Kesinti Toplamı %4, Net %5.")
                          .arg(done)
                          .arg(t.count)
                          .arg(moneyText(t.geltop), moneyText(t.kestop), moneyText(t.net)));
}

} // namespace ui
