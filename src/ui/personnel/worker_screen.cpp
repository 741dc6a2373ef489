/*
 * Shows the unit's workers in a list beside the parameters panel of the current worker, and runs a
 * three-state edit cycle (Browse, New, Change) over them. SORGULA reloads the list for m_unit and
 * keeps the previous worker current when he is still listed. Each move of the current row calls
 * TBLAC, which rereads the person line, the stored parameter row and the shown garnishment into
 * the panel. newRecord and changeRecord leave Browse; saveRecord and cancelRecord return to it and
 * then run SORGULA and TBLAC again. setState and applyRights set the buttons' enabled state from
 * the edit state, the rights read in activate, whether a worker is shown and whether the button
 * was wired.
 */
#include "ui/personnel/worker_screen.h"

#include "ui/personnel/attendance_screen.h"
#include "ui/personnel/children_screen.h"
#include "ui/personnel/deduction_screen.h"
#include "ui/personnel/garnishment_screen.h"
#include "ui/personnel/leave_screen.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/personnel/registry_record_screen.h"
#include "ui/personnel/registry_screen.h"
#include "ui/personnel/single_worker_screen.h"
#include "ui/printouts/deduction_summary_screen.h"
#include "ui/printouts/history_screen.h"
#include "ui/printouts/tax_base_screen.h"
#include "ui/special/special_entry_screens.h"

#include "services/payroll/worker_parameters.h"
#include "services/shell/rights.h"
#include "ui/definitions/position_screen.h"
#include "ui/payroll/worker_parameters_panel.h"
#include "ui/personnel/worker_grid_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/enter_moves_focus.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

