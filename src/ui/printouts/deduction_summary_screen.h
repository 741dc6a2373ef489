#pragma once
// TFRMKES1 "YILLIK KESİNTİ LİSTESİ": one worker's standing deductions and garnishment deductions of the
// working year in a unit, columns titled by the deductions' HARNO, with the year's totals.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "services/printouts/yearly.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"
#include "ui/toolkit/list_model.h"

class QLabel;
class QTableView;

namespace ui {

class TFRMKES1 : public GuardedDialog {
    Q_OBJECT
public:
    TFRMKES1(services::Workspace workspace, QWidget* parent = nullptr);
    void setWorker(int unit, int pkayno);
    static void openSummary(services::Workspace workspace, int unit, int pkayno, QWidget* parent);

    QTableView* grid() const { return m_grid; }
    QLabel* totalsLabel() const { return m_totals; }
    QString headerText() const;
    const services::DeductionSummary& summary() const { return m_summary; }

private:
    services::Workspace m_workspace;
    services::Session& m_session;
    services::DeductionSummary m_summary;
    QLabel* m_header = nullptr;
    QLabel* m_totals = nullptr;
    QTableView* m_grid = nullptr;
    ListModel<db::DeductionMonth>* m_model = nullptr;
};

} // namespace ui
