/*
 * Implements TFRMMICMAL. open() stores the mode, year, month and month text in the request, fills
 * the unit box through the PeriodBar and computes once. After that, a unit change or a newly
 * checked staff-kind button computes again through reports::computeSummary and refills the
 * three-column table from reports::summaryPlaces, filtered by listed(). m_filling is raised while
 * the unit box is refilled, so its change signals and the buttons' signals do not start a second
 * computation. print() builds its report from m_figures, the last computed figures, so it prints
 * what the table shows.
 */
#include "ui/payroll/payroll_summary_screen.h"

#include "ui/toolkit/report_preview.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/period_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

    // What the screen lists: places without a caption (inactive earning or deduction types) and union
    // places without a union are left out; a group's name stands on its first row only.
    std::vector<reports::SummaryPlace> listed(std::vector<reports::SummaryPlace> places)
    {
        // A place is dropped when its caption is blank after trimming or its value is empty; a
        // caption made only of spaces is dropped even when it has a value.
        std::erase_if(places, [](const reports::SummaryPlace& p) { return p.caption.trimmed().isEmpty() || p.value.isEmpty(); });
        QString group;
        // Only runs of equal neighbours are blanked. For example, groups A, A, B, A become A,
        // blank, B, A: a group that comes back after another one is named again.
        for (reports::SummaryPlace& p : places) {
            if (p.group == group)
                p.group.clear();
            else
                group = p.group;
        }
        return places;
    }

} // namespace

TFRMMICMAL::TFRMMICMAL(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
{
    setFixedWidth(623);
    resize(623, 640);
    auto* top = new QHBoxLayout;
    m_period = new QLabel(this);
    m_bar = new PeriodBar(m_workspace, { QStringLiteral("Tümü"), true }, this);
    // The unit box belongs to the bar; this screen only places it in its top row.
    m_unit = m_bar->unitBox();
    m_kinds = new QWidget(this);
    auto* kinds = new QHBoxLayout(m_kinds);
    kinds->setContentsMargins(0, 0, 0, 0);
    m_normal = new QRadioButton(QStringLiteral("Normal İşçi"), m_kinds);
    m_contract = new QRadioButton(QStringLiteral("Sözleşmeli"), m_kinds);
    m_bothKinds = new QRadioButton(QStringLiteral("Tümü"), m_kinds);
    // Normal is checked at construction, so the first computation asks for 'N' staff.
    m_normal->setChecked(true);
    kinds->addWidget(m_normal);
    kinds->addWidget(m_contract);
    kinds->addWidget(m_bothKinds);
    // The period on its own line: a contract unit's period is long and must never be cut.
    m_period->setWordWrap(false);
    top->addWidget(new QLabel(QStringLiteral("Birim"), this));
    top->addWidget(m_unit, 1);
    top->addWidget(m_kinds);

    m_model = new ListModel<reports::SummaryPlace>(
        { { {}, [](const reports::SummaryPlace& p) { return p.group; } },
            { {}, [](const reports::SummaryPlace& p) { return p.caption; } },
            { {}, [](const reports::SummaryPlace& p) { return p.value; },
                Qt::AlignRight | Qt::AlignVCenter } },
        this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = keyButton(QStringLiteral("Yazdır"), this);
    QPushButton* exitButton = keyButton(QStringLiteral("Çıkış"), this);
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_period);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { unitChanged(); });
    // A switch between radio buttons fires toggled twice, once off for the old button and once on
    // for the new one; only the "on" signal recomputes, so one click computes once.
    connect(m_normal, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_filling)
            recompute();
    });
    for (QRadioButton* kind : { m_contract, m_bothKinds })
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_filling)
                recompute();
        });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        m_kinds->hide();
        closeWith(QDialog::Accepted);
    });
}

int TFRMMICMAL::open(int mode, const QString& year, int month, int unit, const QString& monthText)
{
    m_request.mode = mode;
    m_request.year = year;
    m_request.month = month;
    m_request.monthText = monthText;
    setWindowTitle(reports::summaryCaption(mode));
    m_period->setText(QStringLiteral("DÖNEM : ") + monthText);
    // fillUnits sets m_request.unit before recompute() reads the request.
    fillUnits(unit);
    recompute();
    return exec();
}

void TFRMMICMAL::fillUnits(int unit)
{
    // Keeps the index changes fired while the bar refills the box from reaching unitChanged;
    // open() computes once afterwards with the complete request.
    m_filling = true;
    // Read on every opening: the screen is kept between openings, the units may have changed.
    m_workspace.reloadPickLists();
    m_bar->fillUnits(unit);
    m_request.unit = m_bar->unit();
    // The staff kinds are offered only for unit 0, "Tümü".
    m_kinds->setVisible(m_request.unit == 0);
    m_filling = false;
}

void TFRMMICMAL::unitChanged()
{
    if (m_filling)
        return;
    m_request.unit = m_bar->unit();
    m_kinds->setVisible(m_request.unit == 0);
    recompute();
}

void TFRMMICMAL::recompute()
{
    // 'S' for contract staff, kBothStaffKinds for both kinds, 'N' otherwise. The buttons are read
    // even while they are hidden for a single unit.
    m_request.staffKind = m_contract->isChecked() ? 'S' : m_bothKinds->isChecked() ? reports::kBothStaffKinds : 'N';
    QString error;
    m_figures = reports::computeSummary(m_workspace, m_request, &error);
    // An error is shown, but the table is still refilled from whatever figures came back.
    if (!error.isEmpty())
        messages().error(this, error);
    m_model->setRows(listed(reports::summaryPlaces(m_figures)));
    // The group and value columns fit their contents; the caption column stretches, as set in the
    // constructor.
    m_table->resizeColumnToContents(0);
    m_table->resizeColumnToContents(2);
}

void TFRMMICMAL::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled printer dialog builds no report and prints nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto report = reports::makeSummaryReport(m_figures);
    previewReport(*report, this, &printer);
}

} // namespace ui
