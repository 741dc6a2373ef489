/*
 * Holds what both rate screens share: reading typed rates, the year and half-year line, one editor
 * per column kept in m_editors, and loading, checking, saving and fetching one period's row.
 * activate takes the period from the session, applies the right and shows the row. showPeriod
 * stores the shown row before loading another, and periodEdited rolls the period line back when
 * that fails. save checks each editor through takeValues before handing the values to the rate
 * service, and fetchRates fills the editors from the remote service. m_loading keeps changes made
 * by the code from running field checks or period reloads.
 */
#include "ui/definitions/rate_screen.h"

#include "core/decimal_text.h"
#include "services/shell/rights.h"
#include "services/shell/version_check.h"
#include "ui/toolkit/choice_boxes.h"
#include "ui/toolkit/formats.h"
#include "ui/toolkit/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <string>

namespace ui {

namespace {

    // A typed rate: points group thousands in threes ("1.500.000", "297.270,5"), or one point stands as
    // the decimal separator where no comma is and no group of three follows it ("20.75").
    std::optional<std::int64_t> typedRate(const QString& input, int places, int wholeDigits)
    {
        // The Turkish form comes first, so "1.500.000" and "297.270,5" are read as grouped
        // numbers.
        const std::string text = input.trimmed().toStdString();
        core::DecimalSyntax syntax;
        syntax.form = core::DecimalForm::Turkish;
        syntax.places = places;
        syntax.wholeDigits = wholeDigits;
        if (const std::optional<std::int64_t> grouped = core::readDecimal(text, places, syntax))
            return grouped;
        // A comma marks the text as Turkish, so a failed Turkish read is final. Only text without
        // a comma, such as "20.75", gets the retry with the point as the decimal separator.
        if (text.find(',') != std::string::npos)
            return std::nullopt;
        syntax.form = core::DecimalForm::Dot;
        return core::readDecimal(text, places, syntax);
    }

    // A factor is edited with its six decimals, trailing zeros after the second one dropped, as amounts are.
    QString editableFactorText(core::Factor factor)
    {
        return QString::fromStdString(core::writeFactor(factor, { ',', false, 2, 6 }));
    }

} // namespace

// Amounts are read with four decimal places; any text that neither form accepts leaves value
// untouched and returns false.
bool rateFieldNumber(const QString& input, core::Money& value)
{
    // Thirteen whole digits at most, as the rate service reads them.
    const std::optional<std::int64_t> units = typedRate(input, 4, 13);
    if (units)
        value = core::Money::fromUnits(*units);
    return units.has_value();
}

bool rateFieldFactor(const QString& input, core::Factor& value)
{
    // Factors use six decimal places, matching editableFactorText.
    const std::optional<std::int64_t> units = typedRate(input, 6, 1000);
    if (units)
        value = core::Factor::fromUnits(*units);
    return units.has_value();
}

RateScreen::RateScreen(services::Workspace workspace, db::RateTable table, const QString& rightCode,
    QWidget* parent)
    : GuardedDialog(parent)
    , m_workspace(std::move(workspace))
    , m_session(m_workspace.session())
    , m_table(table)
    , m_rightCode(rightCode)
{
    // Default address of the fetch; setRateService may replace it before fetchRates runs.
    m_service.host = services::serviceHost();
    m_service.port = services::kServicePort;
    m_year = new QLineEdit(this);
    // Zero to four digits are accepted, so the field can be empty or partial while typing;
    // checkRatePeriod judges the year when the period is shown.
    m_year->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_year));
    m_year->setMaximumWidth(70);
    m_half = new QComboBox(this);
    // Choice i stands for half-year i + 1, as chosenHalf and showPeriod assume.
    m_half->addItems(services::halfYearChoices(table));
    m_save = new QPushButton(QStringLiteral("Kayıt"), this);
    m_fetch = new QPushButton(QStringLiteral("Oranları Güncelle"), this);
    m_exit = new QPushButton(QStringLiteral("Çıkış"), this);
    // With no auto-default button in the dialog, Enter in an editor presses none of them.
    for (QPushButton* b : { m_save, m_fetch, m_exit })
        b->setAutoDefault(false);
    // Both period controls lead to periodEdited, which ignores them while m_loading is set.
    connect(m_year, &QLineEdit::editingFinished, this, &RateScreen::periodEdited);
    connect(m_half, &QComboBox::currentIndexChanged, this, &RateScreen::periodEdited);
    // The exit button is left to the subclass: the legal screen saves, the tax screen closes
    // without saving.
    connect(m_save, &QPushButton::clicked, this, &RateScreen::saveAndClose);
    connect(m_fetch, &QPushButton::clicked, this, &RateScreen::fetchRates);
}

