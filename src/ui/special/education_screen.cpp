/*
 * Edits one unit's month of education aid in a grid. Each school level has a count, and there is
 * an optional hand-typed amount; these are editable, while the computed amounts are read-only. The
 * grid is an EditableGridModel over an EducationCountsSource scoped to the bar's unit, month and
 * sort. Edits stay pending until saveChanges(). A choice change, "Hesapla" and exit all save
 * first, and a failed save puts the choice boxes back to the month shown. "Oluştur" makes the
 * month's rows, asking first when the service wants a confirmation. "Hesapla" computes, writes and
 * reloads, then shows the computed totals; printing runs it first.
 */
#include "ui/special/education_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/rights.h"
#include "ui/accounting/voucher_screen.h"
#include "ui/definitions/education_amounts_screen.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"
#include "ui/toolkit/progress_window.h"
#include "ui/toolkit/report_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using Kind = EditableGridModel::Kind;
using Status = services::SpecialOutcome::Status;

namespace {

    QString money(core::Money m) { return moneyText(m); }

    // The hand amount is kept as typed (empty: none) but reads as an amount: right-aligned.
    class RightAligned : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::initStyleOption(option, index);
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    };

    // The worker count and the four sums are set into one strip. This is used both for stored rows
    // and for a computed payroll.
    QString totalsText(int rows, core::Money gross, core::Money income, core::Money deductions, core::Money net)
    {
        return QStringLiteral("%1 kişi    Brüt Toplamı: %2    Gelir Toplamı: %3    Kesinti Toplamı: %4    Net Tutar: %5")
            .arg(rows)
            .arg(money(gross), money(income), money(deductions), money(net));
    }

} // namespace

