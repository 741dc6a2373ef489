#pragma once
// The read-only grid and list of the screens: whole-row selection, no editing, rows tall enough for the
// dots and accents of Turkish capitals (İ, Ö, Ü) at any font size.
#include <QListView>
#include <QTableView>

class QFontMetrics;

namespace ui {

// The height of a row of text in `metrics`: the font's height and room above it for the accents.
int rowHeightFor(const QFontMetrics& metrics);

// Alternating rows; the row height follows the grid's font.
QTableView* readOnlyGrid(QWidget* parent);
// A list whose items are never shorter than rowHeightFor their font.
QListView* readOnlyList(QWidget* parent);

} // namespace ui