// Called once by the subclass constructor after its editors exist; it installs the layout on the
// dialog itself.
void RateScreen::build(const QString& title, QLayout* body)
{
    setWindowTitle(title);
    auto* caption = new QLabel(title, this);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt; color: #1f3b73;"));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    period->addWidget(m_year);
    period->addSpacing(16);
    period->addWidget(new QLabel(QStringLiteral("Dönem"), this));
    period->addWidget(m_half);
    period->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_fetch);
    buttons->addStretch();
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(period);
    layout->addLayout(body);
    layout->addStretch();
    layout->addLayout(buttons);
}

// The object name is set to the column name. A second editor for the same column replaces the
// first in m_editors.
QLineEdit* RateScreen::numberEditor(const QString& column)
{
    auto* edit = new QLineEdit(this);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(110);
    edit->setObjectName(column);
    m_editors.insert(column, edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, column] {
        // Values filled in by the code are not checked; only editing by the user triggers
        // checkField.
        if (!m_loading)
            checkField(column);
    });
    return edit;
}

CodedBox* RateScreen::codeEditor(const QString& column, const QStringList& choices)
{
    // No check is connected; takeValues reads its code directly.
    auto* box = new CodedBox(choices, this);
    box->setObjectName(column);
    m_editors.insert(column, box);
    return box;
}

// Null for a coded box or for a column that has no editor.
QLineEdit* RateScreen::field(const QString& column) const { return qobject_cast<QLineEdit*>(m_editors.value(column)); }

// The variant's own type picks the format: a Factor is shown with six decimals, anything else as
// an amount, and null as empty text. An unknown column matches neither cast and is ignored.
void RateScreen::setValue(const QString& column, const QVariant& value)
{
    QWidget* editor = m_editors.value(column);
    if (auto* box = qobject_cast<CodedBox*>(editor))
        box->setCode(value.toString());
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(value.isNull() ? QString()
                : value.metaType() == QMetaType::fromType<core::Factor>()
                ? editableFactorText(value.value<core::Factor>())
                : editableAmountText(value.value<core::Money>()));
}

bool RateScreen::isFactor(const QString& column) const
{
    // An unknown column counts as an amount, so shownValue reads it with four decimals.
    const db::RateColumn* c = services::findRateColumn(m_table, column);
    return c && c->unit == db::RateUnit::Factor;
}

QVariant RateScreen::shownValue(const QString& column) const
{
    const QLineEdit* edit = field(column);
    if (!edit)
        return {};
    if (isFactor(column)) {
        core::Factor f;
        return rateFieldFactor(edit->text(), f) ? QVariant::fromValue(f) : QVariant();
    }
    core::Money m;
    return rateFieldNumber(edit->text(), m) ? QVariant::fromValue(m) : QVariant();
}

// Index 0 gives "1", index 1 gives "2".
QString RateScreen::chosenHalf() const { return QString::number(m_half->currentIndex() + 1); }

void RateScreen::activate()
{
    // Clearing the row keeps showPeriod from saving a row left over from an earlier opening.
    m_row = services::RatePeriodRow {};
    // setCurrentIndex emits currentIndexChanged; the flag keeps that from reaching periodEdited
    // before the row is loaded.
    m_loading = true;
    m_year->setText(m_session.calyil);
    const int half = m_session.donem.toInt();
    // A session half-year out of range or not a number (toInt gives 0) falls back to the first
    // choice; "3" with two choices gives index 0.
    m_half->setCurrentIndex(half >= 1 && half <= m_half->count() ? half - 1 : 0);
    m_loading = false;
    applyRight();
    showPeriod(m_year->text(), chosenHalf());
}

void RateScreen::applyRight()
{
    // Line edits become read-only but stay selectable; every other editor is disabled.
    m_readOnly = !services::allows(services::lookupRight(m_session, m_rightCode).k);
    for (QWidget* editor : std::as_const(m_editors)) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setReadOnly(m_readOnly);
        else
            editor->setEnabled(!m_readOnly);
    }
    m_save->setEnabled(!m_readOnly);
    m_fetch->setEnabled(!m_readOnly);
}

bool RateScreen::showPeriod(const QString& year, const QString& halfYear)
{
    // An invalid period is refused before anything is saved; the shown row stays as it is and the
    // year gets the focus.
    if (const QString rule = services::checkRatePeriod(m_table, year, halfYear); !rule.isEmpty()) {
        messages().warning(this, rule);
        m_year->setFocus();
        return false;
    }
    // The row shown before keeps what was typed into it.
    if (!m_row.year.isEmpty() && !save())
        return false;
    services::RatePeriodRow row;
    // A failed save above or a failed load here leaves the old row and its typed values in place.
    if (const services::Error e = services::loadRatePeriod(m_workspace, m_table, year, halfYear, row); !e.ok()) {
        messages().error(this, e.text());
        return false;
    }
    m_row = row;
    m_loading = true;
    m_year->setText(year);
    m_half->setCurrentIndex(halfYear.toInt() - 1);
    // Every editor is rewritten, so a column missing from the loaded row shows empty text, not the
    // last period's value.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        setValue(it.key(), m_row.values.value(it.key()));
    m_loading = false;
    // Runs only after the values are in place, so subclasses see the new row.
    rowShown();
    return true;
}

