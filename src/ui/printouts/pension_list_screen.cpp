/*
 * Constructs TFRMBESLST as a DetailListScreen, passing true.
 */
#include "ui/printouts/pension_list_screen.h"

namespace ui {

TFRMBESLST::TFRMBESLST(services::Workspace workspace, QWidget* parent)
    : DetailListScreen(std::move(workspace), true, parent)
{
}

} // namespace ui
