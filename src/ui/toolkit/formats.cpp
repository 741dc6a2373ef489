#include "ui/toolkit/formats.h"

#include <QLocale>

namespace ui {

QString moneyText(core::Money amount) { return QString::fromStdString(core::toTurkishText(amount)); }

QString MoneyDelegate::displayText(const QVariant& value, const QLocale&) const
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::LongLong)
        return moneyText(core::Money::fromUnits(value.toLongLong()));
    return moneyText(core::Money::fromDouble(value.toDouble()));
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
