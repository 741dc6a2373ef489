/*
 * Lays a detail screen's editable grid, figure strip and button row into the screen's own layout,
 * in the order the constructor and the add calls are made. The constructor turns each GridScreen
 * column into a model column. A column with choices gets a CodeDelegate that both edits the cell
 * and supplies its display text. The grid starts from readOnlyGrid and is then opened for
 * cell-by-cell editing. Figures are kept as caption–label pairs. setFigure reaches them by
 * position and figureText by caption. reload, appendRow and writeChanges go through the
 * EditableGridModel and show its failures in message boxes.
 */
#include "ui/toolkit/grid_screen.h"

#include "ui/toolkit/code_delegate.h"
#include "ui/toolkit/grid.h"
#include "ui/toolkit/key_button.h"
#include "ui/toolkit/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

GridScreen::GridScreen(QWidget* screen, QVBoxLayout* layout, services::RecordSource& source, std::vector<Column> columns)
    : m_screen(screen)
    , m_layout(layout)
{
    std::vector<EditableGridModel::Column> fields;
    std::vector<std::pair<int, CodeDelegate*>> coded;
    for (Column& c : columns) {
        if (!c.choices.isEmpty()) {
            auto* choice = new CodeDelegate(c.choices, screen);
            // The lambda captures the delegate pointer. The delegate is parented to the screen, so
            // it lives as long as the grid that calls this function.
            c.field.display = [choice](const QVariant& v) -> QString { return choice->textOf(v.toString()); };
            // fields.size() is read before push_back, so it is exactly the index this column will
            // have in the model.
            coded.emplace_back(static_cast<int>(fields.size()), choice);
        }
        fields.push_back(c.field);
    }
    m_model = new EditableGridModel(source, std::move(fields), screen);
    m_grid = readOnlyGrid(screen);
    m_grid->setModel(m_model);
    for (const auto& [column, choice] : coded)
        m_grid->setItemDelegateForColumn(column, choice);
    // This replaces readOnlyGrid's NoEditTriggers, so any key press opens the current cell. It
    // also makes EnterMovesFocus treat this view as an entry grid.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Single cells are selected rather than whole rows, so the current index moves cell by cell.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Without this, the last section would stretch and ignore a fixed width given to the last
    // column.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width == 0)
            m_grid->horizontalHeader()->setSectionResizeMode(static_cast<int>(i), QHeaderView::Stretch);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width != 0)
            m_grid->setColumnWidth(static_cast<int>(i), columns[i].width);
    layout->addWidget(m_grid, 1);
}

void GridScreen::addFigures(std::initializer_list<const char*> captions, bool framed)
{
    auto* strip = new QGridLayout;
    std::vector<QLabel*> values;
    for (size_t i = 0; i < captions.size(); ++i)
        values.push_back(new QLabel(m_screen));
    int c = 0;
    size_t i = 0;
    for (const char* caption : captions) {
        QLabel* value = values[i++];
        if (framed) {
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(110);
            value->setFrameShape(QFrame::StyledPanel);
        }
        const QString text = QString::fromUtf8(caption);
        strip->addWidget(new QLabel(text, m_screen), 0, c++);
        strip->addWidget(value, 0, c++);
        // Figure numbers for setFigure run across all addFigures calls, because m_figures only
        // ever grows. Two calls of three captions each give figures 0 to 5.
        m_figures.emplace_back(text, value);
    }
    // The empty column after the last value takes the spare width, keeping the pairs packed at the
    // left.
    strip->setColumnStretch(c, 1);
    m_layout->addLayout(strip);
}

// at() throws std::out_of_range for a number that no addFigures call created.
void GridScreen::setFigure(int figure, const QString& text) { m_figures.at(static_cast<size_t>(figure)).second->setText(text); }

QString GridScreen::figureText(const QString& caption) const
{
    for (const auto& [shown, value] : m_figures)
        if (shown == caption)
            return value->text();
    // With no figures at all, the answer is an empty string.
    return m_figures.empty() ? QString() : m_figures.back().second->text();
}

QPushButton* GridScreen::button(const QString& caption) { return keyButton(caption, m_screen); }

void GridScreen::addButtons(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : left)
        row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : right)
        row->addWidget(b);
    m_layout->addLayout(row);
}

void GridScreen::reload()
{
    // A failed load is reported in an error box; the caller gets no result to check.
    if (const auto e = m_model->load(); !e.ok())
        messages().error(m_screen, e.text());
}

int GridScreen::appendRow(bool edit)
{
    const int row = m_model->appendRow();
    // Column 0 of the new row becomes current. Enter's next-cell walk then continues from there.
    m_grid->setCurrentIndex(m_model->index(row, 0));
    if (edit)
        m_grid->edit(m_model->index(row, 0));
    return row;
}

bool GridScreen::writeChanges()
{
    // With nothing pending, the save is skipped entirely and counts as success.
    if (!m_model->hasChanges())
        return true;
    if (const auto e = m_model->saveChanges(); !e.ok()) {
        messages().warning(m_screen, e.text());
        return false;
    }
    return true;
}

} // namespace ui
