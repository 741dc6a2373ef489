#pragma once
// TFRMPERDETAY, "PERSONEL DETAY": one worker on one page. Reads only; its buttons open the worker's own
// screens (payroll information, garnishments, service debts, children, leave) at this worker.
#ifndef Q_MOC_RUN
#include "services/personnel/worker_overview.h"
#include "services/shell/workspace.h"
#endif
#include "ui/toolkit/guarded_dialog.h"

#include <QDate>
#include <functional>
#include <memory>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace reports {
class Report;
}

namespace ui {

class TFRMPERDETAY : public GuardedDialog {
    Q_OBJECT
public:
    TFRMPERDETAY(services::Workspace workspace, QWidget* parent = nullptr);
    ~TFRMPERDETAY() override;

    void activate();
    // "Personel Seç": the person search; nothing changes when none is picked.
    void pickWorker();
    // Reads and shows the worker; false (with the failure or the missing worker shown) when it could not.
    bool showWorker(int pkayno, int bkod = 0);
    // "Yazdır": the printout of the worker shown; none without one.
    std::unique_ptr<reports::Report> report() const;
    void print();

    // The person search, replaceable in tests: {PKAYNO, BKOD}, {0, 0} when none picked.
    void setPicker(std::function<std::pair<int, int>(QWidget*)> picker) { m_picker = std::move(picker); }

    int worker() const { return m_overview.found ? m_overview.identity.pkayno : 0; }
    const services::WorkerOverview& overview() const { return m_overview; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* problemLabel() const { return m_problem; }
    QTableWidget* unitsTable() const { return m_units; }
    QTableWidget* monthsTable() const { return m_months; }
    QTableWidget* garnishmentsTable() const { return m_garnishments; }
    QTableWidget* serviceDebtsTable() const { return m_serviceDebts; }
    QTableWidget* childrenTable() const { return m_children; }
    QLabel* leaveLabel() const { return m_leave; }
    QChartView* chartView() const { return m_chart; }

private:
    void clear();
    void fill();
    void fillChart();
    void openPayrollInfo();
    void openGarnishments();
    void openServiceDebts();
    void openChildren();
    void openLeave();
    int unitOfWorker() const;

    services::Workspace m_workspace;
    services::WorkerOverview m_overview;
    int m_bkod = 0;
    std::function<std::pair<int, int>(QWidget*)> m_picker;

    QLabel* m_name = nullptr;
    QLabel* m_identity = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_leave = nullptr;
    QLabel* m_garnishmentTotals = nullptr;
    QLabel* m_serviceDebtTotals = nullptr;
    QTableWidget* m_units = nullptr;
    QTableWidget* m_months = nullptr;
    QTableWidget* m_garnishments = nullptr;
    QTableWidget* m_serviceDebts = nullptr;
    QTableWidget* m_children = nullptr;
    QChartView* m_chart = nullptr;
    std::vector<QPushButton*> m_workerButtons;
};

} // namespace ui
