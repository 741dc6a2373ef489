/*
 * A dialog for viewing and editing a worker's monthly tax bases for the session year. The left
 * grid lists a unit's workers; changing the current row calls SORGULA(), which loads that worker's
 * bases and total into the right grid. Two hidden groups handle changes: the entry group adds a
 * base of a chosen kind and month, and the correction group rewrites a stored row of the handed
 * unit; each save writes through the service, re-queries and hides its group. open() takes a list
 * of worker keys for the move buttons, and showAt() feeds each one to setWorker(), which refills
 * the worker grid and enables editing by the right looked up under "4".
 */
#include "ui/printouts/tax_base_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/rights.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

    // A group with "Matrah", "Asgari Ücret" and its two buttons.
    QGroupBox* amountGroup(QWidget* parent, const QString& caption, QLineEdit*& base, QLineEdit*& minimum, QFormLayout*& form,
        QPushButton*& save, QPushButton*& cancel)
    {
        auto* group = new QGroupBox(caption, parent);
        form = new QFormLayout(group);
        base = new QLineEdit(group);
        minimum = new QLineEdit(group);
        base->setAlignment(kRight);
        minimum->setAlignment(kRight);
        form->addRow(QStringLiteral("Matrah"), base);
        form->addRow(QStringLiteral("Asgari Ücret"), minimum);
        auto* buttons = new QHBoxLayout;
        save = new QPushButton(QStringLiteral("Kayıt"), group);
        cancel = new QPushButton(QStringLiteral("İptal"), group);
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        form->addRow(buttons);
        group->hide();
        return group;
    }

    // An amount field: empty gives nothing; a text that is no amount gives the message.
    QString amountOf(const QLineEdit* edit, std::optional<core::Money>& amount)
    {
        // Reset first, so an empty or rejected field never leaves an earlier amount behind.
        amount.reset();
        const QString t = edit->text().trimmed();
        if (t.isEmpty())
            return {};
        core::Money m;
        // Text that does not parse, such as "12a", gives a warning naming that text and leaves
        // amount empty.
        if (!parseAmountText(t, m))
            return QStringLiteral("DİKKAT! %1 geçerli bir tutar değil..").arg(t);
        amount = m;
        return {};
    }

} // namespace

