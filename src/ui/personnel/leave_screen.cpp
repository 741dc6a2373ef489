/*
 * Maintains the leave records of a unit's workers: workers on the left, and on the right the
 * selected worker's leaves, a detail form, the year's balance and the buttons. Choosing a worker
 * builds a new LeaveSource for that worker and reloads through TBLAC, which also re-selects the
 * first leave, refreshes the button states and reads the balance. m_state moves between Browse,
 * Adding and Changing; setState enables the form only while editing and locks the lists, the unit
 * box and most buttons, while the first two buttons switch roles between change/add and
 * save/cancel. Every write, whether add, change or delete, goes through m_source->save and is
 * followed by a reload. activate must run before exec; openLeave can preset the unit and the
 * worker to select.
 */
#include "ui/personnel/leave_screen.h"

#include "services/definitions/pick_lists.h"
#include "ui/personnel/leave_year_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    // A null or invalid date gives an empty cell instead of text.
    QString dateCell(const services::Record& r, const char* name)
    {
        const QDate d = r.value(QString::fromLatin1(name)).toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }

    // The boxes start at "0", the same value alttoplam resets them to before each read.
    QLabel* balanceBox(QWidget* parent)
    {
        auto* l = new QLabel(QStringLiteral("0"), parent);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(60);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    }

} // namespace