// Builds the list panel on the left and the worker side on the right, connects the controls, wires
// the side screens and starts in Browse; it reads no data, which is left to activate. m_session is
// bound from the parameter before it is moved into m_workspace, and the header declares m_session
// first, so this initialisation order holds.
TFRMPER::TFRMPER(services::Workspace workspace, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    // The window deletes itself once closed; closeEvent can still refuse the close while changes
    // are unsaved.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PERSONEL BİLGİLERİ"));
    // Within a 1366×768 screen less its panel and title bar; the pages scroll.
    resize(1180, 680);

    // The list panel: unit, order, search and the workers.
    m_listPanel = new QWidget;
    auto* left = new QVBoxLayout(m_listPanel);
    left->setContentsMargins(0, 0, 0, 0);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(QStringLiteral("Birim")));
    // Each unit item carries its code as item data; activate fills the box and changeUnit reads
    // the code back.
    m_unitBox = new QComboBox;
    m_unitBox->setMinimumWidth(220);
    unitRow->addWidget(m_unitBox, 1);
    left->addLayout(unitRow);
    auto* sortRow = new QHBoxLayout;
    sortRow->addWidget(new QLabel(QStringLiteral("Sıralama")));
    m_sort = new QComboBox;
    // SORGULA maps index 1 to WorkerSort::Name and any other index to WorkerSort::Code.
    m_sort->addItems({ QStringLiteral("Personel Kodu"), QStringLiteral("Adı soyadı") });
    sortRow->addWidget(m_sort, 1);
    m_passive = new QCheckBox(QStringLiteral("Pasifler Dahil"));
    sortRow->addWidget(m_passive);
    left->addLayout(sortRow);
    auto* searchRow = new QHBoxLayout;
    m_searchKind = new QComboBox;
    // searchMoved compares against the Kurum Sicil No (ksn) at index 1 and against the name
    // otherwise.
    m_searchKind->addItems({ QStringLiteral("Adı soyadı"), QStringLiteral("Kurum Sicil No") });
    searchRow->addWidget(m_searchKind);
    m_search = new QLineEdit;
    searchRow->addWidget(m_search, 1);
    left->addLayout(searchRow);
    m_model = new ListModel<services::WorkerListRow>(
        { { QStringLiteral("P.Kodu"), [](const services::WorkerListRow& r) { return QVariant(r.pkod); }, Qt::AlignRight | Qt::AlignVCenter },
            { QStringLiteral("Adı Soyadı"), [](const services::WorkerListRow& r) { return QVariant(r.adsoy); } } },
        this);
    m_list = readOnlyGrid(this);
    m_list->setModel(m_model);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 70);
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The registry record belongs to the registry screens; wired when they are.
    m_registryEdit = new QAction(QStringLiteral("Sicil Düzenle"), m_list);
    m_registryEdit->setEnabled(false);
    m_list->addAction(m_registryEdit);
    left->addWidget(m_list, 1);

    // The worker: registry data, the two pages and the buttons.
    auto* right = new QVBoxLayout;
    m_person = new QLabel;
    m_person->setObjectName(QStringLiteral("person"));
    m_person->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(m_person);
    m_panel = new WorkerParametersPanel(this, WorkerParametersPanel::Layout::Full);
    right->addWidget(m_panel, 1);

    auto* edit = new QHBoxLayout;
    // One button does two jobs: in Browse it starts a new record, in New or Change it saves.
    // setState renames it "Kayıt" while editing, and applyRights keeps it enabled outside Browse
    // whatever the write right.
    m_new = button(QStringLiteral("Yeni Kayıt"), [this] { m_state == State::Browse ? newRecord() : saveRecord(); });
    m_change = button(QStringLiteral("Değiş"), [this] { changeRecord(); });
    m_cancel = button(QStringLiteral("İptal"), [this] { cancelRecord(); });
    m_delete = button(QStringLiteral("Sil"), [this] { deleteRecord(); });
    m_exit = button(QStringLiteral("Çıkış"), [this] { close(); });
    for (QPushButton* b : { m_new, m_change, m_cancel, m_delete })
        edit->addWidget(b);
    edit->addStretch(1);
    edit->addWidget(m_exit);
    right->addLayout(edit);

    // The other screens; those that come from elsewhere stay disabled until they are wired.
    auto* others = new QGridLayout;
    // These get no action here, and applyRights enables only buttons in m_wired, so each stays
    // disabled until wire gives it an action.
    m_children = button(QStringLiteral("Çocuk Bilgileri"));
    m_garnishment = button(QStringLiteral("İcra Bilgileri"));
    m_deductions = button(QStringLiteral("Kesintiler"));
    m_leave = button(QStringLiteral("İzin Bilgileri"));
    m_attendance = button(QStringLiteral("Bordro Puantaj"));
    m_overtime = button(QStringLiteral("Fazla Mesai Puantaj"));
    m_payroll = button(QStringLiteral("Bordro"));
    m_bases = button(QStringLiteral("Matrahlar"));
    m_deductionSummary = button(QStringLiteral("Kesinti İcmali"));
    m_archive = button(QStringLiteral("Arşiv"));
    m_quick = button(QStringLiteral("Hızlı Giriş"));
    m_find = button(QStringLiteral("Ara"));
    // The grid has six columns, so the twelve buttons fill two rows; for example, at 7 (m_bases)
    // lands in row 1, column 1.
    int at = 0;
    for (QPushButton* b : { m_children, m_garnishment, m_deductions, m_leave, m_attendance, m_overtime, m_payroll, m_bases,
             m_deductionSummary, m_archive, m_quick, m_find }) {
        others->addWidget(b, at / 6, at % 6);
        ++at;
    }
    // Quick entry is connected directly instead of through wire, so it is added to m_wired by
    // hand; without this, applyRights would keep it disabled.
    m_wired.insert(m_quick);
    connect(m_quick, &QPushButton::clicked, this, [this] { quickEntry(); });
    right->addLayout(others);

    // The list panel takes stretch 0 and at most 380 pixels; the worker side takes the rest.
    auto* top = new QHBoxLayout(this);
    top->addWidget(m_listPanel, 0);
    top->addLayout(right, 1);
    m_listPanel->setMaximumWidth(380);

    // Connected to activated, which fires only on a user choice, so the setCurrentIndex calls in
    // activate and changeUnit do not re-enter changeUnit.
    connect(m_unitBox, &QComboBox::activated, this, [this] { changeUnit(m_unitBox->currentData().toInt()); });
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { SORGULA(); });
    connect(m_passive, &QCheckBox::toggled, this, [this] { SORGULA(); });
    connect(m_search, &QLineEdit::textChanged, this, &TFRMPER::searchMoved);
    // Each move of the list's current row shows that worker; currentRowChanged ignores it outside
    // Browse.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFRMPER::currentRowChanged);
    connect(m_panel, &WorkerParametersPanel::positionPickRequested, this, &TFRMPER::pickPosition);
    connect(m_panel, &WorkerParametersPanel::contractWageNeeded, this, &TFRMPER::showContractWage);
    // Runs after every button exists, because each wire call runs applyRights over all of them.
    wireWorkerScreens();
    setState(State::Browse);
    new EnterMovesFocus(this);
    // Esc goes through close() and thus closeEvent, which asks about unsaved changes the same way
    // "Çıkış" does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
}

