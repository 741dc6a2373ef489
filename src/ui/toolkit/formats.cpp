/*
 * Turns amounts, rates and dates into the Turkish text the screens show, and reads typed amounts
 * back. The money and rate functions hand fixed-point units to core's decimal writer and reader.
 * MoneyDelegate formats each cell of a column through moneyText. DateEdit keeps a dd.MM.yyyy input
 * mask and treats a mask with no digits typed as no date.
 */
#include "ui/toolkit/formats.h"

#include "core/decimal_text.h"
#include "reports/report.h"

#include <QLocale>

#include <optional>

namespace ui {

QString moneyText(core::Money amount) { return QString::fromStdString(core::writeMoney(amount)); }

QString percentText(engine::Rate rate, int decimals)
{
    return QString::fromStdString(core::writeDecimal(rate.units(), 6, { ',', false, decimals, decimals }));
}

QString fractionText(engine::Rate rate, int decimals)
{
    return QString::fromStdString(core::writeDecimal(rate.units(), 8, { ',', false, decimals, decimals }));
}

QString editableAmountText(core::Money amount) { return QString::fromStdString(core::writeMoney(amount, core::editableMoney)); }

bool parseAmountText(const QString& input, core::Money& amount)
{
    // A typed amount: "-" allowed, ",5" and "5," too, fourteen whole digits at most; points only
    // between groups of three, so that "12.5" is refused rather than read as 125.
    core::DecimalSyntax syntax;
    syntax.form = core::DecimalForm::Turkish;
    syntax.minus = true;
    syntax.bareSeparatorFirst = true;
    syntax.bareSeparatorLast = true;
    syntax.wholeDigits = 14;
    // Surrounding spaces are trimmed first, so " 1.234,56 " reads the same as "1.234,56".
    const std::optional<core::Money> read = core::readMoney(input.trimmed().toStdString(), syntax);
    // On refused text `amount` keeps whatever it held before, so callers must go by the return
    // value.
    if (!read)
        return false;
    amount = *read;
    return true;
}

QString MoneyDelegate::displayText(const QVariant& value, const QLocale&) const
{
    if (value.isNull())
        return {};
    // A LongLong variant already holds Money units. Any other value, such as a double, is
    // converted by reports::cellMoney.
    if (value.metaType().id() == QMetaType::LongLong)
        return moneyText(core::Money::fromUnits(value.toLongLong()));
    return moneyText(reports::cellMoney(value));
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, so right alignment wins over any alignment the model supplies.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999;_"));
}

bool DateEdit::isBlank() const
{
    QString digits = text();
    // Removing the separators and both blank characters leaves only the digits typed. If none
    // remain, the mask is untouched.
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

QDate DateEdit::date() const
{
    // fromString yields an invalid QDate for partly typed or impossible input, such as day 31 in a
    // 30-day month.
    return isBlank() ? QDate() : QDate::fromString(text(), QStringLiteral("dd.MM.yyyy"));
}

void DateEdit::setDate(const QDate& date) { setText(date.toString(QStringLiteral("dd.MM.yyyy"))); }

// Empty text brings back the bare mask, which isBlank then reads as no date.
void DateEdit::clearDate() { setText(QString()); }

} // namespace ui
