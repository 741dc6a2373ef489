/*
 * A read-only list of allowance rows for the session year and month and a chosen unit, which can
 * be printed through a report. The period bar supplies the unit combo, with a "Tümü" entry;
 * changing the unit runs query again unless presetUnit is setting it. query fetches the whole
 * AllowanceList once and keeps it, so print works from the same rows the grid shows.
 */
#include "ui/special/allowance_screen.h"

#include "reports/special/allowance_printout.h"
#include "services/shell/calendar.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"
#include "ui/toolkit/report_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

using services::AllowanceRow;

namespace {

    // Formats a money value with core::toTurkishText for the grid cells and the wage label.
    QString money(core::Money m) { return QString::fromStdString(core::toTurkishText(m)); }
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

TFRMASGIND::TFRMASGIND(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("ASGARİ GEÇİM İNDİRİMİ BORDROSU"));
    resize(900, 560);
    m_bar = new PeriodBar(m_workspace, { QStringLiteral("Tümü") }, this);
    m_bar->fillUnits();
    m_unit = m_bar->unitBox();
    m_unitCode = new QLabel(this);
    m_wage = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Birim"), this));
    top->addWidget(m_unit, 2);
    top->addWidget(m_unitCode);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Yıllık Asgari Ücret"), this));
    top->addWidget(m_wage);

    m_model = new ListModel<AllowanceRow>(
        { { QStringLiteral("Adı ve Soyadı"), [](const AllowanceRow& r) { return r.name; } },
            { QStringLiteral("İndirim Oranı"),
                [](const AllowanceRow& r) { return percentText(r.rate, 2); }, kRight },
            { QStringLiteral("Esas Tutar"), [](const AllowanceRow& r) { return money(r.yearlyBase); }, kRight },
            { QStringLiteral("İndirim Tutarı"), [](const AllowanceRow& r) { return money(r.yearlyAllowance); }, kRight },
            { QStringLiteral("Aylık Tutar"), [](const AllowanceRow& r) { return money(r.viade); }, kRight },
            { QStringLiteral("Birimi"), [](const AllowanceRow& r) { return r.unitName; } } },
        this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    QPushButton* printButton = keyButton(QStringLiteral("Yazdır"), this);
    QPushButton* exit = keyButton(QStringLiteral("Çıkış"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    connect(printButton, &QPushButton::clicked, this, &TFRMASGIND::print);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
    // A user's unit choice queries at once. The change made by presetUnit is held back by
    // m_filling, which leaves the query to activate.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            query();
    });
}

void TFRMASGIND::presetUnit(int bkod)
{
    // m_filling is set around chooseUnit so that any index change it causes does not start a
    // query.
    m_filling = true;
    m_bar->chooseUnit(bkod);
    m_filling = false;
}

void TFRMASGIND::activate() { query(); }

void TFRMASGIND::query()
{
    const int unit = m_bar->unit();
    // Unit 0 clears the code label; unit 12 gives "Birim Kodu: 12".
    m_unitCode->setText(unit == 0 ? QString() : QStringLiteral("Birim Kodu: %1").arg(unit));
    // The month is clamped to 1..12, so a session month of 0 is queried as 1 and a month of 13 as
    // 12.
    m_list = services::allowanceList(m_workspace, m_session.calyil, std::clamp(m_session.ay, 1, 12), unit);
    if (!m_list.error.isEmpty())
        messages().error(this, m_list.error);
    m_wage->setText(money(m_list.yearlyMinimumWage));
    m_model->setRows(m_list.rows);
}

void TFRMASGIND::print()
{
    // An empty list opens no preview, and that includes the list left by a failed query.
    if (m_list.rows.empty())
        return;
    std::unique_ptr<reports::Report> report = reports::makeAllowanceList(m_list);
    printReport(*report, this, true);
}

} // namespace ui