// Outside Browse but with an empty change set from the panel, nothing counts as unsaved and the
// window closes without asking.
bool TFRMPER::hasUnsavedChanges() const { return m_state != State::Browse && !m_panel->changes().isEmpty(); }

// When the user agrees to discard, cancelRecord returns to Browse and rereads the list before the
// close goes on; a refusal ignores the event and the window stays open.
void TFRMPER::closeEvent(QCloseEvent* event)
{
    if (hasUnsavedChanges()) {
        if (!messages().ask(this, kUnsavedChangesQuestion)) {
            event->ignore();
            return;
        }
        cancelRecord();
    }
    QWidget::closeEvent(event);
}

void TFRMPER::wireWorkerScreens()
{
    // The screens of the current worker; each reads the worker again when it has written something.
    wire(m_children, [this] {
        // The worker is read again only when the children screen reports that it wrote something.
        if (m_pkayno != 0 && TFRMCOC::openChildren(m_workspace, m_pkayno, m_unit, this))
            TBLAC();
    });
    // The orders screen writes the month's garnishment itself; the worker is only read again.
    wire(m_garnishment, [this] {
        if (m_pkayno == 0)
            return;
        TFRMICRA::openGarnishment(m_workspace, m_pkayno, m_unit, this);
        TBLAC();
    });
    // m_pkayno is passed as it is, 0 included, and nothing is reread afterwards.
    wire(m_leave, [this] { TFRMIZIN::openLeave(m_workspace, m_unit, m_pkayno, this); });
    // Deductions are opened for the whole unit, not for one worker; the current worker is reread
    // after it closes.
    wire(m_deductions, [this] {
        TFRMKES::openDeductions(m_workspace, m_unit, this);
        TBLAC();
    });
    wire(m_payroll, [this] {
        if (m_pkayno == 0)
            return;
        // The single-worker payroll gets the list's keys and the current position so that its
        // navigator can step through the same workers.
        const auto [keys, current] = listedWorkers();
        if (TFRMPBOR::openSingleWorker(m_workspace, keys, current, this))
            TBLAC();
    });
    // The overtime hours of the unit's month on the worker's line.
    wire(m_overtime, [this] {
        // The month is the session's month, not one chosen on this screen.
        TFRMFMBIL::openHours(m_workspace, m_unit, m_session.ay, m_pkayno, this);
        TBLAC();
    });
    // The month's day counts of the worker's unit.
    wire(m_attendance, [this] {
        TFRMPUANTAJ::openAttendance(m_workspace, m_unit, this);
        TBLAC();
    });
    wire(m_find, [this] {
        // A pick in another unit switches the screen to that unit first, so moveTo searches the
        // reloaded list; bkod 0 keeps the current unit. When the worker is not listed, moveTo
        // returns false and the current row stays as it was.
        const auto [pkayno, bkod] = TFRMPERARA::pickWorker(m_workspace, 4, m_unit, this);
        if (pkayno == 0)
            return;
        if (bkod != 0 && bkod != m_unit)
            changeUnit(bkod);
        moveTo(pkayno);
    });
    // The tax bases, the year's deductions and the worker's stored months.
    // The navigator of the tax bases moves through this screen's list.
    wire(m_bases, [this] {
        if (m_pkayno == 0)
            return;
        const auto [keys, current] = listedWorkers();
        // Nothing is reread afterwards; this screen only reads.
        TFRMGVEKTAS::openBases(m_workspace, keys, current, this);
    });
    wire(m_deductionSummary, [this] {
        if (m_pkayno == 0)
            return;
        TFRMKES1::openSummary(m_workspace, m_unit, m_pkayno, this);
        TBLAC();
    });
    wire(m_archive, [this] {
        if (m_pkayno != 0)
            TFRMESKIBIL::openHistory(m_workspace, m_unit, m_pkayno, this);
    });
    // From now on newRecord takes the person from the registry list instead of asking for a record
    // number.
    setPersonPicker([this](QWidget* parent) { return TFRMSICIL::pickPerson(m_workspace, parent); });
    m_registryEdit->setEnabled(true);
    connect(m_registryEdit, &QAction::triggered, this, [this] {
        // A registry change can alter names and codes in the list, so the whole list is reloaded,
        // not only the worker.
        if (m_pkayno != 0 && TFRMSICBIL::openRecord(m_workspace, m_pkayno, this))
            SORGULA();
    });
}

