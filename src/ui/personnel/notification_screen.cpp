/*
 * Shows the staff counts and pay totals of the session's month in a read-only dialog. The
 * constructor lays out a bold period label and, for each caption in kCaptions, a read-only
 * right-aligned line edit, storing each edit in m_boxes under its caption. activate() then asks
 * services::staffNotification for the session's year and month and writes the results into those
 * boxes. The caption texts are the keys shared by the constructor, activate() and boxText(), so a
 * caption changed in one place must change in all three.
 */
#include "ui/personnel/notification_screen.h"

#include "services/shell/calendar.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {
    // The order here is the row order on the form. Each text is also the m_boxes key that
    // activate() looks up with at(), which throws for a caption that is missing here.
    const char* const kCaptions[] = { "Geçen Ay Personel Sayısı", "Bu Ay İçinde Giren", "Bu Ay İçinde Çıkan",
        "Ödeme Yapılacak Personel Sayısı", "Tahakkuk Toplamı", "Ele Geçen" };
} // namespace

// m_session is declared before m_workspace, so the session reference is taken from the parameter
// before the parameter is moved into the member.
TFRMBILDIRIM::TFRMBILDIRIM(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_session(workspace.session())
    , m_workspace(std::move(workspace))
{
    setWindowTitle(QStringLiteral("PERSONEL BİLDİRİMİ"));
    auto* layout = new QVBoxLayout(this);
    m_period = new QLabel(this);
    m_period->setObjectName(QStringLiteral("period"));
    m_period->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(m_period);
    auto* form = new QFormLayout;
    for (const char* c : kCaptions) {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(140);
        const QString caption = QString::fromUtf8(c);
        form->addRow(caption, box);
        m_boxes[caption] = box;
    }
    // The caption stands without a value box, as on the form the clerk knows.
    form->addRow(new QLabel(QStringLiteral("Özel Sigorta Tutarı"), this));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* close = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
}

void TFRMBILDIRIM::activate()
{
    QString error;
    // calyil holds the working year as text; toInt() turns text that is not a number into 0. A
    // reported error is shown, but the values in n are still written below.
    const services::StaffNotification n = services::staffNotification(m_workspace, m_session.calyil.toInt(), m_session.ay, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    // The period comes from the month and year that n reports, not from the session. For example,
    // month 12 of 2026 gives "Dönem: " followed by monthName(12) and " 2026".
    m_period->setText(QStringLiteral("Dönem: %1 %2").arg(services::monthName(n.month)).arg(n.year));
    m_boxes.at(QStringLiteral("Geçen Ay Personel Sayısı"))->setText(QString::number(n.counts.previousMonthStaff));
    m_boxes.at(QStringLiteral("Bu Ay İçinde Giren"))->setText(QString::number(n.counts.arrived));
    m_boxes.at(QStringLiteral("Bu Ay İçinde Çıkan"))->setText(QString::number(n.counts.left));
    m_boxes.at(QStringLiteral("Ödeme Yapılacak Personel Sayısı"))->setText(QString::number(n.counts.toBePaid));
    // Only the two sums go through moneyText; the four counts are written as plain integers.
    m_boxes.at(QStringLiteral("Tahakkuk Toplamı"))->setText(moneyText(n.counts.accrued));
    m_boxes.at(QStringLiteral("Ele Geçen"))->setText(moneyText(n.counts.net));
}

QString TFRMBILDIRIM::periodText() const { return m_period->text(); }

QString TFRMBILDIRIM::boxText(const QString& caption) const
{
    // Unlike at() in activate(), an unknown caption gives an empty string here instead of
    // throwing.
    const auto it = m_boxes.find(caption);
    return it == m_boxes.end() ? QString() : it->second->text();
}

} // namespace ui
