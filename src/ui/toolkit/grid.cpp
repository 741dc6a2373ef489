/*
 * Builds the screens' read-only table and list views, both with editing switched off. The table is
 * a QTableView subclass that takes one uniform row height from rowHeightFor and sets it again
 * whenever its font changes. The list keeps variable row heights, but its delegate raises each
 * item's size hint to at least that height.
 */
#include "ui/toolkit/grid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {

namespace {

    // The header keeps one fixed section size, so it is set again whenever the font changes.
    class ReadOnlyGrid final : public QTableView {
    public:
        using QTableView::QTableView;
        void fitRows() { verticalHeader()->setDefaultSectionSize(rowHeightFor(fontMetrics())); }

    protected:
        void changeEvent(QEvent* event) override
        {
            QTableView::changeEvent(event);
            if (event->type() == QEvent::FontChange)
                fitRows();
        }
    };

    class RoomyDelegate final : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QSize s = QStyledItemDelegate::sizeHint(option, index);
            // The hint is only ever raised: an item whose base hint is already taller keeps its
            // own height.
            s.setHeight(std::max(s.height(), rowHeightFor(option.fontMetrics)));
            return s;
        }
    };

} // namespace

// For example, a font 16 pixels high gives rows 24 pixels high.
int rowHeightFor(const QFontMetrics& metrics) { return metrics.height() + 8; }

QTableView* readOnlyGrid(QWidget* parent)
{
    auto* g = new ReadOnlyGrid(parent);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    // Called once at creation, because changeEvent only handles later font changes.
    g->fitRows();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QListView* readOnlyList(QWidget* parent)
{
    auto* l = new QListView(parent);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setItemDelegate(new RoomyDelegate(l));
    return l;
}

} // namespace ui