// Every listed row becomes a key with the screen's unit, and current is the index of m_pkayno, or
// 0 when he is not listed. Rows 12, 40 and 7 with m_pkayno 40 give keys (12,u), (40,u), (7,u) and
// current 1.
std::pair<std::vector<services::WorkerKey>, int> TFRMPER::listedWorkers() const
{
    std::vector<services::WorkerKey> keys;
    int current = 0;
    for (const services::WorkerListRow& r : m_model->rows()) {
        if (r.pkayno == m_pkayno)
            current = static_cast<int>(keys.size());
        keys.push_back({ r.pkayno, m_unit });
    }
    return { std::move(keys), current };
}

// With an empty action the button is only created and parented to the window, and nothing is
// connected.
QPushButton* TFRMPER::button(const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption, this);
    if (action)
        connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

// applyRights runs at once so the button's enabled state matches the state and rights without
// waiting for the next state change.
void TFRMPER::wire(QPushButton* b, std::function<void()> action)
{
    connect(b, &QPushButton::clicked, this, std::move(action));
    m_wired.insert(b);
    applyRights();
}

void TFRMPER::activate()
{
    // A unit given by presetUnit wins; otherwise the session's active unit is used.
    if (m_unit == 0)
        m_unit = m_session.ibkod;
    m_panel->setCurrentIndex(0);
    // The overtime button is shown only when the session's fmdur is "M"; applyRights still decides
    // whether it is enabled.
    m_overtime->setVisible(m_session.fmdur == QLatin1String("M"));
    QString error;
    const services::PickLists lists = services::loadPickLists(m_workspace, &error);
    // A load error is shown, but the returned lists are still handed to the panel and the unit
    // box.
    if (!error.isEmpty())
        messages().error(this, error);
    m_panel->setLists(lists);
    m_unitBox->clear();
    for (const services::CodeName& u : lists.units)
        m_unitBox->addItem(u.name, u.code);
    m_rights = services::workerScreenRights(m_session.rights);
    const int index = m_unitBox->findData(m_unit);
    // A unit not among the loaded ones falls back to the first listed unit. When the box is empty,
    // index -1 is set, m_unit stays as it was and changeUnit does nothing for 0.
    if (index < 0 && m_unitBox->count() > 0) {
        m_unitBox->setCurrentIndex(0);
        m_unit = m_unitBox->currentData().toInt();
    } else {
        m_unitBox->setCurrentIndex(index);
    }
    // Browse is set before changeUnit, because currentRowChanged ignores row changes in any other
    // state and the first worker would not be shown.
    setState(State::Browse);
    changeUnit(m_unit);
}

void TFRMPER::applyRights()
{
    const bool browse = m_state == State::Browse;
    const bool shown = m_pkayno != 0;
    auto wired = [this](QPushButton* b) { return m_wired.count(b) > 0; };
    // These need only Browse and a wired action; the four below also need a right.
    for (QPushButton* b : { m_children, m_garnishment, m_leave, m_payroll, m_deductionSummary, m_archive, m_quick, m_find })
        b->setEnabled(browse && wired(b));
    m_deductions->setEnabled(browse && wired(m_deductions) && m_rights.deductions);
    m_bases->setEnabled(browse && wired(m_bases) && m_rights.bases);
    m_attendance->setEnabled(browse && wired(m_attendance) && m_rights.attendance);
    // Overtime takes its right from HAKBUL for the key "6" on the session's rights instead of from
    // m_rights.
    m_overtime->setEnabled(browse && wired(m_overtime) && services::allows(services::HAKBUL(m_session.rights, QStringLiteral("6")).g));
    // Outside Browse this is the save button and stays enabled; in Browse it needs the write
    // right.
    m_new->setEnabled(browse ? m_rights.write : true);
    // Change and delete also need a worker on screen, that is m_pkayno not 0.
    m_change->setEnabled(browse && m_rights.write && shown);
    m_delete->setEnabled(browse && m_rights.write && shown);
    m_cancel->setEnabled(!browse);
}

