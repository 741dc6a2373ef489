#pragma once
// Money cells "#,0.00" in Turkish (1.234,56) and masked dates "99.99.9999".
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "core/money.h"
#include "engine/rate.h"
#endif

#include <QDate>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace ui {

QString moneyText(core::Money amount);
// An amount for editing: two decimals, or up to the column's four when the amount has more, so that
// what is shown is what is stored (1234,5678; 0,125; 1234,50).
QString editableAmountText(core::Money amount);
// Turkish decimal text ("1.234,56", "-0,125", "12") as an exact amount of at most four decimals;
// false when the text is not such a number.
bool parseAmountText(const QString& text, core::Money& amount);
// A rate rounded to `decimals` (halves away from zero), exactly: as a percent ("15") or as a fraction of
// one ("0,1400").
QString percentText(engine::Rate rate, int decimals);
QString fractionText(engine::Rate rate, int decimals);

// Shows a column's amounts (double or Money units) as "#,0.00", right-aligned.
class MoneyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A date typed as dd.mm.yyyy; an untouched mask is no date.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    QDate date() const; // null when empty or not a date
    bool isBlank() const;
    void setDate(const QDate& date);
    void clearDate();
};

} // namespace ui
