/*
 * Shows one worker's garnishment orders in an editable grid that a GarnishmentSource feeds, with
 * three totals beneath it. Pending edits reach storage only through post(), which runs when the
 * grid's current row changes, before "Tümü" reloads the list, and on "Kayıt"; each successful
 * write is followed by ALTTOPLAM so the totals match what is stored. activate() must run after
 * construction to fill the header, the rows and the totals. openGarnishment runs the dialog
 * modally, then recomputes the worker's amount from the stored orders whichever way the dialog was
 * closed.
 */
#include "ui/personnel/garnishment_screen.h"

#include "ui/printouts/deduction_summary_screen.h"

#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid_screen.h"
#include "ui/toolkit/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    // The choice list handed to the "Durumu" column, so the clerk picks a state instead of typing
    // it.
    const QStringList kOrderStates { QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamlandı") };
} // namespace

// Members are initialized in declaration order and m_session is declared before m_workspace, so
// the reference is taken from the parameter before it is moved; m_source is built afterwards from
// the already initialized m_workspace.
TFRMICRA::TFRMICRA(services::Workspace workspace, int pkayno, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
    , m_pkayno(pkayno)
    , m_source(std::make_unique<services::GarnishmentSource>(m_workspace, m_session, pkayno))
{
    setWindowTitle(QStringLiteral("PERSONEL ICRA BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_header = new QLabel(this);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_all = new QCheckBox(QStringLiteral("Tümü"), this);
    top->addWidget(m_header, 1);
    top->addWidget(m_all);
    layout->addLayout(top);

    using Kind = EditableGridModel::Kind;
    m_rows = std::make_unique<GridScreen>(this, layout, *m_source,
        std::vector<GridScreen::Column> { { { QStringLiteral("Başlama Tar."), QStringLiteral("BASTAR"), Kind::Text, true, 10 }, {}, 100 },
            { { QStringLiteral("Açıklama"), QStringLiteral("ACIK"), Kind::Text, true, 60 } },
            { { QStringLiteral("İcra Tutarı"), QStringLiteral("TUTAR"), Kind::Money, true }, {}, 110 },
            { { QStringLiteral("Aylık Kesinti"), QStringLiteral("KESTUT"), Kind::Money, true }, {}, 110 },
            { { QStringLiteral("Durumu"), QStringLiteral("DUR"), Kind::Text, true, 1 }, kOrderStates, 110 } });
    // The model and grid belong to m_rows; they are taken here because the row-change hook below
    // and post() need them.
    m_model = m_rows->model();
    m_grid = m_rows->grid();
    // An order is written when the clerk leaves its row, as each order stands on its own.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now, const QModelIndex& before) {
        // An invalid previous index is the first selection, and a move within the same row is only
        // a column change, so neither one writes.
        if (before.isValid() && now.row() != before.row() && m_model->hasChanges())
            post();
    });

    // setFigure addresses these figures by position: 0 is the total, 1 the paid amount and 2 the
    // remainder.
    m_rows->addFigures({ "Toplam İcra", "Ödenen Tutar", "Kalan" }, true);

    auto* add = m_rows->button(QStringLiteral("F2-Ekle"));
    auto* save = m_rows->button(QStringLiteral("Kayıt"));
    auto* cancel = m_rows->button(QStringLiteral("İptal"));
    m_summary = m_rows->button(QStringLiteral("Kesinti İcmali"));
    m_rows->addButtons({ add, m_summary }, { save, cancel });
    connect(add, &QPushButton::clicked, this, &TFRMICRA::addOrder);
    // The year's deductions as stored, beside the orders that make them.
    connect(m_summary, &QPushButton::clicked, this, [this] { TFRMKES1::openSummary(m_workspace, m_unit, m_pkayno, this); });
    connect(save, &QPushButton::clicked, this, &TFRMICRA::save);
    connect(cancel, &QPushButton::clicked, this, &TFRMICRA::cancel);
    connect(m_all, &QCheckBox::toggled, this, [this] {
        // A refused write skips the reload, so the clerk's unwritten edits stay in the grid
        // instead of being replaced.
        if (!m_model->hasChanges() || post())
            TBLAC();
    });
    resize(760, 420);
}

TFRMICRA::~TFRMICRA() = default;

std::optional<core::Money> TFRMICRA::openGarnishment(
    services::Workspace workspace, int pkayno, int bkod, QWidget* parent)
{
    {
        // The dialog lives in its own block, so it is destroyed before the amount is recomputed.
        TFRMICRA screen(workspace, pkayno, parent);
        screen.setUnit(bkod);
        screen.activate();
        screen.exec();
    }
    // Every mode takes the amount of the orders as they now stand (mode "D" too).
    core::Money amount;
    // The amount is recomputed for the workspace's year and the session's month from whatever
    // orders are stored after the dialog; edits dropped with "İptal" are not part of it.
    if (const QString error = services::recomputeGarnishment(workspace, workspace.session(), pkayno, workspace.year(), workspace.session().ay, &amount);
        !error.isEmpty()) {
        messages().error(parent, error);
        return std::nullopt;
    }
    return amount;
}

void TFRMICRA::activate()
{
    QString error;
    const services::GarnishmentWorker worker = services::garnishmentWorker(m_workspace, m_pkayno, &error);
    // The header is still set from whatever worker came back, so a failed read shows the message
    // and an empty or partial header.
    if (!error.isEmpty())
        messages().error(this, error);
    m_header->setText(QStringLiteral("%1   %2").arg(worker.name, worker.tckno));
    TBLAC();
}

void TFRMICRA::TBLAC()
{
    // The filter is set before the reload so that the source returns either every order or only
    // the ones the source selects without "Tümü".
    m_source->setAll(m_all->isChecked());
    m_rows->reload();
    ALTTOPLAM();
}

void TFRMICRA::ALTTOPLAM()
{
    QString error;
    const services::GarnishmentTotals t = services::garnishmentTotals(m_workspace, m_pkayno, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_rows->setFigure(0, moneyText(t.total));
    m_rows->setFigure(1, moneyText(t.paid));
    m_rows->setFigure(2, moneyText(t.remaining()));
}

void TFRMICRA::addOrder()
{
    m_rows->appendRow(true);
}

bool TFRMICRA::post()
{
    // Nothing pending counts as success, so save() and the "Tümü" toggle go ahead.
    if (!m_model->hasChanges())
        return true;
    // An order without a positive total is named and stays to be mended.
    if (!m_rows->writeChanges())
        return false;
    // The totals are read from storage again, so they include the rows just written.
    ALTTOPLAM();
    return true;
}

void TFRMICRA::save()
{
    if (post())
        closeWith(QDialog::Accepted);
}

void TFRMICRA::cancel()
{
    // Only changes not yet written are dropped; rows already written by a row change stay stored.
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

QString TFRMICRA::totalText(const QString& caption) const { return m_rows->figureText(caption); }

} // namespace ui
