/*
 * Collects one day value per field — three fixed fields plus one per sheet slot — and writes them
 * for a unit (0 for every unit). transfer first validates every field through transferValues and
 * writes with transferAttendance only when all pass. Fields are kept in m_fields in creation
 * order, and both transfer and insuranceText find them by position.
 */
#include "ui/personnel/attendance_transfer_screen.h"

#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ui {

TFRMPAKTAR::TFRMPAKTAR(services::Workspace workspace, int bkod, const std::vector<services::DaySlot>& daySlots, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_bkod(bkod)
    , m_slots(daySlots)
{
    setWindowTitle(QStringLiteral("AKTAR"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("PUANTAJ AKTARMA İŞLEMİ"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    // Digits and a comma only, as the day fields of the sheet.
    auto* days = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}(,[0-9]{0,2})?")), this);
    // Each field is recorded with its caption, including the leading space, which is what field()
    // matches.
    const auto add = [&](const QString& caption) {
        auto* edit = new QLineEdit(this);
        // A single validator, owned by the dialog, is shared by all the fields.
        edit->setValidator(days);
        edit->setMaximumWidth(80);
        form->addRow(caption, edit);
        m_fields.emplace_back(caption, edit);
    };
    add(QStringLiteral(" Sigorta Günü"));
    add(QStringLiteral(" Çalışma Günü"));
    add(QStringLiteral(" Yemek Günü"));
    for (const services::DaySlot& s : m_slots)
        add(QStringLiteral(" ") + s.name);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* go = keyButton(QStringLiteral("Aktar"), this);
    auto* cancel = keyButton(QStringLiteral("İptal"), this);
    buttons->addStretch(1);
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, &TFRMPAKTAR::transfer);
    connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

QLineEdit* TFRMPAKTAR::field(const QString& caption) const
{
    // Matches the caption exactly, leading space included; returns nullptr when no field has it.
    for (const auto& [c, edit] : m_fields)
        if (c == caption)
            return edit;
    return nullptr;
}

// The first field is always " Sigorta Günü", because the constructor adds it first.
QString TFRMPAKTAR::insuranceText() const { return m_fields.front().second->text(); }

void TFRMPAKTAR::transfer()
{
    std::vector<services::TransferField> extra;
    for (size_t i = 0; i < m_slots.size(); ++i)
        extra.push_back({ m_slots[i].kg(), m_slots[i].name, m_fields[i + 3].second->text() });
    services::AttendanceValues values;
    // Every field is checked before anything is written.
    if (const QString bad = services::transferValues(
            m_fields[0].second->text(), m_fields[1].second->text(), m_fields[2].second->text(), extra, values);
        !bad.isEmpty()) {
        messages().warning(this, bad);
        return;
    }
    // A write error keeps the dialog open so the clerk can correct and retry.
    if (const QString error = services::transferAttendance(m_workspace, m_bkod, values); !error.isEmpty()) {
        messages().error(this, error);
        return;
    }
    // Accepted is what makes the attendance sheet reload its rows.
    closeWith(QDialog::Accepted);
}

} // namespace ui
