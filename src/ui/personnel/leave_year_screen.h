#pragma once
// TFRMIZNTHK: the yearly leave entitlements of a year, of one unit or all, and "Tümünü Aktar", which opens
// the chosen year for a unit's workers with 30 days and the carry-over of the year before.
#ifndef Q_MOC_RUN
#include "services/personnel/leave.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace ui {

class TFRMIZNTHK : public GuardedDialog {
    Q_OBJECT
public:
    TFRMIZNTHK(services::Workspace workspace, QWidget* parent = nullptr);

    void activate(); // COMBODOLDUR, then SORGULA
    void COMBODOLDUR();
    void SORGULA();
    void transferAll(); // "Tümünü Aktar"

    int chosenUnit() const; // 0 for "TÜMÜ"
    QString chosenYear() const;
    const std::vector<services::EntitlementRow>& rows() const { return m_model->rows(); }

    QComboBox* unitBox() const { return m_unitBox; }
    QComboBox* yearBox() const { return m_yearBox; }
    QTableView* grid() const { return m_grid; }
    QPushButton* transferButton() const { return m_transfer; }

private:
    services::Session& m_session;
    services::Workspace m_workspace;
    QComboBox* m_unitBox = nullptr;
    QComboBox* m_yearBox = nullptr;
    ListModel<services::EntitlementRow>* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton *m_transfer = nullptr, *m_exit = nullptr;
};

} // namespace ui
