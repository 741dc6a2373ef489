/*
 * Edits one year's education aid amount per school level. The year combo lists the stored years,
 * the working year and any typed year, and showing a year reads its amounts into one field per
 * level. m_shown keeps the texts last written into the fields; hasUnsavedChanges compares against
 * them and discardChanges restores them. activate must run before use, since it applies the write
 * right and fills the year list. save checks every field before storing, then refills the list and
 * rereads the year so the fields show the stored form.
 */
#include "ui/definitions/education_amounts_screen.h"

#include "core/decimal_text.h"
#include "services/shell/rights.h"
#include "services/special/education_view.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

    // "1.234,56", with the third and fourth decimals when the amount has them: what is shown is what is stored.
    constexpr core::DecimalLayout kShownAmount { ',', true, 2, 4 };

} // namespace

TFRMEGTTAN::TFRMEGTTAN(services::Workspace workspace, QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
{
    setWindowTitle(QStringLiteral("EĞİTİM YARDIMI TUTARLARI"));
    m_year = new QComboBox(this);
    m_year->setEditable(true);
    // NoInsert keeps a typed year out of the list until it is stored; fillYears adds it after a
    // successful save.
    m_year->setInsertPolicy(QComboBox::NoInsert);
    // At most four digits, so the four-character check on editTextChanged means a whole year has
    // been typed.
    m_year->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_year));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Yıl"), m_year);
    for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
        m_amounts[i] = new QLineEdit(this);
        m_amounts[i]->setAlignment(Qt::AlignRight);
        m_amounts[i]->setPlaceholderText(QStringLiteral("0,00"));
        form->addRow(services::educationLevelName(i), m_amounts[i]);
    }
    auto* note = new QLabel(QStringLiteral("Her çocuk için okuduğu kademenin yıllık tutarı ödenir."), this);
    note->setWordWrap(true);

    m_save = keyButton(QStringLiteral("Kaydet"), this);
    QPushButton* close = keyButton(QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(380, 260);

    connect(m_save, &QPushButton::clicked, this, &TFRMEGTTAN::save);
    connect(close, &QPushButton::clicked, this, [this] { leave(QDialog::Rejected); });
    // Repopulating the list in fillYears changes the index; m_filling stops those changes from
    // rereading amounts in the middle of the fill.
    connect(m_year, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            showYear();
    });
    // A typed year shows its amounts once it is a whole year.
    connect(m_year, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_filling && text.size() == 4)
            showYear();
    });
}

void TFRMEGTTAN::activate()
{
    // Without the right the amounts are still shown, but the fields become read-only and save
    // refuses.
    m_mayWrite = services::allows(services::lookupRight(m_session, QStringLiteral("40")).k);
    m_save->setEnabled(m_mayWrite);
    for (QLineEdit* e : m_amounts)
        e->setReadOnly(!m_mayWrite);
    fillYears(m_session.calyil);
    showYear();
}

QString TFRMEGTTAN::chosenYear() const { return m_year->currentText().trimmed(); }

void TFRMEGTTAN::fillYears(const QString& chosen)
{
    QString error;
    QStringList years = services::educationAmountYears(m_workspace, &error);
    if (!error.isEmpty())
        messages().error(this, error);
    // The working year is always offered, even before it has stored amounts.
    if (!m_session.calyil.isEmpty() && !years.contains(m_session.calyil))
        years << m_session.calyil;
    if (!chosen.isEmpty() && !years.contains(chosen))
        years << chosen;
    // Sorted then reversed, so the newest year comes first; four-digit years sort as text the same
    // as by number, giving 2024, 2023, 2022.
    years.sort();
    std::reverse(years.begin(), years.end());
    m_filling = true;
    m_year->clear();
    m_year->addItems(years);
    // Any non-empty chosen text was added above, so only an empty one finds no item (-1) and
    // leaves nothing selected.
    m_year->setCurrentIndex(m_year->findText(chosen));
    m_filling = false;
}

void TFRMEGTTAN::showYear()
{
    QString error;
    const std::optional<engine::EducationAmounts> amounts = services::educationAmounts(m_workspace, chosenYear(), &error);
    if (!error.isEmpty())
        messages().error(this, error);
    for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
        // A year without stored amounts gives empty texts, so the fields show their placeholder
        // and an untouched empty field is not a change.
        m_shown[i] = amounts ? QString::fromStdString(core::writeMoney((*amounts)[i], kShownAmount)) : QString();
        m_amounts[i]->setText(m_shown[i]);
    }
}

bool TFRMEGTTAN::hasUnsavedChanges() const
{
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        if (m_amounts[i]->text().trimmed() != m_shown[i])
            return true;
    return false;
}

void TFRMEGTTAN::discardChanges()
{
    for (size_t i = 0; i < engine::kSchoolLevels; ++i)
        m_amounts[i]->setText(m_shown[i]);
}

bool TFRMEGTTAN::save()
{
    if (!m_mayWrite)
        return false;
    const QString year = chosenYear();
    engine::EducationAmounts amounts {};
    for (size_t i = 0; i < engine::kSchoolLevels; ++i) {
        // Levels are checked in order, and the first refused one stops the save with nothing
        // stored.
        const QString bad = services::checkEducationAmount(m_amounts[i]->text(), &amounts[i]);
        if (!bad.isEmpty()) {
            messages().warning(this, QStringLiteral("%1: %2").arg(services::educationLevelName(i), bad));
            m_amounts[i]->setFocus();
            m_amounts[i]->selectAll();
            return false;
        }
    }
    const services::SpecialOutcome o = services::saveEducationAmounts(m_workspace, year, amounts, m_session);
    if (!o.ok()) {
        messages().error(this, o.message);
        return false;
    }
    // Refilling adds a newly typed year to the list; rereading then replaces m_shown with the
    // stored form, so hasUnsavedChanges turns false.
    fillYears(year);
    showYear();
    return true;
}

} // namespace ui
