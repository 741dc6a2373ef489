/*
 * Builds the criteria for a timesheet transfer and applies them to the rows of a WorkerGridDialog.
 * Each of the first ten slot types gets a line: fixed types get a three-way choice, others get an
 * amount field with a "Yevmiye Aktar" check. The dialog also takes a code range, filled in from
 * the grid's first and last PKOD, and a position filter. transfer turns the controls into a
 * SlotTransfer through chosen, asks services::slotValues for the values of each grid row and
 * writes those values into the grid model's cells.
 */
#include "ui/personnel/slot_transfer_screen.h"

#include "services/definitions/pick_lists.h"
#include "ui/personnel/worker_grid_screen.h"
#include "ui/toolkit/editable_grid_model.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ui {

TFRMPAKTAR1::TFRMPAKTAR1(services::Workspace workspace, const std::vector<services::SlotType>& types,
    WorkerGridDialog& grid, QWidget* parent)
    : GuardedDialog(parent)
    , m_grid(grid)
{
    setWindowTitle(QStringLiteral("AKTAR"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("PUANTAJ AKTARMA İŞLEMİ"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(heading);
    auto* group = new QGroupBox(QStringLiteral("Aktarma Kriterleri"));
    auto* form = new QFormLayout(group);
    layout->addWidget(group);
    // Amounts and codes take digits and the decimal comma only.
    const QRegularExpression digits(QStringLiteral("[0-9]*,?[0-9]{0,4}"));
    for (const services::SlotType& t : types) {
        // At most ten slot types get a line. The rest are not offered.
        if (m_lines.size() == 10)
            break;
        Line line { t };
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        if (t.fixed) {
            line.choice = new QComboBox;
            line.choice->addItems({ QStringLiteral("Aktarma"), QStringLiteral("Evet"), QStringLiteral("Hayır") });
            h->addWidget(line.choice);
        } else {
            line.amount = new QLineEdit;
            line.amount->setAlignment(Qt::AlignRight);
            line.amount->setValidator(new QRegularExpressionValidator(digits, line.amount));
            line.wage = new QCheckBox(QStringLiteral("Yevmiye Aktar"));
            // While the check is on, the amount field is read-only. Its text stays but is ignored,
            // because chosen tests the check first.
            connect(line.wage, &QCheckBox::toggled, line.amount, &QLineEdit::setReadOnly);
            h->addWidget(line.amount);
            h->addWidget(line.wage);
        }
        form->addRow(t.name, row);
        m_lines.push_back(line);
    }
    auto* codes = new QWidget;
    auto* ch = new QHBoxLayout(codes);
    ch->setContentsMargins(0, 0, 0, 0);
    m_from = new QLineEdit;
    m_to = new QLineEdit;
    for (QLineEdit* e : { m_from, m_to }) {
        // Codes are limited to nine digits, which keeps the later toLongLong well within range.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
        ch->addWidget(e);
    }
    form->addRow(QStringLiteral("Kod"), codes);
    const EditableGridModel* model = grid.model();
    // The range starts as the PKOD of the first and last rows in grid order. An empty grid leaves
    // both boxes blank.
    if (model->rowCount() > 0) {
        m_from->setText(model->record(0).value(QStringLiteral("PKOD")).toString());
        m_to->setText(model->record(model->rowCount() - 1).value(QStringLiteral("PKOD")).toString());
    }
    m_position = new QComboBox;
    // Data 0 stands for every position.
    m_position->addItem(QStringLiteral("Tümü"), 0);
    QString error;
    // If loading the lists fails, only "Tümü" is offered. The error is shown once the dialog is
    // built.
    for (const services::CodeName& p : services::loadPickLists(workspace, &error).positions)
        m_position->addItem(p.name, p.code);
    form->addRow(QStringLiteral("Pozisyonu"), m_position);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* go = new QPushButton(QStringLiteral("Aktar"));
    auto* cancel = new QPushButton(QStringLiteral("İptal"));
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &TFRMPAKTAR1::transfer);
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
    if (!error.isEmpty())
        messages().error(this, error);
}

services::SlotTransfer TFRMPAKTAR1::chosen() const
{
    services::SlotTransfer t;
    for (const Line& l : m_lines) {
        services::SlotLine s;
        s.slot = l.type.slot;
        if (l.choice) {
            // "Aktarma" (index 0) leaves the line at its defaults. "Evet" sends "E" and "Hayır"
            // sends "H".
            if (l.choice->currentIndex() > 0) {
                s.action = services::SlotLine::Action::Switch;
                s.flag = l.choice->currentIndex() == 1 ? QStringLiteral("E") : QStringLiteral("H");
            }
        } else if (l.wage->isChecked()) {
            s.action = services::SlotLine::Action::Wage;
        } else if (!l.amount->text().trimmed().isEmpty() && parseAmountText(l.amount->text(), s.amount)) {
            s.action = services::SlotLine::Action::Amount;
        }
        // A line is added for every type, touched or not, so the lines follow the order of the
        // types.
        t.lines.push_back(s);
    }
    // An empty box leaves the bound at its default.
    if (!m_from->text().isEmpty())
        t.pkodFrom = m_from->text().toLongLong();
    if (!m_to->text().isEmpty())
        t.pkodTo = m_to->text().toLongLong();
    t.position = m_position->currentData().toInt();
    return t;
}

void TFRMPAKTAR1::transfer()
{
    const services::SlotTransfer t = chosen();
    EditableGridModel* model = m_grid.model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (const auto& [field, value] : services::slotValues(model->record(r), t))
            if (const int c = m_grid.columnOf(field); c >= 0)
                model->setData(model->index(r, c), value);
    closeWith(QDialog::Accepted);
}

} // namespace ui
