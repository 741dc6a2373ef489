#pragma once
// TFRMBESLST (B.E.S. LİSTESİ): pension contributions over a date range; "Yazdır" prints these rows, the
// range and their total. A double-click on the start date sets it to today.
#include "ui/printouts/union_list_screen.h"

namespace ui {

class TFRMBESLST : public DetailListScreen {
    Q_OBJECT
public:
    TFRMBESLST(services::Workspace workspace, QWidget* parent = nullptr);
};

} // namespace ui
