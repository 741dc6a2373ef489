/*
 * Combo boxes that keep a code as each item's data and show the full text. FlagBox pairs "E" and
 * "H" with their words; CodedBox derives each item's code with choiceCode. Both select by matching
 * the data, so a stored code shows its full text again.
 */
#include "ui/toolkit/choice_boxes.h"

namespace ui {

QString flagText(const QString& flag)
{
    if (flag == QLatin1String("E"))
        return QStringLiteral("Evet");
    if (flag == QLatin1String("H"))
        return QStringLiteral("Hayır");
    return {};
}

FlagBox::FlagBox(QWidget* parent)
    : QComboBox(parent)
{
    addItem(QStringLiteral("Evet"), QStringLiteral("E"));
    addItem(QStringLiteral("Hayır"), QStringLiteral("H"));
}

QString FlagBox::flag() const { return currentData().toString(); }

// Only the first character is matched, so "Evet" selects the "E" item; a flag with no match leaves
// no item selected.
void FlagBox::setFlag(const QString& flag) { setCurrentIndex(findData(flag.left(1))); }

QString choiceCode(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    // "12-Kadrolu" has two leading digits and gives "12"; "Devam" has none and gives "D"; an empty
    // text gives an empty code.
    return digits > 0 ? text.left(digits) : text.left(1);
}

CodedBox::CodedBox(const QStringList& choices, QWidget* parent)
    : QComboBox(parent)
{
    for (const QString& c : choices)
        addItem(c, choiceCode(c));
}

// With no item selected the code is empty.
QString CodedBox::code() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

void CodedBox::setCode(const QString& code) { setCurrentIndex(findData(code)); }

} // namespace ui