void TFRMPER::setState(State state)
{
    m_state = state;
    const bool browse = state == State::Browse;
    m_panel->setEditable(!browse);
    // While editing, the list panel is disabled so that no row change can replace the worker being
    // edited; exit is disabled too, while Esc still goes through closeEvent.
    m_listPanel->setEnabled(browse);
    m_new->setText(browse ? QStringLiteral("Yeni Kayıt") : QStringLiteral("Kayıt"));
    m_exit->setEnabled(browse);
    applyRights();
}

void TFRMPER::changeUnit(int bkod)
{
    // 0 means no unit and changes nothing.
    if (bkod == 0)
        return;
    m_unit = bkod;
    m_session.ibkod = bkod; // the program's active unit follows the screen's
    const int index = m_unitBox->findData(bkod);
    if (index >= 0)
        m_unitBox->setCurrentIndex(index);
    // The slot layout is loaded before the list, because SORGULA's row change runs TBLAC, which
    // lays the panel out from m_slots.
    PRMSOSDUZENLE();
    SORGULA();
}

void TFRMPER::SORGULA()
{
    // The worker is remembered and m_pkayno cleared, so moveTo sees a difference and shows him
    // again. With worker 40 current, moveTo(40) finds his row and, since m_pkayno is 0, calls
    // currentRowChanged, even when the row index stayed the same and the selection model sent no
    // signal.
    const int keep = m_pkayno;
    QString error;
    std::vector<services::WorkerListRow> rows = services::listWorkers(m_workspace, m_unit, m_passive->isChecked(),
        m_sort->currentIndex() == 1 ? services::WorkerSort::Name : services::WorkerSort::Code, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_model->setRows(std::move(rows));
    m_pkayno = 0;
    if (!moveTo(keep) && m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));
    // An empty list sends no row change, so TBLAC is called directly to clear the panel with no
    // worker.
    if (m_model->rowCount() == 0)
        TBLAC();
}

bool TFRMPER::moveTo(int pkayno)
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (pkayno != 0 && m_model->rowAt(i)->pkayno == pkayno) {
            m_list->setCurrentIndex(m_model->index(i, 0));
            if (m_pkayno != pkayno) // the row was current already: show it again
                currentRowChanged();
            return true;
        }
    return false;
}

const services::WorkerListRow* TFRMPER::currentRow() const { return m_model->rowAt(m_list->currentIndex().row()); }

void TFRMPER::currentRowChanged()
{
    // Row changes while adding or changing are ignored so that they cannot overwrite the panel
    // being edited.
    if (m_state != State::Browse)
        return;
    const services::WorkerListRow* row = currentRow();
    m_pkayno = row ? row->pkayno : 0;
    TBLAC();
}

QString TFRMPER::personText() const { return m_person->text(); }

void TFRMPER::showPerson()
{
    QString error;
    // With no worker nothing is read and the line is cleared.
    const auto person = m_pkayno ? services::readWorkerPerson(m_workspace, m_pkayno, &error) : std::nullopt;
    if (!error.isEmpty())
        messages().error(this, error);
    m_person->setText(person ? QStringLiteral("Adı Soyadı: %1    T.C. Kimlik No: %2    SGK No: %3    Kurum Sicil No: %4")
                                   .arg(person->adsoy(), person->tckno, person->ssn, person->ksn)
                             : QString());
}

