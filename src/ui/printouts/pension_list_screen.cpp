#include "ui/printouts/pension_list_screen.h"

namespace ui {

TFRMBESLST::TFRMBESLST(services::Session& session, QSqlDatabase database, QWidget* parent)
    : DetailListScreen(session, std::move(database), true, parent)
{
}

} // namespace ui
