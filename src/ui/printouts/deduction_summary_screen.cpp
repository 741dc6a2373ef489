/*
 * Builds the yearly deduction dialog: a header label, a read-only grid with one row per month, a
 * totals label and an exit button. The constructor creates the grid's columns, and setWorker must
 * run after it to fill them. setWorker loads the worker's summary for the session's working year
 * (calyil), then sets the titles of the five deduction columns, the header, the rows and the
 * totals. openSummary does both steps and runs the dialog modally.
 */
#include "ui/printouts/deduction_summary_screen.h"

#include "services/shell/calendar.h"
#include "services/shell/code_lists.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {
    // Alignment for the money columns.
    constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
}

TFRMKES1::TFRMKES1(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("YILLIK KESİNTİ LİSTESİ"));
    resize(900, 480);
    auto* top = new QVBoxLayout(this);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    top->addWidget(m_header);
    std::vector<ListModel<db::DeductionMonth>::Column> columns {
        { QStringLiteral("Ay"), [](const db::DeductionMonth& m) { return QVariant(services::monthName(m.month)); } }
    };
    // Model columns 1 to 5 are KES1 to KES5; each lambda captures i by value and reads only its
    // own slot, so i=0 gives "KES1" showing kes[0].
    for (size_t i = 0; i < 5; ++i)
        columns.push_back({ QStringLiteral("KES%1").arg(i + 1), [i](const db::DeductionMonth& m) { return QVariant(moneyText(m.kes[i])); }, kRight });
    columns.push_back({ QStringLiteral("İcra Kesintisi"), [](const db::DeductionMonth& m) { return QVariant(moneyText(m.icra)); }, kRight });
    columns.push_back({ QStringLiteral("Tür"), [](const db::DeductionMonth& m) { return QVariant(services::payrollKindName(m.kind)); } });
    m_model = new ListModel<db::DeductionMonth>(std::move(columns), this);
    m_grid = readOnlyGrid(this);
    m_grid->setModel(m_model);
    top->addWidget(m_grid, 1);
    m_totals = new QLabel(this);
    m_totals->setObjectName(QStringLiteral("totals"));
    top->addWidget(m_totals);
    auto* buttons = new QHBoxLayout;
    QPushButton* exit = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    top->addLayout(buttons);
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

// The summary is fetched again on each call and replaces the previous one, so calling this twice
// leaves only the second worker on screen.
void TFRMKES1::setWorker(int unit, int pkayno)
{
    m_summary = services::deductionSummary(m_workspace, m_session.calyil, unit, pkayno);
    // Column n is KESn: titled by the deduction whose HARNO is n, whatever order the definitions come in.
    for (size_t i = 0; i < 5; ++i)
        m_model->setHeader(int(i) + 1, m_summary.titles[i]);
    m_header->setText(QStringLiteral("Adı Soyadı: %1     Sig. Sicil Numarası: %2     Görev Ünvanı: %3")
                          .arg(m_summary.header.name, m_summary.header.ssn, m_summary.header.position));
    m_model->setRows(m_summary.rows);
    QStringList totals;
    // A deduction with no title falls back to its column's name; for example, an empty titles[2]
    // gives "KES3: <amount>".
    for (size_t i = 0; i < 5; ++i)
        totals << QStringLiteral("%1: %2").arg(m_summary.titles[i].isEmpty() ? QStringLiteral("KES%1").arg(i + 1) : m_summary.titles[i],
            moneyText(m_summary.totals[i]));
    totals << QStringLiteral("İcra Kesintisi: %1").arg(moneyText(m_summary.icraTotal));
    m_totals->setText(QStringLiteral("Toplam  ") + totals.join(QStringLiteral("   ")));
    // The error is reported only after the rows and totals are set, so whatever the service
    // returned stays visible behind the message.
    if (!m_summary.error.isEmpty())
        messages().error(this, m_summary.error);
}

QString TFRMKES1::headerText() const { return m_header->text(); }

void TFRMKES1::openSummary(services::Workspace workspace, int unit, int pkayno, QWidget* parent)
{
    // The dialog lives on the stack and exec blocks until it is closed, so the caller gets control
    // back only after the user leaves.
    TFRMKES1 dialog(std::move(workspace), parent);
    dialog.setWorker(unit, pkayno);
    dialog.exec();
}

} // namespace ui
