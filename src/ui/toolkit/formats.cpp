#include "ui/toolkit/formats.h"

#include "reports/report.h"

#include <QLocale>

namespace ui {

QString moneyText(core::Money amount) { return QString::fromStdString(core::toTurkishText(amount)); }

namespace {

    // `units` divided by 10^`shift`, rounded to `decimals`, in Turkish decimal text.
    QString scaledText(std::int64_t units, int shift, int decimals)
    {
        std::int64_t divisor = 1;
        for (int i = 0; i < shift - decimals; ++i)
            divisor *= 10;
        const std::uint64_t abs = units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
        const std::uint64_t d = static_cast<std::uint64_t>(divisor);
        const std::uint64_t rounded = (abs + d / 2) / d;
        std::uint64_t scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        QString text = (units < 0 && rounded != 0 ? QStringLiteral("-") : QString()) + QString::number(rounded / scale);
        if (decimals > 0)
            text += u',' + QString::number(rounded % scale).rightJustified(decimals, u'0');
        return text;
    }

} // namespace

QString percentText(engine::Rate rate, int decimals) { return scaledText(rate.units(), 6, decimals); }

QString fractionText(engine::Rate rate, int decimals) { return scaledText(rate.units(), 8, decimals); }

QString editableAmountText(core::Money amount)
{
    // Four decimals, trailing zeros after the second one dropped; no thousands separators to edit around.
    QString text = QString::fromStdString(core::toDecimalText(amount)).replace(u'.', u',');
    while (text.endsWith(u'0') && text.indexOf(u',') < text.size() - 3)
        text.chop(1);
    return text;
}

bool parseAmountText(const QString& input, core::Money& amount)
{
    QString text = input.trimmed();
    text.remove(u'.');
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype comma = text.indexOf(u',');
    const QString whole = comma < 0 ? text : text.left(comma);
    const QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    if (fraction.size() > 4 || whole.size() > 14)
        return false;
    std::int64_t units = 0;
    for (const QChar c : whole + fraction.leftJustified(4, u'0')) {
        if (!c.isDigit())
            return false;
        units = units * 10 + c.digitValue();
    }
    amount = core::Money::fromUnits(negative ? -units : units);
    return true;
}

QString MoneyDelegate::displayText(const QVariant& value, const QLocale&) const
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::LongLong)
        return moneyText(core::Money::fromUnits(value.toLongLong()));
    return moneyText(reports::cellMoney(value));
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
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
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

QDate DateEdit::date() const
{
    return isBlank() ? QDate() : QDate::fromString(text(), QStringLiteral("dd.MM.yyyy"));
}

void DateEdit::setDate(const QDate& date) { setText(date.toString(QStringLiteral("dd.MM.yyyy"))); }

void DateEdit::clearDate() { setText(QString()); }

} // namespace ui
