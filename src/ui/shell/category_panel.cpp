/*
 * Builds a vertical column of checkable header buttons, each followed by a body widget that holds
 * flat entry buttons; a trailing stretch keeps them packed at the top. Clicking a closed header
 * calls expand(), which collapses every category, opens that one and emits expanded(). Clicking
 * the open header collapses all, leaving none open. Categories are addressed by their position in
 * m_categories, and no method checks the index it is given.
 */
#include "ui/shell/category_panel.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

CategoryPanel::CategoryPanel(QWidget* parent)
    : QWidget(parent)
{
    // This stretch is added first and stays last, because addCategory always inserts before it.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    m_layout->addStretch();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xdf, 0xe6, 0xf0));
    setPalette(pal);
    setStyleSheet(QStringLiteral(
        "QToolButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #3f6aa8, stop:1 #1f3b73);"
        " color: white; font-weight: bold; border: 1px solid #17305e; padding: 5px; text-align: left; }"
        "QToolButton:checked { background: #2d5694; }"
        "QPushButton { border: none; text-align: left; padding: 4px 4px 4px 14px; color: #13284d; }"
        "QPushButton:hover:enabled { background: #c7d5ea; text-decoration: underline; }"
        "QPushButton:disabled { color: #9aa3af; }"));
}

// Returns the new category's index in creation order, so the third call returns 2; its body starts
// hidden.
int CategoryPanel::addCategory(const QString& title)
{
    Category c;
    c.header = new QToolButton(this);
    c.header->setText(title);
    c.header->setCheckable(true);
    c.header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.header->setArrowType(Qt::RightArrow);
    c.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c.body = new QWidget(this);
    c.entries = new QVBoxLayout(c.body);
    c.entries->setContentsMargins(0, 0, 0, 4);
    c.entries->setSpacing(0);
    c.body->setVisible(false);
    const int index = static_cast<int>(m_categories.size());
    // Inserting at count() - 1 keeps the stretch at the end and puts each body directly below its
    // header.
    m_layout->insertWidget(m_layout->count() - 1, c.header);
    m_layout->insertWidget(m_layout->count() - 1, c.body);
    // The lambda keeps the index by value. The header's checked state, already flipped by the
    // click, decides between opening and collapsing.
    connect(c.header, &QToolButton::clicked, this, [this, index](bool on) {
        if (on)
            expand(index);
        else
            collapseAll();
    });
    m_categories.push_back(c);
    return index;
}

// The category must be an index returned by addCategory. The button is a child of the body, so it
// hides and shows with its category.
QPushButton* CategoryPanel::addEntry(int category, const QString& caption)
{
    Category& c = m_categories[static_cast<size_t>(category)];
    auto* b = new QPushButton(caption, c.body);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    c.entries->addWidget(b);
    return b;
}

// Takes the widest size hint among every header and entry, then adds the panel layout's left and
// right margins. For example, a widest hint of 180 gives 180 + 2 + 2 = 184; the bodies' own side
// margins are zero.
int CategoryPanel::neededWidth() const
{
    int widest = 0;
    for (const Category& c : m_categories) {
        c.header->ensurePolished();
        widest = std::max(widest, c.header->sizeHint().width());
        for (const QPushButton* b : c.body->findChildren<QPushButton*>()) {
            // Polished, so that the style sheet's padding is in the hint even while the entry is hidden.
            const_cast<QPushButton*>(b)->ensurePolished();
            widest = std::max(widest, b->sizeHint().width());
        }
    }
    const QMargins m = m_layout->contentsMargins();
    return widest + m.left() + m.right();
}

void CategoryPanel::collapseAll()
{
    for (Category& c : m_categories) {
        c.header->setChecked(false);
        c.header->setArrowType(Qt::RightArrow);
        c.body->setVisible(false);
    }
}

// Collapsing first means only one category is open at a time. setChecked does not emit clicked, so
// the header lambda is not re-entered; expanded() is emitted even when the category was already
// open.
void CategoryPanel::expand(int category)
{
    collapseAll();
    Category& c = m_categories[static_cast<size_t>(category)];
    c.header->setChecked(true);
    c.header->setArrowType(Qt::DownArrow);
    c.body->setVisible(true);
    emit expanded(category);
}

// Reads the header's checked state, which expand() and collapseAll() keep in step with the body's
// visibility.
bool CategoryPanel::isExpanded(int category) const { return m_categories[static_cast<size_t>(category)].header->isChecked(); }

} // namespace ui
