/*
 * Shared window for the clerk's special-payroll entries. The base constructor builds the period
 * bar (unit, month, sort), and each subclass constructor then calls build with its source, columns
 * and own buttons, which makes the EditableGridModel over that source. activate sets the write
 * right and calls reload, which scopes the source and reads the model. Edits stay pending until
 * saveChanges. choiceChanged saves before another unit, month or sort is shown, and if the save
 * fails it puts the boxes back to the choices the grid shows. applyState ties edit triggers and
 * button enabling to the right, the row count and the pending edits. The overtime and bonus
 * subclasses run their service call, show its outcome, and read the list again.
 */
#include "ui/special/special_entry_screens.h"

#include "ui/personnel/person_search_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/rights.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using services::SpecialKind;
using Kind = EditableGridModel::Kind;
using Status = services::SpecialOutcome::Status;

SpecialEntryScreen::SpecialEntryScreen(SpecialKind kind, services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_kind(kind)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    const bool bonus = kind == SpecialKind::Bonus;
    setWindowTitle(bonus                              ? QStringLiteral("İKRAMİYE BİLGİLERİ")
            : kind == SpecialKind::Difference ? QStringLiteral("MAAŞ FARKI  BİLGİLERİ")
                                              : QStringLiteral("FAZLA MESAİ  BİLGİLERİ"));
    // The bonus list may show every unit; the hours belong to one unit's month.
    m_bar = new PeriodBar(m_workspace, { bonus ? QStringLiteral("Birim Seç") : QString() }, this);
    m_bar->fillUnits();
    m_unit = m_bar->unitBox();
    m_month = m_bar->addMonths(m_session.ay);
    m_sort = m_bar->addOrders(PeriodBar::registryNameCode(), kind == SpecialKind::Difference ? 0 : 2);
    // These connections exist before build has made the model, which is why choiceChanged returns
    // early while m_model is null.
    for (QComboBox* box : { m_unit, m_month, m_sort })
        connect(box, &QComboBox::currentIndexChanged, this, &SpecialEntryScreen::choiceChanged);
}

SpecialEntryScreen::~SpecialEntryScreen() = default;