void TFRMPER::TBLAC()
{
    showPerson();
    m_stored.clear();
    QString error;
    if (m_pkayno != 0)
        m_stored = services::loadWorkerParameters(m_workspace, m_pkayno, m_unit, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    // A worker with no parameter row in this unit is dropped: m_pkayno becomes 0, so change and
    // delete are disabled and the panel shows an empty row.
    if (m_stored.isEmpty())
        m_pkayno = 0;
    // The garnishment is shown as the rule of the institution gives it; only "Kayıt" writes it.
    QVariantMap shown = m_stored;
    const core::Money stored = services::storedGarnishment(m_stored);
    m_shownIcra = m_pkayno ? services::shownGarnishment(m_workspace, m_session, m_pkayno, stored, &error) : core::Money();
    if (!error.isEmpty())
        messages().error(this, error);
    if (m_pkayno)
        shown.insert(QStringLiteral("ICRA"), QVariant::fromValue(m_shownIcra));
    m_panel->showWorker(shown, m_slots.types, m_slots.slotNames, m_slots.deductionNames);
    // The contract wage is shown only for a stored position (UKOD) whose BRUTNET is "E".
    showContractWage(m_stored.value(QStringLiteral("UKOD")).toInt(), m_stored.value(QStringLiteral("BRUTNET")).toString() == QLatin1String("E"));
    applyRights();
}

void TFRMPER::PRMSOSDUZENLE()
{
    // The unit's types and deduction names; the panel lays the slots out from them with every row.
    QString error;
    m_slots = services::workerSlotLayout(m_workspace, m_unit, &error);
    if (!error.isEmpty())
        messages().error(this, error);
}

void TFRMPER::showContractWage(int ukod, bool netToGross)
{
    QString error;
    // The wage is read only for net-to-gross with a position; otherwise the field is blanked
    // without a query.
    const core::Money wage = netToGross && ukod ? services::positionContractWage(m_workspace, ukod, &error) : core::Money();
    if (!error.isEmpty())
        messages().error(this, error);
    m_panel->setContractWage(netToGross && ukod ? moneyText(wage) : QString());
}

void TFRMPER::pickPosition()
{
    // The position pick works only while adding or changing.
    if (m_state == State::Browse)
        return;
    const int picked = TFRMPOZTAN::pickPosition(m_workspace, this);
    if (picked != 0) {
        m_panel->setFieldValue(QStringLiteral("UKOD"), picked);
        // Here the first entry of the BRUTNET box counts as net-to-gross when the wage is shown
        // for the picked position.
        showContractWage(picked, static_cast<QComboBox*>(m_panel->field(QStringLiteral("BRUTNET")))->currentIndex() == 0);
    }
}

void TFRMPER::searchMoved(const QString& text)
{
    // Clearing the box keeps the current row.
    if (text.isEmpty())
        return;
    // Both sides are uppercased with Turkish rules, so typing "ibr" becomes "İBR" and matches a
    // name stored as "İBRAHİM". The first row in list order whose text starts with it becomes
    // current.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toUpper(text);
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const services::WorkerListRow* r = m_model->rowAt(i);
        const QString value = m_searchKind->currentIndex() == 1 ? r->ksn : r->adsoy;
        if (turkish.toUpper(value).startsWith(wanted)) {
            m_list->setCurrentIndex(m_model->index(i, 0));
            return;
        }
    }
}

