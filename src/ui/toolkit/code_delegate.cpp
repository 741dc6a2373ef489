/*
 * Edits a one-character code cell through a combo of full texts. textOf maps the stored code to
 * the first text that starts with it; setEditorData selects that text, or the first choice when
 * none matches; setModelData writes back only the first letter of the chosen text.
 */
#include "ui/toolkit/code_delegate.h"

#include <QComboBox>

namespace ui {

CodeDelegate::CodeDelegate(QStringList choices, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_choices(std::move(choices))
{
}

QString CodeDelegate::textOf(const QString& code) const
{
    const QString c = code.trimmed();
    // The first match wins: with "Devam Ediyor" and "Dur", the code "D" shows "Devam Ediyor". An
    // empty code matches nothing and is returned empty.
    for (const QString& choice : m_choices)
        if (!c.isEmpty() && choice.startsWith(c))
            return choice;
    return c;
}

QWidget* CodeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* box = new QComboBox(parent);
    box->addItems(m_choices);
    return box;
}

void CodeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = static_cast<QComboBox*>(editor);
    const qsizetype at = m_choices.indexOf(textOf(index.data(Qt::EditRole).toString()));
    // An unknown code selects the first choice, so closing the editor unchanged writes that
    // choice's letter.
    box->setCurrentIndex(at < 0 ? 0 : static_cast<int>(at));
}

void CodeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    // Only the first character is stored, so choices that share a first letter save the same code.
    model->setData(index, text.left(1), Qt::EditRole);
}

} // namespace ui