void RateScreen::periodEdited()
{
    if (m_loading)
        return;
    const QString year = m_year->text(), half = chosenHalf();
    // editingFinished fires on every leave of the year field; an unchanged period does nothing.
    if (year == m_row.year && half == m_row.halfYear)
        return;
    if (!showPeriod(year, half)) {
        // Back to the row still shown.
        m_loading = true;
        // The half-year box is always put back to the shown row. The year is restored only when
        // the typed period itself passed checkRatePeriod; otherwise it stays as typed, with the
        // focus, for correction.
        if (!m_row.year.isEmpty()) {
            m_half->setCurrentIndex(m_row.halfYear.toInt() - 1);
            if (services::checkRatePeriod(m_table, year, half).isEmpty())
                m_year->setText(m_row.year);
        }
        m_loading = false;
    }
}

bool RateScreen::checkField(const QString& column)
{
    const db::RateColumn* c = services::findRateColumn(m_table, column);
    const QLineEdit* edit = field(column);
    // Columns without a rate column definition or without a line edit always pass.
    if (!c || !edit)
        return true;
    QString rule;
    const QString text = edit->text().trimmed();
    const QVariant value = shownValue(column);
    // Empty text always passes. Text that is not a number fails with the column caption, and a
    // number goes through the service's value rule.
    if (!text.isEmpty() && value.isNull())
        rule = QStringLiteral("DİKKAT! %1 geçerli bir sayı değil..").arg(services::rateCaption(m_table, column).trimmed());
    else if (!text.isEmpty())
        rule = services::checkRateValue(m_table, *c, value);
    if (rule.isEmpty())
        return true;
    messages().warning(this, rule);
    // The focus comes back once the move that left the field is over.
    QLineEdit* target = field(column);
    QTimer::singleShot(0, target, [target] {
        target->setFocus();
        target->selectAll();
    });
    target->setFocus();
    return false;
}

// Follows the order of rateColumns and stops at the first refused field, leaving values only
// partly filled.
bool RateScreen::takeValues(db::RateValues& values)
{
    values.clear();
    for (const db::RateColumn& c : services::rateColumns(m_table)) {
        QWidget* editor = m_editors.value(c.name);
        if (!editor)
            continue;
        if (auto* box = qobject_cast<CodedBox*>(editor)) {
            values.insert(c.name, box->code().isEmpty() ? QVariant() : QVariant(box->code()));
            continue;
        }
        if (!checkField(c.name))
            return false;
        values.insert(c.name, shownValue(c.name));
    }
    return true;
}

bool RateScreen::save()
{
    // A read-only screen, or no row loaded yet, counts as saved without writing.
    if (m_readOnly || m_row.year.isEmpty())
        return true;
    db::RateValues values;
    if (!takeValues(values))
        return false;
    const services::RateSave saved = services::saveRatePeriod(m_workspace, m_session, m_row, values);
    switch (saved.status) {
    case services::RateSave::Status::Refused:
        messages().warning(this, saved.message);
        if (QWidget* editor = m_editors.value(saved.column))
            editor->setFocus();
        return false;
    case services::RateSave::Status::Failed: messages().error(this, saved.message); return false;
    case services::RateSave::Status::Stored:
        // Merging the written values keeps m_row equal to what is stored, so the next save finds
        // only newer changes.
        m_row.stored = true;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_row.values.insert(it.key(), it.value());
        return true;
    case services::RateSave::Status::Unchanged: return true;
    }
    // Reached only for a status outside the four cases above.
    return true;
}

void RateScreen::saveAndClose()
{
    // On any refusal the dialog stays open with the message already shown.
    if (save())
        closeWith(QDialog::Accepted);
}

void RateScreen::fetchRates()
{
    // The button is disabled too, but a direct call must not write either.
    if (m_readOnly)
        return;
    const QString year = m_year->text(), half = chosenHalf();
    // A period typed but not yet left, such as a year still being edited, is loaded first; if that
    // is refused, nothing is fetched.
    if (year != m_row.year || half != m_row.halfYear) {
        periodEdited();
        if (year != m_row.year || half != m_row.halfYear)
            return;
    }
    // The call blocks. Buttons come back and the cursor is restored before the result is checked,
    // so a failure leaves them usable.
    for (QPushButton* b : { m_save, m_fetch, m_exit })
        b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const services::RateFetch fetched = services::fetchRates(m_service, m_table, m_row.year, m_row.halfYear);
    QApplication::restoreOverrideCursor();
    for (QPushButton* b : { m_save, m_fetch, m_exit })
        b->setEnabled(true);
    if (!fetched.ok()) {
        messages().warning(this, fetched.error);
        return;
    }
    // Only the columns the service returned are overwritten, and they stay unsaved until "Kayıt"
    // or a change of period.
    m_loading = true;
    for (auto it = fetched.values.cbegin(); it != fetched.values.cend(); ++it)
        setValue(it.key(), it.value());
    m_loading = false;
    ratesFetched();
}

} // namespace ui