void TFRMPER::newRecord()
{
    // Only from Browse and with the write right.
    if (m_state != State::Browse || !m_rights.write)
        return;
    int pkayno = 0;
    if (m_pickPerson) {
        pkayno = m_pickPerson(this);
    } else {
        QString answer;
        if (messages().input(this, QStringLiteral("YENİ KAYIT"), QStringLiteral("Sicil Kayıt No"), QString(), answer))
            pkayno = answer.trimmed().toInt();
    }
    if (pkayno <= 0)
        return;
    QString error;
    const QVariantMap existing = services::loadWorkerParameters(m_workspace, pkayno, m_unit, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // A worker who already has a parameter row in this unit is refused.
    if (!existing.isEmpty()) {
        messages().warning(this, services::kDuplicateWorker);
        return;
    }
    const auto person = services::readWorkerPerson(m_workspace, pkayno, &error);
    if (!person) {
        messages().warning(this, error.isEmpty() ? QStringLiteral("DİKKAT! %1 kayıt numaralı sicil bulunamadı.").arg(pkayno) : error);
        return;
    }
    m_pkayno = pkayno;
    // m_stored is cleared because there is no stored row yet; a later cancel therefore goes back
    // to no worker.
    m_stored.clear();
    showPerson();
    // The new row starts with only its unit, record number and MDUR "E"; the user fills the rest,
    // starting from PKOD.
    QVariantMap blank { { QStringLiteral("BKOD"), m_unit }, { QStringLiteral("PKAYNO"), pkayno }, { QStringLiteral("MDUR"), QStringLiteral("E") } };
    m_panel->showWorker(blank, m_slots.types, m_slots.slotNames, m_slots.deductionNames);
    setState(State::New);
    m_panel->setCurrentIndex(0);
    m_panel->field(QStringLiteral("PKOD"))->setFocus();
}

void TFRMPER::changeRecord()
{
    // Needs a stored row, so a worker dropped by TBLAC cannot be changed.
    if (m_state != State::Browse || m_stored.isEmpty() || !m_rights.write)
        return;
    setState(State::Change);
}

void TFRMPER::saveRecord()
{
    if (m_state == State::Browse)
        return;
    const QString pkod = static_cast<QLineEdit*>(m_panel->field(QStringLiteral("PKOD")))->text().trimmed();
    // An empty code is refused before any write, and focus goes back to PKOD on the first page.
    if (pkod.isEmpty()) {
        messages().warning(this, services::kWorkerCodeMissing);
        m_panel->setCurrentIndex(0);
        m_panel->field(QStringLiteral("PKOD"))->setFocus();
        return;
    }
    QVariantMap changes = m_panel->changes();
    services::WorkerResult r;
    if (m_state == State::New) {
        // The trimmed code is added explicitly, whatever the panel's change set holds for it.
        changes.insert(QStringLiteral("PKOD"), pkod);
        r = services::addWorker(m_workspace, m_session, m_unit, m_pkayno, changes);
    } else {
        // The garnishment shown differs from the stored one: "Kayıt" is what writes it.
        if (!changes.contains(QStringLiteral("ICRA")) && m_shownIcra != services::storedGarnishment(m_stored))
            changes.insert(QStringLiteral("ICRA"), QVariant::fromValue(m_shownIcra));
        r = services::changeWorker(m_workspace, m_session, m_unit, m_pkayno, changes);
    }
    // A refusal is shown as a warning and any other failure as an error; the screen stays in its
    // edit state so the values can be corrected.
    if (!r.ok()) {
        if (r.outcome == services::WorkerOutcome::Refused)
            messages().warning(this, r.message);
        else
            messages().error(this, r.message);
        if (r.message == services::kWorkerCodeMissing)
            m_panel->field(QStringLiteral("PKOD"))->setFocus();
        return;
    }
    // After the list reloads, the saved worker is made current again; when he is not listed, TBLAC
    // shows whatever SORGULA left current.
    const int pkayno = m_pkayno;
    setState(State::Browse);
    m_pkayno = pkayno;
    SORGULA();
    if (!moveTo(pkayno))
        TBLAC();
}

void TFRMPER::cancelRecord()
{
    if (m_state == State::Browse)
        return;
    // A new record goes back to no worker, while a change keeps its worker; SORGULA and TBLAC then
    // reread the stored row and discard the panel's edits.
    const int keep = m_state == State::Change ? m_pkayno : 0;
    setState(State::Browse);
    m_pkayno = keep;
    SORGULA();
    TBLAC();
}

void TFRMPER::deleteRecord()
{
    // Needs Browse, a stored row and the write right, and asks before writing.
    if (m_state != State::Browse || m_stored.isEmpty() || !m_rights.write)
        return;
    if (!messages().ask(this, services::kDeleteWorkerQuestion))
        return;
    const services::WorkerResult r = services::removeWorker(m_workspace, m_session, m_unit, m_pkayno);
    if (!r.ok()) {
        messages().error(this, r.message);
        return;
    }
    // With no worker to keep, SORGULA makes the first listed row current.
    m_pkayno = 0;
    SORGULA();
}

void TFRMPER::garnishmentOrdersChanged()
{
    if (m_pkayno == 0)
        return;
    QString error;
    const core::Money icra = services::recomputedGarnishment(m_workspace, m_session, m_pkayno, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // The recomputed value is compared with m_stored, the row as last read, and written only when
    // it differs; TBLAC then rereads, so m_stored matches what was written.
    if (icra != services::storedGarnishment(m_stored)) {
        const services::WorkerResult r
            = services::changeWorker(m_workspace, m_session, m_unit, m_pkayno, { { QStringLiteral("ICRA"), QVariant::fromValue(icra) } });
        if (!r.ok())
            messages().error(this, r.message);
    }
    TBLAC();
}

void TFRMPER::quickEntry()
{
    // The worker is reread afterwards, since the quick entry screen may have written to this unit.
    TFRMPERGIR::openFor(m_workspace, m_unit, this);
    TBLAC();
}

} // namespace ui