void SpecialEntryScreen::build(std::unique_ptr<services::SpecialEntrySource> source, std::vector<EditableGridModel::Column> columns,
    const std::vector<QPushButton*>& actions)
{
    m_source = std::move(source);
    m_actions = actions;
    // The model reads and writes through m_source, and the screen keeps m_source in a unique_ptr.
    m_model = new EditableGridModel(*m_source, std::move(columns), this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    // Single cells are selected so that typing goes into the cell under the cursor.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // In both subclasses' column lists, column 2 is "Adı ve Soyadı". That column takes the spare
    // width, and the others fit their contents.
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Values the column checks reject reach the clerk as a warning.
    connect(m_model, &EditableGridModel::refused, this, [this](const QString& message) { messages().warning(this, message); });
    // Each change in pending edits re-runs applyState, so "Kayıt" and "İptal" follow the edits.
    connect(m_model, &EditableGridModel::pendingChanged, this, &SpecialEntryScreen::applyState);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Birim"), this));
    choices->addWidget(m_unit, 2);
    choices->addWidget(new QLabel(m_kind == SpecialKind::Difference ? QStringLiteral("Fark Ayı") : QStringLiteral("Ayı"), this));
    choices->addWidget(m_month);
    choices->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    choices->addWidget(m_sort);

    m_save = keyButton(QStringLiteral("F5-Kayıt"), this);
    m_cancel = keyButton(QStringLiteral("F6-İptal"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : actions)
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(exitButton);
    connect(m_save, &QPushButton::clicked, this, &SpecialEntryScreen::saveChanges);
    connect(m_cancel, &QPushButton::clicked, this, &SpecialEntryScreen::cancelChanges);
    connect(exitButton, &QPushButton::clicked, this, &SpecialEntryScreen::exit);

    auto* layout = new QVBoxLayout(this);
    // The institution name heads the window only on the bonus screen.
    if (m_kind == SpecialKind::Bonus) {
        auto* institution = new QLabel(m_session.kurum.trimmed(), this);
        QFont f = institution->font();
        f.setBold(true);
        institution->setFont(f);
        institution->setAlignment(Qt::AlignCenter);
        layout->addWidget(institution);
    }
    layout->addLayout(choices);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(860, 600);
}

// Searches every child push button for the first one whose text equals the caption exactly, key
// prefix included (for example "F5-Kayıt"). Returns nullptr when none matches.
QPushButton* SpecialEntryScreen::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void SpecialEntryScreen::presetUnit(int bkod)
{
    // Setting m_filling keeps choiceChanged from saving and reading while the bar moves its box.
    // The grid is read later, by activate.
    m_filling = true;
    m_bar->chooseUnit(bkod);
    m_filling = false;
}

void SpecialEntryScreen::presetMonth(int month)
{
    m_filling = true;
    m_bar->chooseMonth(month);
    m_filling = false;
}

bool SpecialEntryScreen::moveToWorker(int pkayno)
{
    // A pkayno of 0 stops the loop at once, so it never matches a row.
    for (int r = 0; pkayno != 0 && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(QStringLiteral("PKAYNO")).toInt() == pkayno) {
            // The first column the clerk types into.
            int column = 0;
            // Example: in the overtime columns, PKOD, SSN, ADSOY and YEVMIYE are read-only, so the
            // walk stops at column 4 (H.İçi). In the bonus columns it stops at 4 (Çalışma Günü).
            // If no column is editable, it stops at the last one.
            while (column + 1 < m_model->columnCount() && !(m_model->flags(m_model->index(r, column)) & Qt::ItemIsEditable))
                ++column;
            m_grid->setCurrentIndex(m_model->index(r, column));
            m_grid->scrollTo(m_grid->currentIndex());
            return true;
        }
    return false;
}

// For bonus the right with code "7" is looked up, for overtime "6", and its k field decides.
// m_mayWrite is set before reload because applyState reads it.
void SpecialEntryScreen::activate()
{
    // The difference information checks no right of its own.
    m_mayWrite = m_kind == SpecialKind::Difference
        || services::allows(services::lookupRight(m_session, m_kind == SpecialKind::Bonus ? QStringLiteral("7") : QStringLiteral("6")).k);
    reload();
}

int SpecialEntryScreen::chosenUnit() const { return m_bar->unit(); }
int SpecialEntryScreen::chosenMonth() const { return m_bar->month(); }

services::EntryOptions SpecialEntryScreen::entryOptions(bool confirmed) const
{
    services::EntryOptions o;
    // confirmed is true only where the clerk has already answered the screen's question (renew,
    // and the second createBonusMonth call).
    o.audit = services::specialAudit(m_session, m_kind);
    o.unitText = m_unit->currentText();
    o.overtimeMerged = m_session.fmdur == QLatin1String("M");
    o.confirmed = confirmed;
    return o;
}

void SpecialEntryScreen::reload()
{
    // The scope and the options must be set on the source before load reads through it.
    m_source->setScope(chosenUnit(), m_session.calyil, chosenMonth(), m_bar->order());
    m_source->setEntryOptions(entryOptions(false));
    if (const db::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    // The indices are recorded as what the grid now shows, so a failed save in choiceChanged can
    // return to them.
    m_shownUnit = m_unit->currentIndex();
    m_shownMonth = m_month->currentIndex();
    m_shownSort = m_sort->currentIndex();
    applyState();
}

void SpecialEntryScreen::choiceChanged()
{
    // m_filling covers the preset methods and the restore below. The null check covers signals
    // that arrive before build.
    if (m_filling || !m_model)
        return;
    // Hours typed for one month are saved before another is shown; when they cannot be, the choices
    // go back to the month they belong to.
    if (!saveChanges()) {
        // The restore runs under m_filling so that putting the boxes back does not start another
        // save and reload.
        m_filling = true;
        m_unit->setCurrentIndex(m_shownUnit);
        m_month->setCurrentIndex(m_shownMonth);
        m_sort->setCurrentIndex(m_shownSort);
        m_filling = false;
        return;
    }
    // Only the bonus and difference screens carry their month into the session, where the next
    // screen's month box starts. Overtime leaves m_session.ay alone.
    if (m_kind == SpecialKind::Bonus || m_kind == SpecialKind::Difference)
        m_session.ay = chosenMonth();
    reload();
}

void SpecialEntryScreen::applyState()
{
    if (!m_model)
        return;
    // Cells are editable only with the write right and at least one row.
    const bool editing = m_mayWrite && m_model->rowCount() > 0;
    m_grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    m_save->setEnabled(editing && m_model->hasChanges());
    m_cancel->setEnabled(editing && m_model->hasChanges());
    // Only buttons marked by writingButton follow the right, so "Ara" stays enabled for a clerk
    // who may only read.
    for (QPushButton* b : m_actions)
        if (b->property("writes").toBool())
            b->setEnabled(m_mayWrite);
}

// With nothing pending, it returns true at once.
bool SpecialEntryScreen::saveChanges()
{
    if (!m_model->hasChanges())
        return true;
    // Without the right, pending edits are dropped and treated as saved, so a choice change or
    // "Çıkış" still goes ahead.
    if (!m_mayWrite) {
        m_model->dropChanges();
        return true;
    }
    // The options are set again so the audit and unit text match the current choices at save time.
    m_source->setEntryOptions(entryOptions(false));
    if (const db::Error e = m_model->saveChanges(); !e.ok()) {
        // After a failed save, the source's last outcome decides the message. A refusal shows the
        // outcome's message as a warning; anything else shows the database error text.
        const services::SpecialOutcome& o = m_source->lastSave();
        o.status == Status::Refused ? messages().warning(this, o.message) : messages().error(this, e.text());
        return false;
    }
    return true;
}

void SpecialEntryScreen::cancelChanges() { m_model->dropChanges(); }

void SpecialEntryScreen::exit()
{
    if (!saveChanges())
        return;
    closeWith(QDialog::Rejected);
}

// Only Failed and Refused outcomes show a message. Every other status is silent.
void SpecialEntryScreen::showOutcome(const services::SpecialOutcome& o)
{
    if (o.status == Status::Failed)
        messages().error(this, o.message);
    else if (o.status == Status::Refused)
        messages().warning(this, o.message);
}

namespace {

    // The "writes" property is what applyState looks for to tie a button to the write right.
    QPushButton* writingButton(const QString& caption, QWidget* parent)
    {
        QPushButton* b = keyButton(caption, parent);
        b->setProperty("writes", true);
        return b;
    }

    // Each hour column gets its own copy of this check, which passes nullptr as the second
    // argument.
    std::function<QString(const QString&)> hoursCheck()
    {
        return [](const QString& text) { return services::checkHours(text, nullptr); };
    }

} // namespace

TFRMFMBIL::TFRMFMBIL(services::Workspace workspace, QWidget* parent)
    : SpecialEntryScreen(SpecialKind::Overtime, std::move(workspace), parent)
{
    QPushButton* renewButton = writingButton(QStringLiteral("Yenile"), this);
    QPushButton* transferButton = writingButton(QStringLiteral("Aktar"), this);
    QPushButton* search = keyButton(QStringLiteral("Ara"), this);
    build(std::make_unique<services::OvertimeHoursSource>(m_workspace),
        { { QStringLiteral("Kodu"), QStringLiteral("PKOD"), Kind::Text, false },
            { QStringLiteral("Sig.Sic.No."), QStringLiteral("SSN"), Kind::Text, false },
            { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, false },
            { QStringLiteral("Yevmiye"), QStringLiteral("YEVMIYE"), Kind::Money, false },
            { QStringLiteral("H.İçi"), QStringLiteral("FMGUN"), Kind::Number, true, 0, {}, hoursCheck() },
            { QStringLiteral("C.tesi"), QStringLiteral("FMCT"), Kind::Number, true, 0, {}, hoursCheck() },
            { QStringLiteral("Pazar"), QStringLiteral("FMPZ"), Kind::Number, true, 0, {}, hoursCheck() },
            { QStringLiteral("Bayram"), QStringLiteral("FMBY"), Kind::Number, true, 0, {}, hoursCheck() } },
        { renewButton, transferButton, search });
    connect(renewButton, &QPushButton::clicked, this, &TFRMFMBIL::renew);
    connect(transferButton, &QPushButton::clicked, this, &TFRMFMBIL::transfer);
    // The person search in its overtime mode; the grid moves to the picked worker's line.
    connect(search, &QPushButton::clicked, this, [this] {
        // Mode 3 is the search's overtime mode, and .first is the picked pkayno. If nothing is
        // picked it is 0, and the grid does not move.
        moveToWorker(TFRMPERARA::pickWorker(m_workspace, 3, chosenUnit(), this).first);
    });
}

// The order matters. The unit and month are preset before activate so the first read is of that
// unit and month, and moveToWorker runs after that read. exec keeps the window modal.
void TFRMFMBIL::openHours(services::Workspace workspace, int bkod, int month, int pkayno, QWidget* parent)
{
    TFRMFMBIL screen(std::move(workspace), parent);
    screen.presetUnit(bkod);
    screen.presetMonth(month);
    screen.activate();
    screen.moveToWorker(pkayno);
    screen.exec();
}

void TFRMFMBIL::renew()
{
    if (!mayWrite())
        return;
    // The clerk confirms the deletion here, so the service gets confirmed options.
    if (!messages().ask(this, QStringLiteral("BU AYA AİT MEVCUT BİLGİLER SİLİNECEKTİR. ONAYLIYORMUSUNUZ ?")))
        return;
    showOutcome(services::renewOvertimeHours(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), entryOptions(true)));
    reload();
}

void TFRMFMBIL::transfer()
{
    // Pending hours are saved first, and the transfer stops if that save fails.
    if (!mayWrite() || !saveChanges())
        return;
    showOutcome(services::transferOvertimeHours(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), entryOptions(true)));
    reload();
}

TFRMIKRAM::TFRMIKRAM(services::Workspace workspace, QWidget* parent)
    : SpecialEntryScreen(SpecialKind::Bonus, std::move(workspace), parent)
{
    QPushButton* transferButton = writingButton(QStringLiteral("Aktar"), this);
    build(std::make_unique<services::BonusDaysSource>(m_workspace),
        { { QStringLiteral("Kodu"), QStringLiteral("PKOD"), Kind::Text, false },
            { QStringLiteral("Sig.Sicil No"), QStringLiteral("SSN"), Kind::Text, false },
            { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, false },
            { QStringLiteral("Yevmiyesi"), QStringLiteral("YEVMIYE"), Kind::Money, false },
            { QStringLiteral("Çalışma Günü"), QStringLiteral("CG"), Kind::Money, true, 0, {},
                [](const QString& text) { return services::checkBonusDays(text, nullptr); } },
            { QStringLiteral("Kesinti Tut"), QStringLiteral("KES1"), Kind::Money, true, 0, {},
                [](const QString& text) { return services::checkDeduction(text, nullptr); } } },
        { transferButton });
    connect(transferButton, &QPushButton::clicked, this, &TFRMIKRAM::transfer);
}

// Works in two steps. The first call is unconfirmed. If it answers NeedsConfirmation, its message
// is asked, and the call is repeated with confirmation. If the clerk declines, nothing runs and
// nothing is reloaded.
void TFRMIKRAM::transfer()
{
    if (!mayWrite())
        return;
    services::SpecialOutcome o = services::createBonusMonth(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), entryOptions(false));
    if (o.status == Status::NeedsConfirmation) {
        if (!messages().ask(this, o.message))
            return;
        o = services::createBonusMonth(m_workspace, chosenUnit(), m_session.calyil, chosenMonth(), entryOptions(true));
    }
    showOutcome(o);
    // The month's rows are made anew: days typed before "Aktar" belong to the rows it replaced.
    if (o.ok())
        reload();
}

} // namespace ui
