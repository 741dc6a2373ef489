#pragma once
// TFRMPBOR, "BORDRO HESABI" of the worker screen: the payroll line of the worker screen's current worker
// for the working month, computed as the monthly run stores it, with a navigator over the worker screen's
// list, "Brütnet" and "Yazdır". The unit's inputs are read once per opening.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_payroll.h"
#include "services/shell/workspace.h"
#endif
#include "ui/payroll/worker_breakdown.h"

#include <memory>
#include <vector>

namespace ui {

class TFRMPBOR : public TFRMPBOR1 {
    Q_OBJECT
public:
    TFRMPBOR(services::Workspace workspace, QWidget* parent = nullptr);

    // Shows `list[current]`; the inputs are read anew for this opening.
    void open(std::vector<services::WorkerKey> list, int current);
    // Opens the screen modally over the worker screen's list, at its current worker. Returns true when a
    // daily wage was written ("Brütnet"), so that the caller reads the worker again.
    static bool openSingleWorker(services::Workspace workspace, std::vector<services::WorkerKey> list,
        int current, QWidget* parent);

    int currentIndex() const { return m_index; }
    const services::SingleWorker& current() const { return m_current; }
    const services::WorkerPayrollView* view() const { return m_view.get(); }
    QPushButton* netToGrossButton() const { return m_netToGross; }
    bool wageWritten() const { return m_wageWritten; }

    // "Brütnet": offers the daily wage of the net contract wage and writes it when confirmed.
    void BRUTNET();

private:
    BreakdownData showAt(int index);

    services::Session& m_session;
    services::Workspace m_workspace;
    std::unique_ptr<services::WorkerPayrollView> m_view;
    std::vector<services::WorkerKey> m_list;
    int m_index = 0;
    services::SingleWorker m_current;
    QPushButton* m_netToGross = nullptr;
    bool m_wageWritten = false;
};

} // namespace ui
