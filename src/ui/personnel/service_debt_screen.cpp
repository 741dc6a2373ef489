/*
 * Shows one worker's service-debt items in an editable grid run by GridScreen over a
 * ServiceDebtSource bound to the worker, with the worker's name and number above the grid and
 * three total figures below it. activate has to run before exec, as openServiceDebt does: it fills
 * the header, loads the rows, adds a blank item when there is none and sets the figures. "Kayıt"
 * first marks untouched new rows as removed, then writes the remaining changes and closes. "İptal"
 * drops the changes.
 */
#include "ui/personnel/service_debt_screen.h"

#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid_screen.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    // The two values the "Durumu" (DUR) column offers.
    const QStringList kItemStates { QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamlandı") };
} // namespace

TFRMHIZBOR::TFRMHIZBOR(services::Workspace workspace, int pkayno, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
    , m_pkayno(pkayno)
    , m_source(m_workspace, m_session, pkayno)
{
    setWindowTitle(QStringLiteral("PERSONEL DETAY BİLGİLERİ"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    m_name = new QLabel(this);
    m_ssn = new QLabel(this);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_ssn->setFont(bold);
    head->addRow(QStringLiteral(" Adı Soyadı"), m_name);
    head->addRow(QStringLiteral(" Sicil No"), m_ssn);
    layout->addLayout(head);

    using Kind = EditableGridModel::Kind;
    m_rows = std::make_unique<GridScreen>(this, layout, m_source,
        std::vector<GridScreen::Column> { { { QStringLiteral("Başlama Tar."), QStringLiteral("BASTAR"), Kind::Text, true, 10 }, {}, 100 },
            { { QStringLiteral("Açıklama"), QStringLiteral("ACIK"), Kind::Text, true, 60 } },
            { { QStringLiteral("Toplam Tutar"), QStringLiteral("TUTAR"), Kind::Money, true }, {}, 110 },
            { { QStringLiteral("Aylık Kesinti"), QStringLiteral("KESTUT"), Kind::Money, true }, {}, 110 },
            { { QStringLiteral("Durumu"), QStringLiteral("DUR"), Kind::Text, true, 1 }, kItemStates, 110 } });
    m_model = m_rows->model();
    m_grid = m_rows->grid();

    // The figures are set by position (0, 1, 2) in ALTTOPLAM and read by caption in totalText, so
    // this order and these captions must stay as they are.
    m_rows->addFigures({ "Toplam Tutar :", "Ödenen Tutar :", "Kalan :" }, true);

    auto* add = m_rows->button(QStringLiteral("F2-Ekle"));
    auto* save = m_rows->button(QStringLiteral("Kayıt"));
    auto* cancel = m_rows->button(QStringLiteral("İptal"));
    m_rows->addButtons({ add }, { save, cancel });
    connect(add, &QPushButton::clicked, this, &TFRMHIZBOR::addItem);
    connect(save, &QPushButton::clicked, this, &TFRMHIZBOR::save);
    connect(cancel, &QPushButton::clicked, this, &TFRMHIZBOR::cancel);
    resize(760, 420);
}

TFRMHIZBOR::~TFRMHIZBOR() = default;

bool TFRMHIZBOR::openServiceDebt(services::Workspace workspace, int pkayno, QWidget* parent)
{
    TFRMHIZBOR screen(std::move(workspace), pkayno, parent);
    screen.activate();
    screen.exec();
    return screen.saved();
}

void TFRMHIZBOR::activate()
{
    // Resets the flag so that an earlier save does not count for this opening.
    m_saved = false;
    QString error;
    // A failed read is reported, but the header is still filled from what came back.
    const services::ServiceDebtWorker worker = services::serviceDebtWorker(m_workspace, m_pkayno, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_name->setText(worker.name);
    m_ssn->setText(worker.ssn);
    // The rows must be loaded before the row count is checked, or every opening would add a blank
    // item.
    m_rows->reload();
    // A worker without a running item starts a new one.
    if (m_model->rowCount() == 0)
        addItem();
    // Called only here in this screen, so the figures show the totals from opening time and do not
    // follow edits in the grid.
    ALTTOPLAM();
}

void TFRMHIZBOR::ALTTOPLAM()
{
    QString error;
    // The totals come from the service for this worker, not from the grid rows.
    const services::ServiceDebtTotals t = services::serviceDebtTotals(m_workspace, m_pkayno, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_rows->setFigure(0, moneyText(t.total));
    // A paid amount of zero or less shows "0" rather than a formatted amount.
    m_rows->setFigure(1, t.paid > core::Money {} ? moneyText(t.paid) : QStringLiteral("0"));
    m_rows->setFigure(2, moneyText(t.remaining()));
}

void TFRMHIZBOR::addItem()
{
    m_rows->appendRow(false);
}

void TFRMHIZBOR::save()
{
    // A new item the clerk never filled in is not a wish to enter one.
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        if (m_model->rowState(row) == EditableGridModel::RowState::Added && services::ServiceDebtSource::untouched(m_model->record(row)))
            m_model->markRemoved(row);
    if (m_model->hasChanges()) {
        // If the write fails, the screen stays open with the edits kept and m_saved unchanged.
        if (!m_rows->writeChanges())
            return;
        m_saved = true;
    }
    // Closes as accepted even when nothing changed, in which case saved() stays false.
    closeWith(QDialog::Accepted);
}

void TFRMHIZBOR::cancel()
{
    // The edits are dropped before closing, so nothing is held for a later write.
    m_model->dropChanges();
    closeWith(QDialog::Rejected);
}

QString TFRMHIZBOR::totalText(const QString& caption) const { return m_rows->figureText(caption); }

} // namespace ui
