#pragma once
// The read-only grid of the screens: whole-row selection, no editing, alternating rows.
#include <QTableView>

namespace ui {

QTableView* readOnlyGrid(QWidget* parent);

} // namespace ui