TFRMGVEKTAS::TFRMGVEKTAS(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("Gelir Vergisi - Emekli Kesenekleri - Tasarruf Kesintileri"));
    resize(860, 520);
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_unitLabel = new QLabel(this);
    left->addWidget(m_unitLabel);
    m_workerModel = new ListModel<db::BaseWorker>({ { QStringLiteral("Kodu"), [](const db::BaseWorker& w) { return QVariant(w.pkod); }, kRight },
                                                      { QStringLiteral("Adı Soyadı"), [](const db::BaseWorker& w) { return QVariant(w.name); } } },
        this);
    m_workers = readOnlyGrid(this);
    m_workers->setModel(m_workerModel);
    m_workers->horizontalHeader()->setStretchLastSection(true);
    m_workers->setColumnWidth(0, 60);
    m_workers->setMinimumWidth(300);
    left->addWidget(m_workers, 1);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    m_baseModel = new ListModel<db::MonthBase>(
        { { QStringLiteral("Ay"), [](const db::MonthBase& b) { return QVariant(services::monthName(b.month)); } },
            { QStringLiteral("Türü"), [](const db::MonthBase& b) { return QVariant(services::baseKindName(b.kind)); } },
            { QStringLiteral("Matrah"), [](const db::MonthBase& b) { return QVariant(moneyText(b.gvmat)); }, kRight },
            { QStringLiteral("Asgari Ücret Matrahı"), [](const db::MonthBase& b) { return QVariant(moneyText(b.gvmat1)); }, kRight } },
        this);
    m_bases = readOnlyGrid(this);
    m_bases->setModel(m_baseModel);
    m_bases->horizontalHeader()->setStretchLastSection(true);
    m_bases->setColumnWidth(0, 90);
    m_bases->setColumnWidth(1, 110);
    m_bases->setColumnWidth(2, 120);
    right->addWidget(m_bases, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Toplam Matrah"), this));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    m_total->setFont(QFont(QStringLiteral("Monospace")));
    totalRow->addWidget(m_total);
    right->addLayout(totalRow);

    QFormLayout* entryForm = nullptr;
    QPushButton *entrySave = nullptr, *entryCancel = nullptr;
    // The first caption is for kind "1"; startEntry retitles the group for the kind chosen.
    m_entry = amountGroup(this, services::baseEntryCaption(QStringLiteral("1")), m_base, m_minimum, entryForm, entrySave, entryCancel);
    m_month = new QComboBox(m_entry);
    // The placeholder sits at index 0, so indices 1 to 12 equal the month numbers, and saveEntry
    // uses the index as the month.
    m_month->addItem(QStringLiteral("SEÇİNİZ"));
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(services::monthName(m));
    entryForm->insertRow(0, QStringLiteral("Ay"), m_month);
    right->addWidget(m_entry);
    QFormLayout* fixForm = nullptr;
    QPushButton *fixSave = nullptr, *fixCancel = nullptr;
    m_correction = amountGroup(this, QStringLiteral("Matrah Düzeltme"), m_fixBase, m_fixMinimum, fixForm, fixSave, fixCancel);
    right->addWidget(m_correction);

    auto* buttons = new QHBoxLayout;
    // -2 and 2 jump to the first and last worker, -1 and 1 move one step; step() decodes them.
    const std::pair<const char*, int> moves[] = { { "|<", -2 }, { "<", -1 }, { ">", 1 }, { ">|", 2 } };
    // The loop reads moves[i] for each slot of m_moves and wires the button to the step value of
    // that slot.
    for (size_t i = 0; i < m_moves.size(); ++i) {
        m_moves[i] = new QPushButton(QString::fromLatin1(moves[i].first), this);
        m_moves[i]->setFixedWidth(40);
        // Disabled until open() is given more than one worker.
        m_moves[i]->setEnabled(false);
        connect(m_moves[i], &QPushButton::clicked, this, [this, s = moves[i].second] { step(s); });
        buttons->addWidget(m_moves[i]);
    }
    buttons->addSpacing(20);
    m_add = new QPushButton(QStringLiteral("Ekle"), this);
    auto* kinds = new QMenu(m_add);
    for (const auto& [caption, kind] : { std::pair { "Maaş", "1" }, std::pair { "Fark", "2" }, std::pair { "İkramiye", "3" },
             std::pair { "Mesai", "4" }, std::pair { "Eğitim Yardımı", "5" } })
        kinds->addAction(QString::fromUtf8(caption), this, [this, k = QString::fromLatin1(kind)] { startEntry(k); });
    m_add->setMenu(kinds);
    m_fix = new QPushButton(QStringLiteral("Düzelt"), this);
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addWidget(m_add);
    buttons->addWidget(m_fix);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    connect(entrySave, &QPushButton::clicked, this, [this] { saveEntry(); });
    // Cancel only hides the group; its fields are cleared the next time an entry starts.
    connect(entryCancel, &QPushButton::clicked, m_entry, &QWidget::hide);
    connect(fixSave, &QPushButton::clicked, this, [this] { saveCorrection(); });
    connect(fixCancel, &QPushButton::clicked, m_correction, &QWidget::hide);
    connect(m_fix, &QPushButton::clicked, this, [this] { startCorrection(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    // Any change of current worker row re-queries, including one made by setWorker, which then
    // also calls SORGULA itself.
    connect(m_workers->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SORGULA(); });
}

int TFRMGVEKTAS::currentWorker() const
{
    // With no current row, the worker handed to setWorker is used.
    const db::BaseWorker* w = m_workerModel->rowAt(m_workers->currentIndex().row());
    return w ? w->pkayno : m_pkayno;
}

void TFRMGVEKTAS::setWorker(int unit, int pkayno)
{
    m_unit = unit;
    m_unitLabel->setText(QStringLiteral("Birim Kodu: %1").arg(unit));
    m_entry->hide();
    m_correction->hide();
    QString error;
    std::vector<db::BaseWorker> workers = services::taxBaseWorkers(m_workspace, unit, &error);
    int at = -1;
    // at stays -1 when the worker is not in the list.
    for (size_t i = 0; i < workers.size(); ++i)
        if (workers[i].pkayno == pkayno)
            at = int(i);
    // A worker missing from the unit's active workers keeps his own bases on the screen, with no row
    // chosen, rather than those of the first worker of the list.
    m_pkayno = pkayno;
    m_workerModel->setRows(std::move(workers));
    // An invalid index leaves no row current, and currentWorker() then returns m_pkayno.
    m_workers->setCurrentIndex(at >= 0 ? m_workerModel->index(at, 0) : QModelIndex());
    // Operation right "H" on "Matralar" leaves the bases to be looked at only.
    const bool operate = services::allows(services::lookupRight(m_session, QStringLiteral("4")).k);
    m_bases->setEnabled(operate);
    m_add->setEnabled(operate);
    m_fix->setEnabled(operate);
    if (!error.isEmpty())
        messages().error(this, error);
    SORGULA();
}

void TFRMGVEKTAS::SORGULA()
{
    // The bases are read for the session's calyil and the current worker.
    const services::TaxBaseView v = services::taxBases(m_workspace, m_session.calyil, currentWorker());
    m_baseModel->setRows(v.bases);
    m_total->setText(services::totalBaseText(v.total));
    if (!v.error.isEmpty())
        messages().error(this, v.error);
}

void TFRMGVEKTAS::startEntry(const QString& kind)
{
    m_kind = kind;
    // Only one group is shown at a time: starting an entry hides the correction group.
    m_correction->hide();
    m_entry->setTitle(services::baseEntryCaption(kind));
    m_month->setCurrentIndex(0);
    m_base->clear();
    m_minimum->clear();
    m_entry->show();
}

bool TFRMGVEKTAS::saveEntry()
{
    // Index 0 is the placeholder, so no month is chosen yet.
    if (m_month->currentIndex() <= 0) {
        messages().warning(this, services::kMonthMissing);
        m_month->setFocus();
        return false;
    }
    std::optional<core::Money> base, minimum;
    // The minimum is checked only when the base passed; an empty base is passed on as no value,
    // and an empty minimum becomes a zero amount.
    QString problem = amountOf(m_base, base);
    if (problem.isEmpty())
        problem = amountOf(m_minimum, minimum);
    if (!problem.isEmpty()) {
        messages().warning(this, problem);
        return false;
    }
    // The key takes the handed unit, the current worker, the kind chosen from the menu, the
    // session year and the chosen month.
    const db::BaseKey key { m_unit, currentWorker(), m_kind, m_session.calyil, m_month->currentIndex() };
    const services::TaxBaseResult r = services::addBaseOnly(m_workspace, key, base, minimum.value_or(core::Money {}));
    if (r.outcome != services::Outcome::Done) {
        // A refusal is shown as a warning and any other failure as an error; the group stays open
        // so the values can be changed.
        r.outcome == services::Outcome::Refused ? messages().warning(this, r.message) : messages().error(this, r.message);
        return false;
    }
    SORGULA();
    m_entry->hide();
    return true;
}

bool TFRMGVEKTAS::startCorrection()
{
    const db::MonthBase* row = m_baseModel->rowAt(m_bases->currentIndex().row());
    // With no selected base row there is nothing to correct.
    if (!row)
        return false;
    // The kind and month come from the selected row, but the unit is the handed one, so only that
    // unit's stored row gets corrected.
    m_fixKey = { m_unit, currentWorker(), row->kind, m_session.calyil, row->month };
    // The handed unit's own row: the grid sums the units, and that sum written into one row would count twice.
    QString error;
    const std::optional<db::StoredBase> stored = services::storedBase(m_workspace, m_fixKey, &error);
    if (!error.isEmpty()) {
        messages().error(this, error);
        return false;
    }
    // The selected row may come from other units only; with no row stored in this unit, nothing is
    // opened.
    if (!stored) {
        messages().warning(this, QStringLiteral("DİKKAT! Bu birimde %1 ayına ait %2 kaydı bulunamadı, düzeltme yapılamaz..")
                                     .arg(services::monthName(row->month), services::baseKindName(row->kind)));
        return false;
    }
    m_entry->hide();
    // The fields start from the stored row's own values, not the grid's summed ones.
    m_fixBase->setText(editableAmountText(stored->gvmat));
    m_fixMinimum->setText(editableAmountText(stored->gvmat1));
    m_correction->show();
    return true;
}

bool TFRMGVEKTAS::saveCorrection()
{
    std::optional<core::Money> base, minimum;
    QString problem = amountOf(m_fixBase, base);
    if (problem.isEmpty())
        problem = amountOf(m_fixMinimum, minimum);
    // Unlike a new entry, a correction requires a base amount.
    if (problem.isEmpty() && !base)
        problem = services::kBaseMissing;
    if (!problem.isEmpty()) {
        messages().warning(this, problem);
        return false;
    }
    // base holds a value here because an empty base was turned into kBaseMissing above.
    const services::TaxBaseResult r = services::correctBase(m_workspace, m_fixKey, *base, minimum.value_or(core::Money {}));
    if (r.outcome != services::Outcome::Done) {
        r.outcome == services::Outcome::Refused ? messages().warning(this, r.message) : messages().error(this, r.message);
        return false;
    }
    SORGULA();
    m_correction->hide();
    return true;
}

void TFRMGVEKTAS::open(std::vector<services::WorkerKey> list, int current)
{
    m_list = std::move(list);
    // One worker (or none) leaves nowhere to move.
    for (QPushButton* b : m_moves)
        b->setEnabled(m_list.size() > 1);
    // current is clamped into the list: 7 with three workers shows the third, and -1 shows the
    // first.
    if (!m_list.empty())
        showAt(std::clamp(current, 0, int(m_list.size()) - 1));
}

void TFRMGVEKTAS::step(int s)
{
    if (m_list.empty())
        return;
    const int last = int(m_list.size()) - 1;
    // From index 1, s = -1 goes to 0 and s = 2 goes to the last; at index 0, s = -1 clamps back to
    // 0 and nothing is re-shown.
    const int to = s == -2 ? 0 : s == 2 ? last : std::clamp(m_index + s, 0, last);
    if (to != m_index)
        showAt(to);
}

void TFRMGVEKTAS::showAt(int index)
{
    m_index = index;
    const services::WorkerKey& w = m_list[size_t(index)];
    // Each move reloads the whole screen through setWorker for that worker's unit.
    setWorker(w.bkod, w.pkayno);
}

void TFRMGVEKTAS::openBases(services::Workspace workspace, std::vector<services::WorkerKey> list, int current,
    QWidget* parent)
{
    // The dialog lives on the stack, runs modally, and is destroyed when exec returns.
    TFRMGVEKTAS dialog(std::move(workspace), parent);
    dialog.open(std::move(list), current);
    dialog.exec();
}

} // namespace ui
