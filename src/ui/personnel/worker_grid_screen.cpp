/*
 * Builds the two editable worker grids: a shared base turns column specs into an EditableGridModel
 * over a WorkerGridSource and shows it in a table view, and two subclasses choose the columns and
 * add their own buttons. Edits stay in the model until save writes them with saveChanges and
 * closes; cancel drops them and closes, and a failed save keeps the dialog and its edits.
 * TFRMPERGIR opens the earnings grid modally and reloads afterwards only when it has no pending
 * edits of its own. TFRMPERGIR1 writes raises into the model as pending edits and hands itself to
 * the transfer screen, which does the same.
 */
#include "ui/personnel/worker_grid_screen.h"

#include "services/personnel/worker_info.h"
#include "ui/personnel/slot_transfer_screen.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

// Pairs a model column with whether the view hides it; build applies the flag by position, so a
// spec's index is its model column.
struct GridColumnSpec {
    EditableGridModel::Column column;
    bool hidden = false;
};

namespace {
    using Kind = EditableGridModel::Kind;

    GridColumnSpec text(const QString& header, const QString& field)
    {
        return { { header, field, Kind::Text, false }, false };
    }
    GridColumnSpec money(const QString& header, const QString& field, bool hidden = false)
    {
        return { { header, field, Kind::Money, true }, hidden };
    }
    GridColumnSpec count(const QString& header, const QString& field)
    {
        return { { header, field, Kind::Number, true }, false };
    }
    GridColumnSpec flag(const QString& header, const QString& field)
    {
        // Flag columns show their stored value through flagText; only the display changes, not the
        // stored value.
        return { { header, field, Kind::Text, true, 1, [](const QVariant& v) { return flagText(v.toString()); } }, false };
    }
} // namespace

// m_source is built from m_workspace and m_session, so both members must stay declared before it:
// members are initialized in declaration order, not in the order of this list.
WorkerGridDialog::WorkerGridDialog(services::Workspace workspace, int bkod, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(workspace)
    , m_source(m_workspace, m_session, bkod)
{
}

// Called from a subclass constructor once the columns are known; it creates m_model, which reload,
// columnOf, save and cancel all use.
void WorkerGridDialog::build(const QString& caption, std::vector<GridColumnSpec> specs, const QString& warning)
{
    setWindowTitle(caption);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("header"));
    layout->addWidget(m_header);
    if (!warning.isEmpty()) {
        auto* w = new QLabel(warning);
        w->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        layout->addWidget(w);
    }
    std::vector<EditableGridModel::Column> columns;
    for (const GridColumnSpec& s : specs)
        columns.push_back(s.column);
    // The columns are copied out of the specs in order, which lets the hiding loop below use the
    // same index for the spec and the view column.
    m_model = new EditableGridModel(m_source, std::move(columns), this);
    m_grid = new QTableView;
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new MoneyDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (size_t i = 0; i < specs.size(); ++i)
        m_grid->setColumnHidden(static_cast<int>(i), specs[i].hidden);
    m_grid->setColumnWidth(columnOf(QStringLiteral("ADSOY")), 200);
    layout->addWidget(m_grid, 1);
    m_buttons = new QWidget;
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    m_save = new QPushButton(QStringLiteral("Kayıt"));
    m_cancel = new QPushButton(QStringLiteral("İptal"));
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addWidget(m_buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, &WorkerGridDialog::cancel);
    // Loading comes last because reload also writes m_header, which must exist by then.
    reload();
}

void WorkerGridDialog::reload()
{
    // A load error is reported, but the header is still filled from the source.
    if (const services::Error e = m_model->load(); !e.ok())
        messages().error(this, e.text());
    m_header->setText(QStringLiteral("%1  %2").arg(m_source.unit()).arg(m_source.unitName()));
}

int WorkerGridDialog::columnOf(const QString& field) const
{
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (m_model->column(i).field == field)
            return i;
    return -1;
}

bool WorkerGridDialog::save()
{
    // The error text picks the message kind: text starting with "DİKKAT" is shown as a warning,
    // any other text as an error, and in both cases the dialog stays open with its edits.
    if (const services::Error e = m_model->saveChanges(); !e.ok()) {
        if (e.text().startsWith(QStringLiteral("DİKKAT")))
            messages().warning(this, e.text());
        else
            messages().error(this, e.text());
        return false;
    }
    closeWith(QDialog::Accepted);
    return true;
}