TFRMYRDMBOR::TFRMYRDMBOR(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_source(std::make_unique<services::EducationCountsSource>(m_workspace))
{
    setWindowTitle(QStringLiteral("EĞİTİM YARDIMI BORDROSU"));
    // The counts belong to one unit's month: no "every unit" choice.
    m_bar = new PeriodBar(m_workspace, { QString() }, this);
    m_bar->fillUnits();
    m_unit = m_bar->unitBox();
    m_month = m_bar->addMonths(m_session.ay);
    // Starts on the third ordering of the registry/name/code list.
    m_sort = m_bar->addOrders(PeriodBar::registryNameCode(), 2);
    m_insurance = new QComboBox(this);
    m_insurance->addItems({ QStringLiteral("Var"), QStringLiteral("Yok") });
    m_insurance->setCurrentIndex(services::insuranceByDefault(m_workspace, services::SpecialKind::Education) ? 0 : 1);
    m_unemployment = new QComboBox(this);
    m_unemployment->addItems({ QStringLiteral("Var"), QStringLiteral("Yok") });
    m_fromChildren = new QCheckBox(QStringLiteral("Çocuklardan öner"), this);
    m_fromChildren->setToolTip(QStringLiteral("Oluştururken çocuk sayılarını çocukların bu tarihteki yaşlarından önerir"));
    // The date is disabled until "Çocuklardan öner" is ticked, through the toggled connection
    // below.
    m_childrenOn = new DateEdit(this);
    m_childrenOn->setEnabled(false);
    // The width fits the text "00.00.00000" in the current font, plus 16 pixels of margin.
    m_childrenOn->setMaximumWidth(m_childrenOn->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    connect(m_fromChildren, &QCheckBox::toggled, m_childrenOn, &QWidget::setEnabled);

    // Adapts a two-argument checker (text, output) into the grid's one-argument validator by
    // passing nullptr for the output, so only the returned message is used.
    auto check = [](auto checker) { return [checker](const QString& text) { return checker(text, nullptr); }; };
    std::vector<EditableGridModel::Column> columns {
        { QStringLiteral("Kodu"), QStringLiteral("PKOD"), Kind::Text, false },
        { QStringLiteral("Adı ve Soyadı"), QStringLiteral("ADSOY"), Kind::Text, false },
    };
    // Adds one editable numeric column per school level, with the name and field taken from the
    // service. Each typed count is validated by checkEducationCount.
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        columns.push_back({ services::educationLevelName(i), services::educationLevelField(i), Kind::Number, true, 0, {},
            check(&services::checkEducationCount) });
    // The hand amount is stored as text. It is displayed as formatted money only when
    // checkEducationHand returns no message and yields a value. Otherwise, for example with an
    // empty cell, the raw text is shown.
    columns.push_back({ QStringLiteral("Elle Tutar"), QStringLiteral("TUTAR"), Kind::Text, true, 0,
        [](const QVariant& v) {
            std::optional<core::Money> hand;
            return services::checkEducationHand(v.toString(), &hand).isEmpty() && hand ? money(*hand)
                                                                                                              : v.toString();
        },
        [](const QString& text) { return services::checkEducationHand(text, nullptr); } });
    columns.push_back({ QStringLiteral("Brüt"), QStringLiteral("BRUT"), Kind::Money, false });
    // The income total and the deductions carry what the employer adds, as on the bonus payroll: the net
    // is the one less the other.
    columns.push_back({ QStringLiteral("Gelir Top."), QStringLiteral("GELTOP"), Kind::Money, false });
    columns.push_back({ QStringLiteral("Kesinti"), QStringLiteral("KESINTI"), Kind::Money, false });
    columns.push_back({ QStringLiteral("Net"), QStringLiteral("NET"), Kind::Money, false });
    m_model = new EditableGridModel(*m_source, std::move(columns), this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(Hand, new RightAligned(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    // A value the column validator rejects comes back as the model's refused message and is shown
    // as a warning.
    connect(m_model, &EditableGridModel::refused, this, [this](const QString& message) { messages().warning(this, message); });
    // applyState runs after every pending change, so "Kaydet" is enabled as soon as a count is
    // typed.
    connect(m_model, &EditableGridModel::pendingChanged, this, &TFRMYRDMBOR::applyState);
    m_totals = new QLabel(this);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("Birim"), this));
    choices->addWidget(m_unit, 2);
    choices->addWidget(new QLabel(QStringLiteral("Bordro Dönemi"), this));
    choices->addWidget(m_month);
    choices->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    choices->addWidget(m_sort);
    auto* switches = new QHBoxLayout;
    switches->addWidget(new QLabel(QStringLiteral("Sigorta Kesintisi"), this));
    switches->addWidget(m_insurance);
    switches->addWidget(new QLabel(QStringLiteral("İşsizlik S."), this));
    switches->addWidget(m_unemployment);
    switches->addSpacing(24);
    switches->addWidget(m_fromChildren);
    switches->addWidget(m_childrenOn);
    switches->addStretch();

    m_create = keyButton(QStringLiteral("Oluştur"), this);
    m_save = keyButton(QStringLiteral("Kaydet"), this);
    m_compute = keyButton(QStringLiteral("Hesapla"), this);
    m_print = keyButton(QStringLiteral("Yazdır"), this);
    auto* printMenu = new QMenu(m_print);
    printMenu->addAction(QStringLiteral("Fiş Yazdır"), this, [this] { printList(true); });
    printMenu->addAction(QStringLiteral("Toplu Yazdır"), this, [this] { printList(false); });
    m_print->setMenu(printMenu);
    QPushButton* amounts = keyButton(QStringLiteral("Tutarlar"), this);
    // The voucher of the unit's stored aid, booked as the bonus's is.
    m_voucher = keyButton(QStringLiteral("Ödeme Emri"), this);
    // Kind 8 voucher for the bar's unit and month; applyState keeps this button off while the unit
    // is 0.
    connect(m_voucher, &QPushButton::clicked, this,
        [this] { TFRMNAKIT1::open(m_workspace, 8, m_bar->unit(), this, m_bar->month()); });
    QPushButton* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : { m_create, m_save, m_compute, m_print, m_voucher, amounts })
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(exitButton);
    connect(m_create, &QPushButton::clicked, this, &TFRMYRDMBOR::create);
    connect(m_save, &QPushButton::clicked, this, &TFRMYRDMBOR::saveChanges);
    connect(m_compute, &QPushButton::clicked, this, &TFRMYRDMBOR::compute);
    connect(amounts, &QPushButton::clicked, this, &TFRMYRDMBOR::openAmounts);
    connect(exitButton, &QPushButton::clicked, this, &TFRMYRDMBOR::exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(switches);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_totals);
    layout->addLayout(buttons);
    resize(1000, 620);

    for (QComboBox* box : { m_unit, m_month, m_sort })
        connect(box, &QComboBox::currentIndexChanged, this, &TFRMYRDMBOR::choiceChanged);
}

TFRMYRDMBOR::~TFRMYRDMBOR() = default;

// Returns the first child push button whose caption matches exactly, or nullptr when there is
// none.
QPushButton* TFRMYRDMBOR::button(const QString& caption) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TFRMYRDMBOR::presetUnit(int bkod)
{
    // Guarded like presetMonth, so choiceChanged neither saves nor reloads during a preset;
    // activate() does the first load.
    m_filling = true;
    m_bar->chooseUnit(bkod);
    m_filling = false;
}

void TFRMYRDMBOR::presetMonth(int month)
{
    m_filling = true;
    m_bar->chooseMonth(month);
    m_filling = false;
}

void TFRMYRDMBOR::activate()
{
    // Field k of right entry 39 decides whether anything on this screen may be written. Reading
    // the month does not need it.
    m_mayWrite = services::allows(services::lookupRight(m_session, QStringLiteral("39")).k);
    reload();
}

services::EntryOptions TFRMYRDMBOR::entryOptions(bool confirmed) const
{
    services::EntryOptions o;
    o.audit = services::specialAudit(m_session, services::SpecialKind::Education);
    o.unitText = m_unit->currentText();
    // Stays false for ordinary loads and saves; only create() passes true, and only after the
    // clerk answers the service's question.
    o.confirmed = confirmed;
    return o;
}

services::SpecialRequest TFRMYRDMBOR::request() const
{
    services::SpecialRequest r;
    r.kind = services::SpecialKind::Education;
    r.year = m_session.calyil;
    r.month = m_bar->month();
    r.unit = m_bar->unit();
    r.order = m_bar->order();
    r.insurance = m_insurance->currentIndex() == 0;
    // The unemployment deduction applies when "Var" (index 0) is chosen.
    r.unemployment = m_unemployment->currentIndex() == 0;
    return r;
}

void TFRMYRDMBOR::reload()
{
    // The source is re-scoped before loading, so the model reads the rows of the current bar
    // choices. A load error is shown, but the shown indexes are still recorded.
    m_source->setScope(m_bar->unit(), m_session.calyil, m_bar->month(), m_bar->order());
    m_source->setEntryOptions(entryOptions(false));
    if (const db::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    // These indexes are where choiceChanged returns the boxes when the pending counts cannot be
    // saved.
    m_shownUnit = m_unit->currentIndex();
    m_shownMonth = m_month->currentIndex();
    m_shownSort = m_sort->currentIndex();
    // The children's ages are counted on the first day of the payroll month unless the clerk says otherwise.
    bool yearOk = false;
    const int year = m_session.calyil.toInt(&yearOk);
    // A ticked box keeps the clerk's date. An unticked one follows the payroll month; if the
    // session year does not parse, the date is left as it was.
    if (yearOk && !m_fromChildren->isChecked())
        m_childrenOn->setDate(QDate(year, m_bar->month(), 1));
    showStoredTotals();
    applyState();
}

void TFRMYRDMBOR::showStoredTotals()
{
    core::Money gross, income, deductions, net;
    int paid = 0; // as the computed strip counts: the workers paid an aid
    // Every row's amounts are summed, but only rows with a non-zero BRUT are counted. For example,
    // three rows with one zero gross show "2 kişi".
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const services::Record& row = m_model->record(r);
        paid += services::moneyOf(row.value(QStringLiteral("BRUT"))).isZero() ? 0 : 1;
        gross += services::moneyOf(row.value(QStringLiteral("BRUT")));
        income += services::moneyOf(row.value(QStringLiteral("GELTOP")));
        deductions += services::moneyOf(row.value(QStringLiteral("KESINTI")));
        net += services::moneyOf(row.value(QStringLiteral("NET")));
    }
    m_totals->setText(totalsText(paid, gross, income, deductions, net));
}

void TFRMYRDMBOR::choiceChanged()
{
    // The boxes are being set by a preset or by the rollback below.
    if (m_filling)
        return;
    // Counts typed for one month are saved before another is shown; when they cannot be, the choices go
    // back to the month they belong to.
    if (!saveChanges()) {
        // The rollback is done under m_filling so that setting the indexes does not re-enter
        // choiceChanged.
        m_filling = true;
        m_unit->setCurrentIndex(m_shownUnit);
        m_month->setCurrentIndex(m_shownMonth);
        m_sort->setCurrentIndex(m_shownSort);
        m_filling = false;
        return;
    }
    // The session's month follows the screen, and the previous computation is discarded because it
    // belongs to the month left behind.
    m_session.ay = m_bar->month();
    m_payroll = {};
    reload();
}

void TFRMYRDMBOR::applyState()
{
    // Editing needs both the right and at least one row; without rows there is nothing to type
    // into until "Oluştur".
    const bool editing = m_mayWrite && m_model->rowCount() > 0;
    m_grid->setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    // Saving needs both editing and pending changes.
    m_save->setEnabled(editing && m_model->hasChanges());
    m_create->setEnabled(m_mayWrite);
    m_voucher->setEnabled(m_mayWrite && m_bar->unit() != 0);
}

bool TFRMYRDMBOR::saveChanges()
{
    // Nothing pending counts as saved, so navigation and computing go ahead.
    if (!m_model->hasChanges())
        return true;
    if (!m_mayWrite) {
        // Without the write right, pending edits are dropped and reported as saved, so they never
        // block leaving the month.
        m_model->dropChanges();
        return true;
    }
    m_source->setEntryOptions(entryOptions(false));
    if (const db::Error e = m_model->saveChanges(); !e.ok()) {
        // lastSave's status tells a refusal apart from any other failure. A refusal shows the
        // service's message as a warning; anything else shows the database error.
        const services::SpecialOutcome& o = m_source->lastSave();
        o.status == Status::Refused ? messages().warning(this, o.message) : messages().error(this, e.text());
        return false;
    }
    // The strip is refreshed from the grid, which now holds what was saved.
    showStoredTotals();
    return true;
}

void TFRMYRDMBOR::create()
{
    if (!m_mayWrite)
        return;
    // on stays empty unless the box is ticked, and then the service gets no date to propose counts
    // from.
    std::optional<QDate> on;
    if (m_fromChildren->isChecked()) {
        on = m_childrenOn->date();
        if (!on->isValid()) {
            messages().warning(this, QStringLiteral("DİKKAT! Çocukların yaşları için geçerli bir tarih giriniz.."));
            m_childrenOn->setFocus();
            return;
        }
    }
    const int unit = m_bar->unit();
    const int month = m_bar->month();
    // The first call is unconfirmed. NeedsConfirmation asks the clerk; "no" returns with nothing
    // changed, and "yes" repeats the call with confirmed set.
    services::SpecialOutcome o = services::createEducationMonth(m_workspace, unit, m_session.calyil, month, on, entryOptions(false));
    if (o.status == Status::NeedsConfirmation) {
        if (!messages().ask(this, o.message))
            return;
        o = services::createEducationMonth(m_workspace, unit, m_session.calyil, month, on, entryOptions(true));
    }
    if (o.status == Status::Failed)
        messages().error(this, o.message);
    else if (o.status == Status::Refused)
        messages().warning(this, o.message);
    // The month's rows are made anew: counts typed before belong to the rows it replaced.
    if (o.ok()) {
        m_payroll = {};
        reload();
    }
}

bool TFRMYRDMBOR::compute()
{
    // Pending counts are stored first, so the computation reads what is in the grid. A failed save
    // stops here.
    if (!saveChanges())
        return false;
    m_payroll = services::computeSpecial(m_workspace, request());
    // A refused computation gets a warning; any other error gets an error box.
    if (!m_payroll.error.isEmpty()) {
        (m_payroll.refused ? messages().warning(this, m_payroll.error) : messages().error(this, m_payroll.error));
        return false;
    }
    if (m_payroll.rows.empty()) {
        messages().warning(this, QStringLiteral("DİKKAT! Bu aya ait eğitim yardımı bilgisi yok. Önce bilgileri oluşturunuz."));
        return false;
    }
    services::SpecialWriteOptions o;
    o.audit = services::specialAudit(m_session, services::SpecialKind::Education);
    o.unitText = m_unit->currentText();
    // The writer is told whether the clerk holds the write right, so it can decide for itself what
    // to store.
    o.mayWrite = m_mayWrite;
    services::SpecialOutcome w;
    {
        ProgressWindow window(this, windowTitle(), true);
        o.progress = window.progress();
        w = services::writeSpecial(m_workspace, m_payroll, o);
    }
    // The payroll's warnings are shown only after a Done write. Any other status shows the
    // writer's message, as an error when Failed and otherwise as a warning.
    if (w.status == Status::Done) {
        for (const QString& text : m_payroll.warnings)
            messages().warning(this, text);
    } else {
        (w.status == Status::Failed ? messages().error(this, w.message) : messages().warning(this, w.message));
    }
    // Reloading replaces the grid with what is stored. The line below then overwrites the strip
    // with the computed totals.
    reload();
    // The strip shows the month as computed, also when it could not be stored (a booked voucher).
    const services::SpecialTotals t = m_payroll.totals();
    m_totals->setText(totalsText(t.rows, t.yevtut, t.geltop, t.kestop, t.net));
    // Returns true once a payroll was computed, even when the write was refused, so printList
    // still prints.
    return true;
}

void TFRMYRDMBOR::openAmounts()
{
    // The amounts have an entry right of their own, as from the menu.
    if (!services::allows(services::HAKBUL(m_session.rights, QStringLiteral("40")).g)) {
        messages().warning(this, services::kNoEntryMessage);
        return;
    }
    TFRMEGTTAN amounts(m_workspace, this);
    amounts.activate();
    // The amounts screen runs modally; this grid is not reloaded afterwards.
    amounts.exec();
}

void TFRMYRDMBOR::printList(bool slips)
{
    // What is printed is what "Hesapla" computes and stores now; a refused write (a booked voucher) still
    // prints, as the clerk may need the paper, as on the bonus payroll.
    if (!compute() || m_payroll.totals().rows == 0)
        return;
    reports::SpecialPrint print;
    print.rows = reports::specialRows(m_payroll);
    print.kind = services::SpecialKind::Education;
    print.year = m_payroll.request.year;
    print.month = m_payroll.request.month;
    QString error;
    // Both layouts need the unit's details; a load error stops printing.
    print.unit = reports::loadUnit(m_workspace, m_payroll.request.unit, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // "Fiş Yazdır" makes one slip per worker; "Toplu Yazdır" makes the education list.
    std::unique_ptr<reports::Report> report = slips ? reports::makeSpecialSlips(print) : reports::makeEducationList(print);
    // When a sink is set, it receives the print data and the report instead of the preview.
    if (m_printSink)
        m_printSink(print, *report);
    else
        printReport(*report, this, m_session.oniz != QLatin1String("H"));
}

void TFRMYRDMBOR::exit()
{
    // The screen stays open when the pending counts cannot be saved.
    if (!saveChanges())
        return;
    closeWith(QDialog::Rejected);
}

} // namespace ui
