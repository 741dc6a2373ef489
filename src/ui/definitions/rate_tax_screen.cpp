/*
 * Builds the tax-rates screen on top of RateScreen. It has four bracket rows, each with a
 * read-only lower limit, an upper-limit editor UST1 to UST4 and a rate editor OR1 to OR4. Two more
 * fields and a group of allowance rates follow, and "Çıkış" closes without saving. The lower
 * limits are not stored. refreshLowerLimits works them out from the upper limits shown after a row
 * is loaded, after a fetch, and when a limit or rate editor is left.
 */
#include "ui/definitions/rate_tax_screen.h"

#include "ui/toolkit/formats.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

// Uses the same amount format the editable limits use.
QString lowerLimitText(core::Money limit)
{
    // As the limits and rates beside it are shown: one number format on the screen.
    return editableAmountText(limit);
}

TFRMVERTAN::TFRMVERTAN(services::Workspace workspace, QWidget* parent)
    : RateScreen(std::move(workspace), db::RateTable::Tax, QStringLiteral("33"), parent)
{
    const auto caption = [](const char* column) { return services::rateCaption(db::RateTable::Tax, QString::fromLatin1(column)); };
    auto* brackets = new QGroupBox(QStringLiteral("GELİR VERGİSİ DİLİMLERİ"), this);
    auto* grid = new QGridLayout(brackets);
    grid->addWidget(new QLabel(QStringLiteral("Alt Sınır"), brackets), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Üst Sınır"), brackets), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Vergi Oranı (%)"), brackets), 0, 3, Qt::AlignCenter);
    for (int n = 1; n <= 4; ++n) {
        grid->addWidget(new QLabel(QStringLiteral("%1. Dilim").arg(n), brackets), n, 0);
        // Not registered as a column editor, so it is never loaded, checked or saved; NoFocus
        // keeps tabbing past it.
        auto* lower = new QLineEdit(brackets);
        lower->setReadOnly(true);
        lower->setFocusPolicy(Qt::NoFocus);
        lower->setAlignment(Qt::AlignRight);
        lower->setMaximumWidth(130);
        m_lower[n - 1] = lower;
        grid->addWidget(lower, n, 1);
        QLineEdit* upper = numberEditor(QStringLiteral("UST%1").arg(n));
        grid->addWidget(upper, n, 2);
        QLineEdit* rate = numberEditor(QStringLiteral("OR%1").arg(n));
        grid->addWidget(rate, n, 3);
        // Leaving a limit, or the rate beside it, shows the next bracket's lower limit.
        connect(upper, &QLineEdit::editingFinished, this, &TFRMVERTAN::refreshLowerLimits);
        connect(rate, &QLineEdit::editingFinished, this, &TFRMVERTAN::refreshLowerLimits);
    }
    // Rows 1 to 4 hold the brackets, so these fields start at row 5 with labels spanning two
    // columns.
    int line = 5;
    for (const char* c : { "DVER", "ASUCR" }) {
        grid->addWidget(new QLabel(caption(c), brackets), line, 0, 1, 2);
        grid->addWidget(numberEditor(QString::fromLatin1(c)), line, 2);
        ++line;
    }

    m_allowance = new QGroupBox(QStringLiteral("ASGARİ GEÇİM İNDİRİMİ ORANLARI"), this);
    auto* allowance = new QGridLayout(m_allowance);
    line = 0;
    for (const char* c : { "BEKOR", "EV1OR", "EV2OR", "COC1OR", "COC2OR", "COC3OR", "COC4OR", "COC5OR", "COC6OR", "AGIUST" }) {
        allowance->addWidget(new QLabel(caption(c), m_allowance), line, 0);
        allowance->addWidget(numberEditor(QString::fromLatin1(c)), line, 1);
        ++line;
    }
    allowance->setColumnStretch(0, 1);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(brackets);
    left->addStretch();
    body->addLayout(left, 3);
    body->addWidget(m_allowance, 2, Qt::AlignTop);
    build(QStringLiteral("VERGİ ORANLARI"), body);
    // Closing without a save drops any change not yet stored.
    connect(exitButton(), &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
}

void TFRMVERTAN::refreshLowerLimits()
{
    // The first bracket always starts from a default-constructed amount.
    m_lower[0]->setText(lowerLimitText(core::Money()));
    for (int n = 2; n <= 4; ++n) {
        // An upper limit of 110.000 in bracket 1 gives bracket 2 the lower limit 110.001. An empty
        // or invalid limit counts as a default amount, so the next lower limit is that plus one
        // lira.
        const QVariant before = shownValue(QStringLiteral("UST%1").arg(n - 1));
        const core::Money limit = before.isNull() ? core::Money() : before.value<core::Money>();
        m_lower[n - 1]->setText(lowerLimitText(limit + core::Money::lira(1)));
    }
}

void TFRMVERTAN::rowShown()
{
    // Text comparison, as the year is kept: the allowance ended with 2021.
    m_allowance->setVisible(row().year < QLatin1String("2022"));
    refreshLowerLimits();
}

// Fetched upper limits change the derived lower limits, so they are worked out again.
void TFRMVERTAN::ratesFetched() { refreshLowerLimits(); }

} // namespace ui
