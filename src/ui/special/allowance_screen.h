#pragma once
// TFRMASGIND: the workers whose salary of the session month paid the minimum-living allowance, with the
// rate and base of their family data; "Yazdır" previews TQRASGIND. Nothing is written.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/special/allowance_list.h"
#endif
#include "services/shell/workspace.h"
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QComboBox;
class QLabel;
class QTableView;

namespace ui {

class PeriodBar;

class TFRMASGIND : public GuardedDialog {
    Q_OBJECT
public:
    TFRMASGIND(services::Workspace workspace, QWidget* parent = nullptr);
    void presetUnit(int bkod);
    void activate();
    void query(); // SORGULA
    void print();

    QComboBox* unitBox() const { return m_unit; }
    QTableView* table() const { return m_table; }
    QLabel* unitCodeLabel() const { return m_unitCode; }
    QLabel* minimumWageLabel() const { return m_wage; }
    const services::AllowanceList& list() const { return m_list; }

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    services::AllowanceList m_list;
    PeriodBar* m_bar;
    QComboBox* m_unit; // the bar's
    QLabel* m_unitCode;
    QLabel* m_wage;
    QTableView* m_table;
    ListModel<services::AllowanceRow>* m_model;
    bool m_filling = false;
};

} // namespace ui
