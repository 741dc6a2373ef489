#pragma once
// The editable grid of a worker's detail screens (garnishment orders, service debts, children): the grid
// over the screen's rows, the strip of figures under it and the row of key buttons, laid into the screen's
// own layout in that order. The screen keeps its heading and what its buttons do; this keeps how the three
// look and how their rows are read and written, so that they stay alike.
#include "ui/toolkit/editable_grid_model.h"

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace ui {

class GridScreen {
public:
    struct Column {
        EditableGridModel::Column field;
        QStringList choices = {}; // a one-letter code picked from these texts and shown as its text
        int width = 0; // 0: the column takes the width the others leave
    };

    // The grid of `columns` over `source`, added to `layout` of `screen` with the height left over.
    GridScreen(QWidget* screen, QVBoxLayout* layout, services::RecordSource& source, std::vector<Column> columns);

    // The strip of figures under the grid: each caption followed by its value, left to right. Amounts
    // (`framed`) stand right-aligned in a frame wide enough for them.
    void addFigures(std::initializer_list<const char*> captions, bool framed);
    void setFigure(int figure, const QString& text);
    // The value shown beside `caption`; the last figure's for a caption the strip does not have.
    QString figureText(const QString& caption) const;

    // A key button of the screen; buttons take the focus in the order they are made.
    QPushButton* button(const QString& caption);
    // The row of buttons under the strip: `left` from the left, `right` at the right end.
    void addButtons(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right);

    EditableGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

    // Reads the rows again; a failed read is shown.
    void reload();
    // A new row at the end, made current; `edit` opens its first cell for typing.
    int appendRow(bool edit);
    // Writes the pending rows; true when nothing was pending or all was written. A row a rule refuses is
    // named in a warning and stays to be mended.
    bool writeChanges();

private:
    QWidget* m_screen;
    QVBoxLayout* m_layout;
    EditableGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    std::vector<std::pair<QString, QLabel*>> m_figures;
};

} // namespace ui