void WorkerGridDialog::cancel()
{
    // The pending edits are dropped before closing, so a later save cannot write them.
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

TFRMPERGIR::TFRMPERGIR(services::Workspace workspace, int bkod, QWidget* parent)
    : WorkerGridDialog(workspace, bkod, parent)
{
    QString error;
    // Only the active special deductions get their column, captioned with their names.
    const services::WorkerSlotLayout deductionSlots = services::workerSlotLayout(workspace, bkod, &error);
    std::vector<GridColumnSpec> columns { text(QStringLiteral("Adı Soyadı"), QStringLiteral("ADSOY")),
        money(QStringLiteral("Yemiyesi"), QStringLiteral("YEVMIYE")), count(QStringLiteral("Çoc1"), QStringLiteral("COC1")),
        count(QStringLiteral("Çoc2"), QStringLiteral("COC2")), count(QStringLiteral("D.Çoc"), QStringLiteral("DIGCOC")),
        money(QStringLiteral("Ek Tazm."), QStringLiteral("EKTAZ")), money(QStringLiteral("İcra"), QStringLiteral("ICRA")),
        money(QStringLiteral("Kira"), QStringLiteral("KIRA")) };
    // All five deduction columns KES1 to KES5 are always added, so their positions never shift; a
    // slot with an empty name is hidden. For example, if only the second name is set, KES1 and
    // KES3 to KES5 are hidden.
    for (int h = 1; h <= 5; ++h) {
        const QString name = deductionSlots.deductionNames[static_cast<size_t>(h - 1)];
        columns.push_back(money(name, QStringLiteral("KES%1").arg(h), name.isEmpty()));
    }
    build(QStringLiteral("PERSONEL BİLGİLERİ"), std::move(columns), {});
    // A slot layout error is shown after build, and the grid opens anyway with whatever names came
    // back.
    if (!error.isEmpty())
        messages().error(this, error);
    m_earnings = new QPushButton(QStringLiteral("Kazanç Bilgileri"));
    // Inserting at 0 puts the button left of the stretch, away from Kayıt and İptal.
    static_cast<QHBoxLayout*>(m_buttons->layout())->insertWidget(0, m_earnings);
    connect(m_earnings, &QPushButton::clicked, this, &TFRMPERGIR::openEarnings);
}

void TFRMPERGIR::openFor(services::Workspace workspace, int bkod, QWidget* parent)
{
    TFRMPERGIR dialog(workspace, bkod, parent);
    dialog.exec();
}

void TFRMPERGIR::openEarnings()
{
    TFRMPERGIR1::openFor(m_workspace, unit(), this);
    // Read again what the earnings grid wrote, unless this grid holds changes of its own.
    if (!m_model->hasChanges())
        reload();
}

TFRMPERGIR1::TFRMPERGIR1(services::Workspace workspace, int bkod, QWidget* parent)
    : WorkerGridDialog(workspace, bkod, parent)
{
    QString error;
    // The slot types decide the earning columns: a fixed type becomes a flag column KAZS<slot>,
    // any other a money column KAZD<slot>.
    m_types = services::unitSlotTypes(workspace, bkod, &error);
    std::vector<GridColumnSpec> columns { text(QStringLiteral("Kodu"), QStringLiteral("PKOD")),
        text(QStringLiteral("Adı Soyadı"), QStringLiteral("ADSOY")), text(QStringLiteral("Pozisyonu"), QStringLiteral("POZISYON")),
        money(QStringLiteral("Yemiye"), QStringLiteral("YEVMIYE")) };
    for (const services::SlotType& t : m_types)
        columns.push_back(t.fixed ? flag(t.name, QStringLiteral("KAZS%1").arg(t.slot)) : money(t.name, QStringLiteral("KAZD%1").arg(t.slot)));
    build(QStringLiteral("PERSONEL KAZANÇ BİLGİLERİ"), std::move(columns), QStringLiteral("Dikkat!! Yedek Almayı Unutmayınız.."));
    if (!error.isEmpty())
        messages().error(this, error);
    m_transfer = new QPushButton(QStringLiteral("Aktar"));
    static_cast<QHBoxLayout*>(m_buttons->layout())->insertWidget(0, m_transfer);
    connect(m_transfer, &QPushButton::clicked, this, &TFRMPERGIR1::openTransfer);
    auto* raise = new QAction(QStringLiteral("Artış Yap"), m_grid);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(raise);
    // The current cell's column and row are used; with no current cell both are -1, and
    // raiseColumn returns at once.
    connect(raise, &QAction::triggered, this, [this] { raiseColumn(m_grid->currentIndex().column(), m_grid->currentIndex().row()); });
}

void TFRMPERGIR1::openFor(services::Workspace workspace, int bkod, QWidget* parent)
{
    TFRMPERGIR1 dialog(workspace, bkod, parent);
    dialog.exec();
}

void TFRMPERGIR1::raiseColumn(int column, int row)
{
    const int wage = columnOf(QStringLiteral("YEVMIYE"));
    // Columns left of YEVMIYE (code, name, position) are ignored without a message.
    if (column < 0 || column < wage)
        return;
    const QString field = m_model->column(column).field;
    // Only the wage or a KAZD column can be raised; a fixed KAZS column gets the warning instead.
    if (!field.startsWith(QLatin1String("KAZD")) && column != wage) {
        messages().warning(this, QStringLiteral("Sadece Değişken Kazançlar İçin Artış Yapabilirsiniz.\nSabit Kazançlar İçin Hesap Tanımlarını Kullanınız"));
        return;
    }
    QString answer;
    // A cancelled or blank answer leaves the grid untouched.
    if (!messages().input(this, column == wage ? QStringLiteral("YEVMIYE ARTIŞ") : QStringLiteral("ARTIŞ"), QStringLiteral("Oran"), QString(), answer)
        || answer.trimmed().isEmpty())
        return;
    core::Money rate;
    // parseRaiseRate reports bad input as problem text; empty text means rate was set.
    if (const QString problem = services::parseRaiseRate(answer, rate); !problem.isEmpty()) {
        messages().warning(this, problem);
        return;
    }
    // The changes stay pending: "Kayıt" writes them all, "İptal" drops them.
    for (int r = column == wage ? 0 : std::max(0, row); r < m_model->rowCount(); ++r) {
        const core::Money now = services::moneyOf(m_model->record(r).value(field));
        m_model->setData(m_model->index(r, column), services::moneyValue(services::raised(now, rate)));
    }
    // Moves the cursor to the top of the raised column.
    m_grid->setCurrentIndex(m_model->index(0, column));
}

void TFRMPERGIR1::openTransfer()
{
    // The dialog gets this grid itself, so what it transfers lands in this model as pending edits,
    // and m_types gives it one line per slot type.
    TFRMPAKTAR1 dialog(m_workspace, m_types, *this, this);
    dialog.exec();
}

} // namespace ui
