/*
 * Builds a dialog of the worker units, each with its code, name and worker count, loaded through
 * services::unitCounts. Every show calls activate, which refreshes the active-unit label, clears
 * the last pick, reloads the rows and moves the cursor to the session's active unit. A
 * double-click goes to pick, which checks the tag the caller set, stores the unit code and closes
 * the dialog as accepted. The exit button resets the tag and closes it as rejected.
 */
#include "ui/definitions/unit_picker.h"

#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

const QString TFRMBRMDEG::kActiveRefused = QStringLiteral("DİKKAT! Aktif Kurumu Seçemezsiniz.");

// m_session is bound to the session of the workspace held in m_workspace, which is initialised
// first because the members are declared in that order.
TFRMBRMDEG::TFRMBRMDEG(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("BİRİM DEĞİŞTİRME"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Aktif Birim:"), this));
    m_active = new QLabel(this);
    QFont bold = m_active->font();
    bold.setBold(true);
    m_active->setFont(bold);
    top->addWidget(m_active, 1);
    layout->addLayout(top);

    using Column = ListModel<services::UnitCount>::Column;
    m_model = new ListModel<services::UnitCount>(
        { Column { QStringLiteral("Kodu"), [](const services::UnitCount& u) { return QVariant(u.bkod); },
              Qt::AlignRight | Qt::AlignVCenter },
            Column { QStringLiteral("Kurum / Birim Adı"), [](const services::UnitCount& u) { return QVariant(u.name); } },
            Column { QStringLiteral("Per.Say"), [](const services::UnitCount& u) { return QVariant(u.workers); },
                Qt::AlignRight | Qt::AlignVCenter } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    layout->addWidget(m_grid, 1);
    // Only the row of the double-clicked index matters; the column is ignored.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { pick(i.row()); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Seçmek İçin Çift Tıklayınız.."), this), 1);
    QPushButton* exitButton = keyButton(QStringLiteral("ESC-Çıkış"), this);
    bottom->addWidget(exitButton);
    layout->addLayout(bottom);
    connect(exitButton, &QPushButton::clicked, this, &TFRMBRMDEG::exit);
    resize(520, 480);
}

QString TFRMBRMDEG::activeText() const { return m_active->text(); }

void TFRMBRMDEG::showEvent(QShowEvent* event)
{
    // The base show handling runs first, then the list is rebuilt, so a reused picker never shows
    // stale counts or a stale pick.
    GuardedDialog::showEvent(event);
    activate();
}

void TFRMBRMDEG::activate()
{
    m_active->setText(QStringLiteral("%1 : %2").arg(m_session.ibkod).arg(m_session.kurum));
    // A previous pick is cleared, so pickedUnit reads 0 until a new row is chosen.
    m_picked = 0;
    std::vector<services::UnitCount> units;
    const services::Error error = services::unitCounts(m_workspace, units);
    // A read error is shown, but the model still takes whatever rows came back, possibly none.
    if (!error.ok())
        messages().error(this, error.text());
    m_model->setRows(std::move(units));
    m_grid->resizeColumnsToContents();
    // Columns are sized to their contents first, and then the name column takes the remaining
    // width.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Each row with the active unit's code becomes current in turn, so with duplicate codes the
    // last one stays selected; with no match nothing is selected.
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (m_model->rowAt(i)->bkod == m_session.ibkod) {
            m_grid->setCurrentIndex(m_model->index(i, 0));
            m_grid->scrollTo(m_grid->currentIndex());
        }
}

void TFRMBRMDEG::pick(int row)
{
    const services::UnitCount* u = m_model->rowAt(row);
    // rowAt gives null for a row outside the model, and the double-click is then ignored.
    if (!u)
        return;
    // With tag 2 the active unit is refused with a warning and the dialog stays open; the tag and
    // m_picked are left unchanged.
    if (m_tag == 2 && u->bkod == m_session.ibkod) {
        messages().warning(this, kActiveRefused);
        return;
    }
    m_picked = u->bkod;
    m_tag = 1;
    closeWith(QDialog::Accepted);
}

void TFRMBRMDEG::exit()
{
    m_tag = 0;
    closeWith(QDialog::Rejected);
}

} // namespace ui