TFRMIZIN::TFRMIZIN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("PERSONEL İZİN BİLGİLERİ"));
    auto* layout = new QHBoxLayout(this);

    // The unit and its workers.
    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    m_year = new QLineEdit(this);
    m_year->setReadOnly(true);
    m_year->setMaximumWidth(60);
    top->addWidget(m_year);
    top->addWidget(new QLabel(QStringLiteral("Birim"), this));
    m_unitBox = new QComboBox(this);
    top->addWidget(m_unitBox, 1);
    left->addLayout(top);
    m_workers = new ListModel<services::UnitWorker>({ { QStringLiteral("Adı Soyadı"), [](const services::UnitWorker& w) { return QVariant(w.adsoy); } } }, this);
    m_workerList = readOnlyGrid(this);
    m_workerList->setModel(m_workers);
    m_workerList->horizontalHeader()->setStretchLastSection(true);
    m_workerList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The action sits in the worker list's context menu and grants the year's entitlement to the
    // whole unit, not only to the selected worker.
    m_entitle = new QAction(QStringLiteral("Yıllık İzin Giriş"), m_workerList);
    m_workerList->addAction(m_entitle);
    left->addWidget(m_workerList, 1);
    layout->addLayout(left, 2);

    // The worker's leave records, their details, the balance and the buttons.
    auto* right = new QVBoxLayout;
    m_leaves = new ListModel<services::Record>(
        { { QStringLiteral("Başlama Tarihi"), [](const services::Record& r) { return QVariant(dateCell(r, "BASTAR")); } },
            { QStringLiteral("Bitiş Tarihi"), [](const services::Record& r) { return QVariant(dateCell(r, "BITTAR")); } },
            { QStringLiteral("İzin Miktarı"), [](const services::Record& r) { return r.value(QStringLiteral("MIKTAR")); },
                Qt::AlignRight | Qt::AlignVCenter },
            { QStringLiteral("İzin Sebebi"),
                [](const services::Record& r) { return QVariant(services::leaveKindText(r.value(QStringLiteral("ITUR")).toInt())); } } },
        this);
    m_leaveGrid = readOnlyGrid(this);
    m_leaveGrid->setModel(m_leaves);
    m_leaveGrid->horizontalHeader()->setStretchLastSection(true);
    m_leaveGrid->setColumnWidth(0, 110);
    m_leaveGrid->setColumnWidth(1, 110);
    m_leaveGrid->setColumnWidth(2, 90);
    right->addWidget(m_leaveGrid, 1);

    m_detail = new QGroupBox(this);
    m_detail->setAutoFillBackground(true);
    auto* form = new QGridLayout(m_detail);
    m_otar = new DateEdit(m_detail);
    m_osay = new QLineEdit(m_detail);
    m_osay->setMaxLength(15);
    m_days = new QLineEdit(m_detail);
    m_days->setMaxLength(6);
    m_start = new DateEdit(m_detail);
    m_end = new DateEdit(m_detail);
    // The list position is the stored leave kind minus one: ITUR 3 is item index 2 (see showLeave
    // and takeFields).
    m_kind = new QComboBox(m_detail);
    m_kind->addItems(services::leaveKinds());
    m_tel = new QLineEdit(m_detail);
    m_tel->setMaxLength(15);
    m_note = new QPlainTextEdit(m_detail);
    m_address = new QPlainTextEdit(m_detail);
    m_note->setMaximumHeight(48);
    m_address->setMaximumHeight(48);
    m_yet1 = new QLineEdit(m_detail);
    m_unv1 = new QLineEdit(m_detail);
    m_yet = new QLineEdit(m_detail);
    m_unv = new QLineEdit(m_detail);
    for (QLineEdit* e : { m_yet1, m_unv1, m_yet, m_unv })
        e->setMaxLength(20);
    int row = 0;
    // A row with a single widget spans columns 1 and 2; a second widget takes column 2.
    const auto pair = [&](const char* caption, QWidget* a, QWidget* b = nullptr) {
        form->addWidget(new QLabel(QString::fromUtf8(caption), m_detail), row, 0);
        form->addWidget(a, row, 1, 1, b ? 1 : 2);
        if (b)
            form->addWidget(b, row, 2);
        ++row;
    };
    pair(" Onay Tarihi / Sayısı", m_otar, m_osay);
    pair(" İzin Miktarı", m_days);
    pair(" İzin Başlama Tarihi", m_start);
    pair(" İzin Bitiş Tarihi", m_end);
    pair(" İzin Sebebi", m_kind);
    pair(" Telefon Numarası", m_tel);
    pair(" Açıklamalar", m_note);
    pair(" Bulunduğu Adres", m_address);
    pair(" Birim Yetkilisi / Ünvanı", m_yet1, m_unv1);
    pair(" Olur Yetkilisi / Ünvanı", m_yet, m_unv);
    right->addWidget(m_detail);

    auto* balance = new QGridLayout;
    m_carried = balanceBox(this);
    m_entitled = balanceBox(this);
    m_used = balanceBox(this);
    m_remaining = balanceBox(this);
    int c = 0;
    // Each caption sits in row 0 above its box in row 1, one column per figure.
    for (auto [caption, box] : { std::pair { "Devreden İzin Günü", m_carried }, std::pair { "Mevcut Yıl İzin Günü", m_entitled },
             std::pair { "Kullandığı İzin Günü", m_used }, std::pair { "Kalan İzin Günü", m_remaining } }) {
        balance->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, c);
        balance->addWidget(box, 1, c++);
    }
    right->addLayout(balance);

    auto* buttons = new QHBoxLayout;
    m_left = new QPushButton(QStringLiteral("Değiştir"), this);
    m_right = new QPushButton(QStringLiteral("Ekle"), this);
    m_delete = new QPushButton(QStringLiteral("Sil"), this);
    m_print = new QPushButton(QStringLiteral("Yazdır"), this);
    m_years = new QPushButton(QStringLiteral("Yıllık İzinler"), this);
    m_exit = new QPushButton(QStringLiteral("Çıkış"), this);
    for (QPushButton* b : { m_left, m_right, m_delete, m_print, m_years })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    right->addLayout(buttons);
    layout->addLayout(right, 3);

    // In Browse the left button starts a change, and otherwise it saves; the void cast gives both
    // branches of the conditional the same type.
    connect(m_left, &QPushButton::clicked, this, [this] { m_state == State::Browse ? change() : void(save()); });
    connect(m_right, &QPushButton::clicked, this, [this] { m_state == State::Browse ? add() : cancel(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { removeCurrent(); });
    connect(m_print, &QPushButton::clicked, this, &TFRMIZIN::print);
    connect(m_years, &QPushButton::clicked, this, &TFRMIZIN::openYears);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    connect(m_entitle, &QAction::triggered, this, &TFRMIZIN::entitleAll);
    // activated fires only on a choice made by the user, so the programmatic selection in
    // COMBODOLDUR does not reload the workers.
    connect(m_unitBox, &QComboBox::activated, this, [this] { changeUnit(m_unitBox->currentData().toInt()); });
    connect(m_workerList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFRMIZIN::workerChanged);
    connect(m_leaveGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFRMIZIN::showLeave);
    // Applied once before any worker is loaded, so the buttons that need a worker or a leave start
    // disabled.
    setState(State::Browse);
    resize(1050, 640);
}

TFRMIZIN::~TFRMIZIN() = default;

void TFRMIZIN::openLeave(services::Workspace workspace, int bkod, int pkayno, QWidget* parent)
{
    TFRMIZIN screen(std::move(workspace), parent);
    // Both presets are read once by activate and then reset to 0, so a later activate starts from
    // the session's active unit.
    screen.presetUnit(bkod);
    screen.m_preset = pkayno;
    screen.activate();
    screen.exec();
}

void TFRMIZIN::activate()
{
    // Every opening starts from the active unit unless the opener names one.
    m_unit = m_presetUnit != 0 ? m_presetUnit : m_session.ibkod;
    m_presetUnit = 0;
    m_year->setText(m_session.calyil);
    COMBODOLDUR();
    setState(State::Browse);
    changeUnit(m_unit);
    // moveTo reports false when the worker is not in the unit; the first worker, selected by
    // changeUnit, then stays current.
    if (m_preset != 0)
        moveTo(m_preset);
    m_preset = 0;
}

void TFRMIZIN::COMBODOLDUR()
{
    QString error;
    const services::PickLists lists = services::loadPickLists(m_workspace, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_unitBox->clear();
    for (const services::CodeName& u : lists.units)
        m_unitBox->addItem(u.name, u.code);
    // No selection when the active unit is not listed.
    m_unitBox->setCurrentIndex(m_unitBox->findData(m_unit));
}

void TFRMIZIN::changeUnit(int bkod)
{
    m_unit = bkod;
    QString error;
    std::vector<services::UnitWorker> workers = services::leaveUnitWorkers(m_workspace, bkod, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_workers->setRows(std::move(workers));
    // Setting the current row emits currentRowChanged, which reaches workerChanged; with no
    // workers no signal comes, so workerChanged is called directly to clear the leaves and the
    // balance.
    if (m_workers->rowCount() > 0)
        m_workerList->setCurrentIndex(m_workers->index(0, 0));
    else
        workerChanged();
}

bool TFRMIZIN::moveTo(int pkayno)
{
    const auto& rows = m_workers->rows();
    // The first matching worker is selected and the search stops there.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].pkayno == pkayno) {
            m_workerList->setCurrentIndex(m_workers->index(static_cast<int>(i), 0));
            return true;
        }
    return false;
}

int TFRMIZIN::currentWorker() const
{
    // With no current row, or an index with no worker row, the result is 0, which the rest of the
    // screen treats as no worker.
    const services::UnitWorker* w = m_workers->rowAt(m_workerList->currentIndex().row());
    return w ? w->pkayno : 0;
}

void TFRMIZIN::workerChanged()
{
    // A source is created even for worker 0; TBLAC then skips its load and shows an empty list.
    m_source = std::make_unique<services::LeaveSource>(m_workspace, m_session, currentWorker());
    TBLAC();
}

void TFRMIZIN::TBLAC()
{
    std::vector<services::Record> rows;
    // For no worker, rows stays empty and the grid is cleared.
    if (m_source && m_source->worker() != 0)
        if (const services::Error e = m_source->load(rows); !e.ok())
            messages().error(this, e.text());
    m_leaves->setRows(std::move(rows));
    if (m_leaves->rowCount() > 0)
        m_leaveGrid->setCurrentIndex(m_leaves->index(0, 0));
    // Called directly as well, because an empty list emits no row change that would empty the
    // form.
    showLeave();
    // Reapplying the current state updates the buttons that depend on whether a worker and a leave
    // are current.
    setState(m_state);
    alttoplam();
}

const services::Record* TFRMIZIN::currentLeave() const { return m_leaves->rowAt(m_leaveGrid->currentIndex().row()); }

void TFRMIZIN::setCurrentLeave(int row) { m_leaveGrid->setCurrentIndex(m_leaves->index(row, 0)); }

void TFRMIZIN::showLeave()
{
    // While adding or changing, the form holds the clerk's input, so nothing may overwrite it.
    if (m_state != State::Browse)
        return;
    const services::Record* r = currentLeave();
    // With no current leave the form shows the source's blank record, or an empty Record when
    // there is no source.
    const services::Record blank = m_source ? m_source->blank() : services::Record();
    const services::Record& shown = r ? *r : blank;
    const auto text = [&shown](const char* name) { return shown.value(QString::fromLatin1(name)).toString(); };
    m_otar->setDate(shown.value(QStringLiteral("OTAR")).toDate());
    m_osay->setText(text("OSAY"));
    m_days->setText(text("MIKTAR"));
    m_start->setDate(shown.value(QStringLiteral("BASTAR")).toDate());
    m_end->setDate(shown.value(QStringLiteral("BITTAR")).toDate());
    const int itur = shown.value(QStringLiteral("ITUR")).toInt();
    // A kind outside 1..count gives -1 and no selection: for example ITUR 0, or a kind higher than
    // the list length.
    m_kind->setCurrentIndex(itur >= 1 && itur <= m_kind->count() ? itur - 1 : -1);
    m_tel->setText(text("TEL"));
    m_note->setPlainText(text("NOT"));
    m_address->setPlainText(text("ADRES"));
    m_yet1->setText(text("YET1"));
    m_unv1->setText(text("UNV1"));
    m_yet->setText(text("YET"));
    m_unv->setText(text("UNV"));
}

void TFRMIZIN::alttoplam()
{
    // All figures go back to "0" first, so no worker or a failed read never leaves the previous
    // worker's balance on screen.
    for (QLabel* l : { m_carried, m_entitled, m_used, m_remaining })
        l->setText(QStringLiteral("0"));
    const int pk = currentWorker();
    if (pk == 0)
        return;
    QString error;
    const services::LeaveBalance b = services::leaveBalance(m_workspace, pk, m_session.calyil.toInt(), &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    m_carried->setText(services::balanceText(b.carried));
    m_entitled->setText(services::balanceText(b.entitled));
    m_used->setText(services::balanceText(b.used));
    m_remaining->setText(services::balanceText(b.remaining()));
}

QString TFRMIZIN::balanceText(const QString& caption) const
{
    // Any caption that matches none of the first three returns the remaining days.
    if (caption == QStringLiteral("Devreden İzin Günü"))
        return m_carried->text();
    if (caption == QStringLiteral("Mevcut Yıl İzin Günü"))
        return m_entitled->text();
    if (caption == QStringLiteral("Kullandığı İzin Günü"))
        return m_used->text();
    return m_remaining->text();
}

void TFRMIZIN::setState(State state)
{
    m_state = state;
    const bool browse = state == State::Browse;
    const bool hasWorker = currentWorker() != 0;
    const bool hasLeave = currentLeave() != nullptr;
    m_detail->setEnabled(!browse);
    QPalette p = m_detail->palette();
    // The form's background is the button colour while browsing and white while editing, as a sign
    // that it can be typed into.
    p.setColor(QPalette::Window, browse ? palette().color(QPalette::Button) : QColor(Qt::white));
    m_detail->setPalette(p);
    m_workerList->setEnabled(browse);
    m_leaveGrid->setEnabled(browse);
    m_unitBox->setEnabled(browse);
    m_left->setText(state == State::Changing ? QStringLiteral("Kaydet") : state == State::Adding ? QStringLiteral("Kayıt") : QStringLiteral("Değiştir"));
    m_right->setText(browse ? QStringLiteral("Ekle") : QStringLiteral("İptal"));
    // While browsing, "Değiştir" needs a current leave and "Ekle" needs a current worker; while
    // editing, the same two buttons save and cancel and are always enabled.
    m_left->setEnabled(!browse || hasLeave);
    m_right->setEnabled(!browse || hasWorker);
    m_delete->setEnabled(browse && hasLeave);
    // In the editing states printing stays enabled, because print() saves the pending entry first.
    m_print->setEnabled(browse ? hasLeave : true);
    m_years->setEnabled(browse);
    m_exit->setEnabled(browse);
    m_entitle->setEnabled(browse && m_workers->rowCount() > 0);
}

void TFRMIZIN::add()
{
    if (m_state != State::Browse || currentWorker() == 0)
        return;
    // The state changes before the form is cleared, so showLeave, which does nothing outside
    // Browse, cannot refill the form from a grid row.
    m_editing = m_source->blank();
    setState(State::Adding);
    m_leaveGrid->clearSelection();
    m_otar->clearDate();
    m_start->clearDate();
    m_end->clearDate();
    for (QLineEdit* e : { m_osay, m_days, m_tel, m_yet1, m_unv1, m_yet, m_unv })
        e->clear();
    m_note->clear();
    m_address->clear();
    // Index 0 proposes kind 1 for a new leave.
    m_kind->setCurrentIndex(0);
    m_days->setFocus();
}

void TFRMIZIN::change()
{
    const services::Record* r = currentLeave();
    if (m_state != State::Browse || !r)
        return;
    // The untouched copy becomes the before side of the change that save() sends.
    m_editing = *r;
    setState(State::Changing);
    m_days->setFocus();
}

void TFRMIZIN::takeFields(services::Record& r) const
{
    r.setValue(QStringLiteral("PKAYNO"), currentWorker());
    // No kind selected (index -1) is stored as 0; otherwise the index plus one is stored, for
    // example index 2 becomes 3.
    r.setValue(QStringLiteral("ITUR"), m_kind->currentIndex() + 1 > 0 ? m_kind->currentIndex() + 1 : 0);
    // An untouched or mistyped date is no date: the rule names it.
    r.setValue(QStringLiteral("BASTAR"), m_start->date());
    r.setValue(QStringLiteral("BITTAR"), m_end->date());
    r.setValue(QStringLiteral("OTAR"), m_otar->date());
    // The day count is sent as trimmed text; judging it is left to the source's save.
    r.setValue(QStringLiteral("MIKTAR"), m_days->text().trimmed());
    r.setValue(QStringLiteral("OSAY"), m_osay->text().trimmed());
    r.setValue(QStringLiteral("TEL"), m_tel->text().trimmed());
    r.setValue(QStringLiteral("NOT"), m_note->toPlainText());
    r.setValue(QStringLiteral("ADRES"), m_address->toPlainText());
    r.setValue(QStringLiteral("YET1"), m_yet1->text().trimmed());
    r.setValue(QStringLiteral("UNV1"), m_unv1->text().trimmed());
    r.setValue(QStringLiteral("YET"), m_yet->text().trimmed());
    r.setValue(QStringLiteral("UNV"), m_unv->text().trimmed());
}

bool TFRMIZIN::save()
{
    if (m_state == State::Browse)
        return true;
    // Starting from m_editing keeps the fields the form does not show, such as HARNO on a change.
    services::Record after = m_editing;
    takeFields(after);
    services::RecordChanges changes;
    if (m_state == State::Adding)
        changes.added.push_back(after);
    else
        changes.changed.push_back({ m_editing, after });
    // A leave without days or dates, or ending before it starts, is named and stays on the screen.
    if (const services::Error e = m_source->save(changes); !e.ok()) {
        messages().warning(this, e.text());
        return false;
    }
    // For a new leave the number is read from the added record as it stands after m_source->save
    // returns.
    const int harno = m_state == State::Adding ? changes.added.front().value(QStringLiteral("HARNO")).toInt()
                                               : m_editing.value(QStringLiteral("HARNO")).toInt();
    // Browse is set before TBLAC, so its showLeave fills the form and its setState refreshes the
    // buttons for browsing.
    m_state = State::Browse;
    TBLAC();
    const auto& rows = m_leaves->rows();
    // The saved leave is selected again by HARNO; if it is not in the reloaded list, the first row
    // selected by TBLAC stays current.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value(QStringLiteral("HARNO")).toInt() == harno)
            setCurrentLeave(static_cast<int>(i));
    setState(State::Browse);
    return true;
}

void TFRMIZIN::cancel()
{
    if (m_state == State::Browse)
        return;
    // Browse must be set before showLeave, which otherwise returns without restoring the form from
    // the current leave.
    m_state = State::Browse;
    showLeave();
    setState(State::Browse);
    alttoplam();
}

bool TFRMIZIN::removeCurrent()
{
    const services::Record* r = currentLeave();
    if (m_state != State::Browse || !r)
        return false;
    // Nothing is removed unless the clerk confirms.
    if (!messages().ask(this, services::kLeaveDeleteQuestion))
        return false;
    services::RecordChanges changes;
    changes.removed.push_back(*r);
    if (const services::Error e = m_source->save(changes); !e.ok()) {
        messages().error(this, e.text());
        return false;
    }
    TBLAC();
    return true;
}

void TFRMIZIN::entitleAll()
{
    if (m_state != State::Browse || m_workers->rowCount() == 0)
        return;
    if (!messages().ask(this, services::kEntitleQuestion))
        return;
    // 30 days is proposed; the entered text is passed on as typed, and entitleUnit judges it.
    QString days = QStringLiteral("30");
    if (!messages().input(this, services::kEntitleCaption, services::kEntitlePrompt, days, days))
        return;
    const services::BulkResult r = services::entitleUnit(m_workspace, m_session, m_unit, m_session.calyil, days);
    if (!r.ok())
        r.status == services::BulkStatus::Refused ? messages().warning(this, r.message) : messages().error(this, r.message);
    alttoplam();
}

void TFRMIZIN::openYears()
{
    if (m_state != State::Browse)
        return;
    TFRMIZNTHK screen(m_workspace, this);
    screen.activate();
    screen.exec();
    // The balance is read again once the yearly screen has closed; the leave list is not reloaded.
    alttoplam();
}

std::unique_ptr<reports::Report> TFRMIZIN::leaveForm() const
{
    const services::Record* r = currentLeave();
    if (!r)
        return nullptr;
    reports::LeaveFormData d;
    d.kurum = m_session.kurum;
    d.today = QDate::currentDate();
    d.leave = services::LeaveSource::rowOf(*r);
    // The name and the number come from the unit's worker list; they stay empty when the leave's
    // worker is not in it.
    for (const services::UnitWorker& w : m_workers->rows())
        if (w.pkayno == d.leave.pkayno) {
            d.adsoy = w.adsoy;
            d.emsno = w.emsno;
        }
    return reports::makeLeaveForm(d);
}

void TFRMIZIN::print()
{
    // A pending entry is saved first; a refused one stays on the screen and nothing is printed.
    if (m_state != State::Browse && !save())
        return;
    if (auto report = leaveForm())
        previewReport(*report, this);
}

} // namespace ui
