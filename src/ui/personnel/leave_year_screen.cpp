/*
 * Shows the yearly leave entitlements of a chosen unit and year in a read-only grid, and lets the
 * clerk open the chosen year for a unit's workers. The constructor builds the two boxes, the grid
 * and the buttons; activate fills the boxes through COMBODOLDUR and then queries once through
 * SORGULA. Picking a unit or a year in either box reruns SORGULA. transferAll sends the same unit
 * and year to the leave service, then queries again so the grid shows the new rows before the
 * result message.
 */
#include "ui/personnel/leave_year_screen.h"

#include "ui/toolkit/grid.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TFRMIZNTHK::TFRMIZNTHK(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("FRMIZNTHK"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Birimi"), this));
    m_unitBox = new QComboBox(this);
    top->addWidget(m_unitBox, 1);
    top->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    m_yearBox = new QComboBox(this);
    top->addWidget(m_yearBox);
    layout->addLayout(top);
    m_model = new ListModel<services::EntitlementRow>(
        { { QStringLiteral("Adı Soyadı"), [](const services::EntitlementRow& r) { return QVariant(r.adsoy); } },
            { QStringLiteral("Mevcut Yıl"), [](const services::EntitlementRow& r) { return QVariant(r.gun); }, Qt::AlignRight | Qt::AlignVCenter },
            { QStringLiteral("YIL"), [](const services::EntitlementRow& r) { return QVariant(r.yil); } } },
        this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_transfer = new QPushButton(QStringLiteral("Tümünü Aktar"), this);
    m_exit = new QPushButton(QStringLiteral("Çıkış"), this);
    buttons->addWidget(m_transfer);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);
    connect(m_transfer, &QPushButton::clicked, this, &TFRMIZNTHK::transferAll);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    connect(m_unitBox, &QComboBox::activated, this, &TFRMIZNTHK::SORGULA);
    connect(m_yearBox, &QComboBox::activated, this, &TFRMIZNTHK::SORGULA);
    resize(560, 520);
}

void TFRMIZNTHK::activate()
{
    COMBODOLDUR();
    SORGULA();
}

void TFRMIZNTHK::COMBODOLDUR()
{
    m_unitBox->clear();
    // Item 0 carries code 0, so chosenUnit gives 0 while "TÜMÜ" is chosen.
    m_unitBox->addItem(QStringLiteral("TÜMÜ"), 0);
    QString unitError;
    const std::vector<services::CodeName> units = services::leaveYearUnits(m_workspace, &unitError);
    // After the message, whatever units came back are still added behind "TÜMÜ", so the screen
    // stays usable.
    if (!unitError.isEmpty())
        messages().error(this, unitError);
    for (const services::CodeName& u : units)
        m_unitBox->addItem(u.name, u.code);
    m_unitBox->setCurrentIndex(0);
    m_yearBox->clear();
    QString error;
    // The working year is always offered, also before its first payroll.
    for (const QString& y : services::leaveYears(m_workspace, m_session.calyil, &error))
        m_yearBox->addItem(y);
    if (!error.isEmpty())
        messages().error(this, error);
    // With years present the first one offered is chosen; an empty list leaves no current item.
    m_yearBox->setCurrentIndex(m_yearBox->count() > 0 ? 0 : -1);
}

int TFRMIZNTHK::chosenUnit() const { return m_unitBox->currentData().toInt(); }

QString TFRMIZNTHK::chosenYear() const { return m_yearBox->currentText(); }

void TFRMIZNTHK::SORGULA()
{
    QString error;
    // The rows are set even after an error message, so the grid holds the latest query's result
    // and not the one before.
    std::vector<services::EntitlementRow> rows = services::leaveEntitlements(m_workspace, chosenYear(), chosenUnit(), &error);
    if (!error.isEmpty())
        messages().error(this, error);
    m_model->setRows(std::move(rows));
}

void TFRMIZNTHK::transferAll()
{
    // QString::toInt gives 0 when the year box is empty or its text is not a number.
    const services::BulkResult r = services::openLeaveYear(m_workspace, m_session, chosenUnit(), chosenYear().toInt());
    if (!r.ok()) {
        // A Refused status, where the service declined by a rule, is a warning; any other failure
        // is an error.
        r.status == services::BulkStatus::Refused ? messages().warning(this, r.message) : messages().error(this, r.message);
        return;
    }
    // Query again before the info message so the grid behind it already shows the transferred
    // rows.
    SORGULA();
    messages().info(this, r.message);
}

} // namespace ui
