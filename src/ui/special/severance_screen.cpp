/*
 * Computes a departed worker's severance pay, lays it out as caption and value labels in two
 * column pairs, and prints it as one form. "Bul" runs the person search and hands the picked
 * worker and unit to compute, which asks the severance service for a result. A result that is not
 * done clears the screen through TEMIZLE and shows its message. A done result is kept in m_result,
 * the labels are rebuilt from it, and printing is enabled. valueText reads the labels back by
 * caption through m_values.
 */
#include "ui/special/severance_screen.h"

#include "reports/special/severance_form.h"
#include "ui/personnel/person_search_screen.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"
#include "ui/toolkit/report_preview.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TFRMKIDTAZ::TFRMKIDTAZ(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("KIDEM TAZMİNATI HESAPLAMA"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setColumnMinimumWidth(1, 180);
    m_grid->setColumnMinimumWidth(3, 160);
    m_grid->setHorizontalSpacing(14);
    layout->addLayout(m_grid);
    m_note = new QLabel(this);
    m_note->setStyleSheet(QStringLiteral("color: #8a1c1c; font-weight: bold;"));
    layout->addWidget(m_note);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* find = keyButton(QStringLiteral("Bul"), this);
    m_print = keyButton(QStringLiteral("Yazdır"), this);
    auto* close = keyButton(QStringLiteral("ESC-Çıkış"), this);
    buttons->addWidget(find);
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(find, &QPushButton::clicked, this, &TFRMKIDTAZ::find);
    connect(m_print, &QPushButton::clicked, this, &TFRMKIDTAZ::print);
    connect(close, &QPushButton::clicked, this, [this] { closeWith(QDialog::Accepted); });
    resize(720, 620);
    // TEMIZLE runs last because it disables m_print and fills m_grid, so both must already exist.
    TEMIZLE();
}

void TFRMKIDTAZ::activate() { TEMIZLE(); }

void TFRMKIDTAZ::TEMIZLE()
{
    // The reset result is passed through showResult, so the captions stay on screen and the values
    // are filled only if that result reports done().
    m_result = {};
    showResult(m_result);
    m_print->setEnabled(false);
}

void TFRMKIDTAZ::showResult(const services::Severance& s)
{
    // Each call first deletes the previous labels, so showing another worker does not stack new
    // labels on top of old ones.
    for (QWidget* w : m_lines)
        delete w;
    m_lines.clear();
    m_values.clear();
    const bool filled = s.done();
    // The person lines go in columns 0 and 1 and the amount lines in columns 2 and 3, which is why
    // columns 1 and 3 get minimum widths. Rows count from 0 in each pair.
    const auto place = [&](const std::vector<reports::SeveranceLine>& lines, int column) {
        int row = 0;
        for (const reports::SeveranceLine& l : lines) {
            auto* caption = new QLabel(l.caption, this);
            auto* value = new QLabel(filled ? l.value : QString(), this);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setFrameShape(QFrame::StyledPanel);
            if (l.caption == QLatin1String("TOPLAM") || l.caption == QLatin1String("Ödenecek Tutar")) {
                QFont bold = value->font();
                bold.setBold(true);
                value->setFont(bold);
                caption->setFont(bold);
            }
            m_grid->addWidget(caption, row, column);
            m_grid->addWidget(value, row, column + 1);
            m_lines.push_back(caption);
            m_lines.push_back(value);
            // The map is keyed by caption, so if a caption appears twice the later label wins.
            m_values[l.caption] = value;
            ++row;
        }
    };
    place(reports::severancePersonLines(s), 0);
    place(reports::severanceAmountLines(s), 2);
    m_note->setText(filled ? s.message : QString());
}

void TFRMKIDTAZ::find()
{
    // Mode 1 of the search starts on the preset unit. A pkayno of 0 means nothing was picked, and
    // the screen is left as it was.
    const auto [pkayno, bkod] = TFRMPERARA::pickWorker(m_workspace, 1, m_unit, this);
    if (pkayno == 0)
        return;
    compute(pkayno, bkod);
}

bool TFRMKIDTAZ::compute(int pkayno, int bkod)
{
    const services::Severance s = services::computeSeverance(m_workspace, pkayno, bkod);
    // Clearing first means a failed calculation does not leave the previous worker's figures
    // printable.
    if (!s.done()) {
        TEMIZLE();
        if (s.status == services::Severance::Status::Refused)
            messages().warning(this, s.message);
        else
            messages().error(this, s.message);
        return false;
    }
    m_result = s;
    showResult(s);
    m_print->setEnabled(true);
    return true;
}

void TFRMKIDTAZ::print()
{
    if (!m_result.done())
        return;
    // The form is dated with today's date.
    const auto report = reports::makeSeveranceForm(m_result, m_session.kurum, QDate::currentDate());
    previewReport(*report, this);
}

QString TFRMKIDTAZ::valueText(const QString& caption) const
{
    // A caption that is not shown gives an empty string.
    const auto it = m_values.find(caption);
    return it == m_values.end() ? QString() : it->second->text();
}

} // namespace ui
