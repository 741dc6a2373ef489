#pragma once
// TFRMPAKTAR1 "AKTAR": writes a switch, the daily wage or an amount into earning slots of the earnings
// grid's workers between two codes (and of one position); the grid keeps them pending until "Kayıt".
// One line per active slot of the grid's staff kind.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_grid.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {

class WorkerGridDialog;

class TFRMPAKTAR1 : public GuardedDialog {
    Q_OBJECT
public:
    TFRMPAKTAR1(services::Workspace workspace, const std::vector<services::SlotType>& types,
        WorkerGridDialog& grid, QWidget* parent = nullptr);

    struct Line {
        services::SlotType type;
        QComboBox* choice = nullptr; // fixed: "Aktarma", "Evet", "Hayır"
        QLineEdit* amount = nullptr; // variable
        QCheckBox* wage = nullptr; // "Yevmiye Aktar"
    };
    const std::vector<Line>& lines() const { return m_lines; }
    QLineEdit* fromCode() const { return m_from; }
    QLineEdit* toCode() const { return m_to; }
    QComboBox* positionBox() const { return m_position; }
    // "Aktar": the chosen values into the grid's rows, then close.
    void transfer();

private:
    services::SlotTransfer chosen() const;

    WorkerGridDialog& m_grid;
    std::vector<Line> m_lines;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QComboBox* m_position = nullptr;
};

} // namespace ui
