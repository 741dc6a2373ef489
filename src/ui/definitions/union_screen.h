#pragma once
// "SENDİKA TANIMLARI": the worker unions, with their dues rate, bank account, whether dues are monthly or
// daily, and whether the union is the contract staff's.
#include "services/shell/workspace.h"
#include "ui/toolkit/definition_screen.h"


namespace ui {

class TFRMSEN : public DefinitionScreen {
    Q_OBJECT
public:
    TFRMSEN(services::Workspace workspace, QWidget* parent = nullptr);
};

} // namespace ui
