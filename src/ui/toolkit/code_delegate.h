#pragma once
// A grid cell holding a one-character code edited as a choice of texts ("Devam Ediyor" stores "D"): the
// editor is a list of the texts, the cell keeps the first letter of the chosen one.
#include <QStyledItemDelegate>

namespace ui {

class CodeDelegate : public QStyledItemDelegate {
public:
    CodeDelegate(QStringList choices, QObject* parent = nullptr);

    // The text of a stored code; the code itself when no choice starts with it.
    QString textOf(const QString& code) const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_choices;
};

} // namespace ui
